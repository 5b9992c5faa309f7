// SPDX-License-Identifier: GPL-2.0-or-later
// The search-result window: its temporary folder, viewing and walking the
// photos, copying them elsewhere and making a new album of them.
#include "viewers/FormPhotoList.h"
#include "common/ScriptedDialogService.h"
#include "common/Tfm_StatusWindow.h"
#include "imaging/JpegCodec.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/IniFile.h"
#include "platform/TextUtil.h"
#include "viewers/PhotoWindowList.h"
#include "viewers/Tfm_PhotoWindow.h"
#include "viewers/Tfm_SlideShowWindow.h"
#include "viewers/Tfm_ThumbNailWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Kind = TDialogCall::Kind;

// Each test gets its own temporary folder holding the ini file and the album's path under albums/.
// The dialogs the window opens are recorded in dialogs and answered from what a test queued there.
// Photo windows are kept in windows, and at most one result window is made by Open.
class FormPhotoListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // With no delay, the progress window of a finished job does not linger into the checks of
        // the next step, which ShownStatusWindow relies on.
        Tfm_StatusWindow::SetHideDelay(0);
        ini = std::make_unique<IniFile>(dir.filePath(QStringLiteral("tavrimolex.Ini")));
        album = std::make_unique<TAlbum>(dir.filePath(QStringLiteral("albums/Trip.tvx")));
        // The album file itself is only written when a test saves it. The albums folder is made
        // here so that saving, and the temporary folder the window makes beside the album, have a
        // place to go.
        QDir().mkpath(dir.filePath(QStringLiteral("albums")));
    }

    void TearDown() override
    {
        // The result window was given a raw pointer to windows, so it is destroyed first. The
        // deferred deletes are then run so that windows scheduled for deletion are gone before the
        // next test.
        window.reset();
        windows.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A picture file with the given bytes' worth of content, so copies can be told apart.
    QString Picture(const QString& name, Qt::GlobalColor colour = Qt::green)
    {
        // Parent folders are made so that names such as "one/x.bmp" work. Every picture is 8×6,
        // which the undecodable-photo test reads back as a width of 8, and the colour is what
        // tells copies apart.
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }

    // The photo takes the album's next free id. The raw pointer stays valid while the album owns
    // the photo. With found set to false, the photo is in the album but marked as not found.
    TPhoto* AddPhoto(const QString& path, bool found = true)
    {
        auto photo = std::make_unique<TPhoto>();
        photo->SetId(album->GetPhotos().TakeNextId());
        photo->SetName(path);
        photo->SetFound(found);
        TPhoto* raw = photo.get();
        album->GetPhotos().Add(std::move(photo));
        return raw;
    }

    TFormPhotoList& Open(const QStringList& photos,
        TFormPhotoList::TNewAlbumQuestion question = TFormPhotoList::TNewAlbumQuestion::Ask)
    {
        // Passing nullptr as the parent makes the result window top-level. On reassignment the new
        // window is built while the old one still exists, and the old one is destroyed when the
        // pointer is replaced.
        window
            = std::make_unique<TFormPhotoList>(nullptr, windows.get(), ini.get(), *album, photos, question);
        return *window;
    }

    template <class T> T* Find(const char* name) const
    {
        // A control that is not found fails the test with its object name in the message.
        T* control = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // A click on an entry, as the user makes it: it shows the photo.
    void ClickEntry(int row)
    {
        // The current row is set and the click handler is called directly, with no mouse event, so
        // the photo is shown through that handler alone.
        Find<QListWidget>("lb_Photos")->setCurrentRow(row);
        window->lb_PhotosClick();
    }

    void SelectRows(std::initializer_list<int> rows)
    {
        // Clearing first leaves only the given rows selected; the current row is not changed by
        // setSelected.
        auto* list = Find<QListWidget>("lb_Photos");
        list->clearSelection();
        for (const int row : rows)
            list->item(row)->setSelected(true);
    }

    // click() needs no shown window, but it does nothing on a disabled button.
    void Click(const char* button) { Find<QPushButton>(button)->click(); }

    // Clicks Cancel in the progress window at the first pumping of events.
    static void CancelAtFirstPump()
    {
        // A zero-time single shot fires at the first event processing after this point, which
        // happens inside the clicked action's progress loop. If no progress window is visible
        // then, nothing is clicked and the action runs to its end.
        QTimer::singleShot(0, [] {
            if (Tfm_StatusWindow* status = ShownStatusWindow())
                status->ButtonCancel()->click();
        });
    }

    static Tfm_StatusWindow* ShownStatusWindow()
    {
        // Only a visible progress window counts; nullptr means none is showing.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* status = qobject_cast<Tfm_StatusWindow*>(widget); status && status->isVisible())
                return status;
        return nullptr;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so comparing against it also checks
        // that a file is absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order: window, windows, album, ini, dialogs, and last dir,
    // so the folder is removed after everything that uses it.
    QTemporaryDir dir;
    TScriptedDialogService dialogs;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<TAlbum> album;
    std::unique_ptr<TPhotoWindowList> windows = std::make_unique<TPhotoWindowList>();
    std::unique_ptr<TFormPhotoList> window;
};

} // namespace

TEST_F(FormPhotoListTest, TemporaryFolderIsRemovedOnlyWhenMadeHere)
{
    // Opening the window makes a temporary folder under albums whose name starts with
    // tempthumbnails. Destroying the window removes that folder.
    Open({});
    const QString made = window->TempFolder();
    EXPECT_TRUE(made.startsWith(dir.filePath(QStringLiteral("albums/tempthumbnails"))));
    EXPECT_TRUE(QFileInfo(made).isDir());
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(made));

    // A folder of that name that was there before is someone else's.
    const QString theirs = TThumbnailCache::TemporaryFolder(album->GetFolder(), QDateTime::currentDateTime());
    ASSERT_TRUE(QDir().mkpath(theirs));
    Picture(QStringLiteral("albums/") + QFileInfo(theirs).fileName() + QStringLiteral("/keep.bmp"));
    Open({});
    // If the clock moved on between the two calls, the names differ and there is nothing to check.
    if (window->TempFolder() == theirs) {
        window.reset();
        EXPECT_TRUE(QFileInfo::exists(theirs + QStringLiteral("/keep.bmp")));
    }
}

