// SPDX-License-Identifier: GPL-2.0-or-later
// The Photos tab's thumbnail and slide-show pages, through the real main window.
#include "ViewerTabsFixture.h"

#include "app/photos/PhotosPage.h"
#include "app/photos/SlideShowTab.h"
#include "app/photos/ThumbnailsTab.h"
#include "platform/IniFile.h"
#include "support/DesktopFont.h"
#include "viewers/SlideShowSettings.h"
#include "viewers/Tfm_SlideShowWindow.h"
#include "viewers/Tfm_ThumbNailWindow.h"
#include "viewers/ThumbNailGrid.h"
#include "widgets/TextRoom.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using Kind = TDialogCall::Kind;

class SlideShowTabsTest : public ViewerTabsFixture {
protected:
    Tfm_SlideShowWindow* ShowWindow() const
    {
        // Taken from the slide-show tab; the tests call it only after that tab has been used, and
        // expect a window back.
        return PageOf<TPhotosPage>(*form)->SlideShowTab()->SlideShowWindow();
    }
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(name); }
    // click() runs the button's handler directly, with no mouse event.
    void Click(const char* name) const { Find<QPushButton>(name)->click(); }
};

TEST_F(SlideShowTabsTest, ControlsFollowWhetherTheAlbumHasPhotosAndThumbnails)
{
    const char* thumbnailControls[]
        = { "gb_ThumbNailSize", "gb_ThumbNails", "cb_Width", "cb_Height", "st_Width", "st_Height" };
    const char* slideControls[]
        = { "gb_ChangePhotoOn", "gb_ShowWhat", "gb_ShowHow", "chb_SpaceBar", "chb_LeftMouseButton",
              "chb_TimeInSeconds", "cmb_Seconds", "rb_ShowPhotosInalbum", "pb_StartSlideShow" };
    Start();
    // An album with no photos: every thumbnail and slide-show control is disabled.
    OpenAt(MakeAlbum(QStringLiteral("Empty.tvx"), 0), "ts_ThumbNails");
    for (const char* name : thumbnailControls)
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name : slideControls)
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("pb_CreateThumbnails"));

    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 3);
    // With three photos the slide-show controls turn on, but showing thumbnails stays off because
    // none exist yet, and showing the album's photos is the checked choice.
    OpenAt(album, "ts_SlideShow");
    for (const char* name : slideControls)
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("rb_ShowThumbNails"));
    EXPECT_TRUE(Find<QRadioButton>("rb_ShowPhotosInalbum")->isChecked());
    Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>("ts_ThumbNails"));
    for (const char* name : thumbnailControls)
        EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("pb_CreateThumbnails"));
    EXPECT_FALSE(Enabled("pb_ShowThumbNails"));
    EXPECT_FALSE(Enabled("pb_UpdateThumbNails"));
    EXPECT_FALSE(Enabled("pb_RemoveThumbNails"));
    // Asking whether there are thumbnails leaves no folder behind.
    EXPECT_FALSE(QFileInfo::exists(ThumbnailFolder(album)));

    // Creating writes an index file plus one jpg per photo, named by its position and its
    // picture's name, for example 1_p1.jpg.
    Click("pb_CreateThumbnails");
    const QString folder = ThumbnailFolder(album) + u'/';
    for (const char* file : { "thumbnails.pct", "0_p0.jpg", "1_p1.jpg", "2_p2.jpg" })
        EXPECT_TRUE(QFileInfo(folder + QLatin1String(file)).isFile()) << file;
    // Once thumbnails exist the buttons flip: Create goes off, Show, Update and Remove come on,
    // and so does the slide-show choice of thumbnails.
    EXPECT_FALSE(Enabled("pb_CreateThumbnails"));
    EXPECT_TRUE(Enabled("pb_ShowThumbNails"));
    EXPECT_TRUE(Enabled("pb_UpdateThumbNails"));
    EXPECT_TRUE(Enabled("pb_RemoveThumbNails"));
    EXPECT_TRUE(Enabled("rb_ShowThumbNails"));
    // The thumbnail window reads the slide-show settings from the file.
    EXPECT_TRUE(
        IniFile(SettingsFile()).ValueExists(TSlideShowSettings::Section, QStringLiteral("Change on")));

    // The outcome is told with no progress window left on the screen.
    class TProgressWatch : public TScriptedDialogService {
    public:
        // Records whether any status window is visible when the message box is asked for; the OR
        // keeps a single sighting once it has been seen.
        int MessageBox(const QString& text, const QString& caption, int flags) override
        {
            for (const QWidget* window : QApplication::topLevelWidgets())
                ProgressShown
                    = ProgressShown || (qobject_cast<const Tfm_StatusWindow*>(window) && window->isVisible());
            return TScriptedDialogService::MessageBox(text, caption, flags);
        }
        bool ProgressShown = false;
    } watch;
    // The removal's outcome goes through watch, whose calls are checked next.
    QTest::mouseClick(Find<QPushButton>("pb_RemoveThumbNails"), Qt::LeftButton);
    EXPECT_FALSE(watch.ProgressShown);
    const TDialogCall* box = watch.LastCall(Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, Language()->MF[57]);
    EXPECT_EQ(box->flags, 64);
    // The folder is gone, so the buttons return to the state before any thumbnails existed.
    EXPECT_FALSE(QFileInfo::exists(ThumbnailFolder(album)));
    EXPECT_TRUE(Enabled("pb_CreateThumbnails"));
    EXPECT_FALSE(Enabled("pb_ShowThumbNails"));
}

