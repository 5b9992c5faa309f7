// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/PhotosFromFolders.h"

#include "app/photos/AlbumPhotoList.h"
#include "app/photos/PhotoFileList.h"
#include "app/photos/PhotoInfoPanel.h"
#include "common/BusyGuard.h"
#include "common/DialogService.h"
#include "common/FolderScanControls.h"
#include "common/Tfm_SelectdirectoryWindow.h"
#include "common/Tfm_StatusWindow.h"
#include "language/LanguageSelector.h"
#include "platform/FileRoutines.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"
#include "viewers/KeyboardBack.h"
#include "widgets/FolderTree.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <memory>
#include <optional>

namespace {

// A file that was tried and not converted is said so: a picture that does not
// decode and a target that is there already are both left alone silently otherwise.
QString WithFailedConversions(QString message, qsizetype failed)
{
    // A zero or negative count adds nothing, so a run with no failures shows only the main
    // message.
    if (failed > 0)
        message += u' ' + Text::Format(Language()->MF[126], { qint64(failed) });
    return message;
}

} // namespace

// Descriptions and masks alternate, separated by '|': each description is followed by its
// semicolon-separated masks. FillFilterBox splits the string in pairs.
QString PhotoFilterText()
{
    return QStringLiteral(
        "All supported "
        "formats|*.bmp;*.dib;*.gif;*.ico;*.jif;*.jpg;*.jpeg;*.rle;*.tga;*.pcx;*.cut;*.ico,*.iff;*.koa;*.lbm;"
        "*.mng;*.pcd;*.png;*.pnm;*.psd;*.ras;*.tga;*.tiff;*.tif;*.wbmp|bmp files (*.bmp)|*.bmp|dib files "
        "(*.dib)|*.dib|"
        "gif files (*.gif)|*.gif|jif files (*.jif)|*.jif|jpg files (*.jpg)|*.jpg;*.jpeg|rle files "
        "(*.rle)|*.rle|"
        "tga files (*.tga)|*.tga|pcx files (*.pcx)|*.pcx|cut files (*.cut)|*.cut|ico files (*.ico)|*.ico|"
        "iff files (*.iff)|*.iff|koa files (*.koa)|*.koa|lbm files (*.lbm)|*.lbm|mng files (*.mng)|*.mng|"
        "pcd files (*.pcd)|*.pcd|png files (*.png)|*.png|pnm files (*.pnm)|*.pnm|psd files (*.psd)|*.psd|"
        "ras files (*.ras)|*.ras|tiff files (*.tiff)|*.tiff|tiff files (*.tif)|*.tif|wbmp files "
        "(*.wbmp)|*.wbmp");
}

// Only the first "all supported formats" is replaced, matched without regard to case; then every
// "files" is replaced, also without regard to case. The mask parts contain neither word, so they
// pass through unchanged.
QString LocalizedPhotoFilter(const QString& filter, const QString& allSupported, const QString& files)
{
    QString result = filter;
    const QString all = QStringLiteral("all supported formats");
    const qsizetype at = result.indexOf(all, 0, Qt::CaseInsensitive);
    if (at >= 0)
        result.replace(at, all.size(), allSupported);
    result.replace(QStringLiteral("files"), files, Qt::CaseInsensitive);
    return result;
}

// During a recursive run Stop can be pressed and the recursive entry cannot
// be chosen again; both come back however the run ends.
class TPhotosFromFolders::TRecursiveRun {
public:
    // Stop is enabled and the recursive entry disabled for the run's lifetime.
    explicit TRecursiveRun(TPhotosFromFolders& page)
        : m_page(page)
    {
        m_page.ui.pb_StopPhotoSearching->setEnabled(true);
        m_page.pmiUsePhotosRecursiveInThisFolder->setEnabled(false);
    }
    // Restores both controls on any exit from the run's scope, including an early return from the
    // scan.
    ~TRecursiveRun()
    {
        m_page.ui.pb_StopPhotoSearching->setEnabled(false);
        m_page.pmiUsePhotosRecursiveInThisFolder->setEnabled(true);
    }
    TRecursiveRun(const TRecursiveRun&) = delete;
    TRecursiveRun& operator=(const TRecursiveRun&) = delete;

private:
    TPhotosFromFolders& m_page;
};

