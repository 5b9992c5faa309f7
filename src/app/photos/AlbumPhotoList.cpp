// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/AlbumPhotoList.h"

#include "app/photos/AlbumPhotoModel.h"
#include "app/photos/PhotoInfoPanel.h"
#include "app/shared/AlbumSession.h"
#include "app/shared/PageHost.h"
#include "common/DialogService.h"
#include "common/FormBasis.h"
#include "common/ListSelection.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "viewers/KeyboardBack.h"
#include "widgets/ListDrawing.h"
#include "widgets/ReaderNames.h"
#include "widgets/UpDown.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// The format marks a drag as a reorder of this list's own rows. It carries no data, because the
// list's selection already says which photos move.
const QString RowsMimeType = QStringLiteral("application/x-tavrimolex-album-rows");

} // namespace

// The model exists before the list is given it. The menu is made a child of page, so Qt frees it
// together with the page.
TAlbumPhotoList::TAlbumPhotoList(
    const TControls& controls, TAlbumSession& session, TPageHost& host, TPhotoInfoPanel& panel, QWidget* page)
    : QObject()
    , ui(controls)
    , m_session(session)
    , m_host(host)
    , m_panel(panel)
    , m_model(new TAlbumPhotoModel(session, this))
    , ppmShow(new QMenu(page))
{
    ppmShow->setObjectName(QStringLiteral("ppmShow"));

    // The menu item at position k lists with filter k, so these names must stay in the order of
    // the filter numbers.
    const char* filterNames[PhotoFilterCount] = { "pmiAllPhotos", "pmiPhotosWithoutDescriptions",
        "pmiPhotosWithoutEvents", "pmiPhotosWithoutObjects", "pmiPhotosWithoutYears",
        "pmiPhotosWithoutAnyInformation", "pmiPhotosNotOnDisk" };
    for (int filter = 0; filter < PhotoFilterCount; ++filter) {
        QAction* item = AddMenuItem(ppmShow, filterNames[filter]);
        item->setCheckable(true);
        // A checkable item toggles itself when clicked, so clicking the checked item again would
        // clear its mark. UpdateFilterMenu then sets the marks back from m_filter, which leaves
        // exactly one item checked.
        connect(item, &QAction::triggered, this, [this, filter] {
            ListAlbumPhotos(filter);
            UpdateFilterMenu();
            m_panel.UpdatePhotoControls();
        });
        m_filterItems.append(item);
    }
    // The first item is checked to match the starting filter before anything is listed.
    m_filterItems.front()->setChecked(true);

    connect(ui.btnMovePhotoUpwards, &QPushButton::clicked, this, &TAlbumPhotoList::btnMovePhotoUpwardsClick);
    connect(
        ui.btnMovePhotoDownwards, &QPushButton::clicked, this, &TAlbumPhotoList::btnMovePhotoDownwardsClick);
    connect(ui.pb_Show, &QPushButton::clicked, this, &TAlbumPhotoList::pb_ShowClick);
    connect(ui.pb_UpDown, &TUpDown::Clicked, this, &TAlbumPhotoList::pb_UpDownClick);
    connect(ui.btnGoToNextPhoto, &QPushButton::clicked, this, &TAlbumPhotoList::btnGoToNextPhotoClick);

    QListView* list = ui.lb_PhotosInAlbum;
    list->setModel(m_model);
    // Both signals are needed: the move and step buttons depend on the selection as well as on the
    // current row.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &TAlbumPhotoList::UpdateListControls);
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &TAlbumPhotoList::UpdateListControls);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view's own drag is off. A drag starts only from the Ctrl-move that eventFilter handles,
    // and drops are taken on the viewport there.
    list->setDragEnabled(false);
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    // The filter watches the list for key releases and the viewport for mouse and drag events. The
    // viewport pointer is kept so eventFilter can compare against it.
    list->installEventFilter(this);
    m_viewport = list->viewport();
    m_viewport->installEventFilter(this);
    // The move buttons stay off until UpdateListControls finds a selection to move.
    ui.btnMovePhotoUpwards->setEnabled(false);
    ui.btnMovePhotoDownwards->setEnabled(false);
    // Made after the model is set: it follows the model's rows.
    m_delegate = new TNumberedFileItemDelegate(18, list);
    list->setItemDelegate(m_delegate);
    list->setUniformItemSizes(true);

    connect(&m_panel, &TPhotoInfoPanel::PhotoControlsUpdated, this, &TAlbumPhotoList::UpdateListControls);
    // Panel edits are written to the photo as they happen, without messages: a refusal here stays
    // silent because interactive is false.
    connect(&m_panel, &TPhotoInfoPanel::InfoEdited, this, [this] { ApplyInfoToSelectedPhoto(false); });
    connect(&m_panel, &TPhotoInfoPanel::AlbumPhotoRenamed, this, &TAlbumPhotoList::PhotoPathChanged);
    // Nothing may read a photo of an album that is being freed.
    connect(&session, &TAlbumSession::AlbumClosing, this, [this] { m_model->Clear(); });
}