TEST_F(FormPhotoListTest, PhotosAreShownAndWalkedInListOrderWhileTheWindowLives)
{
    const QString a = Picture(QStringLiteral("a.bmp"));
    const QString b = Picture(QStringLiteral("b.bmp"));
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    Open({ a, b, gone });
    // The copy button stays disabled until a photo has been shown.
    EXPECT_FALSE(Find<QPushButton>("ButtonCopyToOtherLocation")->isEnabled());

    auto* list = Find<QListWidget>("lb_Photos");
    ClickEntry(0);
    Tfm_PhotoWindow* shown = window->LastPhotoWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FileName(), a);
    EXPECT_TRUE(Find<QPushButton>("ButtonCopyToOtherLocation")->isEnabled());

    // Next moves through the entries in list order and reuses the same photo window, so only one
    // window is counted.
    shown->btnNextClick();
    EXPECT_EQ(shown->FileName(), b);
    EXPECT_EQ(windows->Count(), 1) << "walking stays in its window";
    // From b, the first Previous goes to a and the second wraps round to row 2, the missing file.
    // That hides the window and raises a warning.
    shown->btnPreviousClick();
    shown->btnPreviousClick();
    EXPECT_EQ(list->currentRow(), 2) << "previous wraps to the last entry";
    EXPECT_FALSE(shown->isVisible());
    const TDialogCall* warning = dialogs.LastCall(Kind::MessageBox);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text, Language()->PLF[8]);
    EXPECT_EQ(warning->caption, Language()->PLF[9]);
    // The flags are compared exactly as the window passed them.
    EXPECT_EQ(warning->flags, 48);

    // The photo window outlives the result window; its buttons then do nothing.
    window.reset();
    // The photo window is owned by windows and so survives the reset. Its First button must leave
    // the loading path as it was.
    shown->btnFirstClick();
    EXPECT_EQ(shown->LoadingPath(), a);
}

