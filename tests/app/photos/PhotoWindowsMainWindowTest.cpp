// SPDX-License-Identifier: GPL-2.0-or-later
// Photo windows beside the real main window: what they do to the album, to
// the keyboard and to the dialogs the main window shows meanwhile.
#include "ViewerTabsFixture.h"

#include "app/albums/AlbumsPage.h"
#include "app/photos/AlbumPhotoList.h"
#include "app/photos/PhotoInfoPanel.h"
#include "app/photos/PhotosPage.h"
#include "app/shared/AlbumActions.h"
#include "support/ViewRows.h"
#include "viewers/Tfm_PhotoWindow.h"
#include "widgets/FolderTree.h"
#include "widgets/PageControl.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Each test starts the real main window, shows it and waits until it is the active window, because
// the keyboard checks below compare against QApplication::activeWindow.
class PhotoWindowsMainWindow : public ViewerTabsFixture {
protected:
    void SetUp() override
    {
        ViewerTabsFixture::SetUp();
        Start();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Reached through the photos page's panel; the tests only rely on it being non-null after a
    // row of the album list has been clicked.
    Tfm_PhotoWindow* PhotoWindow() const { return PageOf<TPhotosPage>(*form)->PhotoPanel()->PhotoWindow(); }
    QAbstractItemView* Rows() const { return Find<QAbstractItemView>("lb_PhotosInAlbum"); }

    // The album on the page of its photos, as the user finds it after opening it.
    void OpenOnPhotosPage(const QString& album)
    {
        // OpenAt picks the inner page, and the outer tabs are then switched to the photos page so
        // that the list is on screen for clicks and keys.
        OpenAt(album, "ts_PhotosInAlbum");
        TabsOf(*form)->setCurrentWidget(PageOf<TPhotosPage>(*form));
    }

    static void ClickRow(QAbstractItemView* list, int row) { ClickRowOf(list, row); }

    // Whether the control has the keyboard once the window system has handled
    // the activations asked for meanwhile.
    static bool KeyboardWith(QWidget* window, QWidget* control)
    {
        // The short wait lets queued activations and focus changes run first; both the active
        // window and the focus widget must match, so focus inside an inactive window does not
        // count.
        QTest::qWait(20);
        return QApplication::activeWindow() == window && QApplication::focusWidget() == control;
    }
};

} // namespace

TEST_F(PhotoWindowsMainWindow, APhotoWindowLeftOpenStepsIntoTheNextAlbumWithoutWipingItsLabels)
{
    OpenOnPhotosPage(MakeAlbum(QStringLiteral("First.tvx"), 2));
    ClickRow(Rows(), 0);
    // A QPointer, so the later ASSERT_TRUE(window) catches the window being destroyed when the
    // other album replaces this one.
    const QPointer<Tfm_PhotoWindow> window = PhotoWindow();
    ASSERT_NE(window, nullptr);

    // The next album's first photo carries a label.
    const QString next = dir.filePath(QStringLiteral("albums/Second.tvx"));
    const QString labelled = Picture(QStringLiteral("labelled.bmp"));
    {
        // Built and saved in its own block, so the file is complete before the main window opens
        // it.
        TAlbum album(next);
        album.GetObjects().AddName(QStringLiteral("Dog"));
        auto photo = std::make_unique<TPhoto>();
        photo->SetId(album.GetPhotos().TakeNextId());
        photo->SetName(labelled);
        // The label is stored by id, looked up by the name added just above.
        photo->GetObjectIds().Add(album.ObjectIdByName(QStringLiteral("Dog")));
        album.GetPhotos().Add(std::move(photo));
        ASSERT_TRUE(album.SaveToFile());
    }
    // Opened as a search result's album is, with the Albums tab in front.
    ASSERT_TRUE(ActionsOf(*form).OpenFoundAlbum(next));
    // The Albums tab is in front, so the photos page is not what the user sees while the window
    // steps.
    TabsOf(*form)->setCurrentWidget(PageOf<TAlbumsPage>(*form));
    ASSERT_EQ(AlbumOf(*form)->GetFileName(), next);
    ASSERT_TRUE(window);

    // The second album holds only the labelled photo, so Next can only land on it if the window
    // follows the album now open rather than the first one.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
    EXPECT_EQ(window->FileName(), labelled) << "the window walks the album open now";

    TabsOf(*form)->setCurrentWidget(PageOf<TPhotosPage>(*form));
    auto* description = Find<QPlainTextEdit>("mm_PhotoDescription");
    // Typing into the description saves the photo; the checks after it show that the save kept its
    // one object id, still named Dog.
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("x"));
    const TPhoto* photo = AlbumOf(*form)->GetPhotos().PhotoAt(0);
    EXPECT_EQ(photo->GetDescription(), QStringLiteral("x"));
    ASSERT_EQ(photo->GetObjectIds().Count(), 1);
    EXPECT_EQ(AlbumOf(*form)->ObjectNameById(photo->GetObjectIds().ValueAt(0)), QStringLiteral("Dog"));
}

