// SPDX-License-Identifier: GPL-2.0-or-later
// The program used with the keyboard alone: no key reaches a page whose tab
// is hidden, the focus shows wherever it is, and Enter presses no button
// that the user did not choose.
#include "ViewerTabsFixture.h"

#include "app/albums/AlbumsPage.h"
#include "app/photos/PhotosPage.h"
#include "app/search/SearchPage.h"
#include "model/Album.h"
#include "viewers/FormPhotoList.h"
#include "viewers/Tfm_PhotoWindow.h"
#include "widgets/PageControl.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Shows the page, with every tab page around it.
void Reveal(QWidget* page)
{
    QList<QWidget*> outward;
    for (QWidget* w = page; w; w = w->parentWidget())
        outward.prepend(w);
    for (QWidget* w : outward) {
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
    }
}

// The name of a tab page, also of one that lies in a scroller of its own.
QString PageName(QWidget* page)
{
    auto* scroller = qobject_cast<QScrollArea*>(page);
    return scroller && scroller->widget() ? scroller->widget()->objectName() : page->objectName();
}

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
    void TearDown() override
    {
        ViewerTabsFixture::TearDown();
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_light);
    }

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
        for (int step = 0; step < 200 && QApplication::focusWidget() && QApplication::focusWidget() != target;
             ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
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
            { Qt::Key_PageDown, Qt::ControlModifier }, { Qt::Key_PageUp, Qt::ControlModifier } };
        const QList<QWidget*> starts { TabsOf(*form)->tabBar(), albums->tabBar(),
            Find<QWidget>("eb_AlbumName"), Find<QWidget>("lsbAlbumFiles") };
        for (QWidget* start : starts) {
            for (const auto& [key, modifiers] : turns) {
                TabsOf(*form)->setCurrentWidget(PageOf<TAlbumsPage>(*form));
                Find<TPageControl>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_AvailableAlbums"));
                if (!TabTo(start)) {
                    ADD_FAILURE() << "Tab never reaches " << NameOf(start).toStdString();
                    continue;
                }
                for (int press = 0; press < 8; ++press) {
                    Press(key, modifiers);
                    pages.insert(TabsOf(*form)->currentWidget()->objectName());
                    pages.insert(albums->currentWidget()->objectName());
                }
            }
        }
        QStringList names = pages.values();
        names.sort();
        return names.join(u' ').toStdString();
    }

    static bool OthersTakeTab(const QWidget* w)
    {
        for (const QWidget* other : w->window()->findChildren<QWidget*>()) {
            if (other != w && !w->isAncestorOf(other) && other->isVisible() && other->isEnabled()
                && (other->focusPolicy() & Qt::TabFocus))
                return true;
        }
        return false;
    }

    // Presses Tab until the focus is back where it started; notes each
    // control the focus stopped on that looks alike with and without it.
    void WalkWithTab(const QString& where)
    {
        QWidget* start = QApplication::focusWidget();
        for (int step = 0; step < 300; ++step) {
            QWidget* w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr) << where.toStdString();
            // What the focus set going, such as a tree scrolling its current folder into view, first.
            QCoreApplication::processEvents();
            // Folders other programs make meanwhile may push a tree's current folder out of view.
            if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->currentIndex().isValid())
                view->scrollTo(view->currentIndex());
            const QImage focused = w->grab().toImage();
            QTest::keyClick(w, Qt::Key_Tab);
            // A control that keeps Tab from the others of its window would
            // hold the keyboard user there.
            const bool keptTab = QApplication::focusWidget() == w;
            if (keptTab) {
                if (OthersTakeTab(w))
                    m_faults.insert(m_scheme + u' ' + where + QStringLiteral(": ") + NameOf(w)
                        + QStringLiteral(" keeps Tab"));
                w->clearFocus();
            }
            // The Windows style's own text boxes show the focus by their
            // caret alone, and a read-only one by nothing: the style's way.
            const bool styleAlone = m_scheme.startsWith(QLatin1String("Windows"))
                && (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w));
            if (!styleAlone && w->grab().toImage() == focused)
                m_faults.insert(m_scheme + u' ' + where + QStringLiteral(": ") + NameOf(w));
            m_seen.insert(NameOf(w));
            if (keptTab)
                break;
            if (QApplication::focusWidget() == start)
                break;
        }
    }

    // Walks the window with each page of each of its tab bars in front.
    void WalkEveryPage(QWidget* window)
    {
        WalkWithTab(window->objectName());
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                Reveal(tabs->widget(i));
                QCoreApplication::processEvents();
                WalkWithTab(PageName(tabs->widget(i)));
            }
        }
    }

    // Clicks the button and hands the modal window it opens, once it has the
    // keyboard, to act, which closes it; the window must be gone then.
    void WithModal(QWidget* button, const char* windowName, const std::function<void(QWidget*)>& act)
    {
        bool seen = false;
        QElapsedTimer waited;
        waited.start();
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || window->objectName() != QLatin1String(windowName))
                return;
            if (QApplication::activeWindow() != window) {
                // A photo window shown before may have taken the keyboard
                // since; a modal window that never gets it fails the test
                // instead of holding it up.
                if (waited.elapsed() < 10000) {
                    window->activateWindow();
                    return;
                }
                watch.stop();
                ADD_FAILURE() << windowName << " never has the keyboard";
                window->close();
                return;
            }
            watch.stop();
            seen = true;
            act(window);
            if (window->isVisible()) {
                ADD_FAILURE() << windowName << " stays open";
                window->close();
            }
        });
        watch.start(10);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(seen) << windowName;
    }

    void WalkModal(QWidget* button, const char* windowName)
    {
        WithModal(button, windowName, [this](QWidget* window) {
            WalkEveryPage(window);
            window->close();
        });
    }

    // Presses Enter where the focus is: the window stays, nothing was asked.
    void EnterPressesNothing(QWidget* window, const char* where)
    {
        const size_t asked = dialogs.Calls().size();
        for (QPushButton* button : window->findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault()) << NameOf(button).toStdString();
        Press(Qt::Key_Return);
        EXPECT_TRUE(window->isVisible())
            << "Enter in " << where << " closed " << NameOf(window).toStdString();
        EXPECT_EQ(dialogs.Calls().size(), asked) << "Enter in " << where << " asked something";
        // A photo the row showed may have its window in front.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QString m_scheme;
    QSet<QString> m_faults;
    QSet<QString> m_seen;
    const QString m_style = QApplication::style()->name();
    const QPalette m_light = QApplication::palette();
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
    ShowAlbumPhotos(*form);
    TabsOf(*form)->setCurrentWidget(PageOf<TSearchPage>(*form));
    EXPECT_EQ(TabsOf(*form)->currentWidget(), PageOf<TAlbumsPage>(*form));

    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(album));
    Activate();
    EXPECT_EQ(PagesReached(),
        "ts_Albums ts_AvailableAlbums ts_Events ts_HTML ts_Help ts_ImportAlbums ts_Objects ts_Photos "
        "ts_RecentlyUsedAlbums ts_Search ts_SearchAlbums");

    ASSERT_TRUE(ActionsOf(*form).CloseCurrentAlbum());
    Activate();
    EXPECT_EQ(PagesReached(), withoutAlbum);
}