// Every row is as wide as the longest path, wherever it stands in the list,
// so the list scrolls to the end of each one.
TEST_F(FormPhotoListTest, EveryPathCanBeScrolledIntoViewWhole)
{
    const QString longest
        = dir.filePath(QStringLiteral("a/very/deep/folder/of/the/holiday/in/Spain/photo.bmp"));
    Open({ dir.filePath(QStringLiteral("a.bmp")), longest, dir.filePath(QStringLiteral("b.bmp")) });
    auto* list = Find<QListWidget>("lb_Photos");
    window->show();
    // The pixel width of the longest path in the list's font is the least width every row needs.
    const int needed = list->fontMetrics().horizontalAdvance(longest);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_GE(list->visualItemRect(list->item(row)).width(), needed) << row;

    const QString longer = longest + QStringLiteral("/and/on/and/on.bmp");
    // Lengthening the text of the last row must widen row 0 as well. Painting the viewport and
    // laying the items out again make the list take in the changed text before the width is
    // measured.
    list->item(2)->setText(longer);
    (void)list->viewport()->grab();
    list->doItemsLayout();
    EXPECT_GE(list->visualItemRect(list->item(0)).width(), list->fontMetrics().horizontalAdvance(longer));
}

TEST_F(FormPhotoListTest, ADoubleClickOpensThePhotoOnce)
{
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    Open({ gone });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* list = Find<QListWidget>("lb_Photos");
    // Through the window system, which makes a double click of two clicks in a row.
    const QPoint entry = list->viewport()->mapTo(window.get(), list->visualItemRect(list->item(0)).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, entry);
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 1) << "one warning for the one photo opened";
    // The 1000 ms delay keeps the window system from merging this click into a double click with
    // the ones before, so it counts as a new opening.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, entry, 1000);
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 2) << "the next click opens it again";
}

TEST_F(FormPhotoListTest, ArrowKeysShowThePhotoOfTheRowTheyMoveToOnce)
{
    const QString a = Picture(QStringLiteral("a.bmp"));
    const QString gone = dir.filePath(QStringLiteral("gone.bmp"));
    const QString b = Picture(QStringLiteral("b.bmp"));
    Open({ a, gone, b });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* list = Find<QListWidget>("lb_Photos");
    // A real click on row 0 shows photo a. The counts below then start at zero warnings.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    Tfm_PhotoWindow* shown = window->LastPhotoWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FileName(), a);

    // The missing photo's warning counts how often a row was shown.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 1);
    EXPECT_FALSE(shown->isVisible());
    // Down onto b shows the same photo window again, now with b.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(window->LastPhotoWindow(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->FileName(), b);
    EXPECT_TRUE(Find<QPushButton>("ButtonCopyToOtherLocation")->isEnabled());
    // Up onto the missing file raises the second warning.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 2);

    // A key that moves nothing shows nothing; Ctrl moves the focus only.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(shown->FileName(), a);
    // Ctrl+Down moves only the current row, to the missing file, so the warning count stays at 2.
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 2);

    // A click with a key held is one click, and walking from the photo window
    // moves the row without showing it twice.
    QTest::keyPress(list, Qt::Key_Control);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(1)).center());
    QTest::keyRelease(list, Qt::Key_Control);
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 3);
    // Previous goes to row 0 and shows a; Next goes back to the missing row. Only one warning
    // follows, so the row moved from the photo window is not shown a second time by the list.
    shown->btnPreviousClick();
    shown->btnNextClick();
    EXPECT_EQ(dialogs.CallCount(Kind::MessageBox), 4);
}

