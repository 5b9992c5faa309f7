// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/FileProbe.h"

#include "model/Photo.h"
#include "platform/NativePath.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder is read whole only when its announced look-ups would cost more:
// looking up one file costs about as much as reading 8 names of a folder
// (measured on ext4: 3 against 0.35 microseconds, the names compared as
// bytes and never made into strings).
constexpr qint64 NamesPerLookup = 8;
// Bytes a folder entry takes at least in the folder's size, on the usual
// file systems, for names of photo-file length.
constexpr qint64 BytesPerEntry = 24;
// Fewer look-ups than this are not worth the folder's size check.
constexpr int MinimumForListing = 16;
// Longer names than a file system allows are never listed.
constexpr size_t MaxNameBytes = 255;

bool IsAscii(const char* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

QStringView TFileProbe::FolderOf(QStringView path, QStringView* name)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (!path.startsWith(u'/') || slash == path.size() - 1)
        return QStringView();
    *name = path.mid(slash + 1);
    return path.left(qMax<qsizetype>(slash, 1));
}

TFileProbe::TFolder* TFileProbe::Entry(QStringView folder)
{
    if (m_lastEntry && folder == m_lastFolder)
        return m_lastEntry;
    const auto found = m_folders.find(folder);
    if (found == m_folders.end())
        return nullptr;
    m_lastFolder = folder;
    m_lastEntry = &*found;
    return m_lastEntry;
}

void TFileProbe::Expect(QStringView path)
{
    QStringView name;
    const QStringView folder = FolderOf(path, &name);
    if (folder.isNull())
        return;
    TFolder* entry = Entry(folder);
    if (!entry) {
        // Entries move when the table grows.
        m_lastEntry = nullptr;
        entry = &m_folders[folder];
    }
    entry->names.push_back(name);
}

void TFileProbe::List(QStringView folder, TFolder& entry)
{
    const qint64 expected = qint64(entry.names.size());
    if (expected < MinimumForListing)
        return;
    QByteArray native;
    if (!NativePath(folder.toString(), native))
        return;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st { };
    const bool worth = ::fstat(fd, &st) == 0 && st.st_size / BytesPerEntry <= expected * NamesPerLookup;
    DIR* dir = worth ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return;
    }
    entry.answers.reserve(qsizetype(expected));
    for (const QStringView name : entry.names)
        entry.answers.insert(name, TAnswer::Absent);
    const auto answerFor = [](unsigned char type) {
        if (type == DT_REG)
            return TAnswer::File;
        // Links, and file systems that do not say, are asked one by one.
        return type == DT_LNK || type == DT_UNKNOWN ? TAnswer::AskSystem : TAnswer::Absent;
    };
    char16_t wide[MaxNameBytes];
    errno = 0;
    while (const dirent* item = ::readdir(dir)) {
        const size_t size = std::strlen(item->d_name);
        if (size <= MaxNameBytes && IsAscii(item->d_name, size)) {
            // Most names are plain ASCII: compared as they are, without a string made of each.
            for (size_t i = 0; i < size; ++i)
                wide[i] = char16_t(static_cast<unsigned char>(item->d_name[i]));
            const auto found = entry.answers.find(QStringView(wide, qsizetype(size)));
            if (found != entry.answers.end() && *found != TAnswer::AskSystem)
                *found = answerFor(item->d_type);
            continue;
        }
        const QString name = QFile::decodeName(item->d_name);
        const auto found = entry.answers.find(QStringView(name));
        if (found == entry.answers.end() || *found == TAnswer::AskSystem)
            continue;
        // Bytes that are no UTF-8 decode to replacement characters, which
        // another name may hold as they stand: the system settles those.
        *found = name.contains(QChar::ReplacementCharacter) ? TAnswer::AskSystem : answerFor(item->d_type);
    }
    // A listing that broke off proves nothing about the names it missed.
    entry.listed = errno == 0;
    ::closedir(dir);
    if (!entry.listed)
        entry.answers.clear();
}

bool TFileProbe::Exists(const QString& path)
{
    QStringView name;
    const QStringView folder = FolderOf(path, &name);
    TFolder* found = folder.isNull() ? nullptr : Entry(folder);
    if (!found)
        return PhotoFileExists(path);
    TFolder& entry = *found;
    if (!entry.looked) {
        entry.looked = true;
        List(folder, entry);
    }
    const auto answer = entry.answers.constFind(name);
    if (!entry.listed || answer == entry.answers.constEnd() || *answer == TAnswer::AskSystem)
        return PhotoFileExists(path);
    // A name that is no valid text has no one spelling on disk that the
    // listing could have matched.
    if (*answer == TAnswer::Absent && !name.isValidUtf16())
        return PhotoFileExists(path);
    return *answer == TAnswer::File;
}