// One menu serves both "all photos" buttons; m_folderAction records which button opened it. The
// entries' texts stay empty until ApplyLanguage sets them.
TPhotosFromFolders::TPhotosFromFolders(
    const TControls& controls, TAlbumPhotoList& albumPhotos, TPhotoInfoPanel& panel, QWidget* page)
    : QObject()
    , ui(controls)
    , m_albumPhotos(albumPhotos)
    , m_panel(panel)
    , m_page(page)
    , ppmProcessAllPhotos(new QMenu(page))
    , pmiUsePhotosInThisFolder(ppmProcessAllPhotos->addAction(QString()))
    , pmiUsePhotosRecursiveInThisFolder(ppmProcessAllPhotos->addAction(QString()))
    , m_filter(PhotoFilterText())
{
    ppmProcessAllPhotos->setObjectName(QStringLiteral("ppmProcessAllPhotos"));
    pmiUsePhotosInThisFolder->setObjectName(QStringLiteral("pmiUsePhotosInThisFolder"));
    pmiUsePhotosRecursiveInThisFolder->setObjectName(QStringLiteral("pmiUsePhotosRecursiveInThisFolder"));

    // This first fill adds one item per description with its masks as item data. Later calls only
    // rename the items.
    FillFilterBox();
    ui.lsbPhotos->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui.pb_StopPhotoSearching->setEnabled(false);
    for (QLineEdit* field : { ui.eb_SearchingPhotoFolder, ui.eb_FilesSearched, ui.eb_PhotosDone })
        field->setReadOnly(true);
    // The spin box and the edit start in step at 100, within 0 to 100.
    ui.ud_JPGQuality->setRange(0, 100);
    ui.ud_JPGQuality->setValue(100);
    ui.eb_JPGQuality->setText(QStringLiteral("100"));
    // Keys typed into the quality edit are screened in eventFilter.
    ui.eb_JPGQuality->installEventFilter(this);

    connect(ui.lsbPhotos, &QListWidget::itemClicked, this, &TPhotosFromFolders::lsbPhotosClick);
    connect(ui.stvPhotoFolders, &TFolderTree::FolderChanged, this, &TPhotosFromFolders::ListPhotoFiles);
    connect(ui.filter_Photos, &QComboBox::activated, this, &TPhotosFromFolders::filter_PhotosChange);
    connect(ui.pb_Refresh, &QPushButton::clicked, this, &TPhotosFromFolders::pb_RefreshClick);
    connect(ui.pb_AddPhoto, &QPushButton::clicked, this, &TPhotosFromFolders::pb_AddPhotoClick);
    connect(ui.pb_AddAllPhotos, &QPushButton::clicked, this, &TPhotosFromFolders::pb_AddAllPhotosClick);
    connect(ui.pb_StopPhotoSearching, &QPushButton::clicked, this,
        &TPhotosFromFolders::pb_StopPhotoSearchingClick);
    connect(ui.pb_ConvertPhoto, &QPushButton::clicked, this, &TPhotosFromFolders::pb_ConvertPhotoClick);
    connect(
        ui.pb_ConvertAllPhotos, &QPushButton::clicked, this, &TPhotosFromFolders::pb_ConvertAllPhotosClick);
    connect(pmiUsePhotosInThisFolder, &QAction::triggered, this,
        &TPhotosFromFolders::pmiUsePhotosInThisFolderClick);
    connect(pmiUsePhotosRecursiveInThisFolder, &QAction::triggered, this,
        &TPhotosFromFolders::pmiUsePhotosRecursiveInThisFolderClick);
    connect(ui.ud_JPGQuality, &QSpinBox::valueChanged, this, &TPhotosFromFolders::ui_JPGQualityChanged);
    // Only a whole number within the spin box's range is copied over. The blocker stops
    // valueChanged from rewriting the edit, so typed text such as "050" stays as typed.
    connect(ui.eb_JPGQuality, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok && value >= ui.ud_JPGQuality->minimum() && value <= ui.ud_JPGQuality->maximum()) {
            const QSignalBlocker block(ui.ud_JPGQuality);
            ui.ud_JPGQuality->setValue(value);
        }
    });
}

