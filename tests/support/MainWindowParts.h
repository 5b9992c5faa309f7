// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The parts of the real main window a test looks at or works through, found
// in the window as it holds them: the album session and its actions, the tab
// control and the pages in it. The window has no members for the tests;
// what a user does goes through these and the window's controls.
#include "app/main/Tfm_MainForm.h"
#include "app/shared/AlbumActions.h"
#include "app/shared/AlbumSession.h"
#include "widgets/PageControl.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

template <class T> T& PartOf(const QObject& window, const char* name = nullptr)
{
    T* part = name ? window.findChild<T*>(QLatin1String(name)) : window.findChild<T*>();
    EXPECT_NE(part, nullptr) << (name ? name : "part");
    return *part;
}

inline TAlbumSession& SessionOf(const QObject& window)
{
    return PartOf<TAlbumSession>(window);
}

inline TAlbumActions& ActionsOf(const QObject& window)
{
    return PartOf<TAlbumActions>(window);
}

inline TAlbum* AlbumOf(const QObject& window)
{
    return SessionOf(window).Album();
}

inline TPageControl* TabsOf(const QObject& window)
{
    return &PartOf<TPageControl>(window, "pc_Album");
}

// The page of one of the tabs (the label pages by their sheet names, ts_Objects and ts_Events).
template <class Page> Page* PageOf(const QObject& window, const char* sheet = nullptr)
{
    return &PartOf<Page>(window, sheet);
}

// Files dropped on the window as a file manager drops them; the number of
// photos the album gained.
inline int DropOn(QWidget& window, const QStringList& paths)
{
    const TAlbum* album = AlbumOf(window);
    const int before = album ? album->GetPhotos().Count() : 0;
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint at = window.rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDragMoveEvent over(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &over);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    album = AlbumOf(window);
    return album ? album->GetPhotos().Count() - before : 0;
}

// The window activated again, as after the user was in another window:
// it applies the language's texts again.
inline void ActivateAgain(QWidget& window)
{
    if (!window.isActiveWindow()) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QEvent activation(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&window, &activation);
}

// The open album's photos in front, as the user brings them: the Photos tab,
// its page of the album's photos, and the list.
inline void ShowAlbumPhotos(QWidget& window)
{
    TabsOf(window)->setCurrentWidget(&PartOf<QWidget>(window, "ts_Photos"));
    PartOf<QTabWidget>(window, "pc_Photos").setCurrentWidget(&PartOf<QWidget>(window, "ts_PhotosInAlbum"));
    PartOf<QWidget>(window, "lb_PhotosInAlbum").setFocus();
}