TAlbumPhotoList::~TAlbumPhotoList() = default;

QAction* TAlbumPhotoList::AddMenuItem(QMenu* menu, const char* name)
{
    // Items start without text, which ApplyLanguage fills in. The object name is what identifies
    // an item until then.
    QAction* item = menu->addAction(QString());
    item->setObjectName(QLatin1String(name));
    return item;
}

void TAlbumPhotoList::ApplyLanguage(const TLanguageSelector& t)
{
    // Entry k of this table is the text index for filter k, in the same order as the names in the
    // constructor.
    const int filterTexts[PhotoFilterCount] = { 243, 247, 245, 244, 246, 248, 249 };
    for (int filter = 0; filter < PhotoFilterCount; ++filter)
        m_filterItems[filter]->setText(t.MF[filterTexts[filter]]);
    // The arrows step to the photo above or beneath the selected one.
    SetReaderName(ui.pb_UpDown, t.HG[42] + QStringLiteral(" / ") + t.HG[43]);
    // Besides the up-down's own name, each arrow gets its own name.
    ui.pb_UpDown->SetReaderNames(t.HG[42], t.HG[43]);
}

void TAlbumPhotoList::ListAlbumPhotos(int filter)
{
    // The filter is stored even when no album is open. The next listing, the move checks and the
    // drag check all use it.
    m_filter = filter;
    if (!m_session.Album())
        return;
    m_model->List(filter);
    ShowNumberOfPhotos();
    UpdateListControls();
}

bool TAlbumPhotoList::AddPhotoToAlbum(const QString& path, int index)
{
    TAlbum* album = m_session.Album();
    if (!album || album->GetPhotos().IndexOfName(path) >= 0)
        return false;
    TPhotoList& photos = album->GetPhotos();
    std::unique_ptr<TPhoto> photo = m_panel.PhotoFromFields(*album, path);
    // The place is clamped to the album. With 5 photos, an index of -1 or 7 gives place 5 and
    // appends, while index 2 inserts before the third photo.
    const int place = index < 0 || index >= photos.Count() ? photos.Count() : index;
    if (place == photos.Count())
        photos.Add(std::move(photo));
    else
        photos.Insert(place, std::move(photo));
    // The model reports which row the new photo takes. That row becomes the current and only
    // selected one.
    const int row = m_model->PhotoInserted(place);
    ShowNumberOfPhotos();
    SetCurrentRow(row);
    m_panel.PhotoAdded(path);
    m_session.SetContentsChanged(true);
    return true;
}

void TAlbumPhotoList::PhotosAdded()
{
    // New names can be wider than the old ones, so the delegate measures them again before the
    // repaint.
    m_delegate->Remeasure();
    ui.lb_PhotosInAlbum->viewport()->update();
}

void TAlbumPhotoList::ShowNumberOfPhotos()
{
    ui.lblNumberOfPhotos->setText(QString::number(RowCount()));
}

