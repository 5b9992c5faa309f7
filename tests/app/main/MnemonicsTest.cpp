// SPDX-License-Identifier: GPL-2.0-or-later
// Alt with a letter presses the one control that shows that letter underlined:
// two controls shown together with one letter would only take turns at the
// focus, and neither would be pressed.
#include "ViewerTabsFixture.h"

#include "app/labels/LabelPage.h"
#include "app/photos/PhotoInfoPanel.h"
#include "app/photos/PhotosPage.h"
#include "model/Album.h"
#include "support/ViewRows.h"
#include "widgets/PageControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>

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

// The tab pages around a page, outermost first, by name.
QString PagePath(QWidget* page)
{
    QStringList pages;
    for (QWidget* w = page; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages.prepend(PageName(w));
    return pages.join(u'/');
}

class Mnemonics : public ViewerTabsFixture {
protected:
    void StartIn(int language)
    {
        form.reset();
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[Languange]\r\nSelected=1\r\nLanguageID=" + QByteArray::number(language) + "\r\n");
        settings.close();
        Start();
        form->show();
    }

    // Notes every letter that two controls of the window shown at this moment
    // share: buttons, boxes, labels that lead to a field, and the tabs of the
    // tab bars in view. Shown counts, enabled or not: a control disabled now
    // is enabled later beside the same others.
    void CheckShown(QWidget* window, const QString& where)
    {
        QMap<QKeySequence, QStringList> byLetter;
        const auto note = [&](const QString& caption, const QString& control) {
            const QKeySequence letter = QKeySequence::mnemonic(caption);
            if (!letter.isEmpty())
                byLetter[letter] << control + QStringLiteral(" \"") + caption + u'"';
        };
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != window)
                continue;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                note(button->text(), w->objectName());
            else if (auto* box = qobject_cast<QGroupBox*>(w))
                note(box->title(), w->objectName());
            else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                note(label->text(), w->objectName());
            else if (auto* bar = qobject_cast<QTabBar*>(w)) {
                auto* pages = qobject_cast<QTabWidget*>(bar->parentWidget());
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i))
                        note(bar->tabText(i),
                            QStringLiteral("tab of ")
                                + (pages ? PageName(pages->widget(i)) : w->objectName()));
            }
        }
        Record(where, byLetter);
    }

    // A popup menu is a window of its own: its entries, by letter.
    void CheckMenus(QWidget* window)
    {
        for (QMenu* menu : window->findChildren<QMenu*>()) {
            QMap<QKeySequence, QStringList> byLetter;
            for (QAction* action : menu->actions()) {
                const QKeySequence letter = QKeySequence::mnemonic(action->text());
                if (action->isVisible() && !letter.isEmpty())
                    byLetter[letter] << u'"' + action->text() + u'"';
            }
            const QString owner = menu->parentWidget() ? menu->parentWidget()->objectName() : QString();
            Record(window->objectName() + QStringLiteral(" menu of ") + owner, byLetter);
        }
    }

    void Record(const QString& where, const QMap<QKeySequence, QStringList>& byLetter)
    {
        for (auto it = byLetter.begin(); it != byLetter.end(); ++it) {
            if (it.value().size() > 1)
                m_faults.insert(m_language + u' ' + where + u' '
                    + it.key().toString(QKeySequence::PortableText) + QStringLiteral(": ")
                    + it.value().join(QStringLiteral(", ")));
        }
    }

    // The window with every page of every tab bar in it shown in turn.
    void CheckEveryPage(QWidget* window)
    {
        CheckShown(window, window->objectName());
        CheckMenus(window);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                Reveal(tabs->widget(i));
                QCoreApplication::processEvents();
                CheckShown(window, window->objectName() + u'/' + PagePath(tabs->widget(i)));
            }
        }
    }

    // Checks the modal window that clicking the button opens, then closes it.
    void CheckModal(QWidget* button, const char* windowName)
    {
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String(windowName) && w->isVisible()) {
                    watch.stop();
                    seen = true;
                    CheckEveryPage(w);
                    w->close();
                }
            }
        });
        watch.start(10);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(seen) << windowName;
    }

    QWidget* TopLevel(const char* name) const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        ADD_FAILURE() << name;
        return nullptr;
    }

    static void ClickRow(QAbstractItemView* list, int row) { ClickRowOf(list, row); }

    QString m_language;
    QSet<QString> m_faults;
};

} // namespace

