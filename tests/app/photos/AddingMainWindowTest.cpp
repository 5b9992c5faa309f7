// SPDX-License-Identifier: GPL-2.0-or-later
// The whole road of a photo through the real main window: chosen in a
// folder, added, described on the Photos tab, renamed, saved and found back.
#include "RenameSettingsAnswer.h"
#include "app/main/Tfm_MainForm.h"
#include "app/photos/AlbumPhotoList.h"
#include "app/photos/PhotosFromFolders.h"
#include "app/photos/PhotosPage.h"
#include "common/ScriptedDialogService.h"
#include "common/Tfm_StatusWindow.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/AppFolders.h"
#include "platform/TextUtil.h"
#include "support/MainWindowParts.h"
#include "support/ViewRows.h"
#include "widgets/FolderTree.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the real main form in a temporary folder. The program folder, data and config locations all
// point inside it, a settings file selects the language, and an empty album and three small BMPs
// are made before the form is built.
class AddingMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(program);
        AppFolders::SetProgramFolderForTesting(program);
        // The old values are saved here and restored in TearDown, so that the form reads and
        // writes only inside the temporary folder.
        oldData = qgetenv("XDG_DATA_HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg/data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg/config"))));
        // Written before the form is constructed, so that the form reads this language choice when
        // it starts.
        QFile settings(program + QStringLiteral("/tavrimolex.Ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Languange]\r\nSelected=1\r\nLanguageID=0\r\n");
        settings.close();
        // Shuts down any language left over from an earlier test, so that each form starts from
        // the default.
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        Tfm_StatusWindow::SetHideDelay(0);

        photos = dir.filePath(QStringLiteral("photos"));
        QDir().mkpath(photos);
        // Three 12×9 BMPs are the only files in the folder. Listed in name order, they are
        // one.bmp, three.bmp and two.bmp.
        for (const char* name : { "one.bmp", "two.bmp", "three.bmp" }) {
            QImage picture(12, 9, QImage::Format_RGB32);
            picture.fill(QColor(90, 160, 40));
            ASSERT_TRUE(picture.save(photos + u'/' + QLatin1String(name), "BMP"));
        }
        albumFile = dir.filePath(QStringLiteral("albums/Family.tvx"));
        QDir().mkpath(QFileInfo(albumFile).absolutePath());
        // An empty album file is saved so that the tests can open it.
        ASSERT_TRUE(TAlbum(albumFile).SaveToFile());
        // The form is made last, after the environment and files it reads are in place.
        form = std::make_unique<Tfm_MainForm>();
    }

    void TearDown() override
    {
        // The form goes first, the reverse of SetUp's order, before the language and environment
        // it was built with are undone.
        form.reset();
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        Tfm_StatusWindow::SetHideDelay(Tfm_StatusWindow::DefaultHideDelayMs);
        AppFolders::SetProgramFolderForTesting(QString());
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    template <class T> T* Find(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        // A missing widget fails the test by name and returns null.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void ClickAlbumRow(int row)
    {
        auto* list = Find<QAbstractItemView>("lb_PhotosInAlbum");
        // Clicks the centre of the row inside the viewport, so that the selection goes through the
        // view's own mouse handling, as a user's click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(list, row).center());
    }

    QTemporaryDir dir;
    QByteArray oldData, oldConfig;
    TScriptedDialogService dialogs;
    QString photos;
    QString albumFile;
    std::unique_ptr<Tfm_MainForm> form;
};

// Follows photos from selection in a folder, through adding and description, to saving, closing
// and reopening.
TEST_F(AddingMainWindowTest, PhotosAddedFromAFolderAreDescribedSavedAndFoundBack)
{
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(albumFile));
    auto* pages = Find<QTabWidget>("pc_Photos");
    pages->setCurrentWidget(Find<QWidget>("ts_AvailablePhotos"));
    ASSERT_TRUE(Find<TFolderTree>("stvPhotoFolders")->SetFolder(photos));
    auto* available = Find<QListWidget>("lsbPhotos");
    ASSERT_EQ(available->count(), 3);
    available->item(0)->setSelected(true);
    // Rows 0 and 2 of the name-ordered listing are one.bmp and two.bmp.
    available->item(2)->setSelected(true);

    QTest::mouseClick(Find<QPushButton>("pb_AddPhoto"), Qt::LeftButton);
    const TDialogCall* report = dialogs.LastCall(TDialogCall::Kind::MessageBox);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text, Text::Format(Language()->MF[43], { 2 }));
    auto* inAlbum = Find<QAbstractItemView>("lb_PhotosInAlbum");
    ASSERT_EQ(RowCount(inAlbum), 2);
    EXPECT_EQ(RowText(inAlbum, 0), photos + QStringLiteral("/one.bmp"));
    EXPECT_EQ(RowText(inAlbum, 1), photos + QStringLiteral("/two.bmp"));
    EXPECT_TRUE(SessionOf(*form).ContentsChanged());

    pages->setCurrentWidget(Find<QWidget>("ts_PhotosInAlbum"));
    ClickAlbumRow(1);
    EXPECT_EQ(Find<QLineEdit>("eb_PhotoName")->text(), photos + QStringLiteral("/two.bmp"));
    auto* description = Find<QPlainTextEdit>("mm_PhotoDescription");
    description->setFocus();
    // Typed text reaches the album's photo at once, before any save is pressed.
    QTest::keyClicks(description, QStringLiteral("Grandma at the beach"));
    EXPECT_EQ(
        AlbumOf(*form)->GetPhotos().PhotoAt(1)->GetDescription(), QStringLiteral("Grandma at the beach"));

    QTest::mouseClick(Find<QPushButton>("btnSaveChangesPhoto"), Qt::LeftButton);
    // Saving clears the changed flag, so the close that follows can go ahead, and the close
    // empties the list.
    EXPECT_FALSE(SessionOf(*form).ContentsChanged());
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    EXPECT_EQ(RowCount(inAlbum), 0);

    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(albumFile));
    pages->setCurrentWidget(Find<QWidget>("ts_PhotosInAlbum"));
    ASSERT_EQ(RowCount(inAlbum), 2);
    ClickAlbumRow(1);
    // After reopening, only the photo that was given a description has one; row 0 shows an empty
    // description.
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Grandma at the beach"));
    EXPECT_EQ(Find<QLineEdit>("eb_PhotoStatus")->text(), Language()->MF[48]);
    ClickAlbumRow(0);
    EXPECT_TRUE(description->toPlainText().isEmpty());
    EXPECT_FALSE(SessionOf(*form).ContentsChanged());
}

