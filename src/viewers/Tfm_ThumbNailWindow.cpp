// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewers/Tfm_ThumbNailWindow.h"

#include "ui_Tfm_ThumbNailWindow.h"

#include "common/DialogService.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "model/StreamError.h"
#include "model/ThumbNail.h"
#include "model/ThumbNailInfo.h"
#include "viewers/PhotoNavigation.h"
#include "viewers/PhotoWindowList.h"
#include "viewers/SlideShowSettings.h"
#include "viewers/Tfm_PhotoWindow.h"
#include "viewers/Tfm_SlideShowWindow.h"
#include "viewers/ThumbNailEntries.h"
#include "viewers/ThumbNailGridModel.h"
#include "viewers/ThumbNailHost.h"
#include "widgets/FocusFrame.h"
#include "widgets/ReaderNames.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace {

// A frame band of 5 pixels around every thumbnail: the picture is this much
// larger than the thumbnail size on each side.
constexpr int CellMargin = 10;
// Cells painted at once beyond the fully visible rows: a partly visible row
// above and below.
constexpr int ExtraRows = 2;

// Wraps around: 0 of 5 gives 4. A current of -1, a photo the album does not hold, stays -1, so
// Navigate does nothing.
int PreviousOf(int current, int count)
{
    return current < 0 ? -1 : (current == 0 ? count - 1 : current - 1);
}
// Wraps around: 4 of 5 gives 0, and -1 stays -1.
int NextOf(int current, int count)
{
    return current < 0 ? -1 : (current == count - 1 ? 0 : current + 1);
}
// Ignores the current photo. Navigate has already ruled out an empty album.
int FirstOf(int, int)
{
    return 0;
}
// For 5 photos this gives 4. Navigate has already ruled out count 0, which would give -1.
int LastOf(int, int count)
{
    return count - 1;
}

} // namespace

// The cache starts with a cost of 1 until SetCacheSize fits it to the visible cells.
// m_showSettings is the slide show's own copy, refreshed by each StartSlideShow.
Tfm_ThumbNailWindow::Tfm_ThumbNailWindow(TThumbNailHost* host, TPhotoWindowList* windowList, IniFile* ini,
    const TSlideShowSettings& slideShowSettings)
    : QWidget(nullptr, Qt::Window)
    , ui(std::make_unique<Ui::Tfm_ThumbNailWindow>())
    , m_host(host)
    , m_slideShowSettings(slideShowSettings)
    , m_showSettings(std::make_unique<TSlideShowSettings>(slideShowSettings))
    , m_ini(ini)
    , m_cache(1)
    , m_windowList(windowList)
    , m_entries(new TThumbNailEntries(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fm_ThumbNailWindow"));
    ShowFocusOfEveryField(this);
    // Lines read late that have no thumbnail leave fewer entries.
    connect(m_entries, &TThumbNailEntries::CountChanged, this, [this] {
        m_grid.SetCount(m_entries->Count());
        GridChanged();
    });

    QTableView* view = ui->sgdThumbnails;
    m_model = new TThumbNailGridModel(*this, *view);
    // Fixed sections keep every cell at the sizes GridChanged sets. A minimum of 1 lets those
    // sizes go below Qt's default minimum.
    for (QHeaderView* header : { view->horizontalHeader(), view->verticalHeader() }) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The arrows walk the cells; Tab goes on to the next control.
    view->setTabKeyNavigation(false);
    // The viewport gets the mouse events and the view itself gets the keys; eventFilter tells them
    // apart by the watched object.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // PopupMenuThumbNailPopup selects the cell under the point and sets which items are enabled,
    // and only then does the menu open at that point.
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        PopupMenuThumbNailPopup(point);
        m_popup->popup(ui->sgdThumbnails->viewport()->mapToGlobal(point));
    });
    // The objects' list only shows them.
    ui->ComboBoxObjects->installEventFilter(this);
    // A photo renamed is the same photo: the panel and the navigation follow it.
    if (windowList) {
        // Without a list, renames are not followed.
        connect(windowList, &TPhotoWindowList::PhotoFileRenamed, this,
            [this](const QString& oldPath, const QString& newPath) {
                if (m_currentPhotoPath == oldPath)
                    m_currentPhotoPath = newPath;
                if (m_navigationPath == oldPath)
                    m_navigationPath = newPath;
            });
    }

    BuildPopupMenu();

    // A default size, centred on the primary screen when there is one.
    resize(625, 455);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The window owns its slide show window, which shares the ini file.
    m_slideShowWindow = std::make_unique<Tfm_SlideShowWindow>(ini);

    const TLanguageSelector& t = *Language();
    setWindowTitle(t.Title + QStringLiteral(" - ") + t.TF[0]);
    // The panel starts empty and disabled until a thumbnail is clicked.
    ClearPhotoInfo();
    ApplyLanguage();
}

