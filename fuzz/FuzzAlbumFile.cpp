// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the album reader as opening an album uses it, reading the file
// a piece at a time, against the reader of bytes held in memory. The first
// byte picks how small the pieces are, so that values cut at every place
// between two reads are refilled. Both readers must take the same album, or
// both refuse it with an EStreamError.
#include "model/Album.h"
#include "model/Reader.h"
#include "model/StreamError.h"
#include "model/Writer.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes the album writes again, or nothing when the reader refused it.
template <class MakeReader> std::optional<QByteArray> ReadAndWrite(MakeReader makeReader)
{
    // Never read or written: the name only places the album.
    TAlbum album(QStringLiteral("/nonexistent/fuzz.tvx"));
    try {
        TReader reader = makeReader();
        const int version = reader.ReadInteger();
        album.LoadFromReader(reader, version);
    } catch (const EStreamError&) {
        return std::nullopt;
    }
    TWriter writer;
    writer.WriteInteger(2);
    album.SaveToWriter(writer);
    return writer.Data();
}

int File()
{
    // A file in memory, made once: the reader sees a regular file.
    static const int fd = ::memfd_create("fuzz.tvx", MFD_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > std::size_t(TAlbum::MaxFileSize))
        return 0;
    const qsizetype piece = qsizetype(data[0] % 64) + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const int fd = File();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size()
        || ::lseek(fd, 0, SEEK_SET) != 0)
        std::abort();
    const std::optional<QByteArray> fromFile = ReadAndWrite([&] { return TReader(fd, bytes.size(), piece); });
    const std::optional<QByteArray> fromMemory = ReadAndWrite([&] { return TReader(bytes); });
    if (fromFile != fromMemory)
        std::abort();
    return 0;
}