TEST_F(SlideShowTabsTest, CancelInTheProgressWindowShowsTheThumbnailsMadeSoFar)
{
    Start();
    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 6);
    // The third photo takes long to make, so that Cancel comes while it is.
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb((x * 7) & 255, (y * 5 + x) & 255, (x ^ y) & 255);
    }
    ASSERT_TRUE(big.save(photos + QStringLiteral("/p2.bmp"), "BMP"));
    OpenAt(album, "ts_ThumbNails");
    dialogs.Clear();
    QTimer cancel;
    // A zero-interval timer runs whenever events are processed during creation; once the progress
    // bar reaches 3 it stops itself and clicks Cancel.
    QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* status = qobject_cast<Tfm_StatusWindow*>(widget);
                status && status->isVisible() && status->StatusProgressBar()->value() >= 3) {
                cancel.stop();
                QTest::mouseClick(status->ButtonCancel(), Qt::LeftButton);
            }
    });
    cancel.start(0);
    QTest::mouseClick(Find<QPushButton>("pb_CreateThumbnails"), Qt::LeftButton);

    // The timer is stopped, so Cancel was really clicked.
    ASSERT_FALSE(cancel.isActive());
    // The count in the loaded index; Cancel came at progress 3, so between 2 and 5 of the 6 photos
    // have thumbnails.
    const int made = AlbumOf(*form)->Thumbnails().LoadIndex();
    EXPECT_GE(made, 2);
    EXPECT_LT(made, 6);
    const Tfm_ThumbNailWindow* window = PageOf<TPhotosPage>(*form)->ThumbnailsTab()->ThumbWindow();
    EXPECT_TRUE(window->isVisible());
    // The grid shows exactly the thumbnails that were made, and the Cancel itself brings up no
    // message.
    EXPECT_EQ(window->Grid().Count(), made);
    EXPECT_FALSE(Enabled("pb_CreateThumbnails"));
    EXPECT_TRUE(Enabled("pb_ShowThumbNails"));
    EXPECT_EQ(dialogs.CallCount(Kind::ShowMessage), 0);
}

TEST_F(SlideShowTabsTest, AChosenThumbnailSizeIsKeptInTheAlbum)
{
    Start();
    // 45 by 45 is a size the width and height lists do not offer.
    const QString odd = MakeAlbum(QStringLiteral("Odd.tvx"), 1, 45, 45);
    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 1, 40, 40);
    OpenAt(album, "ts_ThumbNails");
    EXPECT_EQ(Find<QComboBox>("cb_Width")->currentText(), QStringLiteral("40"));
    // Choosing a size marks the album as changed, and it is then saved with 100 by 70.
    Choose("cb_Width", QStringLiteral("100"));
    Choose("cb_Height", QStringLiteral("70"));
    EXPECT_TRUE(SessionOf(*form).ContentsChanged());
    ASSERT_TRUE(ActionsOf(*form).SaveCurrentAlbum());

    // A size the lists lack leaves their choice as it stood.
    OpenAt(odd, "ts_ThumbNails");
    // The list keeps 100 from the album before, and opening the odd album does not mark it as
    // changed.
    EXPECT_EQ(Find<QComboBox>("cb_Width")->currentText(), QStringLiteral("100"));
    EXPECT_FALSE(SessionOf(*form).ContentsChanged());

    OpenAt(album, "ts_ThumbNails");
    // Opened again, Trip reads 100 by 70 back from its file.
    EXPECT_EQ(AlbumOf(*form)->GetThumbWidth(), 100);
    EXPECT_EQ(AlbumOf(*form)->GetThumbHeight(), 70);
    EXPECT_EQ(Find<QComboBox>("cb_Height")->currentText(), QStringLiteral("70"));
}

