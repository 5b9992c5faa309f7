// SPDX-License-Identifier: GPL-2.0-or-later
// The thumbnail window as the Photos tab shows it: its album, editing and
// removing photos through the main window, and its life with the album.
#include "RenameSettingsAnswer.h"
#include "ViewerTabsFixture.h"

#include "app/photos/AlbumPhotoList.h"
#include "app/photos/PhotoInfoPanel.h"
#include "app/photos/PhotosPage.h"
#include "app/photos/ThumbnailsTab.h"
#include "support/ViewRows.h"
#include "viewers/Tfm_SlideShowWindow.h"
#include "viewers/Tfm_ThumbNailWindow.h"
#include "widgets/PageControl.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <sys/stat.h>

namespace {

using Kind = TDialogCall::Kind;

// Fixture for the thumbnail window on the Photos tab. Each helper looks the window up through the
// page on every call instead of keeping a pointer, because the tests below show the window is
// destroyed and made anew when an album closes or its thumbnails are removed.
class ThumbnailWindowTabTest : public ViewerTabsFixture {
protected:
    TThumbnailsTab* Tab() const { return PageOf<TPhotosPage>(*form)->ThumbnailsTab(); }
    Tfm_ThumbNailWindow* Window() const { return Tab()->ThumbWindow(); }
    void ClickCell(int entry)
    {
        // The click goes to the viewport, since an item view takes its mouse events there.
        QTableView* view = Window()->GridView();
        const int columns = Window()->Grid().Columns();
        // The flat entry number maps to a cell row by row: row = entry / columns, column = entry %
        // columns. With 3 columns, entry 4 is row 1, column 1.
        const QRect cell = view->visualRect(view->model()->index(entry / columns, entry % columns));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // A click on the tab of a page of the Photos tab, as the user turns it.
    void ClickTab(const char* page)
    {
        auto* pages = Find<TPageControl>("pc_Photos");
        QTabBar* bar = pages->Tabs();
        // The page widget gives the tab's index in the bar, and that index gives the rectangle to
        // click.
        const QRect tab = bar->tabRect(pages->indexOf(Find<QWidget>(page)));
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, tab.center());
        // Fails the test here if the click did not turn the page, so later checks never run
        // against the old page.
        ASSERT_EQ(pages->currentWidget(), Find<QWidget>(page));
    }
    void Trigger(const char* item)
    {
        // Fires the action by its object name without opening the menu; it works on the entry
        // chosen by an earlier ClickCell.
        Window()->PopupMenu()->findChild<QAction*>(QLatin1String(item))->trigger();
    }
    // Opens the album with its thumbnails made and shown.
    QString OpenWithThumbnails(int count)
    {
        const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), count);
        OpenAt(album, "ts_ThumbNails");
        // Making the thumbnails also shows the window, as the first test asserts right after this
        // call.
        Find<QPushButton>("pb_CreateThumbnails")->click();
        return album;
    }
};