Tfm_ThumbNailWindow::~Tfm_ThumbNailWindow() = default;

QTableView* Tfm_ThumbNailWindow::GridView() const
{
    return ui->sgdThumbnails;
}

Tfm_PhotoWindow* Tfm_ThumbNailWindow::LastPhotoWindow() const
{
    return m_lastPhotoWindow;
}

void Tfm_ThumbNailWindow::BuildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenuThumbNail"));
    auto item = [this](const char* name, void (Tfm_ThumbNailWindow::*handler)()) {
        QAction* action = m_popup->addAction(QString());
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto separator = [this](const char* name) {
        QAction* action = m_popup->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    PopupMenuShowPhoto = item("PopupMenuShowPhoto", &Tfm_ThumbNailWindow::PopupMenuShowPhotoClick);
    PopupMenuEditPhotoInformation
        = item("PopupMenuEditPhotoInformation", &Tfm_ThumbNailWindow::PopupMenuEditPhotoInformationClick);
    N4 = separator("N4");
    PopumMenuRemovePhotoFromAlbum
        = item("PopumMenuRemovePhotoFromAlbum", &Tfm_ThumbNailWindow::PopupMenuRemovePhotoFromAlbumClick);
    N1 = separator("N1");
    PopupMenuStartSlideShow
        = item("PopupMenuStartSlideShow", &Tfm_ThumbNailWindow::PopupMenuStartSlideShowClick);
    N2 = separator("N2");
    PopupMenuToggleInfo = item("PopupMenuToggleInfo", &Tfm_ThumbNailWindow::PopupMenuToggleInfoClick);
    PopupMenuToggleInfo->setCheckable(true);
    PopupMenuToggleInfo->setChecked(true);
}

void Tfm_ThumbNailWindow::ApplyLanguage()
{
    const TLanguageSelector& t = *Language();
    ui->LabelObjects->setText(t.TF[7]);
    ui->LabelDescription->setText(t.TF[8]);
    ui->LabelEvent->setText(t.TF[9]);
    ui->LabelYear->setText(t.TF[10]);
    ui->lblRemark->setText(t.TF[11]);
    PopupMenuShowPhoto->setText(t.TF[12]);
    PopupMenuEditPhotoInformation->setText(t.TF[13]);
    PopumMenuRemovePhotoFromAlbum->setText(t.TF[14]);
    PopupMenuStartSlideShow->setText(t.TF[15]);
    PopupMenuToggleInfo->setText(t.TF[16]);
    SetReaderName(ui->sgdThumbnails, t.TF[0]);
}

// The slide show always gets the album. Only a different album clears the entries, cache, grid and
// panel. The column width and row height of 1 keep the divisions in SetCacheSize defined.
void Tfm_ThumbNailWindow::SetAlbum(TAlbum* album)
{
    const bool other = album != m_album;
    m_album = album;
    m_slideShowWindow->SetAlbum(album);
    if (other) {
        // Nothing of the last album stays: its grid waits for BuildGrid.
        m_entries->SetAlbum(album);
        m_cache.clear();
        m_grid.Reset(0, 1, 1, 0);
        m_model->Reset();
        m_currentPhotoPath.clear();
        ClearPhotoInfo();
    }
}

// Used for the search result's copy. DeleteSelected checks the same flag and deletes nothing.
void Tfm_ThumbNailWindow::HideEditMenu()
{
    m_editMenuHidden = true;
    PopupMenuEditPhotoInformation->setVisible(false);
    PopumMenuRemovePhotoFromAlbum->setVisible(false);
    N4->setVisible(false);
}

QString Tfm_ThumbNailWindow::PhotoOfEntry(int entry) const
{
    return m_entries->Photo(entry);
}

bool Tfm_ThumbNailWindow::IndexReadThrough() const
{
    return m_entries->ReadThrough();
}

int Tfm_ThumbNailWindow::GridClientWidth() const
{
    return ui->sgdThumbnails->viewport()->width();
}

// Example: a 600×400 viewport, 110-pixel cells and 5 grid columns give min(5, 600/110+1=6)=5
// columns and 400/110=3 rows plus 2. That is a cost of 25, and each thumbnail is inserted at the
// default cost of 1, so the cache holds about one screen.
void Tfm_ThumbNailWindow::SetCacheSize()
{
    const QWidget* viewport = ui->sgdThumbnails->viewport();
    const int columns = std::max(1, std::min(m_grid.Columns(), viewport->width() / m_grid.ColumnWidth() + 1));
    const int rows = std::max(1, viewport->height() / m_grid.RowHeight()) + ExtraRows;
    m_cache.setMaxCost(std::max(1, columns * rows));
}

// The model is reset after the section sizes change, so the view asks for every cell again. The
// scroll step is a quarter of a row; 110 pixels give 27.
void Tfm_ThumbNailWindow::GridChanged()
{
    QTableView* view = ui->sgdThumbnails;
    view->horizontalHeader()->setDefaultSectionSize(m_grid.ColumnWidth());
    view->verticalHeader()->setDefaultSectionSize(m_grid.RowHeight());
    view->verticalScrollBar()->setSingleStep(std::max(1, m_grid.RowHeight() / 4));
    m_model->Reset();
    SetCacheSize();
}

// The old cache is cleared first, because its thumbnails were decoded at the old cell size. Each
// cell is the thumbnail size plus the margin.
void Tfm_ThumbNailWindow::BuildGrid()
{
    m_cache.clear();
    if (!m_album) {
        m_grid.Reset(0, 1, 1, 0);
        m_model->Reset();
        return;
    }
    m_entries->Read();
    m_grid.Reset(m_entries->Count(), m_entries->ThumbWidth() + CellMargin,
        m_entries->ThumbHeight() + CellMargin, GridClientWidth());
    GridChanged();
}

// An index changed on disk rebuilds everything. Otherwise only a change in the column count resets
// the model; a plain resize just sizes the cache again.
void Tfm_ThumbNailWindow::Relayout()
{
    if (!m_album || m_grid.Count() == 0)
        return;
    if (m_entries->Changed()) {
        BuildGrid();
        return;
    }
    const int columns = m_grid.Columns();
    m_grid.Relayout(GridClientWidth());
    if (m_grid.Columns() != columns)
        GridChanged();
    else
        SetCacheSize();
}

// A negative entry is a cell past the last thumbnail and is painted in the base colour. Thumbnails
// are cached by their JPEG path and decoded at the cell's size.
void Tfm_ThumbNailWindow::PaintCell(QPainter& painter, const QRect& rect, int column, int row)
{
    if (!m_album)
        return;
    const int k = m_grid.EntryAt(column, row);
    if (k < 0) {
        painter.fillRect(rect, ui->sgdThumbnails->palette().color(QPalette::Base));
        return;
    }
    // The index is read up to the cell, as far as it is not yet.
    const QString jpeg = m_entries->Thumbnail(k);
    if (jpeg.isEmpty())
        return;
    TThumbNail* thumbnail = m_cache.object(jpeg);
    if (!thumbnail) {
        auto made = std::make_unique<TThumbNail>();
        TThumbNailInfo size;
        size.SetWidth(rect.width());
        size.SetHeight(rect.height());
        if (!made->BuildFromJpeg(size, jpeg))
            return;
        made->SetJpegFileName(jpeg);
        made->GetImage()->SetFileName(PhotoOfEntry(k));
        thumbnail = made.get();
        ++m_decoded;
        // On success the cache owns the thumbnail. QCache deletes an object it refuses, so nothing
        // is drawn then.
        if (!m_cache.insert(jpeg, made.release()))
            return;
    }
    TThumbNailImage* image = thumbnail->GetImage();
    // Selection lives in the grid. The cached image is brought in line with it each time the cell
    // is painted.
    const bool selected = m_grid.IsSelected(k);
    if (image->IsSelected() != selected) {
        if (selected)
            image->Select();
        else
            image->Deselect();
    }
    painter.drawImage(rect.topLeft(), image->Picture());
}

void Tfm_ThumbNailWindow::DeselectAll()
{
    m_grid.DeselectAll();
    ui->sgdThumbnails->viewport()->update();
}

int Tfm_ThumbNailWindow::CountSelected()
{
    TWaitCursor wait(*this);
    return m_grid.CountSelected();
}

// column or row may be -1 outside the cells. The grid gives the entry hit, or a negative value for
// none, and then nothing changes. When the index cannot reach the entry, the path shown before is
// kept.
void Tfm_ThumbNailWindow::sgdThumbnailsMouseDown(
    Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int column, int row)
{
    m_currentColumn = column;
    m_currentRow = row;
    const bool ctrlOrShift = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
    const int k = m_grid.MouseDown(column, row, button == Qt::RightButton, ctrlOrShift, m_doubleClicked);
    if (k < 0)
        return;
    ui->sgdThumbnails->viewport()->update();
    if (m_entries->Reach(k))
        m_currentPhotoPath = m_entries->Photo(k);
    ShowPhotoInfo(m_currentPhotoPath);
}

// This uses the cell that the last press or the filter stored; a cell with no photo opens nothing.
void Tfm_ThumbNailWindow::sgdThumbnailsDblClick()
{
    m_doubleClicked = true;
    m_currentPhotoPath = PhotoOfEntry(m_grid.EntryAt(m_currentColumn, m_currentRow));
    if (!m_currentPhotoPath.isEmpty())
        ShowCurrentPhoto();
}

// A point outside the cells keeps the photo chosen before. Starting a show needs at least one
// entry the index can reach.
void Tfm_ThumbNailWindow::PopupMenuThumbNailPopup(const QPoint& point)
{
    // An index changed on disk is followed before the cell under the point counts.
    if (m_entries->Changed())
        BuildGrid();
    QTableView* view = ui->sgdThumbnails;
    const int column = view->columnAt(point.x());
    const int row = view->rowAt(point.y());
    if (column >= 0 && row >= 0)
        sgdThumbnailsMouseDown(Qt::RightButton, Qt::NoModifier, column, row);
    const bool photo = !m_currentPhotoPath.isEmpty();
    PopupMenuShowPhoto->setEnabled(photo);
    // Editing a photo the album does not hold would edit whichever photo the
    // album's list had chosen before.
    PopupMenuEditPhotoInformation->setEnabled(
        photo && m_album && m_album->GetPhotos().IndexOfName(m_currentPhotoPath) >= 0);
    PopumMenuRemovePhotoFromAlbum->setEnabled(photo);
    PopupMenuStartSlideShow->setEnabled(m_album && m_entries->Reach(0));
}

// The keyboard goes back to the grid, but only when the window is visible, so a hidden window is
// not raised.
void Tfm_ThumbNailWindow::ShowPhotoInfo(const QString& photoPath)
{
    FillPhotoInfo(photoPath);
    if (isVisible()) {
        activateWindow();
        ui->sgdThumbnails->setFocus();
    }
}

void Tfm_ThumbNailWindow::RefreshPhotoInfo()
{
    // Only a panel that shows a photo shows it anew; the keyboard stays
    // where the user types.
    if (ui->EditYear->isEnabled())
        FillPhotoInfo(m_currentPhotoPath);
}

// Selections are kept by entry number. Entries past the new count are dropped.
void Tfm_ThumbNailWindow::ThumbnailsRemade()
{
    const QList<int> selected = m_grid.SelectedEntries();
    BuildGrid();
    for (const int entry : selected)
        if (entry < m_grid.Count())
            m_grid.SetSelected(entry, true);
    ui->sgdThumbnails->viewport()->update();
    RefreshPhotoInfo();
}

// A path the album does not hold clears and disables the panel. Objects are listed in the order of
// the photo's ids, and the first is chosen when there is one.
void Tfm_ThumbNailWindow::FillPhotoInfo(const QString& photoPath)
{
    const int index = m_album ? m_album->GetPhotos().IndexOfName(photoPath) : -1;
    if (index >= 0) {
        const TPhoto* photo = m_album->GetPhotos().PhotoAt(index);
        ui->EditYear->setEnabled(true);
        ui->EditYear->setText(photo->GetYear());
        ui->EditEvent->setEnabled(true);
        ui->EditEvent->setText(m_album->EventNameById(photo->GetEventId()));
        ui->ComboBoxObjects->setEnabled(true);
        ui->ComboBoxObjects->clear();
        for (int i = 0; i < photo->GetObjectIds().Count(); ++i)
            ui->ComboBoxObjects->addItem(m_album->ObjectNameById(photo->GetObjectIds().ValueAt(i)));
        ui->ComboBoxObjects->setCurrentIndex(ui->ComboBoxObjects->count() > 0 ? 0 : -1);
        ui->MemoDescription->setEnabled(true);
        ui->MemoDescription->setPlainText(photo->GetDescription());
    } else {
        // The information of the photo clicked before belongs to that photo only.
        ClearPhotoInfo();
    }
}

void Tfm_ThumbNailWindow::ClearPhotoInfo()
{
    ui->ComboBoxObjects->clear();
    ui->EditEvent->clear();
    ui->EditYear->clear();
    ui->MemoDescription->clear();
    for (QWidget* control : std::initializer_list<QWidget*> {
             ui->ComboBoxObjects, ui->EditEvent, ui->EditYear, ui->MemoDescription })
        control->setEnabled(false);
}

// Returns only once the window is hidden and no longer visible. Afterwards the parent, flags and
// modality are set back. setParent hides a widget, which is why show follows it.
void Tfm_ThumbNailWindow::ShowModal(QWidget* owner)
{
    // Modal to its owner's windows only: blocking the whole program would
    // block the photo windows and the slide show too, and a maximised show
    // could then not be stopped.
    QWidget* const parent = parentWidget();
    const Qt::WindowFlags flags = windowFlags();
    const Qt::WindowModality modality = windowModality();
    // A dialog over its owner while it blocks it: window managers keep only
    // such a window above the windows it blocks (on X11 Qt names the owner
    // for dialog-type windows alone). A window left behind the owner it
    // blocks would make the program look frozen.
    const Qt::WindowFlags modalFlags = (flags & ~Qt::WindowType_Mask) | Qt::Dialog;
    setParent(owner ? owner : parent, modalFlags);
    setWindowModality(Qt::WindowModal);
    QEventLoop loop;
    // Minimising also hides; only a window that is gone ends the wait.
    const QMetaObject::Connection hidden = connect(this, &Tfm_ThumbNailWindow::Hidden, &loop, [this, &loop] {
        if (!isVisible())
            loop.quit();
    });
    show();
    raise();
    activateWindow();
    // If showing failed, waiting would never end.
    if (isVisible())
        loop.exec();
    disconnect(hidden);
    setWindowModality(modality);
    // The Thumbnails tab's window stays an ordinary one.
    setParent(parent, flags);
}

// The grid is built on the first activation only, not at construction. Later ones leave it alone.
bool Tfm_ThumbNailWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && !m_activatedOnce) {
        BuildGrid();
        m_activatedOnce = true;
    }
    return QWidget::event(event);
}