TEST_F(PhotoWindowsMainWindow, TheKeyboardStaysWithTheListThatShowedThePhoto)
{
    OpenOnPhotosPage(MakeAlbum(QStringLiteral("Trip.tvx"), 3));
    ClickRow(Rows(), 0);
    ASSERT_NE(PhotoWindow(), nullptr);
    // Clicking a row opens the photo window without taking the keyboard from the list.
    EXPECT_TRUE(KeyboardWith(form.get(), Rows()));

    // Home and End move the selection, and each move must leave the keyboard where it was.
    for (const Qt::Key key : { Qt::Key_End, Qt::Key_Home }) {
        QTest::keyClick(Rows(), key);
        EXPECT_TRUE(KeyboardWith(form.get(), Rows())) << key;
    }
    // Keypad Plus steps the photo window from p0 to p1 while the list keeps the keyboard.
    QTest::keyClick(Rows(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(PhotoWindow()->FileName(), photos + QStringLiteral("/p1.bmp"));
    EXPECT_TRUE(KeyboardWith(form.get(), Rows()));
    // The photo window's own buttons leave the keyboard in that window.
    QTest::mouseClick(PhotoWindow()->findChild<QPushButton*>(QStringLiteral("btnNext")), Qt::LeftButton);
    EXPECT_EQ(PhotoWindow()->FileName(), photos + QStringLiteral("/p2.bmp"));
    EXPECT_TRUE(KeyboardWith(PhotoWindow(), PhotoWindow()));

    Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>("ts_AvailablePhotos"));
    ASSERT_TRUE(Find<TFolderTree>("stvPhotoFolders")->SetFolder(photos));
    auto* available = Find<QListWidget>("lsbPhotos");
    ASSERT_EQ(available->count(), 3);
    // The photo window is activated first, so the click must bring the keyboard back to the main
    // window's list.
    PhotoWindow()->activateWindow();
    ClickRow(available, 2);
    // Row 2 is p2, which the window already shows, so its file name stays the same.
    EXPECT_EQ(PhotoWindow()->FileName(), photos + QStringLiteral("/p2.bmp"));
    EXPECT_TRUE(KeyboardWith(form.get(), available));
}

TEST_F(PhotoWindowsMainWindow, AFullDescriptionRefusesTypingInTheMiddle)
{
    const QString file = MakeAlbum(QStringLiteral("Trip.tvx"), 1);
    // 200 characters, which the test treats as a full description: 100 a's followed by 100 b's.
    const QString full = QString(100, u'a') + QString(100, u'b');
    {
        const std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(file, nullptr);
        album->GetPhotos().PhotoAt(0)->SetDescription(full);
        ASSERT_TRUE(album->SaveToFile());
    }
    OpenOnPhotosPage(file);
    ClickRow(Rows(), 0);
    auto* description = Find<QPlainTextEdit>("mm_PhotoDescription");
    description->setFocus();
    QTextCursor cursor = description->textCursor();
    // Position 100 is the boundary between the a's and the b's.
    cursor.setPosition(100);
    description->setTextCursor(cursor);

    QTest::keyClick(description, Qt::Key_X);
    // The refused key changes nothing: not the text, the cursor, the album's copy, or the
    // session's changed flag.
    EXPECT_EQ(description->toPlainText(), full);
    EXPECT_EQ(description->textCursor().position(), 100);
    EXPECT_EQ(AlbumOf(*form)->GetPhotos().PhotoAt(0)->GetDescription(), full);
    EXPECT_FALSE(SessionOf(*form).ContentsChanged());

    // With room made, the same key goes in where the cursor stands.
    QTest::keyClick(description, Qt::Key_Backspace);
    QTest::keyClick(description, Qt::Key_X);
    const QString edited = QString(99, u'a') + u'x' + QString(100, u'b');
    EXPECT_EQ(description->toPlainText(), edited);
    EXPECT_EQ(AlbumOf(*form)->GetPhotos().PhotoAt(0)->GetDescription(), edited);
}

TEST_F(PhotoWindowsMainWindow, AMessageBoxComesAboveThePhotoWindowsThatStayOnTop)
{
    const QString file = MakeAlbum(QStringLiteral("Trip.tvx"), 2);
    OpenOnPhotosPage(file);
    ClickRow(Rows(), 0);
    QWindow* photoWindow = PhotoWindow()->windowHandle();
    // A precondition: the photo window starts as a window that stays on top.
    ASSERT_TRUE(photoWindow->flags().testFlag(Qt::WindowStaysOnTopHint));

    // The program's own message boxes, not the test's script.
    TDialogService* scripted = SetDialogService(nullptr);
    // With p1 gone, clicking row 1 cannot load it, and the main window reports that in a message
    // box.
    ASSERT_TRUE(QFile::remove(photos + QStringLiteral("/p1.bmp")));
    bool boxShown = false;
    bool windowOnTopMeanwhile = true;
    QTimer watch;
    // The timer polls every 5 ms inside the modal loop; on the first visible box it records the
    // photo window's flag and clicks Ok, which ends the loop and lets ClickRow return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch.stop();
        boxShown = true;
        windowOnTopMeanwhile = photoWindow->flags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    watch.start(5);
    ClickRow(Rows(), 1);
    SetDialogService(scripted);

    EXPECT_TRUE(boxShown) << "the missing photo is reported";
    // The on-top flag is dropped while the box shows and is back afterwards, with the photo window
    // still open.
    EXPECT_FALSE(windowOnTopMeanwhile);
    EXPECT_TRUE(photoWindow->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(PhotoWindow()->isVisible());
}