TEST_F(ThumbnailWindowTabTest, CreatedThumbnailsAreShownAndEditingAPhotoGoesToTheAlbumsList)
{
    Start();
    OpenWithThumbnails(3);
    ASSERT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->Album(), AlbumOf(*form));
    EXPECT_EQ(Window()->Grid().Count(), 3);

    // Entry 1 becomes row 1 and p1.bmp below, so the grid keeps the album's order.
    ClickCell(1);
    Trigger("PopupMenuEditPhotoInformation");
    EXPECT_EQ(
        Find<QTabWidget>("pc_Photos")->currentWidget()->objectName(), QStringLiteral("ts_PhotosInAlbum"));
    EXPECT_EQ(CurrentRow(Find<QAbstractItemView>("lb_PhotosInAlbum")), 1);
    EXPECT_EQ(Find<QLineEdit>("eb_PhotoName")->text(), photos + QStringLiteral("/p1.bmp"));
    // The program turned the page for the window, which stays; the user's
    // own turn to another page puts it away.
    EXPECT_TRUE(Window()->isVisible());
    // A user's tab click hides the window, while the program's own page turn above leaves it
    // shown.
    ClickTab("ts_AvailablePhotos");
    EXPECT_FALSE(Window()->isVisible());

    // Shown again from its page, without thumbnails there is nothing to show.
    Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>("ts_ThumbNails"));
    // The button shows the window again while its thumbnails still exist.
    Find<QPushButton>("pb_ShowThumbNails")->click();
    EXPECT_TRUE(Window()->isVisible());
    Find<QPushButton>("pb_RemoveThumbNails")->click();
    // The recorded calls are cleared, so LastCall can only find the message from the call below.
    dialogs.Clear();
    // The handler is called directly, so the message path runs whatever state the button is in
    // after the removal.
    Tab()->pb_ShowThumbNailsClick();
    // Asserted first, because the next line dereferences the call.
    ASSERT_NE(dialogs.LastCall(Kind::ShowMessage), nullptr);
    EXPECT_EQ(dialogs.LastCall(Kind::ShowMessage)->text, Language()->MF[55]);
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(ThumbnailWindowTabTest, APhotoRemovedInTheThumbnailWindowLeavesTheAlbumOnSave)
{
    Start();
    const QString album = OpenWithThumbnails(3);
    ClickCell(0);
    // Entry 0 is p0, so the album keeps p1 and p2; the album is marked changed, and the list and
    // grid both drop to two.
    Trigger("PopumMenuRemovePhotoFromAlbum");
    EXPECT_TRUE(SessionOf(*form).ContentsChanged());
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 2);
    EXPECT_EQ(Window()->Grid().Count(), 2);

    // Closing asks to save; Yes keeps the removal.
    dialogs.QueueMessageResult(MessageResult::Yes);
    // The queued Yes answers the save question that closing asks, so the removal is written before
    // the album is reopened.
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(album));
    ASSERT_EQ(AlbumOf(*form)->GetPhotos().Count(), 2);
    // p1 now comes first, which shows that p0 left the saved file.
    EXPECT_EQ(AlbumOf(*form)->GetPhotos().PhotoAt(0)->GetName(), photos + QStringLiteral("/p1.bmp"));
}