TPhotosFromFolders::~TPhotosFromFolders() = default;

void TPhotosFromFolders::ApplyLanguage(const TLanguageSelector& texts)
{
    pmiUsePhotosRecursiveInThisFolder->setText(texts.MF[226]);
    pmiUsePhotosInThisFolder->setText(texts.MF[227]);
    m_filter = LocalizedPhotoFilter(m_filter, texts.MF[228], texts.MF[229]);
    FillFilterBox();
}

void TPhotosFromFolders::FillFilterBox()
{
    // Only the descriptions change with the language: rewriting the items'
    // texts keeps the chosen filter and whatever the user selected under it.
    const QSignalBlocker block(ui.filter_Photos);
    // For example, "A|*.a|B|*.b" gives four parts and two items, A with "*.a" and B with "*.b".
    // The loop condition i + 1 < size ignores an odd trailing part.
    const QStringList parts = m_filter.split(u'|');
    int item = 0;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2, ++item) {
        // Existing items keep their data and the current index; only their visible text changes.
        if (item < ui.filter_Photos->count())
            ui.filter_Photos->setItemText(item, parts[i]);
        else
            ui.filter_Photos->addItem(parts[i], parts[i + 1]);
    }
}

void TPhotosFromFolders::ShowFolder(const QString& folder)
{
    // A path that is not a folder leaves the tree where it is.
    if (QFileInfo(folder).isDir())
        ui.stvPhotoFolders->SetFolder(folder);
}

void TPhotosFromFolders::SaveUserPaths(IniFile& settings) const
{
    // The tree's object name is the key under the "UserPaths" section.
    settings.WriteString(
        QStringLiteral("UserPaths"), ui.stvPhotoFolders->objectName(), ui.stvPhotoFolders->Folder());
}

void TPhotosFromFolders::lsbPhotosClick()
{
    ShowSelectedAvailablePhoto();
}

void TPhotosFromFolders::ShowSelectedAvailablePhoto()
{
    // Edits are off while the photo is shown and on after it. The list then becomes the one the
    // photo windows step through.
    m_panel.SetInfoEditsLive(false);
    QListWidgetItem* item = ui.lsbPhotos->currentItem();
    if (!item)
        return;
    // The path is the tree's folder, with a trailing separator added, followed by the row's text.
    const QString path = Paths::IncludeTrailingSeparator(ui.stvPhotoFolders->Folder()) + item->text();
    item->setSelected(true);
    m_panel.ShowPhoto(path, true, true);
    // A photo window's own buttons and keys take the keyboard again after.
    TakeKeyboardBack(ui.lsbPhotos, m_panel.PhotoWindow());
    m_panel.SetInfoEditsLive(true);
    m_panel.Navigation().SetActiveList(this);
}

bool TPhotosFromFolders::Step(TStep step)
{
    return StepRows(ui.lsbPhotos, step);
}

void TPhotosFromFolders::ShowSelected()
{
    ShowSelectedAvailablePhoto();
}

void TPhotosFromFolders::ui_JPGQualityChanged(int value)
{
    ui.eb_JPGQuality->setText(QString::number(value));
}

