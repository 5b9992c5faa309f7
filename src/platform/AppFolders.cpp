// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/AppFolders.h"

#include "InstallLayout.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace AppFolders {

namespace {

    // Set only through SetProgramFolderForTesting; while empty, ProgramFolder falls back to the
    // executable's folder.
    QString g_programFolderOverride;

    // The first of beside, installed and further that exists. When none does,
    // where the file belongs: the installed tree's folder when the program runs
    // from one (that folder exists), else beside the executable.
    QString FirstPresent(const QString& beside, const QString& installed, const QString& further = {})
    {
        // Order decides which copy wins: a file beside the executable is taken before the
        // installed tree's copy, and $TAVRI_BIN_DIR is looked at last. An empty candidate, such as
        // an unset $TAVRI_BIN_DIR, is skipped.
        for (const QString& path : { beside, installed, further }) {
            if (!path.isEmpty() && QFileInfo::exists(path))
                return path;
        }
        // Nothing exists, so the path given is where the file should be. If the installed folder
        // exists, the program runs from an installed tree.
        return QFileInfo(installed).absoluteDir().exists() ? installed : beside;
    }

    QString BelowProgram(const char* relativeFolder, const QString& name)
    {
        // cleanPath folds any "." or ".." segments left by joining the program folder and the
        // relative folder.
        return QDir::cleanPath(ProgramFolder() + QLatin1String(relativeFolder) + u'/' + name);
    }

} // namespace

QString ProgramFolder()
{
    if (!g_programFolderOverride.isEmpty())
        return Paths::IncludeTrailingSeparator(g_programFolderOverride);
    QString dir = QCoreApplication::applicationDirPath();
    // applicationDirPath is empty when no QCoreApplication exists yet; the working folder stands
    // in so the result still ends with "/".
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return Paths::IncludeTrailingSeparator(dir);
}

QString SettingsFileName()
{
    return QStringLiteral("tavrimolex.Ini");
}

QString SettingsFolder()
{
    const QString program = ProgramFolder();
    // An existing settings file beside the executable marks a portable copy, which keeps its
    // settings there.
    if (QFileInfo(program + SettingsFileName()).isFile())
        return program;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative $XDG_CONFIG_HOME is ignored, as the XDG base-directory rules require.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = Paths::IncludeTrailingSeparator(base) + QStringLiteral("tavrimolex/");
    // Created on every call; mkpath does nothing when the folder already exists.
    QDir().mkpath(folder);
    return folder;
}

QString BesideProgram(const QString& name)
{
    const QString binDir = qEnvironmentVariable("TAVRI_BIN_DIR");
    return FirstPresent(ProgramFolder() + name, BelowProgram(TAVRI_PRIVATE_FOLDER, name),
        binDir.isEmpty() ? QString() : Paths::IncludeTrailingSeparator(binDir) + name);
}

QString HelperProgram(const QString& name)
{
    const QString binDir = qEnvironmentVariable("TAVRI_BIN_DIR");
    return FirstPresent(ProgramFolder() + name, BelowProgram(TAVRI_HELPER_FOLDER, name),
        binDir.isEmpty() ? QString() : Paths::IncludeTrailingSeparator(binDir) + name);
}

QString DataFile(const QString& name)
{
    return FirstPresent(ProgramFolder() + name, BelowProgram(TAVRI_DATA_FOLDER, name));
}

void SetProgramFolderForTesting(const QString& folder)
{
    g_programFolderOverride = folder;
}

} // namespace AppFolders