TEST_F(KeyboardOnly, TheFocusShowsWhereverTabTakesIt)
{
    // Rows in the lists the program draws itself: photos, labels, albums.
    const QString file = MakeAlbum(QStringLiteral("Trip.tvx"), 3);
    {
        const std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(file, nullptr);
        album->GetObjects().AddName(QStringLiteral("Zee"));
        album->GetEvents().AddName(QStringLiteral("Feest"));
        ASSERT_TRUE(album->SaveToFile());
    }
    WriteSettings("[UserPaths]\r\nstvAlbumFolders=" + QFile::encodeName(QFileInfo(file).path()) + "\r\n");
    StartActive();
    // The first keys go where the user sees them: into the album's name.
    EXPECT_EQ(NameOf(QApplication::focusWidget()), "eb_AlbumName");
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(file));
    Activate();

    QPalette dark = m_light;
    for (auto role : { QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase })
        dark.setColor(role, QColor(40, 40, 40));
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        dark.setColor(role, Qt::white);
    // The style the desktop gives, then the two that Qt brings.
    QStringList styles { m_style };
    for (const QString& style : { QStringLiteral("Fusion"), QStringLiteral("Windows") })
        if (style.compare(m_style, Qt::CaseInsensitive) != 0)
            styles << style;
    for (const QString& style : std::as_const(styles)) {
        for (const bool isDark : { false, true }) {
            m_scheme = style + (isDark ? QStringLiteral(" dark") : QString());
            QApplication::setStyle(QStyleFactory::create(style));
            QApplication::setPalette(isDark ? dark : m_light);
            Activate();
            WalkEveryPage(form.get());
            // The search-result window.
            Reveal(Find<QWidget>("ts_Search"));
            Find<QCheckBox>("chb_FilePath")->setChecked(true);
            Find<QLineEdit>("eb_FilePathKeyWord")->setText(QStringLiteral("p"));
            WalkModal(Find<QPushButton>("pb_SearchForPhotos"), "FormPhotoList");
            // The thumbnail window draws its cells itself.
            Reveal(Find<QWidget>("ts_ThumbNails"));
            QTest::mouseClick(Find<QPushButton>("pb_CreateThumbnails"), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>("pb_ShowThumbNails"), Qt::LeftButton);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != QLatin1String("fm_ThumbNailWindow") || !window->isVisible())
                    continue;
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
                WalkEveryPage(window);
                window->close();
            }
        }
    }
    EXPECT_TRUE(m_faults.isEmpty()) << QStringList(m_faults.values()).join(u'\n').toStdString();
    for (const char* name : { "pc_Album tabs", "pc_Albums tabs", "pc_Photos tabs", "pc_HTMLSTEPS tabs",
             "lsbAlbumFiles", "lsbRecentlyUsedAlbums", "lb_PhotosInAlbum", "lb_AvailableObjects",
             "lb_ObjectsToSearchFor", "lb_Photos", "sgdThumbnails", "mm_AlbumDescription", "redHelp" })
        EXPECT_TRUE(m_seen.contains(QLatin1String(name))) << name;

    // An album named at start opens on its photos, with the keys in their list.
    form.reset();
    form = std::make_unique<Tfm_MainForm>(QStringList { file });
    Activate();
    EXPECT_EQ(NameOf(QApplication::focusWidget()), "lb_PhotosInAlbum");
}