// Only a single printable character or a backspace is judged, together with the edit's current
// length. Returning true swallows the key.
bool TPhotosFromFolders::eventFilter(QObject* watched, QEvent* event)
{
    // eb_JPGQualityKeyPress: only characters are judged; editing and
    // navigation keys pass.
    if (watched == ui.eb_JPGQuality && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && (typed.front() >= u' ' || typed.front() == u'\b')
            && !PhotoFiles::JpgQualityKeyAllowed(typed.front(), int(ui.eb_JPGQuality->text().size())))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void TPhotosFromFolders::ListPhotoFiles()
{
    ui.lsbPhotos->clear();
    QString masks = ui.filter_Photos->currentData().toString();
    // With no filter chosen, every image extension is used. For example, ["jpg", "png"] joins to
    // "*.jpg;*.png".
    if (masks.isEmpty() && ui.filter_Photos->currentIndex() < 0)
        masks = QStringLiteral("*.") + PhotoFiles::GetImageExtensions().join(QStringLiteral(";*."));
    ui.lsbPhotos->addItems(
        PhotoFiles::ListPhotoFiles(ui.stvPhotoFolders->Folder(), PhotoFiles::FilterExtensions(masks)));
}

void TPhotosFromFolders::filter_PhotosChange()
{
    ListPhotoFiles();
}

void TPhotosFromFolders::pb_RefreshClick()
{
    ListPhotoFiles();
}

QStringList TPhotosFromFolders::ListedPaths(bool selectedOnly) const
{
    const QString folder = Paths::IncludeTrailingSeparator(ui.stvPhotoFolders->Folder());
    QStringList paths;
    for (int row = 0; row < ui.lsbPhotos->count(); ++row) {
        const QListWidgetItem* item = ui.lsbPhotos->item(row);
        // One spelling per photo, so that a folder reached as "a//b/" or
        // "a/./b" does not bring a photo of the album in a second time.
        if (!selectedOnly || item->isSelected())
            paths.append(Paths::AbsoluteClean(folder + item->text()));
    }
    return paths;
}

// A status window is used when alwaysWindow is set or there are more than ProgressWindowThreshold
// paths; otherwise a wait cursor is held for the whole loop. The window's range is 0 to the path
// count, with one step per path.
template <class Work>
void TPhotosFromFolders::RunOver(
    const QStringList& paths, const QString& subject, bool alwaysWindow, Work work)
{
    std::unique_ptr<Tfm_StatusWindow> window;
    std::optional<TWaitCursor> wait;
    if (alwaysWindow || paths.size() > ProgressWindowThreshold) {
        window = std::make_unique<Tfm_StatusWindow>();
        window->SetSubject(subject);
        window->SetRange(0, int(paths.size()));
        window->ShowCentered();
    } else {
        wait.emplace(*this);
    }
    for (const QString& path : paths) {
        if (window)
            window->SetObject(path);
        work(path);
        if (window) {
            window->Step();
            // Events are processed after each file so Cancel can be clicked. Cancel is checked
            // only between files, so the file under way always finishes.
            window->ProcessEvents();
            if (window->IsCancelled())
                break;
        }
    }
}

void TPhotosFromFolders::pb_AddPhotoClick()
{
    const TLanguageSelector& t = *Language();
    const QStringList paths = ListedPaths(true);
    if (paths.isEmpty()) {
        // An empty selection warns and adds nothing.
        ShowMessageBox(t.MF[41], t.MF[42], MessageBoxFlags::IconWarning);
        return;
    }
    int count = 0;
    for (const QString& path : paths) {
        // The count covers only the paths AddPhotoToAlbum accepts.
        if (m_albumPhotos.AddPhotoToAlbum(path, -1))
            ++count;
    }
    ShowMessageBox(Text::Format(t.MF[43], { count }), t.MF[44], MessageBoxFlags::IconInformation);
}

void TPhotosFromFolders::pb_AddAllPhotosClick()
{
    m_folderAction = AddFolderAction;
    // The shared menu opens under the button's bottom-left corner.
    ppmProcessAllPhotos->popup(ui.pb_AddAllPhotos->mapToGlobal(QPoint(0, ui.pb_AddAllPhotos->height())));
}

void TPhotosFromFolders::pb_ConvertAllPhotosClick()
{
    m_folderAction = ConvertFolderAction;
    // The quality text is clamped before the menu opens, so either menu entry converts with a
    // valid value.
    ClampJPGQuality();
    ppmProcessAllPhotos->popup(
        ui.pb_ConvertAllPhotos->mapToGlobal(QPoint(0, ui.pb_ConvertAllPhotos->height())));
}

void TPhotosFromFolders::pmiUsePhotosInThisFolderClick()
{
    if (m_folderAction == AddFolderAction)
        AddPhotosInFolder();
    else
        ConvertPhotosInFolder();
}

void TPhotosFromFolders::pmiUsePhotosRecursiveInThisFolderClick()
{
    if (m_folderAction == AddFolderAction)
        AddPhotosRecursive();
    else
        ConvertPhotosRecursive();
}

void TPhotosFromFolders::pb_StopPhotoSearchingClick()
{
    // Sets the shared FolderScanStopped flag; the recursive run started from the menu is the one
    // the Stop button belongs to.
    FolderScanStopped = true;
}

void TPhotosFromFolders::AddPhotosInFolder()
{
    const TBusyGuard busy;
    // When the guard does not take hold, nothing runs and no message is shown.
    if (!busy)
        return;
    const TLanguageSelector& t = *Language();
    int count = 0;
    RunOver(ListedPaths(false), t.MF[118], false, [&](const QString& path) {
        // A file gone since it was listed is skipped, not counted.
        if (QFileInfo::exists(path) && m_albumPhotos.AddPhotoToAlbum(path, -1))
            ++count;
    });
    ShowMessageBox(Text::Format(t.MF[119], { count }), t.MF[120], MessageBoxFlags::IconInformation);
    // The album list is told once, after every file has been tried.
    m_albumPhotos.PhotosAdded();
}

QStringList TPhotosFromFolders::ScanFolderTree()
{
    QStringList found;
    const QString folder = ui.stvPhotoFolders->Folder();
    // An empty folder would make the scan start at the file-system root.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return found;
    const TWaitCursor wait(*this);
    TFolderScanControls controls(nullptr, ui.eb_SearchingPhotoFolder, ui.eb_FilesSearched, ui.eb_PhotosDone);
    // The folder is cleaned first, so the photos found carry one spelling of each path.
    StartFolderScan(Paths::AbsoluteClean(folder), PhotoFiles::GetImageExtensions(), &found, &controls, true);
    return found;
}

// Scans the chosen folder tree and runs work over every photo found; the
// number done goes to the counter and the returned pair is (done, found).
template <class Work>
std::pair<int, qsizetype> TPhotosFromFolders::RunOverFolderTree(
    const QString& subject, bool alwaysWindow, Work work)
{
    int count = 0;
    qsizetype found = 0;
    {
        // The run's scope closes before the count is written, so Stop is already disabled when the
        // result shows.
        const TRecursiveRun run(*this);
        const QStringList paths = ScanFolderTree();
        // found counts every path the scan returned. The count covers only those that still exist
        // and for which work returned true.
        found = paths.size();
        RunOver(paths, subject, alwaysWindow, [&](const QString& path) {
            if (QFileInfo::exists(path) && work(path))
                ++count;
        });
    }
    ui.eb_PhotosDone->setText(QString::number(count));
    return { count, found };
}

void TPhotosFromFolders::AddPhotosRecursive()
{
    const TBusyGuard busy;
    if (!busy)
        return;
    const TLanguageSelector& t = *Language();
    const auto [count, found] = RunOverFolderTree(t.MF[118], false, [&](const QString& path) {
        // The program's own thumbnails are no photos of their own.
        return !PhotoFiles::IsInThumbnailFolder(path) && m_albumPhotos.AddPhotoToAlbum(path, -1);
    });
    QString message = Text::Format(t.MF[124], { count });
    // The difference covers thumbnails, files the album refused, and files gone since the scan.
    // For example, found 10 and added 7 appends a note for 3.
    if (found - count > 0)
        message += u' ' + Text::Format(t.MF[123], { qint64(found - count) });
    ShowMessageBox(message, t.MF[120], MessageBoxFlags::IconInformation);
    m_albumPhotos.PhotosAdded();
}

void TPhotosFromFolders::ClampJPGQuality()
{
    const QString text = ui.eb_JPGQuality->text();
    const QString clamped = PhotoFiles::ClampJpgQualityText(text);
    // Writing only when the text differs leaves an already valid text, and its cursor, untouched.
    if (clamped != text)
        ui.eb_JPGQuality->setText(clamped);
}

int TPhotosFromFolders::JPGQuality() const
{
    return PhotoFiles::JpgQualityFromText(ui.eb_JPGQuality->text());
}

bool TPhotosFromFolders::ChooseConvertFolder(bool explain)
{
    if (explain)
        ShowMessage(Language()->MF[417]);
    // The last chosen folder is where the dialog starts. A cancelled choice returns false and
    // keeps the old folder.
    QString folder = m_convertFolder;
    if (!ChooseFolderWithWindow(m_page->window(), folder))
        return false;
    m_convertFolder = folder;
    return true;
}

bool TPhotosFromFolders::Convert(const QString& path)
{
    // Only a Converted result counts; every other result is a failure for the message.
    return PhotoFiles::ConvertToJPG(path, m_convertFolder, JPGQuality())
        == PhotoFiles::TConvertResult::Converted;
}

void TPhotosFromFolders::pb_ConvertPhotoClick()
{
    const TLanguageSelector& t = *Language();
    const QStringList paths = ListedPaths(true);
    // The selection is checked before the busy guard and the folder choice, so an empty selection
    // only warns.
    if (paths.isEmpty()) {
        ShowMessageBox(t.MF[41], t.MF[42], MessageBoxFlags::IconWarning);
        return;
    }
    const TBusyGuard busy;
    if (!busy || !ChooseConvertFolder(true))
        return;
    int count = 0;
    int tried = 0;
    RunOver(paths, t.MF[121], false, [&](const QString& path) {
        ++tried;
        if (Convert(path))
            ++count;
    });
    ShowMessageBox(WithFailedConversions(Text::Format(t.MF[188], { count }), tried - count), t.MF[189],
        MessageBoxFlags::IconInformation);
}

void TPhotosFromFolders::ConvertPhotosInFolder()
{
    const TBusyGuard busy;
    if (!busy)
        return;
    ClampJPGQuality();
    if (!ChooseConvertFolder(true))
        return;
    const TLanguageSelector& t = *Language();
    int count = 0;
    int tried = 0;
    // The progress window is always shown here. tried counts only files that still exist, so the
    // failures are tried minus converted.
    RunOver(ListedPaths(false), t.MF[121], true, [&](const QString& path) {
        // A file gone since it was listed is skipped, not failed.
        if (!QFileInfo::exists(path))
            return;
        ++tried;
        if (Convert(path))
            ++count;
    });
    ShowMessageBox(WithFailedConversions(Text::Format(t.MF[122], { count, m_convertFolder }), tried - count),
        t.MF[120], MessageBoxFlags::IconInformation);
}

void TPhotosFromFolders::ConvertPhotosRecursive()
{
    const TBusyGuard busy;
    // No explanation is shown before the folder choice here. The failures reported are found minus
    // converted, which includes files gone since the scan.
    if (!busy || !ChooseConvertFolder(false))
        return;
    const TLanguageSelector& t = *Language();
    const auto [count, found]
        = RunOverFolderTree(t.MF[125], true, [&](const QString& path) { return Convert(path); });
    ShowMessageBox(WithFailedConversions(Text::Format(t.MF[127], { count, m_convertFolder }), found - count),
        t.MF[120], MessageBoxFlags::IconInformation);
}
