// SPDX-License-Identifier: GPL-2.0-or-later
#include "PhotoTabTest.h"

#include "app/photos/PhotoFileList.h"
#include "app/photos/PhotosFromFolders.h"
#include "app/photos/PhotosPage.h"
#include "common/FormBasis.h"
#include "common/Tfm_StatusWindow.h"
#include "imaging/ImageLoader.h"
#include "imaging/JpegCodec.h"
#include "platform/FileRoutines.h"
#include "platform/TextUtil.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a run looked like when a photo was handed to the album.
struct TRunMoment {
    // Set true when a visible progress window existed at the moment the photo's row appeared in
    // the album list.
    bool progressWindow = false;
    // Set true when the screen cursor was the hour glass at that moment.
    bool busyCursor = false;
    // Set true when the stop-searching button could be pressed at that moment.
    bool stopEnabled = false;
};

// Returns the first visible top-level status window, or null. A hidden one does not count, so once
// a run has ended and its window has been hidden this gives null again.
Tfm_StatusWindow* ShownStatusWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Tfm_StatusWindow*>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// Fixture over the Photos tab's adding page. It gives the page an empty photos folder, records the
// text of every row that enters the album list, and lets each test hook a callback that runs as
// each photo arrives, so a run can be watched or stopped from inside.
class AddingFromFoldersTest : public PhotoTabTest {
protected:
    void SetUp() override
    {
        PhotoTabTest::SetUp();
        // With no hide delay the status window is hidden as soon as a run ends, which lets a test
        // check right after a run that no progress window is left showing.
        Tfm_StatusWindow::SetHideDelay(0);
        photos = dir.filePath(QStringLiteral("photos"));
        ASSERT_TRUE(QDir().mkpath(photos));
        ChooseFolder(photos);
        // Kept so the tests can call the page's click handlers directly rather than through its
        // buttons.
        page = root->PhotosFromFolders();
        EnterTab();
        // Each photo that enters the album is a row added to its list.
        QObject::connect(
            Rows()->model(), &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int row) {
                // Only the row at the start of each insertion is recorded. The cancel test counts
                // these entries, so it relies on each photo arriving as an insertion of its own.
                addedRows.append(RowText(Rows(), row));
                // The hook is optional. Tests clear it by setting it to nullptr, and then only the
                // row text is recorded.
                if (onAdded)
                    onAdded();
            });
    }

    void TearDown() override
    {
        // Puts the default hide delay back so that later tests in the same process get the normal
        // behaviour.
        Tfm_StatusWindow::SetHideDelay(Tfm_StatusWindow::DefaultHideDelayMs);
        PhotoTabTest::TearDown();
    }

    QString MakePicture(const QString& relative)
    {
        // The relative path may name subfolders, such as "trip/beach.jpg". They are created on the
        // way, so one call builds a folder tree.
        const QString path = photos + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        // Each picture is a real 8×6 image, saved as JPG when the name ends in ".jpg" and as BMP
        // otherwise. Files that should fail to decode are written by hand instead.
        EXPECT_TRUE(picture.save(path, relative.endsWith(QLatin1String(".jpg")) ? "JPG" : "BMP"));
        return path;
    }

    QListWidget* Listed() const { return Find<QListWidget>("lsbPhotos"); }
    QLineEdit* Quality() const { return Find<QLineEdit>("eb_JPGQuality"); }

    // Clears the selection first, so that only the given rows end up selected. Every row must be
    // an existing index of the listed files.
    void SelectListed(std::initializer_list<int> rows)
    {
        Listed()->clearSelection();
        for (int row : rows)
            Listed()->item(row)->setSelected(true);
    }

    // Records, at every photo handed to the album, whether the progress window
    // or the busy cursor was showing.
    void WatchRun()
    {
        // The snapshot is taken inside the row-inserted handler, so it shows the window, cursor
        // and stop button while the run is still going.
        onAdded = [this] {
            moments.push_back({ ShownStatusWindow() != nullptr, ScreenCursor() == TScreenCursor::HourGlass,
                Find<QPushButton>("pb_StopPhotoSearching")->isEnabled() });
        };
    }

    const TDialogCall& LastBox() const
    {
        // Stands in when no message box was shown. The EXPECT_NE has already failed the test by
        // then, and the comparisons that follow simply fail instead of reading through a null.
        static const TDialogCall none;
        const TDialogCall* box = dialogs.LastCall(TDialogCall::Kind::MessageBox);
        EXPECT_NE(box, nullptr);
        return box ? *box : none;
    }

    QString photos;
    TPhotosFromFolders* page = nullptr;
    // Text of each row inserted into the album list, in arrival order.
    QStringList addedRows;
    // Per-photo hook, run after each addition is recorded.
    std::function<void()> onAdded;
    // One snapshot per added photo, filled only after WatchRun has set the hook.
    std::vector<TRunMoment> moments;
};

