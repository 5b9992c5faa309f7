// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The "Remove" menu of the page of the album's photos: takes the selected
// photos out of the album, with their files or without, or every photo the
// list shows, after the user confirms. The list removes the rows; the Delete
// key on it asks here as the first entry does.
#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class QWidget;
class TAlbumPhotoList;
class TAlbumSession;
class TLanguageSelector;
class TPageHost;
class TPhotoInfoPanel;

class TAlbumPhotoRemoval : public QObject {
    Q_OBJECT
public:
    // pb_remove pops the menu up; it is usable while the list has rows.
    TAlbumPhotoRemoval(QPushButton* pb_remove, TAlbumSession& session, TPageHost& host, TAlbumPhotoList& list,
        TPhotoInfoPanel& panel, QWidget* page);
    ~TAlbumPhotoRemoval() override;

    void ApplyLanguage(const TLanguageSelector& texts);

    // Handlers.
    void pb_removeClick();
    void pmiOnlyFromAlbumClick();
    void pmiFromAlbumAndDiskClick();
    void pmiAllFromAlbumClick();

    QMenu* Menu() const { return ppmRemove; }

private:
    QAction* AddMenuItem(const char* name);
    void UpdateMenu();

    QPushButton* m_button;
    TAlbumSession& m_session;
    TPageHost& m_host;
    TAlbumPhotoList& m_list;
    TPhotoInfoPanel& m_panel;
    QMenu* ppmRemove;
    QAction* pmiOnlyFromAlbum;
    QAction* pmiFromAlbumAndDisk;
    QAction* pmiAllFromAlbum;
};