TEST_F(KeyboardOnly, EnterPressesNoButtonButTheOneThatHasTheFocus)
{
    const QString file = MakeAlbum(QStringLiteral("Trip.tvx"), 2);
    StartActive();
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(file));
    Activate();

    // Enter on a found photo shows it, and makes no album of the found photos.
    Reveal(Find<QWidget>("ts_Search"));
    Find<QCheckBox>("chb_FilePath")->setChecked(true);
    Find<QLineEdit>("eb_FilePathKeyWord")->setText(QStringLiteral("p"));
    WithModal(Find<QPushButton>("pb_SearchForPhotos"), "FormPhotoList", [&](QWidget* window) {
        auto* rows = window->findChild<QListWidget*>(QStringLiteral("lb_Photos"));
        ASSERT_TRUE(TabTo(rows));
        Press(Qt::Key_Down);
        EnterPressesNothing(window, "lb_Photos");
        // The photo it showed goes: its window takes no keys but its own.
        Tfm_PhotoWindow* photo = static_cast<TFormPhotoList*>(window)->LastPhotoWindow();
        ASSERT_NE(photo, nullptr);
        EXPECT_TRUE(photo->isVisible());
        photo->close();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(TabTo(window->findChild<QWidget*>(QStringLiteral("ButtonClose"))));
        Press(Qt::Key_Return);
    });

    // Enter in the new name renames nothing; on Cancel it cancels.
    Reveal(Find<QWidget>("ts_PhotosInAlbum"));
    auto* albumRows = Find<QAbstractItemView>("lb_PhotosInAlbum");
    QTest::mouseClick(albumRows->viewport(), Qt::LeftButton, Qt::NoModifier,
        albumRows->visualRect(albumRows->model()->index(0, 0)).center());
    WithModal(Find<QPushButton>("btnRenameSelectedPhotos"), "FormRenameSettings", [&](QWidget* window) {
        EXPECT_EQ(NameOf(QApplication::focusWidget()), "edtNewName");
        EnterPressesNothing(window, "edtNewName");
        ASSERT_TRUE(TabTo(window->findChild<QWidget*>(QStringLiteral("btnCancel"))));
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(QFileInfo(albumRows->model()->index(0, 0).data().toString()).fileName(), "p0.bmp");

    // Enter in the folder tree chooses no folder.
    Reveal(Find<QWidget>("ts_Albums"));
    WithModal(Find<QPushButton>("pb_SelectFolder"), "fm_SelectdirectoryWindow", [&](QWidget* window) {
        ASSERT_TRUE(TabTo(window->findChild<QWidget*>(QStringLiteral("stvFolder"))));
        EnterPressesNothing(window, "stvFolder");
        ASSERT_TRUE(TabTo(window->findChild<QWidget*>(QStringLiteral("bt_Cancel"))));
        Press(Qt::Key_Return);
    });
}
