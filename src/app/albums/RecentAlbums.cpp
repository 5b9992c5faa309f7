// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/albums/RecentAlbums.h"

#include "platform/IniFile.h"

namespace {

const QString Section = QStringLiteral("AlbumList");
const QString AmountKey = QStringLiteral("Amount");

QString AlbumKey(qsizetype n)
{
    return QStringLiteral("Album") + QString::number(n);
}

} // namespace

TRecentAlbums::TRecentAlbums(IniFile& settings)
    : m_settings(settings)
{
}

void TRecentAlbums::Load()
{
    IniFile& settings = m_settings;
    m_loaded = true;
    m_names.clear();
    // The stored amount is capped at MaxCount, and numbering starts at 1. Empty entries are
    // skipped, so fewer names than the amount may load.
    const int amount = qMin(settings.ReadInteger(Section, AmountKey, 0), MaxCount);
    for (int n = 1; n <= amount; ++n) {
        const QString name = settings.ReadString(Section, AlbumKey(n), QString());
        if (!name.isEmpty())
            m_names.append(name);
    }
}

void TRecentAlbums::Save() const
{
    // A list not read yet would write over the one kept.
    if (!m_loaded)
        return;
    IniFile& settings = m_settings;
    settings.BeginUpdate();
    // Erasing the section first drops keys beyond the new count. After shrinking from five names
    // to four, "Album5" would otherwise remain.
    settings.EraseSection(Section);
    settings.WriteInteger(Section, AmountKey, int(m_names.size()));
    for (qsizetype n = 1; n <= m_names.size(); ++n)
        settings.WriteString(Section, AlbumKey(n), m_names.at(n - 1));
    settings.EndUpdate();
}

void TRecentAlbums::Add(const QString& fileName)
{
    // An album already listed is only moved to the top. A new album at the limit drops the last,
    // oldest name, so the list stays at MaxCount.
    if (!m_names.removeOne(fileName) && m_names.size() >= MaxCount)
        m_names.resize(MaxCount - 1);
    m_names.prepend(fileName);
    // Every change is written at once, so the settings always hold the list as shown.
    Save();
}

void TRecentAlbums::RemoveAt(int row)
{
    m_names.removeAt(row);
    Save();
}

void TRecentAlbums::Rename(const QString& oldName, const QString& newName)
{
    // Every entry equal to the old name is renamed, and the order is kept.
    for (QString& name : m_names) {
        if (name == oldName)
            name = newName;
    }
    Save();
}
