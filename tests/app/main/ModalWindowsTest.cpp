// SPDX-License-Identifier: GPL-2.0-or-later
// Every modal window and dialog, opened by the action that opens it with the
// desktop's own dialogs in force, stands over the window it blocks as the
// window manager must be told: a dialog-type window whose transient parent is
// that window (on X11 Qt names the owner for dialog-type windows alone). A
// modal window the manager may put behind its owner makes the program look
// frozen.
#include "ViewerTabsFixture.h"

#include "common/DialogService.h"
#include "common/ModalWindows.h"
#include "support/ViewRows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Watches the modal windows shown while it lives. Each one is noted when it
// first shows, with what the window system is told of it, and answered by
// the script for its class each time it is the top modal window again (its
// own dialogs closed); without a script it is closed, as by its title bar.
class ModalWindows : public QObject {
public:
    struct TSeen {
        QString Name;
        bool DialogType = false;
        const QWindow* Owner = nullptr;
    };
    // The window and how often it was the top one before.
    using TAnswer = std::function<void(QWidget* window, int visit)>;

    ModalWindows()
        : m_service(SetDialogService(nullptr))
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalWindows::Look);
        m_timer.start(5);
    }
    ~ModalWindows() override { SetDialogService(m_service); }

    void Answer(const char* className, TAnswer answer) { m_answers[className] = std::move(answer); }

    std::vector<TSeen> Seen;

private:
    void Look()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible() || top == m_top)
            return;
        m_top = top;
        const char* visitsKey = "modalVisits";
        const int visit = top->property(visitsKey).toInt();
        top->setProperty(visitsKey, visit + 1);
        const QString name = QString::fromLatin1(top->metaObject()->className());
        if (visit == 0) {
            const Qt::WindowType type = top->windowType();
            Seen.push_back({ name, type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool,
                top->windowHandle() ? top->windowHandle()->transientParent() : nullptr });
        }
        const auto found = m_answers.find(name.toStdString());
        const TAnswer answer = found == m_answers.end() ? TAnswer() : found->second;
        // After the look: an answer that opens a window waits in it.
        const QPointer<QWidget> window(top);
        QTimer::singleShot(0, top, [window, answer, visit] {
            if (!window)
                return;
            if (answer)
                answer(window, visit);
            else
                window->close();
        });
    }

    TDialogService* m_service;
    QTimer m_timer;
    QPointer<QWidget> m_top;
    std::map<std::string, TAnswer> m_answers;
};

template <class T> T* Child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void Click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

class ModalWindowsTest : public ViewerTabsFixture {
protected:
    void SetUp() override
    {
        ViewerTabsFixture::SetUp();
        Start();
        form->show();
        OpenAt(MakeAlbum(QStringLiteral("Trip.tvx"), 2), "ts_PhotosInAlbum");
        // The window manager gives the keyboard back once the album's progress window has gone.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The page of the main window holding control comes to the front, and
    // every inner page on the way to it.
    void Reveal(QWidget* control) const
    {
        for (QWidget* w = control; w && w != form.get(); w = w->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
                stack->setCurrentWidget(w);
        ASSERT_TRUE(control->isVisible());
    }

    void Press(const char* control)
    {
        auto* button = Find<QWidget>(control);
        Reveal(button);
        Click(button);
    }

    // The Search tab finds the album's photos by a word of their paths.
    void Search(const QString& word)
    {
        auto* criterion = Find<QCheckBox>("chb_FilePath");
        Reveal(criterion);
        if (!criterion->isChecked())
            Click(criterion);
        auto* field = Find<QLineEdit>("eb_FilePathKeyWord");
        // The click activates the window, as the window manager does.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Click(field);
        field->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), word);
        Click(Find<QWidget>("pb_SearchForPhotos"));
    }
};

} // namespace

