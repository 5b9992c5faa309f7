// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/AlbumPhotoModel.h"

#include "app/photos/PhotoFilter.h"
#include "app/shared/AlbumSession.h"
#include "model/Album.h"

#include <algorithm>

// The model keeps a reference to the session, so the session must outlive it; the album is looked
// up from the session on each call rather than stored.
TAlbumPhotoModel::TAlbumPhotoModel(const TAlbumSession& session, QObject* parent)
    : QAbstractListModel(parent)
    , m_session(session)
{
}

// Rebuilds every row from the session's current album, testing each photo with PhotoPassesFilter;
// places are pushed in rising album order, which keeps m_places ascending as RowOf and
// PhotoInserted need. With no album open the list ends empty.
void TAlbumPhotoModel::List(int filter)
{
    beginResetModel();
    m_places.clear();
    if (const TAlbum* album = m_session.Album()) {
        const TPhotoList& photos = album->GetPhotos();
        m_places.reserve(size_t(photos.Count()));
        for (int i = 0; i < photos.Count(); ++i)
            if (PhotoPassesFilter(*photos.PhotoAt(i), filter))
                m_places.push_back(i);
    }
    endResetModel();
}

void TAlbumPhotoModel::Clear()
{
    beginResetModel();
    m_places.clear();
    endResetModel();
}

int TAlbumPhotoModel::AlbumIndex(int row) const
{
    // Any row outside the list, negative ones included, gives -1 instead of indexing the vector.
    return row >= 0 && size_t(row) < m_places.size() ? m_places[size_t(row)] : -1;
}

int TAlbumPhotoModel::RowOf(int albumIndex) const
{
    // Binary search that depends on m_places being ascending: with places {2,5,9}, RowOf(5) gives
    // row 1, while RowOf(6) lands on 9, which does not match, and gives -1.
    const auto at = std::lower_bound(m_places.begin(), m_places.end(), albumIndex);
    return at != m_places.end() && *at == albumIndex ? int(at - m_places.begin()) : -1;
}

TPhoto* TAlbumPhotoModel::PhotoAt(int row) const
{
    const TAlbum* album = m_session.Album();
    const int place = AlbumIndex(row);
    return album && place >= 0 ? album->GetPhotos().PhotoAt(place) : nullptr;
}

int TAlbumPhotoModel::PhotoInserted(int albumIndex)
{
    // The new photo is listed whatever the filter. With places {2,5,9} and albumIndex 5, the
    // search gives row 1, the old 5 and 9 become 6 and 10, and inserting 5 gives {2,5,6,10}, still
    // ascending.
    const auto at = std::lower_bound(m_places.begin(), m_places.end(), albumIndex);
    const int row = int(at - m_places.begin());
    for (auto behind = at; behind != m_places.end(); ++behind)
        ++*behind;
    beginInsertRows(QModelIndex(), row, row);
    m_places.insert(m_places.begin() + row, albumIndex);
    endInsertRows();
    return row;
}

void TAlbumPhotoModel::PhotosRemoved(const std::vector<int>& albumIndices)
{
    if (albumIndices.empty())
        return;
    // Every place is put right before the first row goes: the album has
    // changed already, and a row must never show another photo meanwhile.
    std::vector<int> rows;
    auto removed = albumIndices.begin();
    // One pass through both ascending lists. With places {1,3,4,7} and removed {3,7}: 1 stays 1, 3
    // is marked, 4 has one removed place below it and becomes 3, 7 is marked, so rows {1,3} go.
    for (size_t row = 0; row < m_places.size(); ++row) {
        int& place = m_places[row];
        while (removed != albumIndices.end() && *removed < place)
            ++removed;
        if (removed != albumIndices.end() && *removed == place) {
            rows.push_back(int(row));
            place = -1;
        } else {
            // The count of removed places below this one is how far its photo moved up.
            place -= int(removed - albumIndices.begin());
        }
    }
    // Runs of rows go at once, the last run first so that the rows above
    // keep their numbers.
    for (auto last = rows.rbegin(); last != rows.rend();) {
        auto first = last;
        // rows is walked from its end, so each run grows downward while the next row is one less:
        // rows {1,2,5} go as 5, then 1 to 2.
        while (std::next(first) != rows.rend() && *std::next(first) == *first - 1)
            ++first;
        beginRemoveRows(QModelIndex(), *first, *last);
        m_places.erase(m_places.begin() + *first, m_places.begin() + *last + 1);
        endRemoveRows();
        // The next run starts just below the lowest row of this one.
        last = std::next(first);
    }
}

void TAlbumPhotoModel::RowsChanged(int first, int last)
{
    // Clamps to the rows that exist: with 4 rows, -3..10 becomes 0..3; with no rows last becomes
    // -1 and nothing is signalled.
    first = std::max(first, 0);
    last = std::min(last, rowCount() - 1);
    if (first <= last)
        emit dataChanged(index(first), index(last), { Qt::DisplayRole });
}

int TAlbumPhotoModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_places.size());
}

QVariant TAlbumPhotoModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // The name is read from the album each time a row is drawn, so a renamed photo shows its new
    // path once RowsChanged is signalled.
    const TPhoto* photo = index.isValid() ? PhotoAt(index.row()) : nullptr;
    return photo ? QVariant(photo->GetName()) : QVariant();
}
