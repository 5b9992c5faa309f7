// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rows of the list of the album's photos: the places in the album of the
// photos the list shows, in album order. A row's text is its photo's path as
// the album holds it when the row is drawn; nothing beside the album keeps the
// names, so nothing has to be kept in step with it. Whoever changes the
// album's photo list tells the model which places changed.
#include <QAbstractListModel>

#include <vector>

class TAlbumSession;
class TPhoto;

class TAlbumPhotoModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TAlbumPhotoModel(const TAlbumSession& session, QObject* parent = nullptr);

    // Lists the open album's photos that pass filter (a TPhotoFilter).
    void List(int filter);
    void Clear();

    // The album place of the photo a row shows; -1 for no row.
    int AlbumIndex(int row) const;
    // The row showing the photo at an album place; -1 when the list leaves it out.
    int RowOf(int albumIndex) const;
    // Null for no row.
    TPhoto* PhotoAt(int row) const;

    // The album took a photo at albumIndex: the photos behind it moved one
    // place on, and the new one is listed. Returns its row.
    int PhotoInserted(int albumIndex);
    // The photos that stood at these album places (in ascending order) left
    // the album: their rows go, and the photos behind them moved up.
    void PhotosRemoved(const std::vector<int>& albumIndices);
    // The photos of rows first to last have a new path or record.
    void RowsChanged(int first, int last);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TAlbumSession& m_session;
    // Ascending: the list keeps album order.
    std::vector<int> m_places;
};