TEST_F(ModalWindowsTest, EveryModalWindowIsADialogOverTheWindowItBlocks)
{
    ModalWindows windows;
    const QWindow* result = nullptr;
    const QWindow* folders = nullptr;
    // The result window opens the thumbnail window, the folder dialog and the
    // save dialog in turn; the select-folder window its box for a new folder.
    windows.Answer("TFormPhotoList", [&result](QWidget* window, int visit) {
        result = window->windowHandle();
        auto* list = Child<QListWidget>(window, "lb_Photos");
        if (visit == 0)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                list->visualItemRect(list->item(0)).center());
        const char* buttons[] = { "ButtonShowThumbnails", "ButtonCopyToOtherLocation",
            "ButtonShowThumbnailsAlbum", "ButtonClose" };
        Click(Child<QWidget>(window, buttons[std::min(visit, 3)]));
    });
    windows.Answer("Tfm_SelectdirectoryWindow", [&folders](QWidget* window, int visit) {
        folders = window->windowHandle();
        if (visit == 0)
            Click(Child<QWidget>(window, "bt_CreateFolder"));
        else
            window->close();
    });

    Search(QStringLiteral("photos"));
    Search(QStringLiteral("nothing like it"));
    Press("pb_SelectFolder");
    Press("pb_RenameAlbum");
    auto* rows = Find<QAbstractItemView>("lb_PhotosInAlbum");
    Reveal(rows);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(rows, 0).center());
    QTest::qWait(20);
    Press("btnRenameSelectedPhotos");
    Press("btnChangeLanguage");
    Press("bt_SelectBackGroundImage");
    Press("bt_SelectBackGroundColor");

    // Compared only: the result window is gone by the time the test looks.
    const QWindow* main = form->windowHandle();
    const std::vector<std::pair<QLatin1String, const QWindow*>> expected {
        { QLatin1String("TFormPhotoList"), main },
        // Shown modally, the thumbnail window is a dialog over the result window.
        { QLatin1String("Tfm_ThumbNailWindow"), result },
        { QLatin1String("QFileDialog"), result },
        { QLatin1String("QFileDialog"), result },
        { QLatin1String("QMessageBox"), main },
        { QLatin1String("Tfm_SelectdirectoryWindow"), main },
        { QLatin1String("QInputDialog"), folders },
        { QLatin1String("QInputDialog"), main },
        { QLatin1String("TFormRenameSettings"), main },
        { QLatin1String("Tfm_LanguageWindow"), main },
        // The language kept as it was is told.
        { QLatin1String("QMessageBox"), main },
        { QLatin1String("QFileDialog"), main },
        { QLatin1String("QColorDialog"), main },
    };
    ASSERT_NE(result, nullptr);
    ASSERT_NE(folders, nullptr);
    ASSERT_EQ(windows.Seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ModalWindows::TSeen& seen = windows.Seen[i];
        EXPECT_EQ(seen.Name, expected[i].first) << i;
        EXPECT_TRUE(seen.DialogType) << i;
        EXPECT_EQ(seen.Owner, expected[i].second) << i;
    }
}

TEST_F(ModalWindowsTest, TheKeysOfAWindowAModalWindowBlocksGoToTheModalWindow)
{
    const QMetaObject::Connection keeping = KeepKeyboardWithModalWindows();
    ModalWindows windows;
    bool keysWithTheModalWindow = false;
    bool closedByEscape = false;
    windows.Answer(
        "Tfm_LanguageWindow", [this, &keysWithTheModalWindow, &closedByEscape](QWidget* window, int) {
            // A click on the main window behind: the window manager gives it the keyboard.
            form->activateWindow();
            QTest::qWait(50);
            keysWithTheModalWindow = QApplication::activeWindow() == window;
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClick(focused, Qt::Key_Escape);
            closedByEscape = !window->isVisible();
            window->close();
        });
    Press("btnChangeLanguage");
    QObject::disconnect(keeping);

    ASSERT_GE(windows.Seen.size(), 1u);
    EXPECT_EQ(windows.Seen[0].Name, QStringLiteral("Tfm_LanguageWindow"));
    EXPECT_TRUE(keysWithTheModalWindow);
    EXPECT_TRUE(closedByEscape);
}
