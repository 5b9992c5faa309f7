// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The "HTML" menu of the page of the album's photos: lets every photo of the
// album into web albums, keeps every one out, or turns each one's choice
// round, after the user confirms.
#include <QObject>

class QAction;
class QMenu;
class QPushButton;
class QWidget;
class TAlbumPhotoList;
class TAlbumSession;
class TLanguageSelector;

class TUseInHtmlMenu : public QObject {
    Q_OBJECT
public:
    // pb_HTML pops the menu up; it is usable while the list has rows.
    TUseInHtmlMenu(QPushButton* pb_HTML, TAlbumSession& session, TAlbumPhotoList& list, QWidget* page);
    ~TUseInHtmlMenu() override;

    void ApplyLanguage(const TLanguageSelector& texts);

    // Handlers.
    void pb_HTMLClick();
    void pmiAllPhotosInHTMLAlbumsClick();
    void pmiDisallowPhotosInHTMLAlbumsClick();
    void pmiInvertSelectionClick();

    QMenu* Menu() const { return ppmHTML; }

private:
    bool Confirm(const QString& text);
    void SetAll(bool value);
    void InvertAll();
    // The panel shows the changed flag of its photo; the album must be saved.
    void Finish();

    QPushButton* m_button;
    TAlbumSession& m_session;
    TAlbumPhotoList& m_list;
    QMenu* ppmHTML;
    QAction* pmiAllPhotosInHTMLAlbums;
    QAction* pmiDisallowPhotosInHTMLAlbums;
    QAction* pmiInvertSelection;
};