TEST_F(FormPhotoListTest, AfterAClickedPhotoShowsTheKeysGoOnThroughTheListUntilTheUserTurnsToThePhoto)
{
    const QString a = Picture(QStringLiteral("a.bmp"));
    const QString b = Picture(QStringLiteral("b.bmp"));
    const QString c = Picture(QStringLiteral("c.bmp"));
    Open({ a, b, c });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* list = Find<QListWidget>("lb_Photos");
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    Tfm_PhotoWindow* shown = window->LastPhotoWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->FileName(), a);
    // Keys as the user presses them, once the window system has handled the
    // activations asked for meanwhile.
    const auto press = [](Qt::Key key) {
        QTest::qWait(20);
        QTest::keyClick(QApplication::focusWidget(), key);
    };
    press(Qt::Key_Down);
    EXPECT_EQ(shown->FileName(), b);
    press(Qt::Key_Down);
    EXPECT_EQ(shown->FileName(), c);
    EXPECT_EQ(list->currentRow(), 2);

    // A click into the photo window gives its own keys the keyboard.
    QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("btnPrevious")), Qt::LeftButton);
    EXPECT_EQ(shown->FileName(), b);
    // End now reaches the photo window's own keys and shows the last photo, c.
    press(Qt::Key_End);
    EXPECT_EQ(shown->FileName(), c);
    EXPECT_EQ(QApplication::activeWindow(), shown);
}

TEST_F(FormPhotoListTest, AWindowOfItsOwnForAPhotoIsInItsPlaceWhenItFirstShows)
{
    const QString a = Picture(QStringLiteral("a.bmp"));
    const QString b = Picture(QStringLiteral("b.bmp"));
    Open({ a, b });
    window->show();
    auto* list = Find<QListWidget>("lb_Photos");
    const auto click = [list](int row) {
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
    };
    click(0);
    Tfm_PhotoWindow* first = window->LastPhotoWindow();
    ASSERT_NE(first, nullptr);
    // Ticking the box makes the next photo open in a new window instead of reusing this one.
    QTest::mouseClick(
        first->findChild<QCheckBox*>(QStringLiteral("chbOpenNewWindowForEachPhoto")), Qt::LeftButton);
    ASSERT_TRUE(first->OpensNewWindowForEachPhoto());

    // Where a new window stands as it first shows: moved only after, the
    // window manager would put its inside there, the title bar off the screen.
    TPhotoWindowList::SetRandomSource([](int bound) { return bound - 1; });
    // The filter records the position of a photo window at its first Show event. It sees the
    // position before any later move, and returning false lets every event go on as usual.
    struct TFirstShow : QObject {
        std::optional<QPoint> at;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show && !at)
                if (auto* w = qobject_cast<Tfm_PhotoWindow*>(watched))
                    at = w->pos();
            return false;
        }
    } firstShow;
    // The filter is installed only around the click that opens the second window.
    qApp->installEventFilter(&firstShow);
    click(1);
    qApp->removeEventFilter(&firstShow);
    // The random source is reset so later tests get normal placement again.
    TPhotoWindowList::SetRandomSource(nullptr);
    Tfm_PhotoWindow* second = window->LastPhotoWindow();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->FileName(), b);
    ASSERT_TRUE(firstShow.at.has_value());
    // The position at first show equals the final position, so the window was not moved after it
    // appeared.
    EXPECT_EQ(*firstShow.at, QPoint(499, 199));
    EXPECT_EQ(second->pos(), QPoint(499, 199));
}