TEST_F(ThumbnailWindowTabTest, AChangedPhotoRecordUpdatesShownThumbnailsAtOnceAndHiddenOnesWhenShown)
{
    Start();
    const QString album = OpenWithThumbnails(2);
    // Thumbnail files are named by entry and photo base name, so p0 at entry 0 is 0_p0.jpg.
    const QString thumbnail = ThumbnailFolder(album) + QStringLiteral("/0_p0.jpg");
    const QString other = ThumbnailFolder(album) + QStringLiteral("/1_p1.jpg");
    // A thumbnail file written again is a new file.
    const auto inode = [](const QString& path) {
        // Zero-initialised, so a failed stat leaves nothing read from garbage.
        struct stat st { };
        // Returns 0 for a file that does not exist. Comparing inodes tells a rewritten file from a
        // kept one even when the bytes are the same.
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    };
    // The update makes a thumbnail that is gone again.
    ASSERT_TRUE(Window()->isVisible());
    // The file is removed so that finding it again proves the update made it.
    ASSERT_TRUE(QFile::remove(thumbnail));
    // As the album's list announces a record an edit replaced.
    emit PageOf<TPhotosPage>(*form)->PhotoList()->PhotoRecordReplaced(photos + QStringLiteral("/p0.bmp"));
    // The update runs later, so the test waits up to 5 s for the stale flag to clear before
    // looking at the file.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Tab()->ThumbnailsStale(); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(thumbnail));
    EXPECT_TRUE(Window()->isVisible());

    // A description typed while the window is away marks the thumbnails
    // stale; Show makes that photo's thumbnail again and keeps the other.
    Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>("ts_PhotosInAlbum"));
    auto* rows = Find<QAbstractItemView>("lb_PhotosInAlbum");
    // Row 0 is chosen so the typed description belongs to p0.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(rows, 0).center());
    // The inodes are taken before typing, so the checks below compare against the state before the
    // edit.
    const quint64 edited = inode(thumbnail);
    const quint64 kept = inode(other);
    auto* description = Find<QPlainTextEdit>("mm_PhotoDescription");
    // Focus is needed so keyClicks lands in this edit.
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("Dunes"));
    EXPECT_TRUE(Tab()->ThumbnailsStale());
    // While the window is away, typing only marks the thumbnails stale; the file is not rewritten
    // yet.
    EXPECT_EQ(inode(thumbnail), edited);

    Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>("ts_ThumbNails"));
    // Show rebuilds only the stale thumbnail: p0's file gets a new inode and p1's keeps its old
    // one.
    QTest::mouseClick(Find<QPushButton>("pb_ShowThumbNails"), Qt::LeftButton);
    EXPECT_FALSE(Tab()->ThumbnailsStale());
    EXPECT_NE(inode(thumbnail), edited);
    EXPECT_EQ(inode(other), kept);
    EXPECT_EQ(Window()->Grid().Count(), 2);
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(ThumbnailWindowTabTest, AYearTypedOrABatchRenameOnThePhotosTabShowsInTheWindowAtOnce)
{
    Start();
    form->show();
    // The window must be shown and active, because this test checks which window is active and
    // which widget has focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    OpenWithThumbnails(3);
    TabsOf(*form)->setCurrentWidget(PageOf<TPhotosPage>(*form));
    // Turning to the Photos tab brings the thumbnail window up, and it must become active before
    // its grid is clicked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    ClickCell(1);
    // EditYear is the window's own panel field, which follows the chosen entry.
    auto* shownYear = Window()->findChild<QLineEdit*>(QStringLiteral("EditYear"));
    ASSERT_TRUE(shownYear->isEnabled());
    EXPECT_TRUE(shownYear->text().isEmpty());
    Trigger("PopupMenuEditPhotoInformation");
    ASSERT_TRUE(Window()->isVisible());
    // The window system activates the photo window, then the main window again.
    QTest::qWait(20);
    // After the edit, the main window is active again, so typing goes to its fields.
    EXPECT_EQ(QApplication::activeWindow(), form.get());

    // Every key reaches the field typed in, and the window shows each at once.
    auto* year = Find<QLineEdit>("eb_Year");
    QTest::mouseClick(year, Qt::LeftButton);
    for (const char digit : { '1', '9', '9', '9' }) {
        // Each key goes to whatever widget has focus, not to the year field itself, so focus taken
        // by the thumbnail window would show up in the text below.
        QTest::keyClick(QApplication::focusWidget(), digit);
        // The short wait gives the window time to react between keys, as it would while a user
        // types.
        QTest::qWait(20);
    }
    EXPECT_EQ(year->text(), QStringLiteral("1999"));
    EXPECT_EQ(QApplication::focusWidget(), year);
    // Shown once the typing pauses.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Tab()->ThumbnailsStale(); }, 5000));
    EXPECT_TRUE(Window()->isVisible());
    // The year typed on the Photos tab reaches the thumbnail window's panel once the thumbnails
    // are no longer stale.
    EXPECT_EQ(shownYear->text(), QStringLiteral("1999"));
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), year);
    EXPECT_EQ(Window()->Grid().Count(), 3);
    // The refresh keeps entry 1 chosen.
    EXPECT_EQ(Window()->Grid().SelectedEntries(), QList<int> { 1 });

    // A batch rename runs under the busy guard; the shown window follows it after.
    auto* rows = Find<QAbstractItemView>("lb_PhotosInAlbum");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(rows, 1).center());
    // The Control-click adds row 2 to row 1, so the rename works on two photos.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, RowRect(rows, 2).center());
    ASSERT_EQ(SelectedRowNumbers(rows).size(), 2);
    ASSERT_TRUE(Window()->isVisible());
    {
        // Answers the rename dialog with prefix Holiday, start 1 and the replace option while this
        // scope lasts.
        RenameSettingsAnswer answer(QStringLiteral("Holiday"), QStringLiteral("1"), "rdbReplace");
        QTest::mouseClick(Find<QPushButton>("btnRenameSelectedPhotos"), Qt::LeftButton);
        // Seen counts the dialogs answered, so the rename asked exactly once.
        ASSERT_EQ(answer.Seen, 1);
    }
    // The name the rename gives to the first chosen photo, row 1.
    const QString first = photos + QStringLiteral("/Holiday_000001.bmp");
    ASSERT_EQ(AlbumOf(*form)->GetPhotos().PhotoAt(1)->GetName(), first);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Tab()->ThumbnailsStale(); }, 5000));
    EXPECT_TRUE(Window()->isVisible());
    ASSERT_EQ(Window()->Grid().Count(), 3);
    // Entry 0 was not chosen and keeps its name; entries 1 and 2 follow the rename in order.
    EXPECT_EQ(Window()->PhotoOfEntry(0), photos + QStringLiteral("/p0.bmp"));
    EXPECT_EQ(Window()->PhotoOfEntry(1), first);
    EXPECT_EQ(Window()->PhotoOfEntry(2), photos + QStringLiteral("/Holiday_000002.bmp"));
    // The panel shows the renamed photo still.
    EXPECT_EQ(shownYear->text(), QStringLiteral("1999"));
}