void TAlbumPhotoList::Clear()
{
    m_model->Clear();
    ui.lblNumberOfPhotos->clear();
    UpdateListControls();
}

int TAlbumPhotoList::RowCount() const
{
    return m_model->rowCount();
}

bool TAlbumPhotoList::HasSelection() const
{
    return ui.lb_PhotosInAlbum->selectionModel()->hasSelection();
}

int TAlbumPhotoList::CurrentRow() const
{
    // When no index is current this is -1, and every caller treats a negative row as "none".
    return ui.lb_PhotosInAlbum->currentIndex().row();
}

bool TAlbumPhotoList::IsRowSelected(int row) const
{
    return ui.lb_PhotosInAlbum->selectionModel()->isSelected(m_model->index(row));
}

void TAlbumPhotoList::SetCurrentRow(int row)
{
    // ClearAndSelect makes the row both current and the only selected one.
    ui.lb_PhotosInAlbum->selectionModel()->setCurrentIndex(
        m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

TPhoto* TAlbumPhotoList::CurrentPhoto() const
{
    return m_model->PhotoAt(CurrentRow());
}

std::vector<TPhoto*> TAlbumPhotoList::SelectedPhotos() const
{
    std::vector<TPhoto*> photos;
    // Rows for which the model gives no photo are skipped, so the vector can be shorter than the
    // selection.
    for (const int row : SelectedRows(ui.lb_PhotosInAlbum))
        if (TPhoto* photo = m_model->PhotoAt(row))
            photos.push_back(photo);
    return photos;
}

void TAlbumPhotoList::ClearSelection()
{
    ui.lb_PhotosInAlbum->clearSelection();
}

void TAlbumPhotoList::SelectPhoto(const QString& path)
{
    const TAlbum* album = m_session.Album();
    // IndexOfName gives the album place and RowOf maps it to a list row. The result is -1 when no
    // album is open or the filter leaves the photo out; the selection then stays as it is.
    const int row = album ? m_model->RowOf(album->GetPhotos().IndexOfName(path)) : -1;
    if (row >= 0)
        SetCurrentRow(row);
}

void TAlbumPhotoList::SelectRowsOf(const std::vector<TPhoto*>& photos, bool keepSelection)
{
    const TAlbum* album = m_session.Album();
    // All matching rows are gathered into one selection and applied in a single call. Photos the
    // filter does not list are skipped, and the current row is not touched.
    QItemSelection rows;
    for (const TPhoto* photo : photos) {
        const int row = album ? m_model->RowOf(album->GetPhotos().IndexOf(photo)) : -1;
        if (row >= 0)
            rows.select(m_model->index(row), m_model->index(row));
    }
    ui.lb_PhotosInAlbum->selectionModel()->select(
        rows, keepSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
}

void TAlbumPhotoList::RenamePhoto(TPhoto& photo, const QString& path)
{
    // The name changes even when the photo has no row. Only a listed photo's row is repainted and
    // added to the selection.
    photo.SetName(path);
    const TAlbum* album = m_session.Album();
    const int row = album ? m_model->RowOf(album->GetPhotos().IndexOf(&photo)) : -1;
    if (row < 0)
        return;
    m_model->RowsChanged(row, row);
    ui.lb_PhotosInAlbum->selectionModel()->select(m_model->index(row), QItemSelectionModel::Select);
}

void TAlbumPhotoList::PhotoPathChanged(int albumIndex)
{
    // The album index is mapped to its row so that only this row repaints with the new path.
    const int row = m_model->RowOf(albumIndex);
    m_model->RowsChanged(row, row);
}

void TAlbumPhotoList::TakeFocus()
{
    ui.lb_PhotosInAlbum->setFocus();
}

void TAlbumPhotoList::UpdateFilterMenu()
{
    for (int filter = 0; filter < PhotoFilterCount; ++filter)
        m_filterItems[filter]->setChecked(filter == m_filter);
}

void TAlbumPhotoList::UpdateListControls()
{
    const int rows = RowCount();
    // With no rows, any selection the view still reports counts as none.
    const bool hasSelection = rows > 0 && HasSelection();
    // Under a filter neighbouring rows need not be neighbours in the album,
    // so moving a row one place would not move its photo one place.
    const bool reorderable = hasSelection && m_filter == PF_AllPhotos;
    ui.btnMovePhotoUpwards->setEnabled(reorderable);
    ui.btnMovePhotoDownwards->setEnabled(reorderable);
    // A filter that lists none of the album's photos must leave the way back
    // to the others.
    const TAlbum* album = m_session.Album();
    // Example: with 4 photos in the album and a filter that lists none of them, rows is 0 but Show
    // stays on, so another filter can still be chosen.
    ui.pb_Show->setEnabled(rows > 0 || (album && album->GetPhotos().Count() > 0));
    ui.btnGoToNextPhoto->setEnabled(rows > 0);
    // Emitted on every update, so every other control that depends on the rows or the selection
    // follows.
    emit SelectionChanged();
}

bool TAlbumPhotoList::ShowSelectedAlbumPhoto(bool repairPath)
{
    bool shown = false;
    const int row = CurrentRow();
    const int count = RowCount();
    // The row must be current and also selected. A Ctrl-click that deselects the current row shows
    // nothing.
    if (count > 0 && row >= 0 && IsRowSelected(row)) {
        m_panel.ShowAlbumPhoto(m_model->PhotoAt(row)->GetName(), repairPath);
        // The up-down counts upwards from the last row.
        ui.pb_UpDown->SetRange(0, std::max(0, count - 1));
        // Example: with 5 rows, row 1 gives position 3 in the range 0 to 4, and the last row gives
        // position 0.
        ui.pb_UpDown->SetPosition(count - row - 1);
        // A photo window's own buttons and keys take the keyboard again after.
        TakeKeyboardBack(ui.lb_PhotosInAlbum, m_panel.PhotoWindow());
        // The row is selected again after the panel and the keyboard handling have run. The check
        // keeps the index within the rows there are now.
        if (row < RowCount())
            ui.lb_PhotosInAlbum->selectionModel()->select(m_model->index(row), QItemSelectionModel::Select);
        shown = true;
    }
    // The photo windows step through this list from now on, even when nothing was shown.
    m_panel.Navigation().SetActiveList(this);
    return shown;
}

bool TAlbumPhotoList::ShowAlbumPhotoFromList()
{
    const QString before = m_panel.ShownPath();
    TPhotoInfoSlot shownBefore;
    // The panel's fields are captured before the new photo replaces them.
    m_panel.CapturePhotoInfo(shownBefore);
    if (!ShowSelectedAlbumPhoto(true))
        return false;
    // What the user entered for the photo shown before is what "Reuse info
    // from previous photo" brings over, not the info of this photo itself.
    if (!before.isEmpty() && m_panel.ShownPath() != before)
        m_panel.SetPreviousSlot(shownBefore);
    return true;
}

bool TAlbumPhotoList::ApplyInfoToSelectedPhoto(bool interactive)
{
    const TLanguageSelector* texts = Language();
    const int row = CurrentRow();
    TAlbum* album = m_session.Album();
    // No row being current gives a null photo, which counts as a refusal.
    const TPhoto* current = m_model->PhotoAt(row);
    if (!album || !current) {
        if (interactive)
            ShowMessageBox(texts->MF[49], texts->MF[50], MessageBoxFlags::IconWarning);
        return false;
    }
    const QString name = m_panel.ShownPath();
    TPhotoList& photos = album->GetPhotos();
    // The panel may show a file from the available photos while an album row
    // is current. An edit belongs to the photo the panel shows; putting that
    // file in the row's place would drop the row's photo and its labels.
    if (name != current->GetName()) {
        if (interactive) {
            if (photos.IndexOfName(name) >= 0)
                ShowMessageBox(texts->MF[51], texts->MF[52], MessageBoxFlags::IconWarning);
            else
                ShowMessageBox(texts->MF[49], texts->MF[50], MessageBoxFlags::IconWarning);
        }
        return false;
    }
    // Under a filter the row is not the album position; the photo keeps its own.
    const int place = m_model->AlbumIndex(row);
    // The new record has the same path: the row shows what it showed.
    photos.Take(place);
    // Taking the record out and inserting at the same place keeps the count and every other
    // photo's place unchanged.
    photos.Insert(place, m_panel.PhotoFromFields(*album, name));
    emit PhotoRecordReplaced(name);
    m_session.SetContentsChanged(true);
    return true;
}

bool TAlbumPhotoList::Step(TStep step)
{
    // The photo windows step through the list's rows under the current filter.
    return StepRows(ui.lb_PhotosInAlbum, step);
}

void TAlbumPhotoList::ShowSelected()
{
    ShowSelectedAlbumPhoto(true);
}

void TAlbumPhotoList::MoveSelectedPhotos(int direction)
{
    TAlbum* album = m_session.Album();
    const std::vector<int> rows = SelectedRows(ui.lb_PhotosInAlbum);
    const int count = RowCount();
    // The end the photos move towards must be free: nothing moves otherwise.
    if (!album || m_filter != PF_AllPhotos || rows.empty()
        || (direction < 0 ? rows.front() == 0 : rows.back() == count - 1))
        return;
    // The photos are captured as pointers before moving, so the selection can follow them to their
    // new places.
    const std::vector<TPhoto*> moved = SelectedPhotos();
    TPhotoList& photos = album->GetPhotos();
    // The photo nearest that end goes first; each passes one unselected photo.
    const auto step = [&](int row) {
        const int place = m_model->AlbumIndex(row);
        photos.Move(place, place + direction);
    };
    if (direction < 0)
        std::for_each(rows.begin(), rows.end(), step);
    else
        std::for_each(rows.rbegin(), rows.rend(), step);
    // Every row lists all photos in album order: the rows between show the
    // photos now there, and the selection moves along with them.
    m_model->RowsChanged(
        std::min(rows.front(), rows.front() + direction), std::max(rows.back(), rows.back() + direction));
    SelectRowsOf(moved, false);
    m_session.SetContentsChanged(true);
}

void TAlbumPhotoList::btnMovePhotoUpwardsClick()
{
    MoveSelectedPhotos(-1);
}

void TAlbumPhotoList::btnMovePhotoDownwardsClick()
{
    MoveSelectedPhotos(1);
}

bool TAlbumPhotoList::DropSelectedAt(int targetRow)
{
    TAlbum* album = m_session.Album();
    // A drop below the last row arrives as -1 and is refused here.
    if (!album || m_filter != PF_AllPhotos || targetRow < 0 || targetRow >= RowCount())
        return false;
    const std::vector<int> rows = SelectedRows(ui.lb_PhotosInAlbum);
    if (rows.empty())
        return false;
    const int first = rows.front();
    // Every moved photo shifts by the distance between the drop row and the first selected row.
    const int distance = std::abs(targetRow - first);
    if (distance == 0)
        return false;
    const std::vector<TPhoto*> moved = SelectedPhotos();
    TPhotoList& photos = album->GetPhotos();
    // Each photo moves past the others only: the one nearest the target goes
    // first, so that no moved photo is pushed back by a later one.
    const auto move = [&](const TPhoto* photo) {
        const int place = photos.IndexOf(photo);
        // Example: with rows {2,3} dropped on row 0, the distance is 2, so the photo at 2 goes to
        // 0 and the one at 3 goes to 1. The target is clamped to the album's ends.
        photos.Move(place,
            targetRow < first ? std::max(0, place - distance)
                              : std::min(photos.Count() - 1, place + distance));
    };
    if (targetRow < first)
        std::for_each(moved.begin(), moved.end(), move);
    else
        std::for_each(moved.rbegin(), moved.rend(), move);
    m_session.SetContentsChanged(true);
    // The row at the top edge is remembered, so the full relisting can scroll back to the same
    // view.
    const int topRow = ui.lb_PhotosInAlbum->indexAt(QPoint(1, 1)).row();
    // The list is rebuilt whole, because the move can shift photos between the first selected row
    // and the target.
    ListAlbumPhotos(PF_AllPhotos);
    UpdateFilterMenu();
    if (topRow >= 0 && topRow < RowCount())
        ui.lb_PhotosInAlbum->scrollTo(m_model->index(topRow), QAbstractItemView::PositionAtTop);
    // The moved photos' rows are selected at their new places.
    SelectRowsOf(moved, true);
    return true;
}

void TAlbumPhotoList::StartDrag()
{
    // The flag is set for the whole drag, because exec blocks until the drag ends. While it is
    // set, the mouse-release and key handlers do nothing.
    m_dragging = true;
    auto* drag = new QDrag(ui.lb_PhotosInAlbum);
    auto* data = new QMimeData;
    data->setData(RowsMimeType, QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
    m_dragging = false;
}

void TAlbumPhotoList::pb_UpDownClick(int step)
{
    const int current = CurrentRow();
    const int rows = RowCount();
    // Nothing happens without a current row. The range is reset to the row count, because the rows
    // can change between clicks.
    if (current < 0)
        return;
    ui.pb_UpDown->SetRange(0, std::max(0, rows - 1));
    const int target = current + step;
    if (target < 0 || target >= rows)
        return;
    // The panel shows the target photo before the row becomes current.
    m_panel.ShowPhoto(m_model->PhotoAt(target)->GetName(), true, true);
    SetCurrentRow(target);
}

void TAlbumPhotoList::btnGoToNextPhotoClick()
{
    const int count = RowCount();
    if (count == 0)
        return;
    const int current = CurrentRow();
    ClearSelection();
    // The panel keeps the info of the photo shown before the selection moves, for reuse on the
    // next one.
    m_panel.KeepPreviousInfo();
    // The step wraps around. With 3 rows, row 2 or no current row goes to row 0; otherwise the
    // next row follows.
    SetCurrentRow(current < 0 || current >= count - 1 ? 0 : current + 1);
    ShowSelectedAlbumPhoto(true);
}

void TAlbumPhotoList::lb_PhotosInAlbumMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // A Ctrl-click only changes the selection, and a release that ends a drag shows nothing.
    if (m_dragging || button != Qt::LeftButton || modifiers.testFlag(Qt::ControlModifier))
        return;
    ShowAlbumPhotoFromList();
}

void TAlbumPhotoList::lb_PhotosInAlbumKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_dragging)
        return;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    // Plus and minus step only when they come from the keypad.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    TPhotoWindowNavigation& navigation = m_panel.Navigation();
    switch (key) {
    case Qt::Key_End:
        navigation.SelectLastPhoto(ui.lb_PhotosInAlbum);
        break;
    case Qt::Key_Home:
        navigation.SelectFirstPhoto(ui.lb_PhotosInAlbum);
        break;
    case Qt::Key_Plus:
        if (keypad)
            navigation.SelectNextPhoto(ui.lb_PhotosInAlbum);
        break;
    case Qt::Key_Minus:
        if (keypad)
            navigation.SelectPreviousPhoto(ui.lb_PhotosInAlbum);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows and page keys show the photo that the key made current. With Ctrl held, only the
        // current row moves.
        if (!ctrl)
            ShowAlbumPhotoFromList();
        break;
    case Qt::Key_Delete:
        // Removal is left to the receiver of the signal, which first asks the user.
        emit RemovalAsked();
        break;
    case Qt::Key_A:
        if (ctrl)
            ui.lb_PhotosInAlbum->selectAll();
        break;
    default:
        break;
    }
}

bool TAlbumPhotoList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui.lb_PhotosInAlbum && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats are ignored, so holding a key down shows one photo, at the release.
        if (!key->isAutoRepeat())
            lb_PhotosInAlbumKeyUp(key->key(), key->modifiers());
        // Returning false lets the list handle the key as well.
        return false;
    }
    // Compared as a kept pointer: while the window is torn down the list is
    // already half destroyed when its viewport's last events arrive.
    if (watched != m_viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        if (m_forwardingRelease)
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The list settles its selection on the release; let it do so first.
        m_forwardingRelease = true;
        QCoreApplication::sendEvent(watched, event);
        m_forwardingRelease = false;
        lb_PhotosInAlbumMouseUp(mouse->button(), mouse->modifiers());
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag starts only while all photos are listed, the same rule the move buttons keep.
        if (!m_dragging && mouse->buttons().testFlag(Qt::LeftButton)
            && mouse->modifiers().testFlag(Qt::ControlModifier) && m_filter == PF_AllPhotos) {
            StartDrag();
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Only drags from this list that carry the row format are accepted, so files from outside
        // are ignored here. Returning true keeps the list's own drop handling out.
        if (drag->source() == ui.lb_PhotosInAlbum && drag->mimeData()->hasFormat(RowsMimeType))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == ui.lb_PhotosInAlbum && drop->mimeData()->hasFormat(RowsMimeType)) {
            drop->acceptProposedAction();
            // Dropping below the last row gives row -1, which DropSelectedAt refuses.
            DropSelectedAt(ui.lb_PhotosInAlbum->indexAt(drop->position().toPoint()).row());
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TAlbumPhotoList::PopUpBeside(QMenu* menu, QPushButton* button)
{
    // The menu opens at the button's top-right corner.
    menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
}

void TAlbumPhotoList::pb_ShowClick()
{
    PopUpBeside(ppmShow, ui.pb_Show);
}

void TAlbumPhotoList::RemoveRows(const std::vector<int>& rows)
{
    std::vector<int> places;
    places.reserve(rows.size());
    // All rows are mapped to album places before anything is deleted, because each deletion
    // changes the mapping.
    for (const int row : rows)
        places.push_back(m_model->AlbumIndex(row));
    // From the end: the places before stay where they are, and an album that
    // goes whole moves none of its photos.
    if (TAlbum* album = m_session.Album())
        for (auto place = places.rbegin(); place != places.rend(); ++place)
            album->GetPhotos().Delete(*place);
    // The model is told the album places, not the rows, so it can drop the matching rows.
    m_model->PhotosRemoved(places);
}

void TAlbumPhotoList::RemoveSelectedPhotos()
{
    // The panel stops applying edits live while rows go and another photo is shown. Live edits are
    // switched back on at the end.
    m_panel.SetInfoEditsLive(false);
    const std::vector<int> rows = SelectedRows(ui.lb_PhotosInAlbum);
    RemoveRows(rows);
    // The row that followed the last one removed, now in its place.
    const int next = rows.empty() ? -1 : rows.back() - int(rows.size() - 1);
    m_session.SetContentsChanged(true);
    ShowNumberOfPhotos();
    if (next >= 0 && next < RowCount()) {
        SetCurrentRow(next);
        ShowSelectedAlbumPhoto(true);
    } else {
        // When no row follows, the panel's fields are emptied instead of keeping the removed
        // photo.
        m_panel.ClearPhotoFields();
    }
    m_panel.SetInfoEditsLive(true);
    UpdateListControls();
}

void TAlbumPhotoList::RemoveAllRows()
{
    const int count = RowCount();
    std::vector<int> rows(size_t(count), 0);
    // Only the rows the filter lists are removed. Photos it leaves out stay in the album.
    for (int row = 0; row < count; ++row)
        rows[size_t(row)] = row;
    RemoveRows(rows);
    // No row is current afterwards, so the controls see no selection.
    ui.lb_PhotosInAlbum->setCurrentIndex(QModelIndex());
    ShowNumberOfPhotos();
    UpdateListControls();
}