// Adding selected files: with nothing selected only a message box appears and nothing changes. The
// listed rows are in name order (one.bmp, three.bmp, two.jpg), so rows 0 and 2 add one.bmp and
// two.jpg.
TEST_F(AddingFromFoldersTest, SelectedPhotosEnterTheAlbumAndItsFile)
{
    MakePicture(QStringLiteral("one.bmp"));
    MakePicture(QStringLiteral("two.jpg"));
    MakePicture(QStringLiteral("three.bmp"));
    page->ListPhotoFiles();
    ASSERT_EQ(Listed()->count(), 3);

    // No row is selected yet, so this must leave the album unchanged.
    page->pb_AddPhotoClick();
    EXPECT_EQ(LastBox().text, Language()->MF[41]);
    EXPECT_EQ(LastBox().caption, Language()->MF[42]);
    EXPECT_EQ(LastBox().flags, 48);
    EXPECT_FALSE(session.ContentsChanged());

    // The year box is read at adding time and stored with each photo, as the reread file shows for
    // two.jpg.
    Year()->setText(QStringLiteral("1998"));
    SelectListed({ 0, 2 });
    page->pb_AddPhotoClick();
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[43], { 2 }));
    EXPECT_EQ(LastBox().caption, Language()->MF[44]);
    EXPECT_EQ(LastBox().flags, 64);
    EXPECT_TRUE(session.ContentsChanged());
    EXPECT_EQ(RowNames(), (QStringList { "one.bmp", "two.jpg" }));
    EXPECT_EQ(Find<QLabel>("lblNumberOfPhotos")->text(), QStringLiteral("2"));

    // The same photos once more.
    page->pb_AddPhotoClick();
    // Both files are in the album already, so the count in the message is 0 and the album still
    // holds two photos.
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[43], { 0 }));
    EXPECT_EQ(Photos().Count(), 2);

    // Saving and reading the file back shows that the names and the year reached the album file,
    // not only the list in memory.
    ASSERT_TRUE(Album().SaveToFile());
    const std::unique_ptr<TAlbum> reread = TAlbum::CreateFromFile(Album().GetFileName(), nullptr);
    ASSERT_EQ(reread->GetPhotos().Count(), 2);
    EXPECT_EQ(reread->GetPhotos().PhotoAt(0)->GetName(), photos + QStringLiteral("/one.bmp"));
    EXPECT_EQ(reread->GetPhotos().PhotoAt(1)->GetName(), photos + QStringLiteral("/two.jpg"));
    EXPECT_EQ(reread->GetPhotos().PhotoAt(1)->GetYear(), QStringLiteral("1998"));
}