TEST_F(Mnemonics, NoTwoControlsShownTogetherShareALetterInDutchOrSpanish)
{
    const QString album = MakeAlbum(QStringLiteral("Trip.tvx"), 2);
    for (int language : { LT_Dutch, LT_Spanish }) {
        m_language = language == LT_Dutch ? QStringLiteral("Dutch") : QStringLiteral("Spanish");
        StartIn(language);
        OpenAt(album, "ts_PhotosInAlbum");
        // The export's later steps open once an album is chosen for it.
        Reveal(Find<QWidget>("ts_Albums"));
        QTest::mouseClick(Find<QPushButton>("pb_CreateHTML"), Qt::LeftButton);
        CheckEveryPage(form.get());

        Reveal(Find<QWidget>("ts_PhotosInAlbum"));
        ClickRow(Find<QAbstractItemView>("lb_PhotosInAlbum"), 0);
        CheckEveryPage(PageOf<TPhotosPage>(*form)->PhotoPanel()->PhotoWindow());
        CheckModal(Find<QPushButton>("btnRenameSelectedPhotos"), "FormRenameSettings");

        Reveal(Find<QWidget>("ts_ThumbNails"));
        QTest::mouseClick(Find<QPushButton>("pb_CreateThumbnails"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>("pb_ShowThumbNails"), Qt::LeftButton);
        if (QWidget* thumbnails = TopLevel("fm_ThumbNailWindow")) {
            CheckEveryPage(thumbnails);
            thumbnails->close();
        }
        // On time the slide show shows its pause and continue buttons too.
        Reveal(Find<QWidget>("ts_SlideShow"));
        Find<QCheckBox>("chb_TimeInSeconds")->setChecked(true);
        QTest::mouseClick(Find<QPushButton>("pb_StartSlideShow"), Qt::LeftButton);
        if (QWidget* show = TopLevel("fm_SlideShowWindow")) {
            CheckEveryPage(show);
            show->close();
        }

        Reveal(Find<QWidget>("ts_Search"));
        Find<QCheckBox>("chb_FilePath")->setChecked(true);
        Find<QLineEdit>("eb_FilePathKeyWord")->setText(QStringLiteral("p0"));
        CheckModal(Find<QPushButton>("pb_SearchForPhotos"), "FormPhotoList");
        Reveal(Find<QWidget>("ts_Albums"));
        CheckModal(Find<QPushButton>("pb_SelectFolder"), "fm_SelectdirectoryWindow");
        Reveal(Find<QWidget>("ts_Help"));
        CheckModal(Find<QPushButton>("btnChangeLanguage"), "fm_LanguageWindow");
    }
    EXPECT_TRUE(m_faults.isEmpty()) << m_faults.values().join(u'\n').toStdString();
}

TEST_F(Mnemonics, AltWithTheLetterOfADutchButtonPressesItInsteadOfMovingTheFocus)
{
    // An album with one object that no photo has, so deleting it asks nothing.
    const QString file = dir.filePath(QStringLiteral("albums/Labels.tvx"));
    {
        TAlbum album(file);
        album.GetObjects().AddName(QStringLiteral("Zee"));
        ASSERT_TRUE(album.SaveToFile());
    }
    StartIn(LT_Dutch);
    ASSERT_TRUE(ActionsOf(*form).OpenAlbum(file));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTabBar* tabs = TabsOf(*form)->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
        tabs->tabRect(TabsOf(*form)->indexOf(PageOf<TLabelPage>(*form, "ts_Objects"))).center());
    auto* list = Find<QListWidget>("lb_AvailableObjects");
    ClickRow(list, 0);
    ASSERT_EQ(QApplication::focusWidget(), list);
    const size_t asked = dialogs.Calls().size();

    // "Object verwijderen" and the "Verwijderen >>" menu button once both had V.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 0; }, 2000));
    EXPECT_EQ(AlbumOf(*form)->ObjectIdByName(QStringLiteral("Zee")), -1);
    // The deletion hands the focus back to the list, as a click does.
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(dialogs.Calls().size(), asked);
}
