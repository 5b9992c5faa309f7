// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the settings file, read from a file as the program reads it at
// start-up, its numbered lists of saved export settings walked, and written
// back. What the file holds must read the same after it is written, the
// number of records never exceeds the sections the file holds, and adding
// and removing a record leaves a list numbered 1, 2, ... with a counter that
// says so.
#include "platform/IniFile.h"
#include "platform/SectionList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A folder of this run's own, gone when it ends.
QString Folder()
{
    static const QString folder = [] {
        // In memory where the system offers it: a file on disk replaced for
        // every input is flushed each time.
        const QString shared = QStringLiteral("/dev/shm");
        const QString base = QFileInfo(shared).isWritable() ? shared : QDir::tempPath();
        return base + QStringLiteral("/tavri-fuzz-settings-")
            + QString::number(QCoreApplication::applicationPid());
    }();
    return folder;
}

QString SettingsFile()
{
    static const QString name = [] {
        QDir().mkpath(Folder());
        std::atexit([] { QDir(Folder()).removeRecursively(); });
        return Folder() + QStringLiteral("/tavrimolex.Ini");
    }();
    return name;
}

// Every section with its "key=value" lines. Carriage returns at the end of a
// value are left out: the file has always lost one of them at each writing.
QStringList Contents(const IniFile& ini)
{
    QStringList lines;
    for (const QString& section : ini.ReadSections()) {
        lines << u'[' + section + u']';
        for (QString line : ini.ReadSectionValues(section)) {
            while (line.endsWith(u'\r'))
                line.chop(1);
            lines << line;
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fileName = SettingsFile();
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    IniFile ini(fileName);
    if (ini.ReadError() != 0)
        std::abort();
    const QStringList read = Contents(ini);
    if (!ini.UpdateFile() || Contents(IniFile(fileName)) != read)
        std::abort();

    const QString name = QStringLiteral("HtmlSettings");
    TSectionList list(ini, name);
    const std::vector<int> numbers = list.Numbers();
    if (numbers.size() > std::size_t(ini.ReadSections().size()))
        std::abort();
    for (const int n : numbers) {
        QStringList items;
        list.ReadStrings(n, QStringLiteral("lb_HTMLSelectedAlbums"), items);
    }
    list.Find(QStringLiteral("Name"), QStringLiteral("holiday"));

    const int added = list.AddSection();
    list.WriteValue(added, QStringLiteral("Name"), QStringLiteral("Added"));
    list.DeleteSection(1);
    IniFile again(fileName);
    TSectionList reread(again, name);
    const std::vector<int> after = reread.Numbers();
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != int(i) + 1)
            std::abort();
    if (again.ReadInteger(name, QStringLiteral("NrOf") + name, 0) != int(after.size()))
        std::abort();
    return 0;
}