TEST_F(ThumbnailWindowTabTest, TheWindowIsMadeAnewWithEveryAlbumAndAfterRemovalAndClosesWithTheProgram)
{
    Start();
    OpenWithThumbnails(2);
    // A QPointer becomes null when its object is deleted, which lets the test see the window
    // destroyed.
    QPointer<Tfm_ThumbNailWindow> shown = Window();
    Window()->StartSlideShow();
    QPointer<Tfm_SlideShowWindow> show = Window()->SlideShowWindow();
    ASSERT_TRUE(show->Running());

    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    // Closing the album deletes both the thumbnail window and its slide show.
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(show.isNull());
    EXPECT_FALSE(Window()->isVisible());
    // Window() now yields a fresh window with no album.
    EXPECT_EQ(Window()->Album(), nullptr);

    OpenAt(MakeAlbum(QStringLiteral("Other.tvx"), 2), "ts_ThumbNails");
    // The new window is given the album as soon as it opens, before any thumbnails exist.
    EXPECT_EQ(Window()->Album(), AlbumOf(*form));
    Find<QPushButton>("pb_CreateThumbnails")->click();
    shown = Window();
    Find<QPushButton>("pb_RemoveThumbNails")->click();
    // Removing the thumbnails deletes the window that showed them; the new one keeps the album.
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_EQ(Window()->Album(), AlbumOf(*form));

    Find<QPushButton>("pb_CreateThumbnails")->click();
    ASSERT_TRUE(Window()->isVisible());
    Window()->StartSlideShow();
    // Closing the main window hides both the thumbnail window and its slide show.
    form->close();
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(Window()->SlideShowWindow()->isVisible());
}

TEST_F(ThumbnailWindowTabTest, ARenamedAlbumKeepsItsThumbnailsAndLeavesNoneUnderItsOldName)
{
    Start();
    const QString album = OpenWithThumbnails(2);
    ASSERT_EQ(Window()->Grid().Count(), 2);
    // The queued text answers the prompt for the new name.
    dialogs.QueueInput(QStringLiteral("Journey"));
    Find<QPushButton>("pb_RenameAlbum")->click();
    const QString renamed = dir.filePath(QStringLiteral("albums/Journey.tvx"));
    ASSERT_EQ(AlbumOf(*form)->GetFileName(), renamed);

    // The thumbnails went with the album; the shown window shows them still.
    EXPECT_FALSE(QFileInfo::exists(ThumbnailFolder(album)));
    EXPECT_TRUE(QFileInfo::exists(ThumbnailFolder(renamed) + QStringLiteral("/0_p0.jpg")));
    EXPECT_EQ(Window()->Grid().Count(), 2);
    Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>("ts_ThumbNails"));
    EXPECT_TRUE(Enabled("pb_ShowThumbNails"));
    // With thumbnails present, Show is offered and Create is not.
    EXPECT_FALSE(Enabled("pb_CreateThumbnails"));
    ASSERT_EQ(AlbumOf(*form)->Thumbnails().LoadIndex(), 2);
    // Every path in the loaded index points into the renamed folder, so no entry still names the
    // old one.
    for (const QString& thumbnail : AlbumOf(*form)->Thumbnails().Index().Thumbnails)
        EXPECT_TRUE(thumbnail.startsWith(ThumbnailFolder(renamed) + u'/')) << thumbnail.toStdString();

    // A new album under the old name starts without the renamed album's thumbnails.
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    // An album under the old name starts with Create enabled, so no stale cache was left under
    // that name.
    OpenAt(MakeAlbum(QStringLiteral("Trip.tvx"), 1), "ts_ThumbNails");
    EXPECT_TRUE(Enabled("pb_CreateThumbnails"));
    EXPECT_FALSE(Enabled("pb_ShowThumbNails"));
}