TEST_F(SlideShowTabsTest, ThePageShowsTheStoredSettingsAndStartsTheShowWithThem)
{
    // Change on holds one digit per way to change photo, in the order space bar, left mouse
    // button, time: 001 turns on only the time, as the checks below confirm.
    WriteSettings("[Slide Show]\r\nShow what=0\r\nChange on=001\r\nTime seconds=7\r\nMaximize=0\r\n"
                  "Rotate=1\r\nRotation=180\r\n");
    Start();
    // Sixty choices of seconds, with the stored 7 selected.
    EXPECT_EQ(Find<QComboBox>("cmb_Seconds")->count(), 60);
    EXPECT_EQ(Find<QComboBox>("cmb_Seconds")->currentText(), QStringLiteral("7"));
    EXPECT_FALSE(Box("chb_SpaceBar")->isChecked());
    EXPECT_FALSE(Box("chb_LeftMouseButton")->isChecked());
    EXPECT_TRUE(Box("chb_TimeInSeconds")->isChecked());
    EXPECT_TRUE(Box("chb_Rotate")->isChecked());
    auto* rotation = Find<QComboBox>("cmb_Rotation");
    EXPECT_TRUE(rotation->isEditable());
    EXPECT_EQ(rotation->currentText(), QStringLiteral("180"));

    OpenAt(MakeAlbum(QStringLiteral("Trip.tvx"), 2), "ts_SlideShow");
    // With all three ways turned off nothing can change the photo, so starting shows warning
    // MF[61] and the show window stays hidden.
    Box("chb_TimeInSeconds")->setChecked(false);
    Click("pb_StartSlideShow");
    const TDialogCall* warning = dialogs.LastCall(Kind::MessageBox);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text, Language()->MF[61]);
    EXPECT_EQ(warning->flags, 48);
    EXPECT_FALSE(ShowWindow()->isVisible());
    // Nothing is written when nothing can start.
    EXPECT_EQ(
        IniFile(SettingsFile()).ReadString(TSlideShowSettings::Section, QStringLiteral("Change on"), {}),
        QStringLiteral("001"));

    // With the space bar alone the show starts at p0, and Change on is written as 100.
    Box("chb_SpaceBar")->setChecked(true);
    Click("pb_StartSlideShow");
    EXPECT_TRUE(ShowWindow()->Running());
    EXPECT_EQ(ShowWindow()->CurrentPhotoPath(), photos + QStringLiteral("/p0.bmp"));
    // Rotated by the stored half turn: still as wide as high as the picture.
    EXPECT_EQ(ShowWindow()->Picture().size(), QSize(24, 18));
    EXPECT_EQ(
        IniFile(SettingsFile()).ReadString(TSlideShowSettings::Section, QStringLiteral("Change on"), {}),
        QStringLiteral("100"));
}

TEST_F(SlideShowTabsTest, ShutDownStoresTheControlsAndBadValuesNeverReachTheFile)
{
    // Time seconds=0 shows up as 1 in the list, and the rotation text is then edited to something
    // that is not a number.
    WriteSettings("[Slide Show]\r\nChange on=110\r\nTime seconds=0\r\nRotation=270\r\n");
    Start();
    EXPECT_EQ(Find<QComboBox>("cmb_Seconds")->currentText(), QStringLiteral("1"));
    Box("chb_MaximizeSlideShow")->setChecked(true);
    Find<QComboBox>("cmb_Rotation")->setEditText(QStringLiteral("quarter"));
    // Destroying the main window is the shutdown that writes the controls to the settings.
    form.reset();

    IniFile ini(SettingsFile());
    const auto value = [&ini](const char* key) {
        return ini.ReadString(TSlideShowSettings::Section, QLatin1String(key), {});
    };
    // The stored values are 1 for the seconds, 270 still in place of the bad text, the new
    // Maximize of 1, and Change on unchanged at 110.
    EXPECT_EQ(value("Time seconds"), QStringLiteral("1"));
    EXPECT_EQ(value("Rotation"), QStringLiteral("270"));
    EXPECT_EQ(value("Maximize"), QStringLiteral("1"));
    EXPECT_EQ(value("Change on"), QStringLiteral("110"));
}

