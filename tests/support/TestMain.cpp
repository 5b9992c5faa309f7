// SPDX-License-Identifier: GPL-2.0-or-later
// Every test executable runs with a QApplication on the offscreen platform,
// so widget tests and image tests share one start-up.
#include "support/GlibFolders.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and the file-type registration go to the user's config and data
    // folders, and removed files to the trash of the home's volume; a test that
    // sets up no folders of its own still never reaches the real ones.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    // GLib would otherwise take the folders of whichever test first trashes a
    // file, and later tests would remake them after that test removed them.
    GlibFollowsEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