// The adding page's menu items and boxes use the loaded language's texts and the defaults: quality
// 100 and the stop button disabled.
TEST_F(AddingMainWindowTest, TheAddingPageSpeaksTheLanguageAndAddsAWholeFolder)
{
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(albumFile));
    ASSERT_TRUE(Find<TFolderTree>("stvPhotoFolders")->SetFolder(photos));
    TPhotosFromFolders* adding = PageOf<TPhotosPage>(*form)->PhotosFromFolders();
    ASSERT_NE(adding, nullptr);
    EXPECT_EQ(adding->ProcessAllMenu()->actions().at(0)->text(), Language()->MF[227]);
    EXPECT_EQ(adding->ProcessAllMenu()->actions().at(1)->text(), Language()->MF[226]);
    EXPECT_EQ(Find<QLineEdit>("eb_JPGQuality")->text(), QStringLiteral("100"));
    EXPECT_FALSE(Find<QPushButton>("pb_StopPhotoSearching")->isEnabled());

    QTest::mouseClick(Find<QPushButton>("pb_AddAllPhotos"), Qt::LeftButton);
    // The second menu item adds the whole folder, giving all three photos and a message counting
    // 3.
    adding->ProcessAllMenu()->actions().at(1)->trigger();
    adding->ProcessAllMenu()->hide();
    EXPECT_EQ(AlbumOf(*form)->GetPhotos().Count(), 3);
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 3);
    const TDialogCall* report = dialogs.LastCall(TDialogCall::Kind::MessageBox);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text, Text::Format(Language()->MF[124], { 3 }));
}

