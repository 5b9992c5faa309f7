// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/HtmlSettingsPresets.h"

#include "app/html/HtmlBackground.h"
#include "app/html/HtmlOptions.h"
#include "app/html/HtmlStepReporter.h"
#include "app/shared/PageHost.h"
#include "common/DialogService.h"
#include "common/GridSort.h"
#include "language/LanguageSelector.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/SectionList.h"
#include "platform/TextUtil.h"
#include "widgets/FocusFrame.h"

#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <array>

namespace {

// The sort column is kept under this same base name, next to the numbered preset sections that
// TSectionList reads and writes under it.
const QString BaseName = QStringLiteral("HtmlSettings");
const QString SortKey = QStringLiteral("IndexSortedColumn");
const QString NameKey = QStringLiteral("Name");
const QString TypeKey = QStringLiteral("Type");
// Every option is kept under the name of the control that shows it.
const QString AlbumsKey = QStringLiteral("lb_HTMLSelectedAlbums");
const QString FolderKey = QStringLiteral("eb_HTMLDirectory");
const QString SlideShowKey = QStringLiteral("chbStartslideShowHTMLPages");
const QString ResizeKey = QStringLiteral("rb_ResizePhotos");
// Written with every preset but read back only to decide the resize choice together with
// ResizeKey.
const QString ScrollBarsKey = QStringLiteral("rb_DontResizePhotosUseScrollBars");
// The order matches THtmlOptions::SizeTexts() and grid columns 5 to 10: photo width and height,
// thumbnail width and height, thumbnails across and down.
const std::array<QString, 6> SizeKeys
    = { QStringLiteral("cb_HTMLPhotoWidth"), QStringLiteral("cb_HTMLPhotoHeight"),
          QStringLiteral("cb_HTMLThumbnailsWidth"), QStringLiteral("cb_HTMLThumbnailsHeight"),
          QStringLiteral("cb_HTMLThumbnailHorizontal"), QStringLiteral("cb_HTMLThumbnailVertical") };
const QString ImageKey = QStringLiteral("eb_BackGroundImagePath");
const QString ColourKey = QStringLiteral("eb_BackGroundColor");
const QString TitleKey = QStringLiteral("eb_title");
const QString QualityKey = QStringLiteral("eb_Quality");
const QString LinkingKey = QStringLiteral("chbLinkingToOriginalPhotos");
const QString WebPathKey = QStringLiteral("eb_CommonWebPath");
const QString LocalPathKey = QStringLiteral("eb_CommonLocalPath");

// The fill of a selected cell, also passed to DrawItemFocus so the focus frame matches the fill.
const QColor SelectedCell(32, 118, 213);
const QColor Cream(255, 251, 240);

// Every cell drawn alike: filled, its text 2 pixels in from the top-left corner.
class TPresetCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The style's own painting is bypassed, so palette and style sheet colours do not reach
        // the cells.
        painter->fillRect(option.rect, selected ? SelectedCell : QColor(Qt::white));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setFont(option.font);
        const QRect text = option.rect.adjusted(2, 2, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
        DrawItemFocus(*painter, option, selected ? SelectedCell : QColor(Qt::white));
    }
};

// The written spelling is "True"/"False"; TextToBool reads it back in any case, and the grid
// lowercases it before BoolTextToYesNo compares it.
QString TrueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString BoolError(const QString& text)
{
    // Used as the message box text when a stored flag cannot be read.
    return Text::Format(QStringLiteral("'%s' is not a valid boolean value"), { text });
}

} // namespace

THtmlSettingsPresets::THtmlSettingsPresets(const TControls& controls, TPageHost& host, THtmlOptions& options,
    THtmlBackground& background, THtmlStepReporter& progress, QObject* parent)
    : QObject(parent)
    , ui(controls)
    , m_host(host)
    , m_options(options)
    , m_background(background)
    , m_progress(progress)
{
    QTableWidget* grid = ui.sgdHTMLSettings;
    grid->setColumnCount(ColumnCount);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setShowGrid(true);
    // The arrows walk the cells; Tab goes on to the next control.
    grid->setTabKeyNavigation(false);
    grid->setSortingEnabled(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows of 18 pixels, taller where the desktop's font needs it.
    grid->verticalHeader()->setDefaultSectionSize(qMax(18, 2 + grid->fontMetrics().height()));
    grid->horizontalHeader()->setSectionsClickable(true);
    // The title row is drawn alike for every column, whatever row is selected.
    grid->horizontalHeader()->setHighlightSections(false);
    // The same cream as Cream, set on the header through a style sheet because the header does not
    // take the grid's palette.
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255, 251, 240); color: black; }"));
    // Parented to the grid, so it is deleted with the grid.
    grid->setItemDelegate(new TPresetCellDelegate(grid));
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Base, Cream);
    palette.setColor(QPalette::Text, Qt::black);
    grid->setPalette(palette);

    connect(grid, &QTableWidget::cellClicked, this, &THtmlSettingsPresets::sgdHTMLSettingsClick);
    // A double click only restores when the button is enabled, which happens only after
    // sgdHTMLSettingsClick found a preset.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (ui.bt_UseSelectedHTMLSettings->isEnabled())
            bt_UseSelectedHTMLSettingsClick();
    });
    connect(
        grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &THtmlSettingsPresets::SortByColumn);
    connect(ui.bt_UseSelectedHTMLSettings, &QPushButton::clicked, this,
        &THtmlSettingsPresets::bt_UseSelectedHTMLSettingsClick);
    connect(ui.bt_RemoveLastSavedHTMLSettings, &QPushButton::clicked, this,
        &THtmlSettingsPresets::bt_RemoveLastSavedHTMLSettingsClick);
    connect(ui.bt_SaveCurrentHTMLSettings, &QPushButton::clicked, this,
        &THtmlSettingsPresets::SaveHTMLSettingsAs);
}

