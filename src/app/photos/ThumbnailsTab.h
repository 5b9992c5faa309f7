// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Photos tab's thumbnail page: the album's thumbnail size, and creating,
// showing, updating and removing the album's thumbnails.
#include "common/FormBasis.h"

#include <QObject>
#include <QTimer>

#include <memory>

class IniFile;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TAlbum;
class TAlbumSession;
class TPhotoWindowList;
class TSlideShowTab;
class QWidget;
class TThumbNailHost;
class Tfm_ThumbNailWindow;

class TThumbnailsTab : public QObject, public TFormBasis {
    Q_OBJECT
public:
    struct TControls {
        QGroupBox* gb_ThumbNailSize = nullptr;
        QLabel* st_Width = nullptr;
        QComboBox* cb_Width = nullptr;
        QLabel* st_Height = nullptr;
        QComboBox* cb_Height = nullptr;
        QGroupBox* gb_ThumbNails = nullptr;
        QPushButton* pb_CreateThumbnails = nullptr;
        QPushButton* pb_ShowThumbNails = nullptr;
        QPushButton* pb_UpdateThumbNails = nullptr;
        QPushButton* pb_RemoveThumbNails = nullptr;
    };

    // The slide-show page is told when thumbnails come or go, and its settings
    // are saved for the thumbnail window to read. The thumbnail window this
    // page owns calls host, shows photos in windows and reads ini.
    TThumbnailsTab(const TControls& controls, TAlbumSession& session, TSlideShowTab& slideShow,
        TThumbNailHost& host, TPhotoWindowList& windows, IniFile& ini, QObject* parent = nullptr);
    ~TThumbnailsTab() override;

    Tfm_ThumbNailWindow* ThumbWindow() const { return m_window.get(); }

    void ShowThumbnailSize();
    void UpdateThumbnailControls();
    // A new hidden thumbnail window, bound to no album, replaces the old one.
    void RecreateThumbnailWindow();
    // Hides the thumbnail window and stops its slide show (the main window closes).
    void CloseWindow();
    // Builds the thumbnails again with progress; nothing without an album.
    void UpdateThumbnails();

    // The record of a photo was replaced: its thumbnail must follow, in a
    // shown window as soon as the user pauses or the long operation that
    // replaced it ends, else when the window is next shown.
    void PhotoRecordReplaced();
    bool ThumbnailsStale() const { return m_thumbnailsStale; }
    // The Photos tab turned to another inner page. The thumbnail page shows
    // the album's state; another page the user turns to puts the thumbnail
    // window away, while one the program turns to (to edit a photo the
    // window shows, say) leaves it.
    void PageTurned(bool toThumbnails, bool byProgram);

    void cb_WidthChange();
    void cb_HeightChange();
    void pb_CreateThumbnailsClick();
    void pb_ShowThumbNailsClick();
    void pb_UpdateThumbNailsClick();
    void pb_RemoveThumbNailsClick();

private:
    void AlbumOpened(TAlbum& album);
    void AlbumClosing(TAlbum& album);
    void AlbumClosed();
    void AlbumRenamed(TAlbum& album, bool thumbnailsMoved);
    void ShowError(const QString& message);
    // Makes the replaced records' thumbnails in the shown window and shows
    // them, the window staying where it is and the keyboard where the user types.
    void RefreshShownWindow();

    TControls ui;
    TAlbumSession& m_session;
    TSlideShowTab& m_slideShow;
    TThumbNailHost& m_host;
    TPhotoWindowList& m_windows;
    IniFile& m_ini;
    std::unique_ptr<Tfm_ThumbNailWindow> m_window;
    // A photo record changed since the thumbnails were last made.
    bool m_thumbnailsStale = false;
    // Some of them were replaced by a long operation (a batch rename).
    bool m_replacedByRun = false;
    // The wait before a shown window follows them.
    QTimer m_refreshTimer;
};