TEST_F(AddingMainWindowTest, RenamedPhotosAreSavedWithTheAlbum)
{
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(albumFile));
    // Adding with index -1 puts each photo into the album directly, without the folder page.
    ASSERT_TRUE(
        PageOf<TPhotosPage>(*form)->PhotoList()->AddPhotoToAlbum(photos + QStringLiteral("/one.bmp"), -1));
    ASSERT_TRUE(
        PageOf<TPhotosPage>(*form)->PhotoList()->AddPhotoToAlbum(photos + QStringLiteral("/two.bmp"), -1));
    ShowAlbumPhotos(*form);
    auto* inAlbum = Find<QAbstractItemView>("lb_PhotosInAlbum");
    inAlbum->selectAll();

    // The scripted answers for the rename window: name "Holiday.jpg", start 1, and the replace
    // option. The source extension is kept and the number is padded to six digits, so one.bmp
    // becomes Holiday_000001.bmp.
    RenameSettingsAnswer answer(QStringLiteral("Holiday.jpg"), QStringLiteral("1"), "rdbReplace");
    QTest::mouseClick(Find<QPushButton>("btnRenameSelectedPhotos"), Qt::LeftButton);

    const QStringList renamed
        = { photos + QStringLiteral("/Holiday_000001.bmp"), photos + QStringLiteral("/Holiday_000002.bmp") };
    // The rename window was shown exactly once for both photos.
    ASSERT_EQ(answer.Seen, 1);
    EXPECT_EQ(RowText(inAlbum, 0), renamed[0]);
    EXPECT_EQ(RowText(inAlbum, 1), renamed[1]);
    EXPECT_TRUE(QFileInfo::exists(renamed[1]));
    // Renaming saves the album itself: the flag is clear, and the file read back already holds the
    // new names.
    EXPECT_FALSE(SessionOf(*form).ContentsChanged());
    const std::unique_ptr<TAlbum> saved = TAlbum::CreateFromFile(albumFile, nullptr);
    ASSERT_EQ(saved->GetPhotos().Count(), 2);
    EXPECT_EQ(saved->GetPhotos().PhotoAt(0)->GetName(), renamed[0]);
    EXPECT_EQ(saved->GetPhotos().PhotoAt(1)->GetName(), renamed[1]);
}

} // namespace

// The go-to-next button follows the album's rows. It is disabled while the album is empty, enabled
// once a photo is added, and disabled again after every photo is removed.
TEST_F(AddingMainWindowTest, AnAddedPhotoShowsAsInTheAlbumAndGoToNextFollowsTheRows)
{
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(albumFile));
    auto* pages = Find<QTabWidget>("pc_Photos");
    auto* next = Find<QPushButton>("btnGoToNextPhoto");
    pages->setCurrentWidget(Find<QWidget>("ts_PhotosInAlbum"));
    EXPECT_FALSE(next->isEnabled());

    pages->setCurrentWidget(Find<QWidget>("ts_AvailablePhotos"));
    ASSERT_TRUE(Find<TFolderTree>("stvPhotoFolders")->SetFolder(photos));
    auto* available = Find<QListWidget>("lsbPhotos");
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier,
        available->visualItemRect(available->item(0)).center());
    auto* status = Find<QLineEdit>("eb_PhotoStatus");
    // A listed file that is not in the album shows the status text for that case, and the text
    // changes once the file is added.
    EXPECT_EQ(status->text(), Language()->MF[47]);
    QTest::mouseClick(Find<QPushButton>("pb_AddPhoto"), Qt::LeftButton);
    ASSERT_EQ(AlbumOf(*form)->GetPhotos().Count(), 1);
    EXPECT_EQ(status->text(), Language()->MF[48]);
    EXPECT_TRUE(next->isEnabled());

    // With every photo removed there is nothing to go to.
    pages->setCurrentWidget(Find<QWidget>("ts_PhotosInAlbum"));
    // The removal asks first; the queued Yes lets it go ahead.
    dialogs.QueueMessageResult(MessageResult::Yes);
    form->findChild<QAction*>(QStringLiteral("pmiAllFromAlbum"))->trigger();
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 0);
    EXPECT_FALSE(next->isEnabled());
}