THtmlSettingsPresets::~THtmlSettingsPresets() = default;

TSectionList THtmlSettingsPresets::Presets() const
{
    // A fresh list over the current settings file on each call, so every method sees the writes
    // made by the others.
    return TSectionList(m_host.Settings(), BaseName);
}

QString THtmlSettingsPresets::BoolTextToYesNo(const QString& value)
{
    const TLanguageSelector& t = *Language();
    // The comparison is exact and case-sensitive, so callers lowercase first; "TRUE" passed
    // unchanged gives MF[175].
    return value == QLatin1String("true") ? t.MF[174] : t.MF[175];
}

std::optional<bool> THtmlSettingsPresets::TextToBool(const QString& value)
{
    // The words are matched untrimmed, while numbers are trimmed: " 2.5 " gives true, "0" gives
    // false, "yes" or " true" gives nothing.
    if (value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = Text::Trim(value).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

void THtmlSettingsPresets::FillHTMLSettingsGrid()
{
    const TLanguageSelector& t = *Language();
    QTableWidget* grid = ui.sgdHTMLSettings;
    // Both buttons stay disabled until the sgdHTMLSettingsClick call at the end enables them,
    // which it does only when presets exist.
    ui.bt_UseSelectedHTMLSettings->setEnabled(false);
    ui.bt_RemoveLastSavedHTMLSettings->setEnabled(false);

    TSectionList presets = Presets();
    const std::vector<int> numbers = presets.Numbers();
    grid->clearContents();
    // With no presets the grid still gets one empty row, so it has a current row and HasPresets
    // sees an empty first cell.
    grid->setRowCount(numbers.empty() ? 1 : int(numbers.size()));
    QStringList titles;
    for (int c = 0; c < ColumnCount; ++c)
        titles << t.MF[154 + c];
    grid->setHorizontalHeaderLabels(titles);

    for (int row = 0; row < int(numbers.size()); ++row) {
        const int n = numbers[std::size_t(row)];
        const auto value = [&](const QString& key, const QString& def = QString()) {
            return presets.ReadValue(n, key, def);
        };
        QStringList albums;
        presets.ReadStrings(n, AlbumsKey, albums);
        // Only the album names, without folder or extension, are shown.
        for (QString& album : albums)
            album = Paths::NameWithoutExtension(album);
        const QString quality = value(QualityKey);
        // The order must match the titles. Missing values take the defaults that Restore uses:
        // type "0" shows MF[172], resize "TRUE" lowercases to "true" and shows yes, and an empty
        // quality shows 50.
        const QString cells[ColumnCount] = {
            value(NameKey),
            Text::AsciiLower(albums.join(QStringLiteral(", "))),
            Text::AsciiLower(value(FolderKey)),
            value(TypeKey, QStringLiteral("0")) == QLatin1String("0") ? t.MF[172] : t.MF[173],
            BoolTextToYesNo(Text::AsciiLower(value(ResizeKey, QStringLiteral("TRUE")))),
            value(SizeKeys[0]),
            value(SizeKeys[1]),
            value(SizeKeys[2]),
            value(SizeKeys[3]),
            value(SizeKeys[4]),
            value(SizeKeys[5]),
            Paths::ExtractFileName(value(ImageKey)),
            value(ColourKey),
            value(TitleKey),
            quality.isEmpty() ? QStringLiteral("50") : quality,
            BoolTextToYesNo(Text::AsciiLower(value(LinkingKey))),
            Text::AsciiLower(value(WebPathKey)),
            Text::AsciiLower(value(LocalPathKey)),
        };
        for (int c = 0; c < ColumnCount; ++c)
            grid->setItem(row, c, new QTableWidgetItem(cells[c]));
    }

    AutoSizeGridColumns(grid);
    // A stored column outside 0 to 17 is ignored and the grid stays in section order; sorting goes
    // by the title text, which SortGridByColumn takes.
    const int column = m_host.Settings().ReadInteger(BaseName, SortKey, 0);
    if (column >= 0 && column < ColumnCount)
        SortGridByColumn(grid, titles.at(column));
    // Like every grid of the program, this one always has a current row.
    if (grid->currentRow() < 0 || grid->currentRow() >= grid->rowCount())
        grid->setCurrentCell(0, 0);
    // Called so the buttons are enabled when a preset row is current.
    sgdHTMLSettingsClick();
}

void THtmlSettingsPresets::sgdHTMLSettingsClick()
{
    TSectionList presets = Presets();
    // This only enables the buttons; FillHTMLSettingsGrid is what disables them, so a click on the
    // empty placeholder row leaves them off.
    const bool preset = ui.sgdHTMLSettings->currentRow() >= 0 && presets.GetCount() > 0;
    if (preset) {
        ui.bt_UseSelectedHTMLSettings->setEnabled(true);
        ui.bt_RemoveLastSavedHTMLSettings->setEnabled(true);
    }
}

void THtmlSettingsPresets::SortByColumn(int column)
{
    const QTableWidgetItem* title = ui.sgdHTMLSettings->horizontalHeaderItem(column);
    // A column without a title item neither sorts nor stores anything.
    if (!title)
        return;
    SortGridByColumn(ui.sgdHTMLSettings, title->text());
    // FillHTMLSettingsGrid applies the stored column again on every refill and at later starts.
    m_host.Settings().WriteInteger(BaseName, SortKey, column);
}

bool THtmlSettingsPresets::HasPresets() const
{
    const QTableWidgetItem* first = ui.sgdHTMLSettings->item(0, 0);
    // Relies on the placeholder row having no items at all, since the first column holds each
    // preset's name.
    return first && !first->text().isEmpty();
}

QString THtmlSettingsPresets::CurrentName() const
{
    // With no current row, item() gives null and the name is empty, so the Find calls that use it
    // match nothing.
    const QTableWidgetItem* cell = ui.sgdHTMLSettings->item(ui.sgdHTMLSettings->currentRow(), 0);
    return cell ? cell->text() : QString();
}

void THtmlSettingsPresets::SaveHTMLSettingsAs()
{
    const TLanguageSelector& t = *Language();
    QString name = m_lastName;
    // Cancelling the dialog returns before anything is written.
    if (!Dialogs().InputQuery(t.MF[178], t.MF[179], name))
        return;
    // Even when the user declines to overwrite, the name is remembered and the grid is refilled.
    WriteHTMLSettings(name);
    m_lastName = name;
    FillHTMLSettingsGrid();

    QTableWidget* grid = ui.sgdHTMLSettings;
    int row = 0;
    // The match is case-insensitive, like the name lookup in WriteHTMLSettings; row 0 is used when
    // no row matches.
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* cell = grid->item(r, 0);
        if (cell && cell->text().compare(name, Qt::CaseInsensitive) == 0) {
            row = r;
            break;
        }
    }
    grid->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void THtmlSettingsPresets::WriteHTMLSettings(const QString& name)
{
    TSectionList presets = Presets();
    const TLanguageSelector& t = *Language();
    int n = presets.Find(NameKey, name);
    if (n < 0) {
        // An unknown name gets a new section; a known one is overwritten in place, and only after
        // the user answers Yes.
        n = presets.AddSection();
    } else if (ShowMessageBox(t.MF[152], t.MF[153], MessageBoxFlags::IconWarning | MessageBoxFlags::YesNo)
        != MessageResult::Yes) {
        return;
    }

    IniFile& ini = m_host.Settings();
    ini.BeginUpdate();
    // Ends the batched update on every path out of this method, including an exception thrown by a
    // write.
    const auto done = qScopeGuard([&ini] { ini.EndUpdate(); });
    const auto write = [&](const QString& key, const QString& value) { presets.WriteValue(n, key, value); };
    presets.WriteValue(n, NameKey, name);
    presets.WriteStrings(n, AlbumsKey, m_options.AlbumFiles());
    write(FolderKey, m_options.OutputFolder());
    // Any viewer kind other than 0 is stored as "1".
    write(TypeKey, m_options.ViewerKind() == 0 ? QStringLiteral("0") : QStringLiteral("1"));
    write(SlideShowKey, m_options.StartSlideShow() ? QStringLiteral("1") : QStringLiteral("0"));
    write(ResizeKey, TrueFalse(m_options.ResizePhotos()));
    write(ScrollBarsKey, TrueFalse(m_options.ScrollBars()));
    const std::array<QString, 6> sizes = m_options.SizeTexts();
    for (size_t i = 0; i < sizes.size(); ++i)
        write(SizeKeys[i], sizes[i]);
    write(ImageKey, m_background.ImagePathText());
    write(ColourKey, m_background.ColourText());
    write(TitleKey, m_options.Title());
    write(QualityKey, m_options.QualityText());
    write(LinkingKey, TrueFalse(m_options.LinkToOriginals()));
    write(WebPathKey, m_options.WebPath());
    write(LocalPathKey, m_options.LocalPath());
}

bool THtmlSettingsPresets::Restore(const TSectionList& presets, int n, QString& error)
{
    // The options are taken over one by one, in the order they were written.
    const auto value
        = [&](const QString& key, const QString& def = QString()) { return presets.ReadValue(n, key, def); };
    const auto boolean = [&](const QString& key, const QString& def) -> std::optional<bool> {
        const QString text = value(key, def);
        const std::optional<bool> result = TextToBool(text);
        // Only the first value that cannot be read reaches error, because each failure returns at
        // once; options already set before it stay applied.
        if (!result)
            error = BoolError(text);
        return result;
    };

    QStringList albums;
    presets.ReadStrings(n, AlbumsKey, albums);
    m_options.SetAlbumFiles(albums);
    m_options.SetOutputFolder(value(FolderKey));
    // Any stored type other than "0" selects viewer kind 1.
    const bool photoByPhoto = value(TypeKey, QStringLiteral("0")) == QLatin1String("0");
    m_options.SetViewerKind(photoByPhoto ? 0 : 1);
    m_options.SetStartSlideShow(value(SlideShowKey, QStringLiteral("0")) != QLatin1String("0"));

    const std::optional<bool> resize = boolean(ResizeKey, QStringLiteral("TRUE"));
    if (!resize)
        return false;
    const std::optional<bool> scrollBars = boolean(ScrollBarsKey, QStringLiteral("FALSE"));
    if (!scrollBars)
        return false;
    // Photos are resized unless resizing is off and scroll bars are on: "False"/"True" gives
    // false, while "False"/"False" gives true.
    m_options.SetResizePhotos(*resize || !*scrollBars);
    // The framed site allows no scroll bars, whatever the preset says.
    m_options.EnableScrollbarOption(photoByPhoto);

    std::array<QString, 6> sizes;
    for (size_t i = 0; i < sizes.size(); ++i)
        sizes[i] = value(SizeKeys[i]);
    m_options.SetSizeTexts(sizes);
    m_background.SetStoredTexts(value(ImageKey), value(ColourKey));
    m_options.SetTitle(value(TitleKey));
    // The track bar and the up-down follow the restored quality.
    m_options.SetQualityText(value(QualityKey));

    const QString linking = value(LinkingKey);
    // An empty linking value means no linking and is not an error; any other text must be a
    // readable flag.
    if (linking.isEmpty()) {
        m_options.SetLinkToOriginals(false);
    } else {
        const std::optional<bool> link = boolean(LinkingKey, QString());
        if (!link)
            return false;
        m_options.SetLinkToOriginals(*link);
    }
    m_options.SetCommonPaths(value(WebPathKey), value(LocalPathKey));
    return true;
}

void THtmlSettingsPresets::bt_UseSelectedHTMLSettingsClick()
{
    // Whatever stops the restore, the progress rows start clean.
    const auto reset = qScopeGuard([this] { m_progress.ResetGenerationProgress(); });
    TSectionList presets = Presets();
    const QString name = CurrentName();
    // When no section has this name, the options are left as they are, yet the name is remembered
    // and the details step still shows.
    const int n = presets.Find(NameKey, name);
    QString error;
    bool restored = true;
    if (n >= 0)
        restored = Restore(presets, n, error);
    if (restored) {
        m_lastName = name;
        emit DetailsStepWanted();
        // Runs after the details step is shown; its failure reason comes back in error and is
        // shown below.
        restored = m_background.ShowFromEdits(error);
        m_options.UpdateSizeCaption(*Language());
    }
    if (!restored)
        ShowMessageBox(error, Language()->Title, MessageBoxFlags::IconError);
}

void THtmlSettingsPresets::bt_RemoveLastSavedHTMLSettingsClick()
{
    const TLanguageSelector& t = *Language();
    // Nothing is deleted unless the user answers Yes.
    if (ShowMessageBox(t.MF[176], t.MF[177], MessageBoxFlags::IconWarning | MessageBoxFlags::YesNo)
        != MessageResult::Yes)
        return;
    TSectionList presets = Presets();
    // Removes the preset of the current row, found by its name; a row with no matching section
    // removes nothing.
    const int n = presets.Find(NameKey, CurrentName());
    if (n < 0)
        return;
    presets.DeleteSection(n);
    // Refilling disables both buttons again and enables them only if presets remain.
    FillHTMLSettingsGrid();
}
