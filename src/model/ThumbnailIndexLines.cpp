// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/ThumbnailIndexLines.h"

#include "model/FileProbe.h"
#include "model/Photo.h"
#include "platform/Cp1252.h"
#include "platform/SafeFile.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

const char ByteOrderMark[] = "\xEF\xBB\xBF";
// Read at a time.
constexpr qsizetype BlockSize = 1024 * 1024;
// Memory set aside for the lines kept before any is read: a sound index is
// held whole, a large damaged one grows it only by its real lines.
constexpr qint64 ReservedBytes = 16 * 1024 * 1024;
// No line longer than this names a file: two paths of the longest the
// system takes, and room to spare.
constexpr qsizetype MaxLineBytes = 64 * 1024;

} // namespace

bool TIndexLines::Load(const QString& fileName, qint64 maxSize, const QString& folder, qint64 limit)
{
    *this = TIndexLines();
    qint64 size = 0;
    const int fd = OpenRegularFile(fileName, &size);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    if (size > maxSize)
        return false;

    // Bytes read and not yet taken: the start of a line not yet ended, then
    // what was read after it; filled of them. scanned of them hold no line
    // break; the lines from kept on are kept, and go over in one piece.
    const std::unique_ptr<char[]> buffer(new char[size_t(MaxLineBytes + BlockSize)]);
    char* const pending = buffer.get();
    qsizetype filled = 0;
    qsizetype scanned = 0;
    qsizetype kept = 0;
    int sizeLines = 0;
    qint64 emptyRun = 0;
    bool skipping = false;
    m_bytes.reserve(qsizetype(std::min<qint64>(size, ReservedBytes)));
    const auto keep = [&](qsizetype to) {
        m_bytes.append(pending + kept, to - kept);
        kept = to;
    };
    // Takes the line [from, to) of pending, with its line feed when ended;
    // false once the lines to keep are all read.
    const auto take = [&](qsizetype from, qsizetype to, bool ended) {
        const qsizetype length = to - from - (ended ? 1 : 0);
        if (sizeLines < 2) {
            ++sizeLines;
            return true;
        }
        if (ended && (length == 0 || (length == 1 && pending[from] == '\r'))) {
            ++emptyRun;
            keep(from);
            kept = to;
            return true;
        }
        m_dropped = m_dropped || emptyRun > 0;
        emptyRun = 0;
        if (m_lines == limit) {
            m_cut = true;
            keep(from);
            return false;
        }
        ++m_lines;
        return true;
    };
    qint64 total = 0;
    bool more = true;
    while (more && total < size) {
        const ssize_t got = ::read(fd, pending + filled, size_t(std::min<qint64>(BlockSize, size - total)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        total += got;
        filled += got;
        qsizetype from = 0;
        for (;;) {
            // A run of empty lines goes in one step: a damaged index may
            // hold millions.
            if (sizeLines == 2 && !skipping) {
                qsizetype at = from;
                qint64 run = 0;
                for (;; ++run) {
                    if (at < filled && pending[at] == '\n')
                        at += 1;
                    else if (at + 1 < filled && pending[at] == '\r' && pending[at + 1] == '\n')
                        at += 2;
                    else
                        break;
                }
                if (run > 0) {
                    keep(from);
                    kept = at;
                    emptyRun += run;
                    from = at;
                    scanned = at;
                }
            }
            const void* found = std::memchr(pending + scanned, '\n', size_t(filled - scanned));
            if (!found)
                break;
            const qsizetype next = static_cast<const char*>(found) - pending + 1;
            if (skipping) {
                skipping = false;
                kept = next;
            } else if (!take(from, next, true)) {
                more = false;
                break;
            }
            from = next;
            scanned = from;
        }
        if (!more)
            break;
        keep(from);
        std::memmove(pending, pending + from, size_t(filled - from));
        filled -= from;
        kept = 0;
        scanned = filled;
        // A line this long names nothing: its bytes go as they come.
        if (filled > MaxLineBytes) {
            if (sizeLines < 2)
                return false;
            skipping = true;
            m_dropped = true;
            emptyRun = 0;
            filled = 0;
            scanned = 0;
        }
    }
    if (more && !skipping && filled > 0 && take(0, filled, false))
        keep(filled);
    // Empty lines at the end are dropped too, but for one: the text after
    // the last line break is no line.
    m_dropped = m_dropped || emptyRun > 1;

    // Written as UTF-8 here, as Windows-1252 by the original program.
    m_cp1252 = !QByteArrayView(m_bytes).isValidUtf8();
    if (!m_cp1252)
        m_folder = folder.toUtf8();
    else if (Cp1252::CanEncode(folder))
        m_folder = Cp1252::Encode(folder);
    return true;
}

qsizetype TIndexLines::Start() const
{
    return !m_cp1252 && m_bytes.startsWith(ByteOrderMark) ? 3 : 0;
}

QString TIndexLines::Decode(qsizetype from, qsizetype to) const
{
    const QByteArrayView bytes(m_bytes.constData() + from, to - from);
    if (m_cp1252)
        return Cp1252::Decode(bytes);
    // A byte-order mark is skipped at the start of the file only.
    if (!bytes.startsWith(ByteOrderMark))
        return QString::fromUtf8(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

qsizetype TIndexLines::LineEnd(qsizetype at) const
{
    const void* found = std::memchr(m_bytes.constData() + at, '\n', size_t(m_bytes.size() - at));
    return found ? static_cast<const char*>(found) - m_bytes.constData() + 1 : m_bytes.size();
}

qsizetype TIndexLines::LineStop(qsizetype from, qsizetype to) const
{
    if (to > from && m_bytes[to - 1] == '\n') {
        --to;
        if (to > from && m_bytes[to - 1] == '\r')
            --to;
    }
    return to;
}

bool TIndexLines::NextLine(qsizetype& at, QString& line) const
{
    if (at >= m_bytes.size())
        return false;
    const qsizetype end = LineEnd(at);
    line = Decode(at, LineStop(at, end));
    at = end;
    return true;
}

qsizetype TIndexLines::SplitAt(qsizetype from, qsizetype to) const
{
    // As a line split as text: at the "=" that starts this album's thumbnail
    // folder, else at the first. An "=" is a byte of its own in either encoding.
    const char* bytes = m_bytes.constData();
    const char* end = bytes + to;
    const auto equals
        = [end](const char* at) { return static_cast<const char*>(std::memchr(at, '=', size_t(end - at))); };
    const char* first = equals(bytes + from);
    if (!first)
        return -1;
    if (!m_folder.isEmpty())
        for (const char* at = first; at; at = equals(at + 1))
            if (end - (at + 1) >= m_folder.size()
                && std::memcmp(at + 1, m_folder.constData(), size_t(m_folder.size())) == 0)
                return at - bytes;
    return first - bytes;
}

bool TIndexLines::NextEntry(qsizetype& at, QString& photo, QString& thumbnail) const
{
    if (at >= m_bytes.size())
        return false;
    const qsizetype end = LineEnd(at);
    const qsizetype stop = LineStop(at, end);
    // Each side decoded by itself, as the line split as text would give it.
    const qsizetype split = SplitAt(at, stop);
    photo = split < 0 ? QString() : Decode(at, split);
    thumbnail = Decode(split < 0 ? at : split + 1, stop);
    at = end;
    return true;
}

bool TIndexLines::ThumbnailExists(const QString& thumbnail, const TFolderListing* listing)
{
    if (!thumbnail.startsWith(u'/'))
        return QFileInfo(thumbnail).isFile();
    return listing ? listing->Exists(thumbnail) : PhotoFileExists(thumbnail);
}