// The file-type filter decides which names are listed. Listing goes by name only, so empty files
// serve as well as pictures.
TEST_F(AddingFromFoldersTest, TheFileTypeFilterChoosesWhatIsListed)
{
    // The filter box as the Photos tab fills it.
    const QStringList parts = PhotoFilterText().split(u'|');
    auto* filter = Find<QComboBox>("filter_Photos");
    // The filter text alternates label and pattern. Stepping by two with i + 1 < size pairs them
    // up and drops an unpaired last part; for five parts the items come from (0,1) and (2,3).
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filter->addItem(parts[i], parts[i + 1]);
    MakePicture(QStringLiteral("a.bmp"));
    MakePicture(QStringLiteral("b.jpg"));
    // These three files are created empty. c.iff and e.JPEG still count by their names, while
    // d.txt is never listed.
    QFile(photos + QStringLiteral("/c.iff")).open(QIODevice::WriteOnly);
    QFile(photos + QStringLiteral("/d.txt")).open(QIODevice::WriteOnly);
    QFile(photos + QStringLiteral("/e.JPEG")).open(QIODevice::WriteOnly);

    // The first filter item lists four of the five files: every file but d.txt.
    filter->setCurrentIndex(0);
    page->pb_RefreshClick();
    EXPECT_EQ(Listed()->count(), 4);
    filter->setCurrentIndex(filter->findText(QStringLiteral("jpg files (*.jpg)")));
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the signal
    // is emitted by hand for the page to relist.
    emit filter->activated(filter->currentIndex());
    ASSERT_EQ(Listed()->count(), 2);
    EXPECT_EQ(Listed()->item(0)->text(), QStringLiteral("b.jpg"));
    // The jpg filter matches regardless of case and also takes the .JPEG ending.
    EXPECT_EQ(Listed()->item(1)->text(), QStringLiteral("e.JPEG"));
}

// Fifty files are added under the busy cursor with no progress window. A run with one more file
// gets the progress window instead.
TEST_F(AddingFromFoldersTest, AFolderOfFiftyRunsUnderTheBusyCursorAndOfFiftyOneWithProgress)
{
    // Two-digit names (p00 to p49) keep the listed order the same as the numeric one.
    for (int i = 0; i < 50; ++i)
        MakePicture(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
    page->ListPhotoFiles();
    WatchRun();
    page->pb_AddAllPhotosClick();
    // The button only records which folder action is pending and pops up its menu. The menu is
    // hidden, and the item's handler is called directly.
    EXPECT_EQ(page->FolderAction(), TPhotosFromFolders::AddFolderAction);
    page->ProcessAllMenu()->hide();
    page->pmiUsePhotosInThisFolderClick();
    ASSERT_EQ(moments.size(), 50u);
    EXPECT_FALSE(moments.front().progressWindow);
    EXPECT_TRUE(moments.front().busyCursor);
    // The cursor is back to the default once the run has ended.
    EXPECT_EQ(ScreenCursor(), TScreenCursor::Default);
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[119], { 50 }));
    EXPECT_EQ(LastBox().caption, Language()->MF[120]);
    EXPECT_EQ(RowCount(Rows()), 50);

    moments.clear();
    // The listing now holds 51 files. That is enough for the progress window, although only p50 is
    // new.
    MakePicture(QStringLiteral("p50.bmp"));
    page->ListPhotoFiles();
    page->pmiUsePhotosInThisFolderClick();
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_TRUE(moments.front().progressWindow);
    // The progress window was shown during the run, and the zero hide delay has hidden it by the
    // time the run returns.
    EXPECT_EQ(ShownStatusWindow(), nullptr);
    // Only the one photo the album lacked counts.
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[119], { 1 }));
    EXPECT_EQ(Photos().Count(), 51);
}