namespace {

// FNV-1a over a name's bytes: quick on short names, and a folder's names
// are not chosen to collide.
constexpr quint64 HashStart = 14695981039346656037ULL;
constexpr quint64 HashStep = 1099511628211ULL;

// FNV's low bits, which pick the slot, hardly differ between names that
// differ in a digit or two: the last step spreads every bit over all.
quint64 Spread(quint64 hash)
{
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}

quint64 HashBytes(const char* bytes, qsizetype size)
{
    quint64 hash = HashStart;
    for (qsizetype i = 0; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * HashStep;
    return Spread(hash);
}

// More names than this are not worth the table.
constexpr size_t MaxListedNames = 16 * 1024 * 1024;

} // namespace

void TFolderListing::Forget()
{
    m_listed = false;
    m_names = std::string();
    m_slots = {};
}

void TFolderListing::Read(const QString& folder, qint64 lookups)
{
    Forget();
    m_folder = folder;
    QByteArray native;
    if (lookups < MinimumForListing || !NativePath(folder, native))
        return;
    // Taken first: whatever changes while the names are read shows as another stamp.
    m_stamp = TFileStamp::Of(folder);
    if (!m_stamp.Exists || m_stamp.IsRecent())
        return;
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st { };
    const bool worth = ::fstat(fd, &st) == 0 && st.st_size / BytesPerEntry <= lookups * NamesPerLookup;
    DIR* dir = worth ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return;
    }
    // The names first, one after another, then the table sized for them.
    std::string names;
    names.reserve(size_t(st.st_size));
    std::vector<quint32> starts;
    starts.reserve(size_t(st.st_size / BytesPerEntry));
    errno = 0;
    bool whole = true;
    while (const dirent* item = ::readdir(dir)) {
        // Only regular files are told; the system settles every other name.
        const size_t size = std::strlen(item->d_name);
        if (item->d_type != DT_REG || size == 0 || size > MaxNameBytes)
            continue;
        if (starts.size() >= MaxListedNames || names.size() + size >= UINT32_MAX / 2) {
            whole = false;
            break;
        }
        starts.push_back(quint32(names.size()));
        names.append(item->d_name, size);
        errno = 0;
    }
    // A listing that broke off proves nothing about the names it missed.
    whole = whole && errno == 0;
    ::closedir(dir);
    if (!whole)
        return;
    starts.push_back(quint32(names.size()));
    const size_t count = starts.size() - 1;
    // Filled to three quarters at most: a look-up mostly reads the slot it
    // starts at and the one after, in the same stretch of memory.
    size_t size = 16;
    while (size * 3 < count * 4)
        size *= 2;
    m_slots.assign(size, TSlot());
    const size_t mask = size - 1;
    for (size_t k = 0; k < count; ++k) {
        const char* name = names.data() + starts[k];
        const size_t length = starts[k + 1] - starts[k];
        const quint64 hash = HashBytes(name, qsizetype(length));
        size_t at = hash & mask;
        while (m_slots[at].Length != 0)
            at = (at + 1) & mask;
        TSlot& slot = m_slots[at];
        slot.Length = quint16(length);
        slot.Tag = quint16(hash >> 48);
        if (length <= size_t(InlineBytes)) {
            std::memcpy(slot.Inline, name, length);
        } else {
            slot.Start = quint32(m_names.size());
            m_names.append(name, length);
        }
    }
    m_listed = true;
}

bool TFolderListing::Current()
{
    if (m_listed && TFileStamp::Of(m_folder) != m_stamp)
        Forget();
    return m_listed;
}

bool TFolderListing::NameOf(const QString& path, TName& name) const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (!m_listed || slash <= 0 || slash == path.size() - 1 || QStringView(path).left(slash) != m_folder)
        return false;
    const QStringView text = QStringView(path).sliced(slash + 1);
    const char16_t* chars = text.utf16();
    if (std::all_of(chars, chars + text.size(), [](char16_t c) { return c < 0x80 && c != 0; })) {
        name.Ascii = text;
        quint64 hash = HashStart;
        for (const char16_t* c = chars; c != chars + text.size(); ++c)
            hash = (hash ^ *c) * HashStep;
        name.Hash = Spread(hash);
    } else {
        name.Bytes = QFile::encodeName(text.toString());
        name.Hash = HashBytes(name.Bytes.constData(), name.Bytes.size());
    }
    // No listed name is longer, and none holds a NUL.
    return name.Size() <= qsizetype(MaxNameBytes) && !name.Bytes.contains('\0');
}

bool TFolderListing::Lists(const TName& name) const
{
    const quint16 tag = quint16(name.Hash >> 48);
    const qsizetype size = name.Size();
    const size_t mask = m_slots.size() - 1;
    for (size_t at = name.Hash & mask; m_slots[at].Length != 0; at = (at + 1) & mask) {
        const TSlot& slot = m_slots[at];
        if (slot.Tag != tag || slot.Length != size)
            continue;
        const char* listed = slot.Length <= InlineBytes ? slot.Inline : m_names.data() + slot.Start;
        const bool same = name.Ascii.isNull()
            ? std::memcmp(listed, name.Bytes.constData(), size_t(size)) == 0
            : std::equal(name.Ascii.utf16(), name.Ascii.utf16() + size, listed,
                [](char16_t c, char b) { return c == char16_t(static_cast<unsigned char>(b)); });
        if (same)
            return true;
    }
    return false;
}

bool TFolderListing::Exists(const QString& path) const
{
    TName name;
    if (NameOf(path, name) && Lists(name))
        return true;
    return PhotoFileExists(path);
}
