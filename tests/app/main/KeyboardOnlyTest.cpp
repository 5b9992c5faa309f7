// SPDX-License-Identifier: GPL-2.0-or-later
// The program used with the keyboard alone: no key reaches a page whose tab
// is hidden.
#include "ViewerTabsFixture.h"

#include "app/albums/AlbumsPage.h"
#include "app/search/SearchPage.h"
#include "model/Album.h"
#include "widgets/PageControl.h"

#include <QSet>
#include <QTabBar>
#include <QTest>

namespace {

QString NameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (qobject_cast<const QTabBar*>(w) && w->parentWidget())
        return w->parentWidget()->objectName() + QStringLiteral(" tabs");
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return NameOf(w->parentWidget()) + QStringLiteral(" part");
    return w->objectName();
}

class KeyboardOnly : public ViewerTabsFixture {
protected:
    QString CurrentPage() const { return form->pc_Album()->currentWidget()->objectName(); }

    void StartActive()
    {
        Start();
        form->show();
        Activate();
    }

    // The main window in front again, after a progress window.
    void Activate()
    {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

    // Presses Tab until target has the focus.
    static bool TabTo(QWidget* target)
    {
        for (int step = 0; step < 200 && QApplication::focusWidget() != target; ++step) {
            if (!QApplication::focusWidget())
                return false;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }

    // The pages in front of the main tab bar and of the albums' tab bar
    // after each key that turns pages, pressed from each start: a tab bar,
    // a field of a page, a list in an inner page.
    std::string PagesReached()
    {
        QSet<QString> pages;
        const auto* albums = Find<TPageControl>("pc_Albums");
        const std::pair<int, Qt::KeyboardModifiers> turns[] = { { Qt::Key_Right, Qt::NoModifier },
            { Qt::Key_Left, Qt::NoModifier }, { Qt::Key_Tab, Qt::ControlModifier },
            { Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier },
            { Qt::Key_PageDown, Qt::ControlModifier }, { Qt::Key_PageUp, Qt::ControlModifier },
            { Qt::Key_End, Qt::NoModifier }, { Qt::Key_Home, Qt::NoModifier } };
        const QList<QWidget*> starts { form->pc_Album()->tabBar(), albums->tabBar(),
            Find<QWidget>("eb_AlbumName"), Find<QWidget>("lsbAlbumFiles") };
        for (QWidget* start : starts) {
            for (const auto& [key, modifiers] : turns) {
                form->pc_Album()->setCurrentWidget(form->AlbumsPage());
                Find<TPageControl>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_AvailableAlbums"));
                if (!TabTo(start)) {
                    ADD_FAILURE() << "Tab never reaches " << NameOf(start).toStdString();
                    continue;
                }
                for (int press = 0; press < 8 && QApplication::focusWidget(); ++press) {
                    Press(key, modifiers);
                    if (!QApplication::focusWidget())
                        ADD_FAILURE() << "focus lost from " << NameOf(start).toStdString() << " by " << key;
                    pages.insert(form->pc_Album()->currentWidget()->objectName());
                    pages.insert(albums->currentWidget()->objectName());
                }
            }
        }
        QStringList names = pages.values();
        names.sort();
        return names.join(u' ').toStdString();
    }

};

} // namespace

TEST_F(KeyboardOnly, NoKeyReachesAPageWhoseTabIsHidden)
{
    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 1);
    StartActive();
    const std::string withoutAlbum
        = "ts_Albums ts_AvailableAlbums ts_HTML ts_Help ts_RecentlyUsedAlbums ts_SearchAlbums";
    EXPECT_EQ(PagesReached(), withoutAlbum);
    // Nor does a request of the program's own.
    form->GoToAlbumPhotos();
    form->pc_Album()->setCurrentWidget(form->SearchPage());
    EXPECT_EQ(CurrentPage(), "ts_Albums");

    ASSERT_TRUE(form->OpenAlbum(album));
    Activate();
    EXPECT_EQ(PagesReached(),
        "ts_Albums ts_AvailableAlbums ts_Events ts_HTML ts_Help ts_ImportAlbums ts_Objects ts_Photos "
        "ts_RecentlyUsedAlbums ts_Search ts_SearchAlbums");

    ASSERT_TRUE(form->CloseCurrentAlbum());
    Activate();
    EXPECT_EQ(PagesReached(), withoutAlbum);
}
