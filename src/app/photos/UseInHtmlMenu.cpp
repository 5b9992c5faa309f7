// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/UseInHtmlMenu.h"

#include "app/photos/AlbumPhotoList.h"
#include "app/shared/AlbumSession.h"
#include "common/DialogService.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"

#include <QMenu>
#include <QPushButton>

namespace {

QAction* AddMenuItem(QMenu* menu, const char* name)
{
    // The text stays empty until ApplyLanguage sets it; the object name lets the item be found by
    // name.
    QAction* item = menu->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

} // namespace

// The menu is parented to page, so Qt deletes it with the page. The items are initialised after
// ppmHTML because members are initialised in declaration order and AddMenuItem needs the menu.
TUseInHtmlMenu::TUseInHtmlMenu(
    QPushButton* pb_HTML, TAlbumSession& session, TAlbumPhotoList& list, QWidget* page)
    : QObject()
    , m_button(pb_HTML)
    , m_session(session)
    , m_list(list)
    , ppmHTML(new QMenu(page))
    , pmiAllPhotosInHTMLAlbums(AddMenuItem(ppmHTML, "pmiAllPhotosInHTMLAlbums"))
    , pmiDisallowPhotosInHTMLAlbums(AddMenuItem(ppmHTML, "pmiDisallowPhotosInHTMLAlbums"))
    , pmiInvertSelection(AddMenuItem(ppmHTML, "pmiInvertSelection"))
{
    ppmHTML->setObjectName(QStringLiteral("ppmHTML"));
    connect(
        pmiAllPhotosInHTMLAlbums, &QAction::triggered, this, &TUseInHtmlMenu::pmiAllPhotosInHTMLAlbumsClick);
    connect(pmiDisallowPhotosInHTMLAlbums, &QAction::triggered, this,
        &TUseInHtmlMenu::pmiDisallowPhotosInHTMLAlbumsClick);
    connect(pmiInvertSelection, &QAction::triggered, this, &TUseInHtmlMenu::pmiInvertSelectionClick);
    connect(m_button, &QPushButton::clicked, this, &TUseInHtmlMenu::pb_HTMLClick);
    // The button follows the list's row count at each selection change; before the first change it
    // keeps the form's state.
    connect(&m_list, &TAlbumPhotoList::SelectionChanged, this,
        [this] { m_button->setEnabled(m_list.RowCount() > 0); });
}

TUseInHtmlMenu::~TUseInHtmlMenu() = default;

void TUseInHtmlMenu::ApplyLanguage(const TLanguageSelector& t)
{
    pmiAllPhotosInHTMLAlbums->setText(t.MF[393]);
    pmiDisallowPhotosInHTMLAlbums->setText(t.MF[394]);
    pmiInvertSelection->setText(t.MF[399]);
}

void TUseInHtmlMenu::pb_HTMLClick()
{
    // The menu opens at the button's top-right corner, mapped to screen coordinates.
    ppmHTML->popup(m_button->mapToGlobal(QPoint(m_button->width(), 0)));
}

bool TUseInHtmlMenu::Confirm(const QString& text)
{
    // With no album open, false comes back before any question is asked; otherwise only a Yes
    // answer passes.
    return m_session.Album()
        && ShowMessageBox(text, Language()->MF[395], MessageBoxFlags::YesNo | MessageBoxFlags::IconQuestion)
        == MessageResult::Yes;
}

void TUseInHtmlMenu::Finish()
{
    m_list.ShowSelectedAlbumPhoto(false);
    m_session.SetContentsChanged(true);
}

void TUseInHtmlMenu::SetAll(bool value)
{
    // Confirm has already required an album, and the null check keeps that rule here as well.
    if (TAlbum* album = m_session.Album())
        for (int i = 0; i < album->GetPhotos().Count(); ++i)
            album->GetPhotos().PhotoAt(i)->SetUseInHtml(value);
}

void TUseInHtmlMenu::InvertAll()
{
    if (TAlbum* album = m_session.Album())
        for (int i = 0; i < album->GetPhotos().Count(); ++i) {
            TPhoto* photo = album->GetPhotos().PhotoAt(i);
            // Each photo's own flag flips, so running the inversion twice restores the first
            // state.
            photo->SetUseInHtml(!photo->GetUseInHtml());
        }
}

void TUseInHtmlMenu::pmiAllPhotosInHTMLAlbumsClick()
{
    // A No answer, or no open album, leaves the photos and the changed mark untouched.
    if (!Confirm(Language()->MF[396]))
        return;
    SetAll(true);
    Finish();
}

void TUseInHtmlMenu::pmiDisallowPhotosInHTMLAlbumsClick()
{
    if (!Confirm(Language()->MF[397]))
        return;
    SetAll(false);
    Finish();
}

void TUseInHtmlMenu::pmiInvertSelectionClick()
{
    if (!Confirm(Language()->MF[398]))
        return;
    InvertAll();
    Finish();
}
