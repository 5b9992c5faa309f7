// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/PendingRenames.h"

#include "model/Album.h"
#include "model/PhotoList.h"
#include "model/SafeFile.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <climits>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

// The file is text, one line each: a header, the album, one line per rename
// (old and new path, separated by a tab), and a last line with the number of
// renames, so that a list cut short is told from a whole one. Paths are
// written as UTF-8 with their control characters, spaces and "%" as "%XX":
// a file name may hold a line break.

namespace {

constexpr char Suffix[] = ".renaming";
constexpr char Header[] = "tavrimolex renames 1";
constexpr char AlbumKey[] = "album";
constexpr char EndKey[] = "end";
// Each photo's path twice, and some room for escaped characters.
constexpr qint64 MaxFileSize = 4 * TAlbum::MaxFileSize;
// A path of the longest the system takes, every byte escaped.
constexpr qsizetype MaxField = 3 * PATH_MAX;
// An album line or a rename line: two fields and the tab between them.
constexpr qsizetype MaxLine = 2 * MaxField + 1;

bool Escaped(unsigned char c)
{
    return c <= ' ' || c == 0x7F || c == '%';
}

QByteArray Encode(const QString& path)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    const QByteArray bytes = path.toUtf8();
    QByteArray encoded;
    encoded.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (Escaped(c)) {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 0x0F];
        } else {
            encoded += byte;
        }
    }
    return encoded;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether a field is what Encode writes of some path: each escaped byte as
// "%XX" and no other escape, UTF-8 throughout. Looks at the bytes alone, so
// that the lines of photos the album does not have cost no more than that.
bool Encoded(QByteArrayView field)
{
    if (field.isEmpty())
        return false;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (c == '%') {
            if (i + 2 >= field.size())
                return false;
            const int high = HexValue(field[i + 1]);
            const int low = HexValue(field[i + 2]);
            if (high < 0 || low < 0 || !Escaped(static_cast<unsigned char>(high * 16 + low)))
                return false;
            i += 2;
        } else if (Escaped(c)) {
            return false;
        }
    }
    return field.isValidUtf8();
}

// Exactly what Encode writes, or false.
bool Decode(QByteArrayView field, QString& path)
{
    if (!Encoded(field))
        return false;
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '%') {
            bytes += char(HexValue(field[i + 1]) * 16 + HexValue(field[i + 2]));
            i += 2;
        } else {
            bytes += field[i];
        }
    }
    path = QString::fromUtf8(bytes);
    // Bytes that are no UTF-8 would come back as other characters.
    return !path.isEmpty() && path.toUtf8() == bytes;
}

// The two fields of a line separated by one tab.
bool SplitLine(QByteArrayView line, QByteArrayView& first, QByteArrayView& second)
{
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0 || line.indexOf('\t', tab + 1) >= 0)
        return false;
    first = line.first(tab);
    second = line.sliced(tab + 1);
    return true;
}

// The lines of a list, read a piece at a time: no more of the file is held
// than the piece that holds the line looked at. A line is given without its
// line feed and stays valid until the next one is asked for.
class TListLines {
public:
    explicit TListLines(int fd)
        : m_fd(fd)
    {
    }

    // The next line of at most maxLength bytes; false at the end of the
    // file, and also (Failed tells) for a longer line, a last line without
    // its line feed (a list cut short), more than MaxFileSize bytes, or a
    // read that broke off.
    bool Next(qsizetype maxLength, QByteArrayView& line)
    {
        qsizetype searched = m_start;
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\n', searched);
            if (end >= 0) {
                if (end - m_start > maxLength)
                    return Fail();
                line = QByteArrayView(m_buffer).sliced(m_start, end - m_start);
                m_start = end + 1;
                return true;
            }
            if (m_buffer.size() - m_start > maxLength)
                return Fail();
            m_buffer.remove(0, m_start);
            m_start = 0;
            searched = m_buffer.size();
            const ssize_t n = ReadPiece();
            if (n < 0 || m_total > MaxFileSize)
                return Fail();
            if (n == 0)
                return m_buffer.isEmpty() ? false : Fail();
        }
    }
    bool Failed() const { return m_failed; }

private:
    static constexpr qsizetype Piece = 64 * 1024;

    ssize_t ReadPiece()
    {
        const qsizetype kept = m_buffer.size();
        m_buffer.resize(kept + Piece);
        ssize_t n = 0;
        do
            n = ::read(m_fd, m_buffer.data() + kept, size_t(Piece));
        while (n < 0 && errno == EINTR);
        m_buffer.resize(kept + qMax<qsizetype>(n, 0));
        m_total += qMax<qint64>(n, 0);
        return n;
    }

    bool Fail()
    {
        m_failed = true;
        return false;
    }

    int m_fd;
    QByteArray m_buffer;
    qsizetype m_start = 0;
    qint64 m_total = 0;
    bool m_failed = false;
};