TEST_F(FormPhotoListTest, WalkingOntoAnUndecodablePhotoHidesThePictureWithoutAMessage)
{
    const QString a = Picture(QStringLiteral("a.bmp"));
    const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no picture at all");
    }
    const QString b = Picture(QStringLiteral("b.bmp"));
    Open({ a, bad, b });
    ClickEntry(0);
    Tfm_PhotoWindow* shown = window->LastPhotoWindow();
    ASSERT_NE(shown, nullptr);
    auto* next = shown->findChild<QPushButton*>(QStringLiteral("btnNext"));
    const auto text
        = [shown](const char* name) { return shown->findChild<QLabel*>(QLatin1String(name))->text(); };
    const auto pictureShown
        = [shown] { return shown->findChild<QWidget*>(QStringLiteral("im_Photo"))->isVisible(); };
    EXPECT_TRUE(pictureShown());

    // Moving onto the bad file shows no dialog and keeps the window. The picture is hidden, the
    // title still names the file, the index reads 2 of 3, and the width label is empty.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(pictureShown());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Tavrimolex - bad.bmp - ") + bad);
    EXPECT_EQ(text("lblIdx"), QStringLiteral("2"));
    EXPECT_EQ(text("lblCnt"), QStringLiteral("3"));
    EXPECT_TRUE(text("lblWidth").isEmpty());

    // The next good photo shows the picture again, with its width of 8 from the 8×6 image.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(pictureShown());
    EXPECT_EQ(shown->FileName(), b);
    EXPECT_EQ(text("lblIdx"), QStringLiteral("3"));
    EXPECT_EQ(text("lblWidth"), QStringLiteral("8"));
}

TEST_F(FormPhotoListTest, CopyingReplacesByNameInListOrderAndStopsOnCancel)
{
    // Two files named x.bmp in different folders have different colours, so the bytes show which
    // copy ended up in the target.
    const QString first = Picture(QStringLiteral("one/x.bmp"), Qt::red);
    const QString second = Picture(QStringLiteral("two/x.bmp"), Qt::blue);
    const QString third = Picture(QStringLiteral("two/y.bmp"), Qt::yellow);
    const QString target = dir.filePath(QStringLiteral("target"));
    QDir().mkpath(target);
    Open({ first, second, third });

    // Showing a photo first enables the copy button.
    ClickEntry(0);
    SelectRows({ 0, 1, 2 });
    dialogs.QueueFolder(target);
    Click("ButtonCopyToOtherLocation");
    // Copies are made in list order, so the second x.bmp replaces the first.
    EXPECT_EQ(Bytes(target + QStringLiteral("/x.bmp")), Bytes(second)) << "the later one wins";
    EXPECT_EQ(Bytes(target + QStringLiteral("/y.bmp")), Bytes(third));
    EXPECT_EQ(dialogs.LastCall(Kind::ShowMessage)->text, Language()->PLF[11]);
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 2) << "no temporary file is left";

    // The next dialog starts where the last copy went; Cancel stops after the entry at hand.
    QFile::remove(target + QStringLiteral("/x.bmp"));
    QFile::remove(target + QStringLiteral("/y.bmp"));
    dialogs.Clear();
    dialogs.QueueFolder(target);
    // Cancel is clicked during the first entry's copy. That entry, the first x.bmp, still
    // completes, and y.bmp is never copied.
    CancelAtFirstPump();
    Click("ButtonCopyToOtherLocation");
    EXPECT_TRUE(dialogs.LastCall(Kind::SelectFolder)->initial.startsWith(target));
    EXPECT_EQ(Bytes(target + QStringLiteral("/x.bmp")), Bytes(first));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/y.bmp")));
    EXPECT_EQ(dialogs.LastCall(Kind::ShowMessage)->text, Language()->PLF[11]);
    // After the cancel, the Close button is enabled again.
    EXPECT_TRUE(Find<QPushButton>("ButtonClose")->isEnabled());

    // Copying photos into their own folder leaves them as they are.
    dialogs.QueueFolder(dir.filePath(QStringLiteral("two")));
    SelectRows({ 1, 2 });
    const QByteArray before = Bytes(second);
    Click("ButtonCopyToOtherLocation");
    EXPECT_EQ(Bytes(second), before);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("two"))).entryList(QDir::Files).size(), 2);
}

