// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/ThumbnailIndexLines.h"

#include "model/FileProbe.h"
#include "model/Photo.h"
#include "platform/Cp1252.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

namespace {

const char ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

TIndexLines::TIndexLines(const QByteArray& bytes, const QString& folder)
    : m_bytes(bytes)
    // Written as UTF-8 here, as Windows-1252 by the original program.
    , m_cp1252(!QByteArrayView(bytes).isValidUtf8())
{
    if (!m_cp1252)
        m_folder = folder.toUtf8();
    else if (Cp1252::CanEncode(folder))
        m_folder = Cp1252::Encode(folder);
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

bool TIndexLines::NextLine(qsizetype& at, QString& line) const
{
    if (at >= m_bytes.size())
        return false;
    const qsizetype end = LineEnd(at);
    qsizetype to = end;
    if (to > at && m_bytes[to - 1] == '\n') {
        --to;
        if (to > at && m_bytes[to - 1] == '\r')
            --to;
    }
    line = Decode(at, to);
    at = end;
    return true;
}

qsizetype TIndexLines::BlankRunEnd(qsizetype at, qsizetype* lines) const
{
    const char* bytes = m_bytes.constData();
    const qsizetype size = m_bytes.size();
    *lines = 0;
    for (;;) {
        if (at < size && bytes[at] == '\n')
            at += 1;
        else if (at + 1 < size && bytes[at] == '\r' && bytes[at + 1] == '\n')
            at += 2;
        else
            return at;
        ++*lines;
    }
}

qint64 TIndexLines::CountLines(qsizetype at, qint64 limit) const
{
    qint64 lines = 0;
    qsizetype blank = 0;
    for (at = BlankRunEnd(at, &blank); at < m_bytes.size() && lines <= limit; at = BlankRunEnd(at, &blank)) {
        ++lines;
        at = LineEnd(at);
    }
    return lines;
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

bool TIndexLines::ThumbnailExists(const QString& thumbnail, const TFolderListing* listing)
{
    if (!thumbnail.startsWith(u'/'))
        return QFileInfo(thumbnail).isFile();
    return listing ? listing->Exists(thumbnail) : PhotoFileExists(thumbnail);
}

bool TIndexLines::NextEntry(qsizetype& at, QString& photo, QString& thumbnail, qsizetype& blank) const
{
    at = BlankRunEnd(at, &blank);
    if (at >= m_bytes.size())
        return false;
    const qsizetype end = LineEnd(at);
    qsizetype stop = end;
    if (stop > at && m_bytes[stop - 1] == '\n') {
        --stop;
        if (stop > at && m_bytes[stop - 1] == '\r')
            --stop;
    }
    // Each side decoded by itself, as the line split as text would give it.
    const qsizetype split = SplitAt(at, stop);
    photo = split < 0 ? QString() : Decode(at, split);
    thumbnail = Decode(split < 0 ? at : split + 1, stop);
    at = end;
    return true;
}