bool Tfm_ThumbNailWindow::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* view = ui->sgdThumbnails;
    // Keys never reach the objects' list, so it cannot change the choice.
    if (watched == ui->ComboBoxObjects
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    if (watched == view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key()) || (!key->text().isEmpty() && FormKeyPress(key->text().at(0))))
            return true;
    }
    if (watched == view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint point = mouse->position().toPoint();
            sgdThumbnailsMouseDown(
                mouse->button(), mouse->modifiers(), view->columnAt(point.x()), view->rowAt(point.y()));
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint point = mouse->position().toPoint();
            // A double click is two presses: the second keeps the thumbnail selected.
            m_currentColumn = view->columnAt(point.x());
            m_currentRow = view->rowAt(point.y());
            sgdThumbnailsDblClick();
            sgdThumbnailsMouseDown(mouse->button(), mouse->modifiers(), m_currentColumn, m_currentRow);
            m_doubleClicked = false;
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfm_ThumbNailWindow::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key()) || (!event->text().isEmpty() && FormKeyPress(event->text().at(0))))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Both a resize and a show can change how many columns fit.
void Tfm_ThumbNailWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void Tfm_ThumbNailWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Relayout();
}

// ShowModal's loop waits for this signal.
void Tfm_ThumbNailWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit Hidden();
}

