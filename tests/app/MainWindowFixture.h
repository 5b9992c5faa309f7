// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The real main window in a sandbox: its own program folder and settings file,
// XDG folders of its own, and scripted dialogs.
#include "app/albums/AlbumsPage.h"
#include "app/main/Tfm_MainForm.h"
#include "common/BusyGuard.h"
#include "common/ScriptedDialogService.h"
#include "common/Tfm_StatusWindow.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/AppFolders.h"
#include "platform/IniFile.h"
#include "platform/TextUtil.h"
#include "platform/VersionInfo.h"
#include "support/DesktopFont.h"
#include "support/MainWindowParts.h"
#include "widgets/FolderTree.h"
#include "widgets/PageControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Kind = TDialogCall::Kind;

// The parent folders are made first, so a path deep in the sandbox needs no setup. ASSERT_TRUE
// returns from this void helper when the open fails. QFile closes the file as it goes out of
// scope.
inline void WriteFile(const QString& fileName, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Returns the same name, so a test can create an album inline where it needs the path.
inline QString MakeAlbum(const QString& fileName, const QString& description = QString())
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TAlbum album(fileName);
    album.SetDescription(description);
    album.SaveToFile();
    return fileName;
}

// How wide a line edit shows its text: from the first character to the end
// of the last, as far as it is in view.
inline int ShownTextWidth(QLineEdit* field)
{
    // The field scrolls its text as it paints.
    const auto cursorAt = [field](int position) {
        // The repaint matters: the cursor rectangle reflects the text's scroll only once the field
        // has painted.
        field->setCursorPosition(position);
        field->repaint();
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    // The end is measured first and the start second, so the cursor is left at position 0.
    const int end = cursorAt(int(field->text().size()));
    return end - cursorAt(0);
}

// Clicks a button of the language window as soon as one is shown; counts the windows seen.
class LanguageWindowAnswer : public QObject {
public:
    // button is kept as a pointer, not copied, so it must outlive this object. The timer checks
    // every 10 ms. Seen rises by one for each visible language window found on a tick.
    explicit LanguageWindowAnswer(const char* button)
        : m_button(button)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("fm_LanguageWindow") && w->isVisible()) {
                    ++Seen;
                    // A window without the named button is closed instead.
                    if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(m_button)))
                        b->click();
                    else
                        w->close();
                }
            }
        });
        m_timer.start(10);
    }
    int Seen = 0;

private:
    const char* m_button;
    QTimer m_timer;
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(m_program);
        AppFolders::SetProgramFolderForTesting(m_program);
        // The old values are saved before they are overwritten, so TearDown can put them back.
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("xdg/data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("xdg/config"))));
        // Every test starts with no language loaded and the default language type.
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        Tfm_StatusWindow::SetHideDelay(0);
        m_dialogs = std::make_unique<TScriptedDialogService>();
    }

    void TearDown() override
    {
        // The window goes first, while the sandbox folders are still in the environment, because
        // it writes its settings as it closes.
        m_form.reset();
        m_dialogs.reset();
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        AppFolders::SetProgramFolderForTesting(QString());
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString SettingsFile() const
    {
        // This lies under the XDG_CONFIG_HOME that SetUp points into the sandbox.
        return m_dir.filePath(QStringLiteral("xdg/config/tavrimolex/tavrimolex.Ini"));
    }

    // Settings of a program that has been started before, in English.
    void ChosenLanguage(int id = 0, const QString& more = QString())
    {
        // With id 2 and no more, the file reads "[Languange]\r\nSelected=1\r\nLanguageID=2\r\n".
        WriteFile(SettingsFile(),
            (QStringLiteral("[Languange]\r\nSelected=1\r\nLanguageID=") + QString::number(id)
                + QStringLiteral("\r\n") + more)
                .toUtf8());
    }

    Tfm_MainForm& Start(const QStringList& arguments = {})
    {
        // make_unique builds the new window before the old one is destroyed. StartIn and Restart
        // therefore reset first, so the old window has written its settings before the new one
        // reads them.
        m_form = std::make_unique<Tfm_MainForm>(arguments);
        return *m_form;
    }

    // A start after the user chose language: the window gone before writes
    // its settings as it closes.
    Tfm_MainForm& StartIn(int language, const QStringList& arguments = {})
    {
        // Closing first means the old window's settings write cannot overwrite the language chosen
        // just below.
        m_form.reset();
        ChosenLanguage(language);
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        return Start(arguments);
    }

    void Restart(const QStringList& arguments = {})
    {
        // The new window reads whatever settings the old one wrote as it closed.
        m_form.reset();
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        Start(arguments);
    }

    template <class T> T* Find(const char* name) const
    {
        T* w = m_form->findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, so a missing child is reported by name and the caller gets
        // null.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    bool TabShown(const char* page) const
    {
        TPageControl* pc = TabsOf(*m_form);
        // TPageControl::indexOf maps the page to its scroller when the page scrolls.
        return pc->isTabVisible(pc->indexOf(Find<QWidget>(page)));
    }

    // Through TPageControl, this gives the page itself, never its scroller.
    QString CurrentPage() const { return TabsOf(*m_form)->currentWidget()->objectName(); }

    QString CurrentInner(const char* control) const
    {
        return Find<QTabWidget>(control)->currentWidget()->objectName();
    }

    QTemporaryDir m_dir;
    QString m_program;
    QByteArray m_oldData, m_oldConfig;
    std::unique_ptr<TScriptedDialogService> m_dialogs;
    std::unique_ptr<Tfm_MainForm> m_form;
};

} // namespace