TEST_F(AddingFromFoldersTest, CancelEndsAFolderRunAndNothingAddedLeavesTheAlbumUnchanged)
{
    // Sixty files, which is more than fifty, so the run shows the progress window whose cancel
    // button the hook presses.
    for (int i = 0; i < 60; ++i)
        MakePicture(QStringLiteral("p%1.bmp").arg(i, 2, 10, QLatin1Char('0')));
    page->ListPhotoFiles();
    onAdded = [this] {
        // Cancel is pressed as the tenth photo arrives, and no further photo is added after it, so
        // exactly 10 end up in the album.
        if (addedRows.size() == 10)
            ShownStatusWindow()->ButtonCancel()->click();
    };
    page->pb_AddAllPhotosClick();
    page->ProcessAllMenu()->hide();
    page->pmiUsePhotosInThisFolderClick();
    EXPECT_EQ(Photos().Count(), 10);
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[119], { 10 }));

    // A folder whose files the album holds already: no change at all.
    onAdded = nullptr;
    // The listing is filled by hand. p00 and p01 are in the album already, and vanished.bmp does
    // not exist on disk.
    Listed()->clear();
    Listed()->addItems(
        { QStringLiteral("p00.bmp"), QStringLiteral("p01.bmp"), QStringLiteral("vanished.bmp") });
    // Cleared first, so that any change made by the run would show.
    session.SetContentsChanged(false);
    page->pmiUsePhotosInThisFolderClick();
    EXPECT_FALSE(session.ContentsChanged());
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[119], { 0 }));
    EXPECT_EQ(Photos().IndexOfName(photos + QStringLiteral("/vanished.bmp")), -1);
}

// Adding a folder tree. A user folder whose name merely contains the word thumbnails is added,
// while the folders of the other two name forms are skipped.
TEST_F(AddingFromFoldersTest, AFolderTreeIsAddedWithoutTheProgramsThumbnails)
{
    MakePicture(QStringLiteral("top.bmp"));
    MakePicture(QStringLiteral("trip/beach.jpg"));
    MakePicture(QStringLiteral("thumbnails of grandpa/old.bmp"));
    MakePicture(QStringLiteral("Holiday_thumbnails/0_top.jpg"));
    MakePicture(QStringLiteral("tempthumbnails20240131_1200/0_beach.jpg"));
    WatchRun();

    page->pb_AddAllPhotosClick();
    page->ProcessAllMenu()->hide();
    page->pmiUsePhotosRecursiveInThisFolderClick();

    ASSERT_FALSE(moments.empty());
    // Stop could be pressed during the run. Afterwards it is disabled again and every item of the
    // folder menu is enabled.
    EXPECT_TRUE(moments.front().stopEnabled);
    EXPECT_FALSE(Find<QPushButton>("pb_StopPhotoSearching")->isEnabled());
    for (QAction* item : page->ProcessAllMenu()->actions())
        EXPECT_TRUE(item->isEnabled());
    QStringList added;
    for (int i = 0; i < Photos().Count(); ++i)
        added.append(Photos().PhotoAt(i)->GetName().mid(photos.size() + 1));
    added.sort();
    EXPECT_EQ(added, (QStringList { "thumbnails of grandpa/old.bmp", "top.bmp", "trip/beach.jpg" }));
    // Three photos were added. The tail's 2 matches the two skipped folders, each of which holds
    // one file.
    EXPECT_EQ(LastBox().text,
        Text::Format(Language()->MF[124], { 3 }) + u' ' + Text::Format(Language()->MF[123], { 2 }));
    EXPECT_EQ(Find<QLineEdit>("eb_PhotosDone")->text(), QStringLiteral("3"));
    EXPECT_EQ(RowCount(Rows()), 3);

    // Everything is in the album now: the message has no tail when nothing was found.
    QDir().mkpath(photos + QStringLiteral("/trip/none"));
    ChooseFolder(photos + QStringLiteral("/trip/none"));
    // The empty subfolder yields nothing, so the message is only the count of 0, with no tail.
    page->pmiUsePhotosRecursiveInThisFolderClick();
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[124], { 0 }));
}