// index is -1 for a photo the album does not hold, and the window's counter then shows 0. The
// navigation path is set even when no window showed the photo.
void Tfm_ThumbNailWindow::ShowCurrentPhoto()
{
    if (!m_currentPhotoPath.isEmpty() && m_album) {
        const TPhotoList& photos = m_album->GetPhotos();
        const int index = photos.IndexOfName(m_currentPhotoPath);
        const int count = photos.Count();
        const TPhotoNavigation navigation = TPhotoNavigation::Of(this,
            &Tfm_ThumbNailWindow::ShowPreviousPhoto, &Tfm_ThumbNailWindow::ShowNextPhoto,
            &Tfm_ThumbNailWindow::ShowFirstPhoto, &Tfm_ThumbNailWindow::ShowLastPhoto);
        m_lastPhotoWindow
            = m_windowList ? m_windowList->GetPhotoWindow(m_navigating, m_ini, navigation) : nullptr;
        if (m_lastPhotoWindow && !m_lastPhotoWindow->ShowPhoto(m_currentPhotoPath, index, count))
            m_lastPhotoWindow->hide();
    }
    m_navigationPath = m_currentPhotoPath;
}

// Example: with 5 photos and the last one current, NextOf gives 0, the first photo. A navigation
// path the album lacks gives -1, and nothing happens.
void Tfm_ThumbNailWindow::Navigate(int (*target)(int current, int count))
{
    if (!m_album)
        return;
    const TPhotoList& photos = m_album->GetPhotos();
    const int count = photos.Count();
    if (count == 0)
        return;
    const int next = target(photos.IndexOfName(m_navigationPath), count);
    if (next < 0 || next >= count)
        return;
    // True only during this call, so GetPhotoWindow can tell stepping apart from opening.
    m_navigating = true;
    m_currentPhotoPath = photos.PhotoAt(next)->GetName();
    ShowCurrentPhoto();
    m_navigating = false;
}

