// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/SectionList.h"

#include "platform/IniFile.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <optional>

namespace {

// A decimal integer with an optional sign and nothing else around it.
std::optional<int> DecimalInteger(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text.at(k) < u'0' || text.at(k) > u'9')
            return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

TSectionList::TSectionList(IniFile& ini, const QString& name)
    : m_ini(&ini)
    , m_name(name)
    , m_counterKey(QStringLiteral("NrOf") + name)
{
}

QString TSectionList::SectionName(int number) const
{
    return m_name + u'-' + QString::number(number);
}

int TSectionList::Counter() const
{
    return qMax(m_ini->ReadInteger(m_name, m_counterKey, 0), 0);
}

int TSectionList::GetCount() const
{
    return int(Numbers().size());
}

std::vector<int> TSectionList::Numbers() const
{
    std::vector<int> numbers;
    const int counter = Counter();
    if (counter == 0)
        return numbers;
    // The sections the file holds are looked at, never the numbers up to the
    // counter: a counter of two billion over a handful of sections.
    const QString prefix = m_name + u'-';
    for (const QString& section : m_ini->ReadSections()) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(section).mid(prefix.size());
        const std::optional<int> number = DecimalInteger(digits);
        // Only the name the list itself would write: "HtmlSettings-01" is no record.
        if (number && *number >= 1 && *number <= counter && QString::number(*number) == digits)
            numbers.push_back(*number);
    }
    for (const int number : m_added)
        if (number <= counter)
            numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

int TSectionList::Find(const QString& key, const QString& value) const
{
    const QString wanted = Text::AsciiLower(value);
    for (const int n : Numbers())
        if (Text::AsciiLower(ReadValue(n, key, QString())) == wanted)
            return n;
    return -1;
}

QString TSectionList::ReadValue(int number, const QString& key, const QString& def) const
{
    return m_ini->ReadString(SectionName(number), key, def);
}

void TSectionList::WriteValue(int number, const QString& key, const QString& value)
{
    m_ini->WriteString(SectionName(number), key, value);
}

void TSectionList::ReadStrings(int number, const QString& key, QStringList& strings) const
{
    DecodeStrings(ReadValue(number, key, QString()), strings);
}

void TSectionList::WriteStrings(int number, const QString& key, const QStringList& strings)
{
    WriteValue(number, key, EncodeStrings(strings));
}

int TSectionList::AddSection()
{
    const std::vector<int> numbers = Numbers();
    m_ini->BeginUpdate();
    // A record added after a gap, or after a counter far above the records,
    // would stay out of sight.
    Renumber(numbers);
    const int number = Counter() + 1;
    m_ini->WriteInteger(m_name, m_counterKey, number);
    m_added.push_back(number);
    m_ini->EndUpdate();
    return number;
}

void TSectionList::DeleteSection(int number)
{
    std::vector<int> numbers = Numbers();
    const auto record = std::find(numbers.begin(), numbers.end(), number);
    if (record == numbers.end())
        return;
    m_ini->BeginUpdate();
    m_ini->EraseSection(SectionName(number));
    numbers.erase(record);
    std::erase(m_added, number);
    Renumber(numbers);
    m_ini->EndUpdate();
}

void TSectionList::Renumber(const std::vector<int>& numbers)
{
    std::vector<int> added;
    int to = 0;
    // In ascending order each record moves to a number that is free by then,
    // or that holds an empty section, which it fills.
    for (const int from : numbers) {
        const QString fromName = SectionName(from);
        const QStringList keys = m_ini->ReadSection(fromName);
        const bool justAdded = std::find(m_added.begin(), m_added.end(), from) != m_added.end();
        // A section without keys (only a hand could have left one) would
        // vanish when moved, leaving a gap in the numbers; it holds nothing.
        if (keys.isEmpty() && !justAdded)
            continue;
        ++to;
        if (justAdded)
            added.push_back(to);
        if (from == to)
            continue;
        const QString toName = SectionName(to);
        QStringList values;
        for (const QString& key : keys)
            values.append(m_ini->ReadString(fromName, key, QString()));
        m_ini->EraseSection(fromName);
        for (qsizetype k = 0; k < keys.size(); ++k)
            m_ini->WriteString(toName, keys.at(k), values.at(k));
    }
    m_added = std::move(added);
    m_ini->WriteInteger(m_name, m_counterKey, to);
}

QString TSectionList::EncodeStrings(const QStringList& strings)
{
    QString value = u'#' + QString::number(strings.size());
    for (const QString& item : strings)
        value += u'#' + QString::number(item.size()) + u'#' + item;
    return value;
}

void TSectionList::DecodeStrings(const QString& value, QStringList& strings)
{
    if (value.isEmpty() || value.at(0) != u'#')
        return;
    QStringView rest = QStringView(value).mid(1);
    qsizetype p = rest.indexOf(u'#');
    // The count only has to be a number: items are read until the text runs out.
    if (p < 0 || !DecimalInteger(rest.left(p)))
        return;
    rest = rest.mid(p + 1);
    while ((p = rest.indexOf(u'#')) >= 0) {
        const std::optional<int> length = DecimalInteger(rest.left(p));
        if (!length || *length < 0)
            return;
        rest = rest.mid(p + 1);
        if (rest.size() < *length)
            return;
        strings.append(rest.left(*length).toString());
        rest = rest.mid(*length);
        p = rest.indexOf(u'#');
        if (p < 0)
            return;
        rest = rest.mid(p + 1);
    }
}
