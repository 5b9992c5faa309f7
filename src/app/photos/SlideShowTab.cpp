// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/SlideShowTab.h"

#include "app/shared/AlbumSession.h"
#include "common/DialogService.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/TextUtil.h"
#include "viewers/SlideShowSettings.h"
#include "viewers/Tfm_SlideShowWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Row i of cmb_Seconds stands for i + 1 seconds, so these bounds map to rows 0 through 59; a
// stored 90 selects row 59 and a stored 0 selects row 0.
constexpr int MinSeconds = 1;
constexpr int MaxSeconds = 60;

} // namespace

// A null album counts as having no photos, and the photo list is not consulted.
bool AlbumHasPhotos(const TAlbum* album)
{
    return album && album->GetPhotos().Count() > 0;
}

// A null album counts as having no thumbnails; otherwise the album's thumbnail index decides.
bool AlbumHasThumbnails(TAlbum* album)
{
    return album && album->Thumbnails().HasThumbnails();
}

TSlideShowTab::TSlideShowTab(const TControls& controls, TAlbumSession& session, IniFile& ini, QObject* parent)
    : QObject(parent)
    , ui(controls)
    , m_session(session)
    , m_ini(ini)
    , m_settings(std::make_unique<TSlideShowSettings>(&ini))
    , m_window(std::make_unique<Tfm_SlideShowWindow>(&ini))
{
    // Loading comes before UpdateSlideShowControls so that, for an album without thumbnails, the
    // forced photos-in-album choice wins over the stored one instead of being overwritten by it.
    LoadSlideShowSettings();
    connect(ui.pb_StartSlideShow, &QPushButton::clicked, this, &TSlideShowTab::pb_StartSlideShowClick);
    connect(&session, &TAlbumSession::AlbumOpened, this, &TSlideShowTab::AlbumOpened);
    connect(&session, &TAlbumSession::AlbumClosing, this, &TSlideShowTab::AlbumClosing);
    connect(&session, &TAlbumSession::AlbumClosed, this, &TSlideShowTab::AlbumClosed);
    // This also binds the first window to whatever album the session holds now, which may be none.
    UpdateSlideShowControls();
}

TSlideShowTab::~TSlideShowTab() = default;

void TSlideShowTab::AlbumOpened(TAlbum&)
{
    // The windows of the last album go; the new one is bound to this album at once.
    RecreateSlideShowWindow();
    UpdateSlideShowControls();
}

void TSlideShowTab::AlbumClosing(TAlbum&)
{
    // The show must not outlive the album it plays.
    m_window->Stop();
    m_window->SetAlbum(nullptr);
}

void TSlideShowTab::AlbumClosed()
{
    UpdateSlideShowControls();
}

void TSlideShowTab::RecreateSlideShowWindow()
{
    // Assigning the new window destroys the old one first; both read the same settings file.
    m_window = std::make_unique<Tfm_SlideShowWindow>(&m_ini);
    m_window->SetAlbum(m_session.Album());
}

void TSlideShowTab::CloseWindow()
{
    m_window->Stop();
}

void TSlideShowTab::LoadSlideShowSettings()
{
    TSlideShowSettings& s = *m_settings;
    s.LoadFromIni();
    if (s.ShowsPhotosInAlbum())
        ui.rb_ShowPhotosInalbum->setChecked(true);
    else
        ui.rb_ShowThumbNails->setChecked(true);
    ui.chb_SpaceBar->setChecked(s.ChangesOnSpaceBar());
    ui.chb_LeftMouseButton->setChecked(s.ChangesOnLeftMouse());
    ui.chb_TimeInSeconds->setChecked(s.ChangesOnTime());
    // A value from a hand-edited file still selects a row, so no 0 is written back.
    ui.cmb_Seconds->setCurrentIndex(qBound(MinSeconds, s.GetSeconds(), MaxSeconds) - 1);
    ui.chb_MaximizeSlideShow->setChecked(s.Maximize);
    ui.chb_Rotate->setChecked(s.Rotate);
    // findText gives -1 for a rotation the list does not hold, which clears the selection rather
    // than choosing a row.
    ui.cmb_Rotation->setCurrentIndex(ui.cmb_Rotation->findText(QString::number(s.Rotation)));
}

// This is the reverse of LoadSlideShowSettings: each control writes back the setting it showed.
void TSlideShowTab::ReadSlideShowControls()
{
    TSlideShowSettings& s = *m_settings;
    if (ui.rb_ShowPhotosInalbum->isChecked())
        s.SetShowPhotosInAlbum();
    else
        s.SetShowThumbnails();
    // The change-on flags are cleared first so an unchecked box removes its flag; the settings end
    // up holding exactly the checked boxes.
    s.ClearChangeOn();
    if (ui.chb_SpaceBar->isChecked())
        s.SetChangeOnSpaceBar();
    if (ui.chb_LeftMouseButton->isChecked())
        s.SetChangeOnLeftMouse();
    if (ui.chb_TimeInSeconds->isChecked())
        s.SetChangeOnTime();
    if (ui.cmb_Seconds->currentIndex() >= 0)
        s.SetSeconds(ui.cmb_Seconds->currentIndex() + 1);
    s.Maximize = ui.chb_MaximizeSlideShow->isChecked();
    s.Rotate = ui.chb_Rotate->isChecked();
    // The rotation can be typed; a text that is no whole number changes nothing.
    bool ok = false;
    const int rotation = Text::Trim(ui.cmb_Rotation->currentText()).toInt(&ok);
    if (ok)
        s.Rotation = rotation;
}

void TSlideShowTab::SaveSlideShowSettings()
{
    m_settings->SaveToIni();
}

void TSlideShowTab::UpdateSlideShowControls()
{
    TAlbum* album = m_session.Album();
    const bool photos = AlbumHasPhotos(album);
    // Every control listed needs an album with photos; the thumbnail choice is handled apart
    // because it also needs thumbnails.
    for (QWidget* control : std::initializer_list<QWidget*> { ui.gb_ShowWhat, ui.gb_ShowHow,
             ui.rb_ShowPhotosInalbum, ui.gb_ChangePhotoOn, ui.chb_LeftMouseButton, ui.chb_SpaceBar,
             ui.chb_TimeInSeconds, ui.cmb_Seconds, ui.pb_StartSlideShow })
        control->setEnabled(photos);
    const bool thumbnails = AlbumHasThumbnails(album);
    ui.rb_ShowThumbNails->setEnabled(thumbnails);
    if (!thumbnails)
        ui.rb_ShowPhotosInalbum->setChecked(true);
    // The window is rebound at every update, so after AlbumClosed it holds whatever album the
    // session now reports.
    m_window->SetAlbum(album);
}

void TSlideShowTab::pb_StartSlideShowClick()
{
    // The order matters: controls into settings, check, save to the file, then start with those
    // same settings.
    ReadSlideShowControls();
    // With no way to advance the show, a warning is shown and nothing is saved or started.
    if (!m_settings->HasAnyChangeOn()) {
        const TLanguageSelector& t = *Language();
        ShowMessageBox(t.MF[61], t.MF[62], MessageBoxFlags::IconWarning);
        return;
    }
    SaveSlideShowSettings();
    TAlbum* album = m_session.Album();
    // A space is passed as the drive letter when no album is open.
    m_window->Start(m_settings.get(), album ? album->GetDriveLetter() : QChar(u' '));
}