void Tfm_ThumbNailWindow::ShowPreviousPhoto(QObject*)
{
    Navigate(PreviousOf);
}

void Tfm_ThumbNailWindow::ShowNextPhoto(QObject*)
{
    Navigate(NextOf);
}

void Tfm_ThumbNailWindow::ShowFirstPhoto(QObject*)
{
    Navigate(FirstOf);
}

void Tfm_ThumbNailWindow::ShowLastPhoto(QObject*)
{
    Navigate(LastOf);
}

void Tfm_ThumbNailWindow::StartSlideShow()
{
    // A show that nothing would advance is refused with a warning.
    if (!m_slideShowSettings.HasAnyChangeOn()) {
        const TLanguageSelector& t = *Language();
        ShowMessageBox(t.TF[5], t.TF[6], MessageBoxFlags::IconWarning);
        return;
    }
    // The show runs on a copy of its own: what it changes stays out of the
    // settings of the window that handed them over.
    *m_showSettings = m_slideShowSettings;
    m_showSettings->SetShowThumbnails();
    m_slideShowWindow->Start(m_showSettings.get(), m_album ? m_album->GetDriveLetter() : QChar(u' '));
}

void Tfm_ThumbNailWindow::PopupMenuShowPhotoClick()
{
    ShowCurrentPhoto();
}

