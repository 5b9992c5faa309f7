// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Photos tab's slide-show page: its controls show and edit the main
// window's slide-show settings, which live in the settings file, and Start
// plays the open album in the slide-show window this page owns.
#include <QObject>

#include <memory>

class IniFile;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TAlbum;
class TAlbumSession;
class TSlideShowSettings;
class Tfm_SlideShowWindow;

// An album is open and holds photos.
bool AlbumHasPhotos(const TAlbum* album);
// An album is open and its thumbnail index lists thumbnails whose files exist.
bool AlbumHasThumbnails(TAlbum* album);

class TSlideShowTab : public QObject {
    Q_OBJECT
public:
    struct TControls {
        QGroupBox* gb_ChangePhotoOn = nullptr;
        QCheckBox* chb_LeftMouseButton = nullptr;
        QCheckBox* chb_SpaceBar = nullptr;
        QCheckBox* chb_TimeInSeconds = nullptr;
        QComboBox* cmb_Seconds = nullptr;
        QGroupBox* gb_ShowWhat = nullptr;
        QRadioButton* rb_ShowThumbNails = nullptr;
        QRadioButton* rb_ShowPhotosInalbum = nullptr;
        QGroupBox* gb_ShowHow = nullptr;
        QCheckBox* chb_MaximizeSlideShow = nullptr;
        QCheckBox* chb_Rotate = nullptr;
        QComboBox* cmb_Rotation = nullptr;
        QPushButton* pb_StartSlideShow = nullptr;
    };

    // The settings are read from ini at once and shown in the page.
    TSlideShowTab(const TControls& controls, TAlbumSession& session, IniFile& ini, QObject* parent = nullptr);
    ~TSlideShowTab() override;

    TSlideShowSettings& Settings() const { return *m_settings; }
    Tfm_SlideShowWindow* SlideShowWindow() const { return m_window.get(); }

    void LoadSlideShowSettings();
    void UpdateSlideShowControls();
    // Takes the page's controls into the settings; values the controls cannot
    // give (no seconds row, a rotation that is no number) keep what the settings held.
    void ReadSlideShowControls();
    void SaveSlideShowSettings();
    void pb_StartSlideShowClick();
    // A new hidden slide-show window, bound to the open album, replaces the old one.
    void RecreateSlideShowWindow();
    // Stops a running show (the main window closes).
    void CloseWindow();

private:
    void AlbumOpened(TAlbum& album);
    void AlbumClosing(TAlbum& album);
    void AlbumClosed();

    TControls ui;
    TAlbumSession& m_session;
    IniFile& m_ini;
    std::unique_ptr<TSlideShowSettings> m_settings;
    std::unique_ptr<Tfm_SlideShowWindow> m_window;
};