TEST_F(ThumbnailWindowTabTest, ThumbnailsOfMovedPhotosShowAndEditThePhotosWhereTheyAreNow)
{
    Start();
    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 3);
    {
        // The album is loaded separately, given years 2000, 2001 and 2002, and saved before the
        // form opens it, so each photo can be told apart by year.
        const std::unique_ptr<TAlbum> labelled = TAlbum::CreateFromFile(album, nullptr);
        for (int i = 0; i < 3; ++i)
            labelled->GetPhotos().PhotoAt(i)->SetYear(QString::number(2000 + i));
        ASSERT_TRUE(labelled->SaveToFile());
    }
    OpenAt(album, "ts_ThumbNails");
    Find<QPushButton>("pb_CreateThumbnails")->click();
    // The album is closed before its photos move, so the next open has to find them again.
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());

    // The photos move beside the album; opening it finds them there.
    const QString moved = dir.filePath(QStringLiteral("albums"));
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("/p%1.bmp").arg(i);
        // Each photo moves into the albums folder beside the album file.
        ASSERT_TRUE(QFile::rename(photos + name, moved + name));
    }
    OpenAt(album, "ts_ThumbNails");
    // Opening the album takes each photo's name from where it now lies.
    ASSERT_EQ(AlbumOf(*form)->GetPhotos().PhotoAt(1)->GetName(), moved + QStringLiteral("/p1.bmp"));
    Find<QPushButton>("pb_ShowThumbNails")->click();
    ASSERT_EQ(Window()->Grid().Count(), 3);

    const auto year = [this] { return Window()->findChild<QLineEdit*>(QStringLiteral("EditYear"))->text(); };
    // Entry i shows year 2000 + i, so entry 1 shows 2001 and entry 2 shows 2002.
    ClickCell(1);
    EXPECT_EQ(year(), QStringLiteral("2001"));
    ClickCell(2);
    EXPECT_EQ(year(), QStringLiteral("2002"));
    Trigger("PopupMenuEditPhotoInformation");
    EXPECT_EQ(CurrentRow(Find<QAbstractItemView>("lb_PhotosInAlbum")), 2);
    EXPECT_EQ(Find<QLineEdit>("eb_PhotoName")->text(), moved + QStringLiteral("/p2.bmp"));
    // Editing from the window opens the moved photo with its year.
    EXPECT_EQ(Find<QLineEdit>("eb_Year")->text(), QStringLiteral("2002"));
}

// An index swollen with empty lines, as a damaged disk or a hostile hand
// leaves it, opens with its thumbnails and loses none of them; one that holds
// nothing else is no cache, and the album stays whole.
TEST_F(ThumbnailWindowTabTest, AnIndexSwollenWithEmptyLinesOpensWithItsThumbnailsAndLosesNone)
{
    Start();
    const QString album = OpenWithThumbnails(3);
    // Saved and closed, so the index on disk is the complete one the album wrote.
    ASSERT_TRUE(AlbumOf(*form)->SaveToFile());
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    const QString index = ThumbnailFolder(album) + QStringLiteral("/thumbnails.pct");
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray made = file.readAll();
    file.close();
    const QList<QByteArray> lines = made.split('\n');
    // Three thumbnails give six pieces when split at newlines. The rewrite keeps pieces 0 to 4 in
    // order and puts blank runs between them.
    ASSERT_EQ(lines.size(), 6);
    // 4 MiB of newlines in each run.
    const QByteArray blank(4 * 1024 * 1024, '\n');
    // A failed ASSERT here returns only from the lambda; the recorded failure still fails the
    // test.
    const auto write = [&](const QByteArray& text) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        file.close();
    };
    write(lines[0] + '\n' + lines[1] + '\n' + blank + lines[2] + '\n' + blank + lines[3] + '\n' + lines[4]
        + '\n' + blank);

    OpenAt(album, "ts_ThumbNails");
    ASSERT_TRUE(Enabled("pb_ShowThumbNails"));
    QTest::mouseClick(Find<QPushButton>("pb_ShowThumbNails"), Qt::LeftButton);
    ASSERT_TRUE(Window()->isVisible());
    // Runs up to 1000 event turns until the window reports the index fully read.
    for (int turn = 0; turn < 1000 && !Window()->IndexReadThrough(); ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(Window()->Grid().Count(), 3);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Opening rewrote the index back to the exact bytes first made.
    EXPECT_EQ(file.readAll(), made);
    file.close();

    // An index of two numbers and blank lines only: the album opens without a cache and offers
    // Create again.
    write("128\n96\n" + blank);
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    OpenAt(album, "ts_ThumbNails");
    EXPECT_FALSE(Enabled("pb_ShowThumbNails"));
    EXPECT_TRUE(Enabled("pb_CreateThumbnails"));
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 3);
    // The album's photos are untouched by the bad index.
    EXPECT_EQ(AlbumOf(*form)->GetPhotos().Count(), 3);
}

} // namespace