// The renames a list names for the album's photos, as Read promises; may
// throw std::bad_alloc.
std::optional<TPendingRenames::TRenames> ReadList(const QString& albumFileName, const TPhotoList& photos)
{
    qint64 size = 0;
    const int fd = OpenRegularFile(TPendingRenames::FileNameOf(albumFileName), &size);
    if (fd < 0)
        return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    if (size > MaxFileSize)
        return std::nullopt;

    // The header first: anything else is no list, however long it is.
    TListLines lines(fd);
    QByteArrayView line;
    if (!lines.Next(qsizetype(sizeof(Header)) - 1, line) || line != QByteArrayView(Header))
        return std::nullopt;
    QByteArrayView key;
    QByteArrayView value;
    QString album;
    if (!lines.Next(MaxLine, line) || !SplitLine(line, key, value) || key != QByteArrayView(AlbumKey)
        || !Decode(value, album) || !Paths::SameFile(album, albumFileName))
        return std::nullopt;

    // Only renames of the album's photos are kept, and no more than one for
    // each of them. The list may also name photos the album file does not
    // have (added, not saved, before the run); their lines are only checked
    // to be written as the program writes them: a damaged list is ignored
    // whole. The album's paths are compared as the list writes them.
    QSet<QByteArray> albumPaths;
    albumPaths.reserve(photos.Count());
    for (int i = 0; i < photos.Count(); ++i)
        albumPaths.insert(Encode(photos.PhotoAt(i)->GetName()));
    TPendingRenames::TRenames renames;
    qsizetype listed = 0;
    while (lines.Next(MaxLine, line)) {
        if (!SplitLine(line, key, value))
            return std::nullopt;
        if (key == QByteArrayView(EndKey)) {
            // The last line, and it counts every rename before it.
            if (value != QByteArrayView(QByteArray::number(listed)) || lines.Next(0, line) || lines.Failed())
                return std::nullopt;
            return renames;
        }
        if (!Encoded(key) || !Encoded(value))
            return std::nullopt;
        ++listed;
        if (!albumPaths.contains(QByteArray::fromRawData(key.data(), key.size())))
            continue;
        TPendingRenames::TRename rename;
        if (!Decode(key, rename.OldPath) || !Decode(value, rename.NewPath) || !TPendingRenames::Fits(rename)
            || renames.size() >= size_t(photos.Count()))
            return std::nullopt;
        renames.push_back(std::move(rename));
    }
    // Cut short before its last line.
    return std::nullopt;
}

// Whether anything, a dangling link too, has the name; unknown (a folder that
// cannot be searched) counts as neither present nor gone.
enum class TName { Present, Gone, Unknown };

TName Look(const QString& path)
{
    QByteArray native;
    if (!NativePath(path, native))
        return TName::Unknown;
    struct stat st { };
    if (::lstat(native.constData(), &st) == 0)
        return TName::Present;
    return errno == ENOENT ? TName::Gone : TName::Unknown;
}

} // namespace

bool TPendingRenames::Fits(const TRename& rename)
{
    const QString name = Paths::ExtractFileName(rename.NewPath);
    return rename.OldPath.startsWith(u'/') && rename.NewPath.startsWith(u'/')
        && rename.OldPath != rename.NewPath
        && Paths::ExtractFilePath(rename.OldPath) == Paths::ExtractFilePath(rename.NewPath)
        && rename.NewPath.endsWith(Paths::ExtractFileExt(rename.OldPath)) && !name.isEmpty()
        && name != QLatin1String(".") && name != QLatin1String("..");
}

QString TPendingRenames::FileNameOf(const QString& albumFileName)
{
    return albumFileName + QLatin1String(Suffix);
}

void TPendingRenames::Write(const QString& albumFileName, const TRenames& renames)
{
    QByteArray data;
    data += Header;
    data += '\n';
    data += AlbumKey;
    data += '\t';
    data += Encode(albumFileName);
    data += '\n';
    for (const TRename& rename : renames) {
        data += Encode(rename.OldPath);
        data += '\t';
        data += Encode(rename.NewPath);
        data += '\n';
    }
    data += EndKey;
    data += '\t';
    data += QByteArray::number(qulonglong(renames.size()));
    data += '\n';
    // A link planted at the list's name is replaced, never written through.
    WriteFileOrThrow(FileNameOf(albumFileName), data, TLinkPolicy::Replace, true);
}

std::optional<TPendingRenames::TRenames> TPendingRenames::Read(
    const QString& albumFileName, const TPhotoList& photos)
{
    try {
        return ReadList(albumFileName, photos);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void TPendingRenames::Remove(const QString& albumFileName)
{
    QFile::remove(FileNameOf(albumFileName));
}

void TPendingRenames::MoveWithAlbum(
    const QString& oldAlbumFileName, const QString& newAlbumFileName, const TPhotoList& photos)
{
    const std::optional<TRenames> renames = Read(oldAlbumFileName, photos);
    if (!renames) {
        // Left by an album that had the name before: not this album's.
        Remove(newAlbumFileName);
        return;
    }
    try {
        Write(newAlbumFileName, *renames);
    } catch (const std::exception&) {
        return;
    }
    Remove(oldAlbumFileName);
}

int TPendingRenames::TakeOver(TPhotoList& photos, const TRenames& renames)
{
    int changed = 0;
    for (const TRename& rename : renames) {
        // The album's path index: a large album is not searched per photo.
        const int index = photos.IndexOfName(rename.OldPath);
        if (index < 0 || photos.IndexOfName(rename.NewPath) >= 0)
            continue;
        // A rename that did not happen (or was undone) leaves the photo alone.
        if (Look(rename.OldPath) != TName::Gone || Look(rename.NewPath) != TName::Present)
            continue;
        photos.PhotoAt(index)->SetName(rename.NewPath);
        ++changed;
    }
    return changed;
}