TEST_F(FormPhotoListTest, TheFolderDialogMakesATypedNewFolderAfterAskingAndAFailedCopyIsNeverToldAsDone)
{
    const QString photo = Picture(QStringLiteral("a.bmp"));
    const QString gone = Picture(QStringLiteral("gone.bmp"));
    const QString copies = dir.filePath(QStringLiteral("copies"));
    const QString made = copies + QStringLiteral("/2005");
    QDir().mkpath(copies);
    Open({ photo, gone });
    window->show();
    ClickEntry(0);
    SelectRows({ 0, 1 });
    // Moved away since the search found it: the user hears which, and why.
    ASSERT_TRUE(QFile::remove(gone));
    dialogs.QueueFolder(copies);
    QTest::mouseClick(Find<QPushButton>("ButtonCopyToOtherLocation"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(copies + QStringLiteral("/a.bmp")));
    EXPECT_EQ(dialogs.CallCount(Kind::ShowMessage), 0);
    const TDialogCall* failed = dialogs.LastCall(Kind::MessageBox);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->flags, MessageBoxFlags::IconWarning);
    // The warning names the failed path after the language text, and a reason follows ": ". The
    // good photo is not mentioned.
    EXPECT_TRUE(failed->text.startsWith(Language()->PLF[10] + u'\r' + gone + QStringLiteral(": ")))
        << failed->text.toStdString();
    EXPECT_FALSE(failed->text.contains(photo));
    // Only a is selected for the run with real dialogs.
    SelectRows({ 0 });

    // The dialogs as the desktop shows them, starting where the last copy
    // went, answered as a user would: the new folder's name typed and
    // chosen, No to making it, chosen again, Yes.
    TDialogService* const scripted = SetDialogService(nullptr);
    QStringList told;
    int chosen = 0;
    // Clicks after the watch returns: a click that opens a window waits in it.
    const auto clickLater = [](QAbstractButton* button) {
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Each message box is answered only once, marked by the property. The answers come in
        // order: No, then Yes, then Ok.
        if (auto* box = qobject_cast<QMessageBox*>(modal);
            box && box->isVisible() && !box->property("answered").toBool()) {
            box->setProperty("answered", true);
            told.append(box->text());
            const QMessageBox::StandardButton answer = told.size() == 1 ? QMessageBox::No
                : told.size() == 2                                      ? QMessageBox::Yes
                                                                        : QMessageBox::Ok;
            clickLater(box->button(answer));
        } else if (auto* folders = qobject_cast<QFileDialog*>(modal);
                   folders && folders->isVisible() && chosen == told.size() && chosen < 2) {
            if (chosen++ == 0) {
                auto* name = folders->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                QTest::keyClicks(name, QStringLiteral("2005"));
            }
            clickLater(folders->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open));
        }
    });
    watch.start(10);
    QTest::mouseClick(Find<QPushButton>("ButtonCopyToOtherLocation"), Qt::LeftButton);
    watch.stop();
    SetDialogService(scripted);

    // That makes three messages: the question twice, then the done text.
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told[0], Text::Format(Language()->MF[113], { made }));
    EXPECT_EQ(told[1], told[0]);
    EXPECT_EQ(told[2], Language()->PLF[11]);
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(Bytes(made + QStringLiteral("/a.bmp")), Bytes(photo));
}

