// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/IniFile.h"

#include "platform/SafeFile.h"
#include "platform/TextUtil.h"

#include <cerrno>
#include <new>

namespace {

// What Text::Trim and Text::TrimLeft take away: spaces and control characters.
bool IsBlank(QChar c)
{
    // Code units 0 to 32: the space and the C0 control characters. DEL and non-ASCII spaces are
    // kept.
    return c.unicode() <= 32;
}

QStringView TrimmedLeft(QStringView s)
{
    qsizetype b = 0;
    while (b < s.size() && IsBlank(s.at(b)))
        ++b;
    return s.sliced(b);
}

QStringView Trimmed(QStringView s)
{
    s = TrimmedLeft(s);
    qsizetype e = s.size();
    while (e > 0 && IsBlank(s.at(e - 1)))
        --e;
    return s.first(e);
}

} // namespace

size_t IniFile::Name::Hash(const QString& text, size_t seed)
{
    // The case-folded code points, as the case-insensitive comparison sees
    // them; letters of ASCII without a look-up.
    size_t hash = seed ^ 0xcbf29ce484222325u;
    // Equal hashes are needed for names that compare equal ignoring case, so "Key" and "KEY" hash
    // alike. Each code point is mixed by xor and then multiply.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                c += 32;
        } else {
            // A surrogate pair is joined into one code point, so letters outside the BMP fold as
            // whole characters. A lone surrogate is folded as it stands.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text.at(++i).unicode());
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 0x100000001b3u;
    }
    return hash;
}

const IniFile::Entry* IniFile::Section::Find(const QString& key) const
{
    const auto it = index.constFind(Name { key });
    return it == index.cend() ? nullptr : &*it.value();
}

IniFile::Entry* IniFile::Section::Find(const QString& key)
{
    // constFind is used here too; only the entry it points to is changed, never the index.
    const auto it = index.constFind(Name { key });
    return it == index.cend() ? nullptr : &*it.value();
}

bool IniFile::Section::Add(const QString& key, const QString& value)
{
    // A key that matches an existing one ignoring case is refused, leaving the first spelling and
    // value in place.
    if (index.contains(Name { key }))
        return false;
    entries.push_back(Entry { key, value });
    // The index key is built from the stored entry's key, not the argument, so it keeps the text
    // of the kept entry.
    index.insert(Name { entries.back().key }, std::prev(entries.end()));
    return true;
}

IniFile::IniFile(const QString& fileName)
    : m_fileName(fileName)
{
    Reload();
}

void IniFile::Reload()
{
    m_sections.clear();
    m_sectionIndex.clear();
    // Reset before reading. A later UpdateFile is refused while this stays nonzero.
    m_readError = 0;
    try {
        QByteArray data;
        int error = 0;
        if (!ReadRegularFile(m_fileName, MaxFileSize, data, &error)) {
            // A missing file is no error: the program starts empty and may create the file on its
            // first write.
            if (error != ENOENT)
                m_readError = error;
        } else if (!Parse(data)) {
            m_sections.clear();
            m_sectionIndex.clear();
            // Anything partly parsed is dropped. EFBIG blocks writing, so a file with too many
            // entries is never overwritten with a shortened copy.
            m_readError = EFBIG;
        }
    } catch (const std::bad_alloc&) {
        // Short of memory the program starts with its defaults, and the
        // file stays as it is.
        m_sections.clear();
        m_sectionIndex.clear();
        m_readError = ENOMEM;
    }
}

bool IniFile::Parse(const QByteArray& data)
{
    // Counts new sections and new keys together. Repeated sections and refused duplicate keys are
    // not counted, and the same sum is checked again in UpdateFile.
    qsizetype entries = 0;
    const QString text = QString::fromUtf8(data);
    Section* current = nullptr;
    // Lines end at LF, a CR before it belonging to the line end (as
    // Text::SplitLines has it); read as views, so that only the names and
    // values kept are copied.
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        const bool last = end < 0;
        if (last)
            end = all.size();
        QStringView raw = all.sliced(start, end - start);
        if (!last && raw.endsWith(u'\r'))
            raw.chop(1);
        // Past the LF. On the last line end is size, so start goes one past it and the loop stops.
        start = end + 1;

        const QStringView line = Trimmed(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        // Whole-line test after trimming: "[Main]" opens section "Main", but a line "[a]=b" is
        // also read as a section, named "a]=b".
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.sliced(1, line.size() - 2).toString();
            // A section header seen again continues the section already held, so its keys are
            // merged into it.
            current = FindSection(name);
            if (!current) {
                if (++entries > MaxEntries)
                    return false;
                current = &AddSection(name);
            }
            continue;
        }
        // Lines before the first section header have nowhere to go and are skipped.
        if (!current)
            continue;
        // The value keeps everything after the first "=", as it was written.
        QStringView content = TrimmedLeft(raw);
        // Only the last line can still end with CR here, since LF-ended lines lost theirs above.
        // The value keeps its other trailing blanks.
        if (content.endsWith(u'\r'))
            content.chop(1);
        const qsizetype eq = content.indexOf(u'=');
        // A line without "=" becomes a key with an empty value. In "a = b = c" the key is "a" and
        // the value is " b = c".
        const QString key = Trimmed(eq < 0 ? content : content.first(eq)).toString();
        // The first of keys that differ only in case wins.
        if (current->Add(key, eq < 0 ? QString() : content.sliced(eq + 1).toString())
            && ++entries > MaxEntries)
            return false;
    }
    return true;
}