// The window the host opens for editing is placed at a fixed spot with a fixed size.
void Tfm_ThumbNailWindow::PopupMenuEditPhotoInformationClick()
{
    if (!m_host)
        return;
    if (Tfm_PhotoWindow* window = m_host->EditPhotoInformation(m_currentPhotoPath)) {
        window->move(100, 400);
        window->resize(500, 300);
        // The place is the frame's, title bar and all, also while the window
        // manager has not yet framed a window just shown.
        if (QWindow* handle = window->windowHandle())
            handle->setFramePosition(QPoint(100, 400));
    }
}

// Only stream errors are caught and shown; any other exception goes on to the caller.
bool Tfm_ThumbNailWindow::RemoveIndexEntries(const QStringList& thumbnailFiles)
{
    try {
        m_album->Thumbnails().RemoveEntries(thumbnailFiles);
        return true;
    } catch (const EStreamError& error) {
        ShowMessageBox(error.Message(), Language()->Title, MessageBoxFlags::IconError);
        return false;
    }
}

// Works on a copy of the path, because the member is cleared below. The host lists the album's
// photos again from the first.
void Tfm_ThumbNailWindow::PopupMenuRemovePhotoFromAlbumClick()
{
    if (!m_album || m_currentPhotoPath.isEmpty())
        return;
    const QString path = m_currentPhotoPath;
    // Found while the photo is still in the album, which tells a moved photo's thumbnails.
    const QStringList thumbnails = m_entries->ThumbnailsOfPhoto(path);
    m_album->GetPhotos().RemoveByName(path);
    RemoveIndexEntries(thumbnails);
    m_currentPhotoPath.clear();
    ClearPhotoInfo();
    BuildGrid();
    if (m_host) {
        m_host->ListAlbumPhotos(0);
        // The album file itself is not written here: the removal waits for Save.
        m_host->MarkAlbumChanged();
    }
}

