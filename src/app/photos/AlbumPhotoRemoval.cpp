// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/AlbumPhotoRemoval.h"

#include "app/photos/AlbumPhotoList.h"
#include "app/photos/PhotoInfoPanel.h"
#include "app/shared/AlbumSession.h"
#include "app/shared/PageHost.h"
#include "common/DialogService.h"
#include "common/FormBasis.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/TrashOrDelete.h"
#include "viewers/PhotoWindowList.h"

#include <QMenu>
#include <QPushButton>

// ppmRemove is parented to the page, which deletes it. The three entries are made after it because
// AddMenuItem adds to it, so ppmRemove must stay declared before them.
TAlbumPhotoRemoval::TAlbumPhotoRemoval(QPushButton* pb_remove, TAlbumSession& session, TPageHost& host,
    TAlbumPhotoList& list, TPhotoInfoPanel& panel, QWidget* page)
    : QObject()
    , m_button(pb_remove)
    , m_session(session)
    , m_host(host)
    , m_list(list)
    , m_panel(panel)
    , ppmRemove(new QMenu(page))
    , pmiOnlyFromAlbum(AddMenuItem("pmiOnlyFromAlbum"))
    , pmiFromAlbumAndDisk(AddMenuItem("pmiFromAlbumAndDisk"))
    , pmiAllFromAlbum(AddMenuItem("pmiAllFromAlbum"))
{
    ppmRemove->setObjectName(QStringLiteral("ppmRemove"));
    connect(pmiOnlyFromAlbum, &QAction::triggered, this, &TAlbumPhotoRemoval::pmiOnlyFromAlbumClick);
    connect(pmiFromAlbumAndDisk, &QAction::triggered, this, &TAlbumPhotoRemoval::pmiFromAlbumAndDiskClick);
    connect(pmiAllFromAlbum, &QAction::triggered, this, &TAlbumPhotoRemoval::pmiAllFromAlbumClick);
    connect(m_button, &QPushButton::clicked, this, &TAlbumPhotoRemoval::pb_removeClick);
    // The entries' enabled state follows the list's selection.
    connect(&m_list, &TAlbumPhotoList::SelectionChanged, this, &TAlbumPhotoRemoval::UpdateMenu);
    // The list's removal request takes the same confirmed path as the first entry.
    connect(&m_list, &TAlbumPhotoList::RemovalAsked, this, &TAlbumPhotoRemoval::pmiOnlyFromAlbumClick);
}

TAlbumPhotoRemoval::~TAlbumPhotoRemoval() = default;

QAction* TAlbumPhotoRemoval::AddMenuItem(const char* name)
{
    // Entries start without text; ApplyLanguage gives them their words.
    QAction* item = ppmRemove->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

void TAlbumPhotoRemoval::ApplyLanguage(const TLanguageSelector& t)
{
    pmiOnlyFromAlbum->setText(t.MF[239]);
    pmiFromAlbumAndDisk->setText(t.MF[240]);
    pmiAllFromAlbum->setText(t.MF[241]);
}

void TAlbumPhotoRemoval::UpdateMenu()
{
    // The two entries for selected photos need rows and a selection; the entry for every photo,
    // and the button, need only rows.
    const bool rows = m_list.RowCount() > 0;
    const bool selection = rows && m_list.HasSelection();
    pmiOnlyFromAlbum->setEnabled(selection);
    pmiFromAlbumAndDisk->setEnabled(selection);
    pmiAllFromAlbum->setEnabled(rows);
    m_button->setEnabled(rows);
}

void TAlbumPhotoRemoval::pb_removeClick()
{
    // The menu opens at the button's top right corner, mapped to screen coordinates.
    ppmRemove->popup(m_button->mapToGlobal(QPoint(m_button->width(), 0)));
}

void TAlbumPhotoRemoval::pmiOnlyFromAlbumClick()
{
    const TLanguageSelector* t = Language();
    // Reached from the list's signal too, where the menu's enabled state does not apply, so the
    // selection is checked here as well.
    if (!m_list.HasSelection()) {
        ShowMessageBox(t->MF[180], t->MF[181], MessageBoxFlags::IconWarning);
        return;
    }
    // Only a Yes answer removes anything.
    if (ShowMessageBox(t->MF[182], t->MF[183], MessageBoxFlags::YesNo | MessageBoxFlags::IconWarning)
        == MessageResult::Yes)
        m_list.RemoveSelectedPhotos();
}

void TAlbumPhotoRemoval::pmiFromAlbumAndDiskClick()
{
    const TLanguageSelector* t = Language();
    if (!m_list.HasSelection()) {
        ShowMessageBox(t->MF[180], t->MF[181], MessageBoxFlags::IconWarning);
        return;
    }
    if (ShowMessageBox(t->MF[184], t->MF[185], MessageBoxFlags::YesNo | MessageBoxFlags::IconWarning)
        != MessageResult::Yes)
        return;
    QStringList failed;
    // Every selected file is tried; a failure is recorded by path and does not stop the others.
    // The paths are read before the rows go.
    for (const TPhoto* photo : m_list.SelectedPhotos())
        if (!TrashOrDelete(photo->GetName()))
            failed.append(photo->GetName());
    m_list.RemoveSelectedPhotos();
    // The photos leave the album either way; the user must learn which
    // files are still on disk.
    if (!failed.isEmpty())
        ShowMessageBox(failed.join(QLatin1Char('\r')), t->MF[60], MessageBoxFlags::IconWarning);
}

void TAlbumPhotoRemoval::pmiAllFromAlbumClick()
{
    const TLanguageSelector* t = Language();
    // An empty list asks no question and changes nothing.
    if (m_list.RowCount() == 0)
        return;
    if (ShowMessageBox(t->MF[186], t->MF[187], MessageBoxFlags::YesNo | MessageBoxFlags::IconWarning)
        != MessageResult::Yes)
        return;
    {
        // The wait cursor lasts only while the rows are removed.
        const TWaitCursor wait(m_panel);
        m_list.RemoveAllRows();
    }
    m_panel.ClearPhotoFields();
    // With no photo window list, nothing is closed.
    if (TPhotoWindowList* windows = m_host.PhotoWindows())
        windows->CloseAll();
    // Marks the album as changed so that the emptied list is saved.
    m_session.SetContentsChanged(true);
    m_panel.SetInfoEditsLive(true);
}