const IniFile::Section* IniFile::FindSection(const QString& name) const
{
    const auto it = m_sectionIndex.constFind(Name { name });
    return it == m_sectionIndex.cend() ? nullptr : &*it.value();
}

IniFile::Section* IniFile::FindSection(const QString& name)
{
    const auto it = m_sectionIndex.constFind(Name { name });
    return it == m_sectionIndex.cend() ? nullptr : &*it.value();
}

IniFile::Section& IniFile::AddSection(const QString& name)
{
    m_sections.push_back(Section { name, {}, {} });
    m_sectionIndex.insert(Name { name }, std::prev(m_sections.end()));
    return m_sections.back();
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = FindSection(section))
        if (const Entry* e = s->Find(key))
            return e->value;
    return def;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const QString text = Text::Trim(ReadString(section, key, QString()));
    if (text.isEmpty())
        return def;
    bool ok = false;
    int value = 0;
    // "$1F" and "0x1F" both give 31. Hex text is read as unsigned and cast, so "0xFFFFFFFF" gives
    // -1. Text that does not parse, such as "12abc", gives def.
    if (text.startsWith(u'$') || text.startsWith(u"0x", Qt::CaseInsensitive))
        value = int(text.mid(text.startsWith(u'$') ? 1 : 2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    // Any nonzero integer is true. A value that is not a number falls back to def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = FindSection(section);
    if (!s)
        s = &AddSection(section);
    // A line break in a value would split the line in the file.
    QString clean = value;
    // "a\r\nb" is stored as "a  b", one space for each break character.
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    if (Entry* e = s->Find(key)) {
        // Writing an equal value changes nothing and causes no file write.
        if (e->value != clean) {
            e->value = clean;
            Changed();
        }
        return;
    }
    s->Add(key, clean);
    Changed();
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const
{
    const Section* s = FindSection(section);
    return s && s->Find(key);
}

QStringList IniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            keys << e.key;
    return keys;
}

QStringList IniFile::ReadSectionValues(const QString& section) const
{
    QStringList lines;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            lines << e.key + u'=' + e.value;
    return lines;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

void IniFile::EraseSection(const QString& section)
{
    const auto it = m_sectionIndex.constFind(Name { section });
    if (it == m_sectionIndex.cend())
        return;
    // The list element is erased through the iterator held in the index, and then its index entry
    // is removed.
    m_sections.erase(it.value());
    m_sectionIndex.erase(it);
    Changed();
}

void IniFile::DeleteKey(const QString& section, const QString& key)
{
    Section* s = FindSection(section);
    if (!s)
        return;
    const auto it = s->index.constFind(Name { key });
    if (it == s->index.cend())
        return;
    s->entries.erase(it.value());
    s->index.erase(it);
    Changed();
}

void IniFile::BeginUpdate()
{
    ++m_updateDepth;
}

void IniFile::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored. The file is written once, when the
    // outermost update ends and something has changed.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_dirty)
        UpdateFile();
}

void IniFile::Changed()
{
    m_dirty = true;
    // Outside BeginUpdate/EndUpdate each change is written to disk at once.
    if (m_updateDepth == 0)
        UpdateFile();
}

bool IniFile::UpdateFile()
{
    // A missing file leaves this zero, so writing creates it. Any other failed read, or a parse
    // refused as too large, blocks every write for this object until Reload.
    if (m_readError != 0) {
        // What lies there was not read, so writing would replace it with the
        // defaults of this session, or write through a link into a device.
        m_lastError = SystemErrorText(m_readError);
        return false;
    }
    int error = 0;
    try {
        QString text;
        qsizetype entries = 0;
        for (const Section& s : m_sections) {
            // Each section is written as its header, its key lines and a blank line, all ending in
            // CRLF. Parse takes the CR as part of the line break.
            text += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
            for (const Entry& e : s.entries)
                text += e.key + QLatin1Char('=') + e.value + QLatin1String("\r\n");
            text += QLatin1String("\r\n");
            // Counted as Parse counts: one for the section and one for each key.
            entries += 1 + qsizetype(s.entries.size());
        }
        const QByteArray bytes = text.toUtf8();
        // Never a file that the next start would refuse to read.
        if (bytes.size() > MaxFileSize || entries > MaxEntries)
            error = EFBIG;
        else if (!WriteFileAtomically(m_fileName, bytes, TLinkPolicy::Follow, false, &error) && error == 0)
            error = EIO;
    } catch (const std::bad_alloc&) {
        // Written at any moment, also while the program ends: short of
        // memory, the file stays as it was.
        error = ENOMEM;
    }
    // The in-memory values are kept and m_dirty stays set, so a later change or EndUpdate tries
    // again.
    if (error != 0) {
        m_lastError = SystemErrorText(error);
        return false;
    }
    m_dirty = false;
    m_lastError.clear();
    return true;
}
