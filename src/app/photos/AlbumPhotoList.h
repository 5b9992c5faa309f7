// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page of the album's photos on the Photos tab: the list in album order
// with its filters, its up-down, reordering by buttons and Ctrl-drag, and the
// removal of rows (which TAlbumPhotoRemoval asks for). The only writer of the list: the others ask it for the
// current and the selected photos, to select and show, and to rename a photo. Its rows are a view of the
// album's photos (TAlbumPhotoModel), not a copy of their names. Selecting a row shows the photo in the
// information panel, whose edits go to the current row's photo.
#include "app/photos/PhotoFilter.h"
#include "app/photos/PhotoWindowNavigation.h"

#include <QObject>

#include <vector>

class QAction;
class QEvent;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QWidget;
class TAlbumPhotoModel;
class TAlbumSession;
class TLanguageSelector;
class TNumberedFileItemDelegate;
class TPhoto;
class TPhotoInfoPanel;
class TPageHost;
class TUpDown;

class TAlbumPhotoList : public QObject, public TSteppableList {
    Q_OBJECT

public:
    struct TControls {
        QListView* lb_PhotosInAlbum = nullptr;
        TUpDown* pb_UpDown = nullptr;
        QLabel* lblNumberOfPhotos = nullptr;
        QPushButton* btnMovePhotoUpwards = nullptr;
        QPushButton* btnMovePhotoDownwards = nullptr;
        QPushButton* pb_Show = nullptr;
        QPushButton* btnGoToNextPhoto = nullptr;
    };

    TAlbumPhotoList(const TControls& controls, TAlbumSession& session, TPageHost& host,
        TPhotoInfoPanel& panel, QWidget* page);
    ~TAlbumPhotoList() override;

    void ApplyLanguage(const TLanguageSelector& texts);

    void ListAlbumPhotos(int filter);
    // Adds a photo built from the information panel at index (-1 appends) of
    // the album and the list; false, changing nothing, when no album is open
    // or it already has the path.
    bool AddPhotoToAlbum(const QString& path, int index);
    // Photos were added in a run: the names are measured again and repainted.
    void PhotosAdded();
    // No rows and no count: no album.
    void Clear();

    int RowCount() const;
    bool HasSelection() const;
    // The photo of the current row; null when no row is current.
    TPhoto* CurrentPhoto() const;
    // The photos of the selected rows, top to bottom.
    std::vector<TPhoto*> SelectedPhotos() const;
    void ClearSelection();
    // Makes the row of the album photo with that path the current and only
    // selected one; nothing when the list leaves it out.
    void SelectPhoto(const QString& path);
    // Gives photo, a photo of the open album, the new path; its row shows it
    // and stays selected.
    void RenamePhoto(TPhoto& photo, const QString& path);
    // Shows the current row's photo when that row is selected; true when one was shown.
    bool ShowSelectedAlbumPhoto(bool repairPath);
    // Replaces the record of the current row's photo by one built from the
    // panel, when the panel shows that photo. Interactive calls explain a refusal.
    bool ApplyInfoToSelectedPhoto(bool interactive);
    // The keyboard goes to the list.
    void TakeFocus();

    // The photo windows step through the list.
    bool Step(TStep step) override;
    void ShowSelected() override;

    void UpdateFilterMenu();
    int Filter() const { return m_filter; }
    // Enables the buttons and menu entries for the rows and selection there are.
    void UpdateListControls();
    // Removes the selected rows' photos from the album; the row now in the
    // place of the last one removed is shown, or the panel emptied.
    void RemoveSelectedPhotos();
    // Removes the photos of every row (those the filter lists) from the album.
    void RemoveAllRows();

    // Moves the selected photos as far as the drop row is from the first
    // selected one; what a Ctrl-drag onto a row does. False when nothing moved.
    bool DropSelectedAt(int targetRow);

    // Handlers.
    void btnMovePhotoUpwardsClick();
    void btnMovePhotoDownwardsClick();
    // step -1 is the upper arrow (the row before), +1 the lower one.
    void pb_UpDownClick(int step);
    void btnGoToNextPhotoClick();
    void pb_ShowClick();
    void lb_PhotosInAlbumMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void lb_PhotosInAlbumKeyUp(int key, Qt::KeyboardModifiers modifiers);

    QMenu* ShowMenu() const { return ppmShow; }
    bool Dragging() const { return m_dragging; }

signals:
    // The rows listed, the selected rows or the current row (the current
    // photo) changed: the controls that act on them follow.
    void SelectionChanged();
    // The record of the photo at path was replaced: its thumbnail must follow.
    void PhotoRecordReplaced(const QString& path);
    // Delete was pressed on the list: the selected photos are to go, once the user agrees.
    void RemovalAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddMenuItem(QMenu* menu, const char* name);
    void PopUpBeside(QMenu* menu, QPushButton* button);
    void StartDrag();
    int CurrentRow() const;
    bool IsRowSelected(int row) const;
    void SetCurrentRow(int row);
    // Selects the rows of photos, the selection there was kept or not.
    void SelectRowsOf(const std::vector<TPhoto*>& photos, bool keepSelection);
    // Moves each selected photo one place towards the front (-1) or the end (1).
    void MoveSelectedPhotos(int direction);
    // Removes the photos of rows (top to bottom) from the album and the list.
    void RemoveRows(const std::vector<int>& rows);
    // A click or key on the list shows its current photo; the info of the
    // photo shown before is kept for "Reuse info from previous photo".
    bool ShowAlbumPhotoFromList();
    // A path repair gave the photo at albumIndex another path.
    void PhotoPathChanged(int albumIndex);
    void ShowNumberOfPhotos();

    TControls ui;
    TAlbumSession& m_session;
    TPageHost& m_host;
    TPhotoInfoPanel& m_panel;
    TAlbumPhotoModel* m_model;
    QObject* m_viewport = nullptr;
    TNumberedFileItemDelegate* m_delegate = nullptr;
    QMenu* ppmShow;
    QList<QAction*> m_filterItems;

    int m_filter = PF_AllPhotos;
    bool m_dragging = false;
    bool m_forwardingRelease = false;
};
