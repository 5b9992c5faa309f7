// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/GeneratedSites.h"

#include "app/shared/PageHost.h"
#include "common/BusyGuard.h"
#include "common/DialogService.h"
#include "common/Tfm_StatusWindow.h"
#include "export/WebSiteFiles.h"
#include "language/LanguageSelector.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"
#include "widgets/ListDrawing.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Layout of the section: "Amount" holds the line count, and each line is stored as
// LastGeneratedFile1, LastGeneratedFile2 and so on, each holding one index file path.
const QString Section = QStringLiteral("Html");
const QString AmountKey = QStringLiteral("Amount");

const QString LinePrefix = QStringLiteral("LastGeneratedFile");

QString LineKey(int n)
{
    // No zero padding is added: LineKey(3) gives "LastGeneratedFile3", and only that exact form is
    // accepted when reading.
    return LinePrefix + QString::number(n);
}

// The sites the section lists, in the order of their line numbers: the lines
// from 1 to "Amount" that have a key. The keys the file holds are looked at,
// never the numbers up to "Amount": a damaged count of two billion over a
// handful of lines.
QStringList ListedSites(const IniFile& ini)
{
    // A missing "Amount" reads as 0. Every line then fails the n > amount test, and the list comes
    // back empty.
    const int amount = ini.ReadInteger(Section, AmountKey, 0);
    std::vector<std::pair<int, QString>> lines;
    for (const QString& key : ini.ReadSection(Section)) {
        if (!key.startsWith(LinePrefix, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        // The part after the prefix must be a whole number: "LastGeneratedFile12" gives 12, while
        // "LastGeneratedFileX" fails toInt and is skipped.
        const int n = key.mid(LinePrefix.size()).toInt(&ok);
        // Only the key the list itself writes: "LastGeneratedFile01" is no line.
        if (!ok || n < 1 || n > amount || LineKey(n).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString file = ini.ReadString(Section, key, QString());
        if (!file.isEmpty())
            lines.emplace_back(n, std::move(file));
    }
    // Sorting by line number gives the list the order the lines were written in, whatever order
    // ReadSection returns the keys in.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList files;
    files.reserve(qsizetype(lines.size()));
    for (auto& line : lines)
        files.append(std::move(line.second));
    return files;
}

} // namespace

TGeneratedSites::TGeneratedSites(const TControls& controls, TPageHost& host, QObject* parent)
    : QObject(parent)
    , ui(controls)
    , m_host(host)
{
    QListWidget* list = ui.lsbPreviousGeneratedPhotoViewers;
    // The delegate gets the list as its Qt parent, so the list deletes it.
    list->setItemDelegate(new TNumberedFileItemDelegate(18, list));
    connect(list, &QListWidget::currentRowChanged, this, &TGeneratedSites::UpdatePhotoViewerButtons);
    // A double-click and the Show button share one handler, which opens the current line.
    connect(list, &QListWidget::itemDoubleClicked, this, &TGeneratedSites::bt_ShowLastGeneratedPagesClick);
    connect(ui.bt_ShowLastGeneratedPages, &QPushButton::clicked, this,
        &TGeneratedSites::bt_ShowLastGeneratedPagesClick);
    connect(ui.bt_RemovePhotoViewerFromList, &QPushButton::clicked, this,
        &TGeneratedSites::bt_RemovePhotoViewerFromListClick);
    connect(ui.bt_RemovePhotoViewerFromDisk, &QPushButton::clicked, this,
        &TGeneratedSites::bt_RemovePhotoViewerFromDiskClick);
}

void TGeneratedSites::LoadGeneratedViewers()
{
    QListWidget* list = ui.lsbPreviousGeneratedPhotoViewers;
    // Only the Show button is disabled here. The other buttons and the page keep their state until
    // UpdatePhotoViewerButtons runs.
    list->clear();
    ui.bt_ShowLastGeneratedPages->setEnabled(false);
    const IniFile& ini = m_host.Settings();
    // In one go: item by item, a list that has grown by a line with every
    // export for years takes seconds.
    list->addItems(ListedSites(ini));
}

void TGeneratedSites::SaveGeneratedViewers()
{
    IniFile& ini = m_host.Settings();
    QListWidget* list = ui.lsbPreviousGeneratedPhotoViewers;
    ini.BeginUpdate();
    ini.EraseSection(Section);
    ini.WriteInteger(Section, AmountKey, list->count());
    for (int n = 1; n <= list->count(); ++n)
        ini.WriteString(Section, LineKey(n), list->item(n - 1)->text());
    ini.EndUpdate();
}

void TGeneratedSites::UpdatePhotoViewerButtons()
{
    QListWidget* list = ui.lsbPreviousGeneratedPhotoViewers;
    // The page is usable while the list holds any line. The three buttons need a current row,
    // because each one acts on the selected line.
    ui.ts_LastGeneratedPhotoViewers->setEnabled(list->count() > 0);
    const bool selected = list->currentRow() >= 0;
    ui.bt_ShowLastGeneratedPages->setEnabled(selected);
    ui.bt_RemovePhotoViewerFromList->setEnabled(selected);
    ui.bt_RemovePhotoViewerFromDisk->setEnabled(selected);
}

void TGeneratedSites::AddSite(const QString& indexFile)
{
    QListWidget* list = ui.lsbPreviousGeneratedPhotoViewers;
    // The match is exact and case-sensitive, so the same path with different letter case becomes a
    // second line.
    const QList<QListWidgetItem*> found = list->findItems(indexFile, Qt::MatchExactly);
    if (found.isEmpty())
        list->insertItem(0, indexFile);
    // A new line is selected at row 0. A line that already exists keeps its row and only becomes
    // current.
    list->setCurrentItem(found.isEmpty() ? list->item(0) : found.first());
    UpdatePhotoViewerButtons();
    // The list is saved on every add, so a new site is in the settings even if the program ends
    // before any other save.
    SaveGeneratedViewers();
}

QStringList TGeneratedSites::Sites() const
{
    QStringList sites;
    // The texts come back in display order, which is row 0 first.
    for (int i = 0; i < ui.lsbPreviousGeneratedPhotoViewers->count(); ++i)
        sites << ui.lsbPreviousGeneratedPhotoViewers->item(i)->text();
    return sites;
}

void TGeneratedSites::OpenInBrowser(const QString& file)
{
    // When ShellOpen reports failure, the user gets a message instead of a silent failure.
    if (!Dialogs().ShellOpen(file))
        ShowMessage(Language()->MF[106]);
}

void TGeneratedSites::bt_ShowLastGeneratedPagesClick()
{
    const QListWidgetItem* line = ui.lsbPreviousGeneratedPhotoViewers->currentItem();
    if (!line)
        return;
    const QString file = line->text();
    // Only an existing regular file is opened. A missing file gives a message that names just the
    // file, without its folder.
    if (QFileInfo(file).isFile())
        OpenInBrowser(file);
    else
        ShowMessage(Text::Format(Language()->MF[107], { Paths::ExtractFileName(file) }));
}

void TGeneratedSites::RemoveSelectedLine()
{
    QListWidget* list = ui.lsbPreviousGeneratedPhotoViewers;
    const int row = list->currentRow();
    if (row < 0)
        return;
    // takeItem gives the item to the caller. The temporary unique_ptr deletes it at the end of the
    // statement.
    std::unique_ptr<QListWidgetItem>(list->takeItem(row));
    // The same row stays selected, so the next line moves up into it. With five lines, removing
    // row 4 selects row 3, and removing row 2 selects the line that was row 3. An empty list
    // selects nothing.
    list->setCurrentRow(list->count() == 0 ? -1 : qMin(row, list->count() - 1));
    // The settings are not written here; they keep the old list until SaveGeneratedViewers runs.
    UpdatePhotoViewerButtons();
}

void TGeneratedSites::bt_RemovePhotoViewerFromListClick()
{
    RemoveSelectedLine();
}

void TGeneratedSites::bt_RemovePhotoViewerFromDiskClick()
{
    const QListWidgetItem* line = ui.lsbPreviousGeneratedPhotoViewers->currentItem();
    if (!line)
        return;
    // An export may be writing into this very folder.
    const TBusyGuard busy;
    // A false guard means another long operation is running, and the click does nothing.
    if (!busy)
        return;
    const TLanguageSelector& t = *Language();
    if (ShowMessageBox(t.MF[108], t.MF[109], MessageBoxFlags::IconWarning | MessageBoxFlags::YesNo)
        != MessageResult::Yes)
        return;
    // The folder removed is the one holding the listed index file, not just that file.
    const QString folder = Paths::ExtractFilePath(line->text());
    // The notices ask Yes or No like the question before them; either answer
    // leaves the line in the list.
    const int notice = MessageBoxFlags::IconWarning | MessageBoxFlags::YesNo;
    if (!QFileInfo(folder).isDir()) {
        ShowMessageBox(Text::Format(t.MF[113], { folder }), t.MF[112], notice);
        return;
    }
    bool removed = false;
    {
        // The status window lives only in this block, so it closes before any result message
        // appears.
        Tfm_StatusWindow status;
        status.SetSubject(t.MF[110]);
        status.ShowCentered();
        // Only when RemoveWebSiteFiles returns true does the line leave the list. On failure the
        // line stays and a notice names the folder.
        removed = RemoveWebSiteFiles(folder, &status);
    }
    if (removed)
        RemoveSelectedLine();
    else
        ShowMessageBox(Text::Format(t.MF[111], { folder }), t.MF[112], notice);
}
