// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the list of renames a stopped batch rename leaves beside an
// album, read as opening the album reads it, through its name beside the
// album. Whatever the bytes, the reading keeps no more renames than the album
// has photos, and taking them over changes only photos whose files were
// renamed: here one photo, whose old name is gone and whose new one exists.
#include "model/PendingRenames.h"
#include "model/PhotoList.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The seeds name this album and these photos.
const QString Folder = QStringLiteral("/tmp/tavri-fuzz-renames/");
const QString AlbumFile = Folder + QStringLiteral("trip.tvx");
const QString Photos[] = {
    Folder + QStringLiteral("beach.jpg"),
    Folder + QStringLiteral("gone.jpg"),
    Folder + QStringLiteral("line\nbreak 100%.jpg"),
};
const QString Renamed = Folder + QStringLiteral("Holiday_000002.jpg");

// The list's name is a link to a file in memory: rewriting a file on disk
// for every input would have the file system flush it each time.
int Prepare()
{
    static const int fd = [] {
        QDir().mkpath(Folder);
        QFile::remove(Photos[1]);
        for (const QString& path : { Photos[0], Photos[2], Renamed }) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                std::abort();
        }
        const int memory = ::memfd_create("trip.tvx.renaming", MFD_CLOEXEC);
        const QString list = TPendingRenames::FileNameOf(AlbumFile);
        QFile::remove(list);
        if (memory < 0 || !QFile::link(QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(memory), list))
            std::abort();
        return memory;
    }();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = Prepare();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    TPhotoList photos;
    for (const QString& path : Photos)
        photos.AddName(path);
    const auto renames = TPendingRenames::Read(AlbumFile, photos);
    if (!renames)
        return 0;
    if (renames->size() > std::size_t(photos.Count()))
        std::abort();
    const int changed = TPendingRenames::TakeOver(photos, *renames);
    if (changed > 1 || (changed == 1 && photos.IndexOfName(Renamed) != 1))
        std::abort();
    return 0;
}