TEST_F(AddingFromFoldersTest, StopEndsTheScanButAddsWhatItFound)
{
    MakePicture(QStringLiteral("top.bmp"));
    MakePicture(QStringLiteral("deeper/below.bmp"));
    // Pressed while the scan shows its first folder.
    QTimer::singleShot(0, Find<QPushButton>("pb_StopPhotoSearching"), &QPushButton::click);
    page->pb_AddAllPhotosClick();
    page->ProcessAllMenu()->hide();
    page->pmiUsePhotosRecursiveInThisFolderClick();
    ASSERT_EQ(Photos().Count(), 1);
    EXPECT_EQ(Photos().PhotoAt(0)->GetName(), photos + QStringLiteral("/top.bmp"));
    EXPECT_FALSE(Find<QPushButton>("pb_StopPhotoSearching")->isEnabled());

    // No folder chosen: nothing is scanned, least of all from the root.
    Find<TFolderTree>("stvPhotoFolders")->setCurrentIndex(QModelIndex());
    page->pmiUsePhotosRecursiveInThisFolderClick();
    EXPECT_EQ(Photos().Count(), 1);
    EXPECT_TRUE(Find<QLineEdit>("eb_SearchingPhotoFolder")->text().startsWith(photos));
}

TEST_F(AddingFromFoldersTest, ATreeConversionCountsEveryFileThatFailed)
{
    MakePicture(QStringLiteral("a.bmp"));
    MakePicture(QStringLiteral("one/same.bmp"));
    MakePicture(QStringLiteral("two/same.bmp"));
    MakePicture(QStringLiteral("kept.bmp"));
    QFile broken(photos + QStringLiteral("/one/broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM no bitmap");
    broken.close();
    const QString out = dir.filePath(QStringLiteral("converted"));
    QDir().mkpath(out);
    QFile existing(out + QStringLiteral("/kept.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();

    // The first conversion leaves the folder window where it was.
    const QString windowFolder = folderWindow.window.GetFolder();
    // The scripted folder chooser answers with the output folder.
    folderWindow.answer = out;
    page->pb_ConvertAllPhotosClick();
    EXPECT_EQ(page->FolderAction(), TPhotosFromFolders::ConvertFolderAction);
    page->ProcessAllMenu()->hide();
    page->pmiUsePhotosRecursiveInThisFolderClick();

    // The chooser was opened once, at the folder it held before the run.
    EXPECT_EQ(folderWindow.starts, QStringList { windowFolder });
    // The default quality needs no note, unlike the out-of-range case in the next test.
    EXPECT_EQ(dialogs.CallCount(TDialogCall::Kind::ShowMessage), 0);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList { "a.jpg", "kept.jpg", "same.jpg" }));
    QFile kept(out + QStringLiteral("/kept.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A file already in the output folder is never overwritten.
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    EXPECT_EQ(LastBox().text,
        Text::Format(Language()->MF[127], { 2, out }) + u' ' + Text::Format(Language()->MF[126], { 3 }));
    EXPECT_EQ(LastBox().caption, Language()->MF[120]);
    EXPECT_EQ(Find<QLineEdit>("eb_PhotosDone")->text(), QStringLiteral("2"));
    // Converting only writes files; the album gains no photos.
    EXPECT_EQ(Photos().Count(), 0);
    EXPECT_EQ(page->ConvertFolder(), out);

    // The folder window starts where the last conversion went, wherever it
    // was used since; cancelling it writes nothing.
    folderWindow.window.SetFolder(photos);
    folderWindow.answer.clear();
    page->pmiUsePhotosRecursiveInThisFolderClick();
    EXPECT_EQ(folderWindow.starts.last(), out);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
}

// Converting selected files, and how the quality box is used and reset.
TEST_F(AddingFromFoldersTest, SelectedPhotosConvertAtTheBoxQualityAndFolderRunsResetIt)
{
    const QString source = MakePicture(QStringLiteral("pic.bmp"));
    MakePicture(QStringLiteral("other.bmp"));
    page->ListPhotoFiles();
    const QString out = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(out);

    // With nothing selected, the run stops at the message, before any output folder is asked for.
    page->pb_ConvertPhotoClick();
    EXPECT_EQ(LastBox().text, Language()->MF[41]);
    EXPECT_TRUE(folderWindow.starts.isEmpty());

    // Quality 250 is outside the JPEG range. The page shows a note and encodes at 100, which the
    // byte comparison proves, yet leaves the box showing 250.
    Quality()->setText(QStringLiteral("250"));
    // Rows are in name order (other.bmp, pic.bmp), so row 1 is pic.bmp.
    SelectListed({ 1 });
    folderWindow.answer = out;
    page->pb_ConvertPhotoClick();
    const TDialogCall* note = dialogs.LastCall(TDialogCall::Kind::ShowMessage);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, Language()->MF[417]);
    EXPECT_EQ(LastBox().text, Text::Format(Language()->MF[188], { 1 }));
    EXPECT_EQ(LastBox().caption, Language()->MF[189]);
    EXPECT_EQ(Quality()->text(), QStringLiteral("250"));
    QImage picture;
    ASSERT_TRUE(LoadImageFile(source, picture));
    QFile written(out + QStringLiteral("/pic.jpg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), EncodeJpeg(picture, 100));

    // A folder run first resets the box, then converts what is not there yet
    // and says how many it left.
    page->pb_ConvertAllPhotosClick();
    EXPECT_EQ(Quality()->text(), QStringLiteral("100"));
    Quality()->setText(QStringLiteral("250"));
    page->ProcessAllMenu()->hide();
    page->pmiUsePhotosInThisFolderClick();
    EXPECT_EQ(Quality()->text(), QStringLiteral("100"));
    // other.bmp converts, while pic.jpg is already in the folder and counts as failed, giving one
    // converted and one failed.
    EXPECT_EQ(LastBox().text,
        Text::Format(Language()->MF[122], { 1, out }) + u' ' + Text::Format(Language()->MF[126], { 1 }));
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/other.jpg")));

    // Selected photos that are there already, or do not decode, are counted as failed too.
    QFile broken(photos + QStringLiteral("/broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("BM no bitmap");
    broken.close();
    page->ListPhotoFiles();
    // The listing is now broken.bmp, other.bmp, pic.bmp. Rows 0 and 1 give one file that does not
    // decode and one whose JPG exists: 0 converted and 2 failed.
    SelectListed({ 0, 1 });
    page->pb_ConvertPhotoClick();
    EXPECT_EQ(LastBox().text,
        Text::Format(Language()->MF[188], { 0 }) + u' ' + Text::Format(Language()->MF[126], { 2 }));
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/broken.jpg")));
}

TEST_F(AddingFromFoldersTest, TheQualityBoxTakesOnlyShortNumbers)
{
    Quality()->clear();
    // Typing "12a3.4" leaves "123.". The letter is refused, and the final 4 is not taken, so the
    // box holds no more than four characters here.
    QTest::keyClicks(Quality(), QStringLiteral("12a3.4"));
    EXPECT_EQ(Quality()->text(), QStringLiteral("123."));
    // "123." does not give a usable quality, so the page falls back to 100.
    EXPECT_EQ(page->JPGQuality(), 100);
    QTest::keyClick(Quality(), Qt::Key_Backspace);
    QTest::keyClick(Quality(), Qt::Key_Backspace);
    EXPECT_EQ(Quality()->text(), QStringLiteral("12"));
    EXPECT_EQ(page->JPGQuality(), 12);
    // The spin box follows the text, and stepping it up writes 13 back into the text.
    EXPECT_EQ(Find<QSpinBox>("ud_JPGQuality")->value(), 12);
    Find<QSpinBox>("ud_JPGQuality")->stepUp();
    EXPECT_EQ(Quality()->text(), QStringLiteral("13"));
}

} // namespace