TEST_F(FormPhotoListTest, NewAlbumTakesTheFoundPhotosWithTheirLabelsByName)
{
    // Ids that a fresh album would not hand out: deleted labels left gaps.
    for (const char* name : { "gone", "Anna", "gone too", "Ben" })
        album->GetObjects().AddName(QString::fromLatin1(name));
    album->GetObjects().RemoveByName(QStringLiteral("gone"));
    album->GetObjects().RemoveByName(QStringLiteral("gone too"));
    album->GetEvents().AddName(QStringLiteral("old"));
    album->GetEvents().AddName(QStringLiteral("Wedding"));
    album->GetEvents().RemoveByName(QStringLiteral("old"));
    album->SetThumbWidth(120);
    album->SetThumbHeight(90);
    TPhoto* hit = AddPhoto(Picture(QStringLiteral("hit.bmp")));
    hit->GetObjectIds().Add(album->ObjectIdByName(QStringLiteral("Ben")));
    hit->SetEventId(album->EventIdByName(QStringLiteral("Wedding")));
    hit->SetDescription(QStringLiteral("the cake"));
    // This photo is in the album but is not passed to the window, so it must not appear in the new
    // album.
    AddPhoto(Picture(QStringLiteral("other.bmp")), false);
    ASSERT_TRUE(album->SaveToFile());
    Open({ hit->GetName() });

    // The open album's own file, spelt another way, is refused and asked again.
    const QString made = dir.filePath(QStringLiteral("albums/Found.tvx"));
    // The first answer names the open album's own file by way of "..". It is refused with a
    // message and the save dialog asks again. The second answer is accepted, and the question that
    // follows is answered No.
    dialogs.QueueSaveFile(dir.filePath(QStringLiteral("albums/../albums/Trip.tvx")));
    dialogs.QueueSaveFile(made);
    dialogs.QueueMessageResult(MessageResult::No);
    Click("ButtonShowThumbnailsAlbum");
    EXPECT_EQ(dialogs.CallCount(Kind::SaveFile), 2);
    EXPECT_EQ(dialogs.LastCall(Kind::ShowMessage)->text, Language()->PLF[0]);
    EXPECT_EQ(dialogs.LastCall(Kind::SaveFile)->fileOptions.DefaultExt, QStringLiteral("tvx"));
    EXPECT_EQ(dialogs.LastCall(Kind::MessageDlg)->text, Language()->PLF[1]);
    EXPECT_TRUE(window->GetNewAlbumFile().isEmpty());

    // The new album is read back from disk. It holds only the one listed photo, with its
    // description, thumbnail size and labels found by name.
    const std::unique_ptr<TAlbum> written = TAlbum::CreateFromFile(made, nullptr);
    ASSERT_EQ(written->GetPhotos().Count(), 1);
    const TPhoto* copy = written->GetPhotos().PhotoAt(0);
    EXPECT_EQ(copy->GetName(), hit->GetName());
    EXPECT_EQ(copy->GetDescription(), QStringLiteral("the cake"));
    ASSERT_EQ(copy->GetObjectIds().Count(), 1);
    EXPECT_EQ(written->ObjectNameById(copy->GetObjectIds().ValueAt(0)), QStringLiteral("Ben"));
    EXPECT_EQ(written->EventNameById(copy->GetEventId()), QStringLiteral("Wedding"));
    EXPECT_EQ(written->GetThumbWidth(), 120);
    EXPECT_EQ(written->GetThumbHeight(), 90);
    EXPECT_EQ(album->GetPhotos().Count(), 2) << "the open album keeps its photos";

    // Yes makes it the album to open next and closes the window.
    window->show();
    dialogs.QueueSaveFile(made);
    dialogs.QueueMessageResult(MessageResult::Yes);
    Click("ButtonShowThumbnailsAlbum");
    EXPECT_EQ(window->GetNewAlbumFile(), made);
    EXPECT_FALSE(window->isVisible());

    // Opened for a label still in use, the window asks nothing.
    Open({ hit->GetName() }, TFormPhotoList::TNewAlbumQuestion::Skip);
    dialogs.Clear();
    dialogs.QueueSaveFile(dir.filePath(QStringLiteral("albums/Second.tvx")));
    Click("ButtonShowThumbnailsAlbum");
    EXPECT_EQ(dialogs.CallCount(Kind::MessageDlg), 0);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("albums/Second.tvx"))));
}

