// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Shared set-up of the tests of the Photos tab's thumbnail and slide-show
// pages: a sandboxed program folder and settings file, an album file of real
// pictures, scripted dialogs and the real main window.
#include "app/main/Tfm_MainForm.h"
#include "common/ScriptedDialogService.h"
#include "common/Tfm_StatusWindow.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/AppFolders.h"
#include "support/MainWindowParts.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// Each test gets its own temporary folder holding a program folder "bin" with the settings file, a
// "photos" folder for pictures and an "albums" folder for album files. The main window exists only
// after Start, so settings written before that call are the ones it starts with, and Find, OpenAt
// and Enabled need Start first.
class ViewerTabsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(program);
        // The program folder and both XDG folders point into the sandbox, so settings and data the
        // program writes stay there; the old XDG values are kept for TearDown.
        AppFolders::SetProgramFolderForTesting(program);
        oldData = qgetenv("XDG_DATA_HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg/data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("xdg/config"))));
        // The settings file is written before any window exists, and any language state left by an
        // earlier test is cleared so the choice is made afresh.
        WriteSettings(QByteArray());
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        // The status window's hide delay is zero for the whole test and goes back to its default
        // in TearDown.
        Tfm_StatusWindow::SetHideDelay(0);
        photos = dir.filePath(QStringLiteral("photos"));
        QDir().mkpath(photos);
        QDir().mkpath(dir.filePath(QStringLiteral("albums")));
    }

    void TearDown() override
    {
        // The window goes first and its deferred deletions are run while the sandbox folders are
        // still in force; only then are the language, delay, program folder and XDG values put
        // back.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShutdownLanguage();
        CurrentLangType = LT_Default;
        Tfm_StatusWindow::SetHideDelay(Tfm_StatusWindow::DefaultHideDelayMs);
        AppFolders::SetProgramFolderForTesting(QString());
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    QString SettingsFile() const { return program + QStringLiteral("/tavrimolex.Ini"); }

    // English is chosen; more holds further sections.
    void WriteSettings(const QByteArray& more)
    {
        QFile settings(SettingsFile());
        // Truncate makes each call replace the whole file, so a second call drops what an earlier
        // one wrote.
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        settings.write("[Languange]\r\nSelected=1\r\nLanguageID=0\r\n" + more);
    }

    QString Picture(const QString& name, int width = 24, int height = 18)
    {
        // Every picture goes to the one photos folder, so the same name overwrites an earlier
        // file.
        const QString path = photos + u'/' + name;
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(QColor(90, 160, 40));
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }

    // An album file with count pictures (p0.bmp, p1.bmp, ...) of the given thumbnail size.
    QString MakeAlbum(const QString& name, int count, int thumbWidth = 40, int thumbHeight = 40)
    {
        const QString file = dir.filePath(QStringLiteral("albums/") + name);
        TAlbum album(file);
        album.SetThumbWidth(thumbWidth);
        album.SetThumbHeight(thumbHeight);
        for (int i = 0; i < count; ++i) {
            auto photo = std::make_unique<TPhoto>();
            photo->SetId(album.GetPhotos().TakeNextId());
            // Every album made this way names its pictures p0.bmp, p1.bmp and so on, so two albums
            // in one test share the same picture files.
            photo->SetName(Picture(QStringLiteral("p%1.bmp").arg(i)));
            album.GetPhotos().Add(std::move(photo));
        }
        EXPECT_TRUE(album.SaveToFile());
        return file;
    }

    Tfm_MainForm& Start()
    {
        form = std::make_unique<Tfm_MainForm>();
        return *form;
    }

    void OpenAt(const QString& albumFile, const char* page)
    {
        // The album has to open before the page switch, and Start must have run, since form is
        // used directly.
        ASSERT_TRUE(ActionsOf(*form).OpenAlbum(albumFile));
        Find<QTabWidget>("pc_Photos")->setCurrentWidget(Find<QWidget>(page));
    }

    template <class T> T* Find(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        // A missing widget fails the test with its name, but null is still handed back to the
        // caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    bool Enabled(const char* name) const { return Find<QWidget>(name)->isEnabled(); }

    // Chooses a row of a drop-down list as the user does.
    void Choose(const char* combo, const QString& text)
    {
        auto* box = Find<QComboBox>(combo);
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice;
        // emitting it runs what a real pick would.
        emit box->activated(row);
    }

    QString ThumbnailFolder(const QString& albumFile) const
    {
        // The last four characters, the extension, are cut: albums/a.tvx gives
        // albums/a_thumbnails.
        return albumFile.left(albumFile.size() - 4) + QStringLiteral("_thumbnails");
    }

    QTemporaryDir dir;
    QString program;
    QString photos;
    QByteArray oldData, oldConfig;
    TScriptedDialogService dialogs;
    std::unique_ptr<Tfm_MainForm> form;
};