void Tfm_ThumbNailWindow::PopupMenuStartSlideShowClick()
{
    StartSlideShow();
}

void Tfm_ThumbNailWindow::PopupMenuToggleInfoClick()
{
    ui->PanelPhotoInfo->setVisible(PopupMenuToggleInfo->isChecked());
}

// Returns the message box's answer, or 0 when this window may not delete. Entries the index cannot
// reach are skipped.
int Tfm_ThumbNailWindow::DeleteSelected()
{
    // The search result's copy shows thumbnails of a temporary album only.
    if (m_editMenuHidden || !m_album)
        return 0;
    const TLanguageSelector& t = *Language();
    if (CountSelected() == 0)
        return ShowMessageBox(t.TF[1], t.TF[2], MessageBoxFlags::IconWarning);
    const int answer
        = ShowMessageBox(t.TF[3], t.TF[4], MessageBoxFlags::YesNo | MessageBoxFlags::IconWarning);
    if (answer != MessageResult::Yes)
        return answer;
    // The thumbnails leave the index; the photos and all files stay.
    QStringList thumbnails;
    for (int k : m_grid.SelectedEntries())
        if (m_entries->Reach(k))
            thumbnails << m_entries->Thumbnail(k);
    RemoveIndexEntries(thumbnails);
    BuildGrid();
    return answer;
}

// The key is either case of s, whatever control has the focus.
bool Tfm_ThumbNailWindow::FormKeyPress(QChar key)
{
    if (key != u's' && key != u'S')
        return false;
    StartSlideShow();
    return true;
}

// Delete is consumed even when DeleteSelected declines.
bool Tfm_ThumbNailWindow::FormKeyDown(int key)
{
    if (key != Qt::Key_Delete)
        return false;
    DeleteSelected();
    return true;
}