TEST_F(FormPhotoListTest, ThumbnailsAreMadeOnceAndShownModalToThisWindowOnly)
{
    // Two JPEG photos go into the album, together with a not-found one. The window is opened with
    // only the two JPEGs.
    for (const char* name : { "a.jpg", "b.jpg" }) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(SaveJpegFile(picture, dir.filePath(QLatin1String(name)), 90));
        AddPhoto(dir.filePath(QLatin1String(name)));
    }
    AddPhoto(Picture(QStringLiteral("not-found.bmp")), false);
    Open({ dir.filePath(QStringLiteral("a.jpg")), dir.filePath(QStringLiteral("b.jpg")) });
    const QString thumbnails = window->TempFolder() + QStringLiteral("/TempAlbum_thumbnails");

    // Cancelled thumbnails are no set to show or to use later.
    CancelAtFirstPump();
    Click("ButtonShowThumbnails");
    EXPECT_FALSE(window->ThumbnailWindow()->isVisible());
    EXPECT_FALSE(QFileInfo::exists(thumbnails));
    EXPECT_TRUE(Find<QPushButton>("ButtonShowThumbnails")->isEnabled());

    struct TShown {
        // The defaults are ones a watch that never ran would fail: progress shown and no photos.
        bool progressShown = true;
        int photos = 0;
        bool showStoppedByKey = false;
        bool resultWindowWaited = false;
    };
    const auto showThumbnails = [this] {
        TShown shown;
        QTimer watch;
        // The watch waits until the thumbnail window is visible, then stops itself and acts from
        // inside that window's modal loop.
        QObject::connect(&watch, &QTimer::timeout, [this, &shown, &watch] {
            Tfm_ThumbNailWindow* thumbnailWindow = window->ThumbnailWindow();
            if (!thumbnailWindow->isVisible())
                return;
            watch.stop();
            shown.progressShown = ShownStatusWindow() != nullptr;
            shown.photos = thumbnailWindow->Album()->GetPhotos().Count();
            // Keys as the window system hands them over, modality and all:
            // the slide show started here stops at a key, the result window waits.
            QTest::keyClick(thumbnailWindow->windowHandle(), 's');
            Tfm_SlideShowWindow* show = thumbnailWindow->SlideShowWindow();
            if (show->Running())
                QTest::keyClick(show->windowHandle(), Qt::Key_Escape);
            shown.showStoppedByKey = !show->Running();
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            shown.resultWindowWaited = window->isVisible();
            // Hiding the thumbnail window ends its modal run, so the click returns.
            thumbnailWindow->hide();
        });
        watch.start(5);
        QTest::mouseClick(Find<QPushButton>("ButtonShowThumbnails"), Qt::LeftButton);
        return shown;
    };
    window->show();
    const TShown first = showThumbnails();
    EXPECT_FALSE(first.progressShown);
    EXPECT_EQ(first.photos, 2);
    EXPECT_TRUE(first.showStoppedByKey);
    EXPECT_TRUE(first.resultWindowWaited);
    // Two thumbnails are made, one for each listed JPEG.
    const QStringList made = QDir(thumbnails).entryList({ QStringLiteral("*.jpg") });
    ASSERT_EQ(made.size(), 2);

    // A second click shows the thumbnails made by the first.
    const QString marked = thumbnails + u'/' + made.first();
    {
        QFile file(marked);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("mark");
    }
    const QByteArray before = Bytes(marked);
    const TShown second = showThumbnails();
    EXPECT_FALSE(second.progressShown);
    EXPECT_EQ(Bytes(marked), before);
    // The thumbnail window shows the result window's temporary album.
    EXPECT_EQ(window->ThumbnailWindow()->Album(), window->TempAlbum());

    // The window takes its temporary folder with it.
    const QString temp = window->TempFolder();
    // Destroying the window removes its temporary folder together with the thumbnails in it.
    window.reset();
    EXPECT_FALSE(QFileInfo::exists(temp));
}