TEST_F(SlideShowTabsTest, AShowStopsBeforeItsAlbumIsClosedAndANewAlbumGetsAFreshWindow)
{
    Start();
    OpenAt(MakeAlbum(QStringLiteral("Trip.tvx"), 2), "ts_SlideShow");
    Click("pb_StartSlideShow");
    ASSERT_TRUE(ShowWindow()->Running());
    // A QPointer shows whether this first window is destroyed later.
    QPointer<Tfm_SlideShowWindow> first = ShowWindow();

    // Closing the album stops and hides the show and detaches its album, but keeps the window
    // itself.
    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->Running());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->Album(), nullptr);

    // Opening another album destroys the old window and gives the tab a new one bound to the new
    // album.
    OpenAt(MakeAlbum(QStringLiteral("Other.tvx"), 1), "ts_SlideShow");
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(ShowWindow()->Album(), AlbumOf(*form));
    Click("pb_StartSlideShow");
    EXPECT_TRUE(ShowWindow()->Running());

    // Closing the main window ends the show: the window has no parent.
    form->close();
    // The show window has no parent, so closing the main window must hide it explicitly.
    EXPECT_FALSE(ShowWindow()->isVisible());
}

// The bottom panel of the show: every caption shows whole in every language
// and in a larger desktop font, and at the default font the panel keeps the
// size the form gives it.
TEST_F(SlideShowTabsTest, TheShowsButtonsAndTextsGrowWithTheirCaptions)
{
    // Two font sizes by three languages, six runs; 0 is the default font, the case whose panel
    // sizes are also checked.
    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 2);
    for (const int points : { 0, 14 }) {
        const TDesktopFont font(points);
        for (const QByteArray language : { "0", "1", "2" }) {
            const std::string what = std::to_string(points) + " points, language " + language.toStdString();
            // Each run tears down the window and the loaded language and resets the language type,
            // so Start loads the language named in the settings written next.
            form.reset();
            ShutdownLanguage();
            CurrentLangType = LT_Default;
            QFile settings(SettingsFile());
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
            settings.write("[Languange]\r\nSelected=1\r\nLanguageID=" + language
                + "\r\n[Slide Show]\r\nChange on=001\r\nTime seconds=7\r\nMaximize=0\r\n");
            settings.close();
            Start();
            OpenAt(album, "ts_SlideShow");
            QTest::mouseClick(Find<QPushButton>("pb_StartSlideShow"), Qt::LeftButton);
            Tfm_SlideShowWindow* show = ShowWindow();
            ASSERT_TRUE(show->Running()) << what;
            // Lets the show window finish its layout before anything is measured.
            QCoreApplication::processEvents();
            for (QWidget* control : show->findChildren<QWidget*>()) {
                auto* button = qobject_cast<QPushButton*>(control);
                auto* label = qobject_cast<QLabel*>(control);
                // Hidden controls and those without a caption are skipped.
                if (!control->isVisible()
                    || !((button && !button->text().isEmpty()) || (label && !label->text().isEmpty())))
                    continue;
                // A button needs room for its caption as CaptionWidthFor gives it; a label needs
                // its size hint.
                const int wanted = button ? CaptionWidthFor(button) : control->sizeHint().width();
                EXPECT_GE(control->width(), wanted) << what << ' ' << control->objectName().toStdString();
                EXPECT_GE(control->height(), control->sizeHint().height())
                    << what << ' ' << control->objectName().toStdString();
            }
            if (points == 0) {
                // At the default font the two panels keep the sizes the form gives them, 89 wide
                // and 41 high.
                EXPECT_EQ(show->findChild<QWidget*>(QStringLiteral("pl_GeneralActions"))->width(), 89)
                    << what;
                EXPECT_EQ(show->findChild<QWidget*>(QStringLiteral("pl_SlideShowActions"))->height(), 41)
                    << what;
            }
            // Stopping the show here means the next run starts from a show that is not running.
            show->Stop();
        }
        // The window is destroyed while this size's TDesktopFont is still in scope.
        form.reset();
    }
}

} // namespace
