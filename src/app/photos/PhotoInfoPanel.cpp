// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/PhotoInfoPanel.h"

#include "app/shared/AlbumSession.h"
#include "app/shared/PageHost.h"
#include "common/DialogService.h"
#include "common/LabelOrder.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"
#include "viewers/PhotoWindowList.h"
#include "viewers/Tfm_PhotoWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

// Counts rather than flags, so fillings may nest: ShowPhoto opens one and the FillFields it calls
// opens a second. m_filling then goes 1, 2, 1, 0, and the handlers stay quiet until the outer one
// ends.
class TPhotoInfoPanel::TFilling {
public:
    explicit TFilling(TPhotoInfoPanel& panel)
        : m_panel(panel)
    {
        ++m_panel.m_filling;
    }
    // The count drops in the destructor, so every way out of a filling method ends the filling,
    // early returns included.
    ~TFilling() { --m_panel.m_filling; }
    TFilling(const TFilling&) = delete;
    TFilling& operator=(const TFilling&) = delete;

private:
    TPhotoInfoPanel& m_panel;
};

namespace {

// The id of the label an item of the object list or the event box stands for.
constexpr int LabelIdRole = Qt::UserRole;

// Prefers the id stored under LabelIdRole. An item that carries no stored id falls back to byName,
// the id the album gives its text.
int LabelId(const QVariant& stored, int byName)
{
    return stored.isValid() ? stored.toInt() : byName;
}

} // namespace

TPhotoInfoPanel::TPhotoInfoPanel(
    const TControls& controls, TAlbumSession& session, TPageHost& host, QWidget* page)
    : QObject()
    , ui(controls)
    , m_session(session)
    , m_host(host)
    , m_page(page)
    , m_fields(controls)
    , m_navigation(std::make_unique<TPhotoWindowNavigation>(host))
{
    ui.eb_PhotoName->setReadOnly(true);
    ui.eb_PhotoStatus->setReadOnly(true);
    // The first entry stands for no event.
    ui.cb_Event->addItem(QStringLiteral(" "));
    // Nothing has been copied or kept yet. pb_CopyInfoClick and KeepPreviousInfo turn these on,
    // and nothing here turns them off again.
    ui.pb_PasteInfo->setEnabled(false);
    ui.btnReuseInfoPreviousPhoto->setEnabled(false);
    // The limits hold for typing only: a longer text from an album file still shows whole.
    ui.eb_Year->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(".{0,%1}").arg(MaxYearLength)), ui.eb_Year));

    // Only what the user does counts as an edit; the program's own filling
    // runs inside TFilling and is ignored below.
    connect(ui.mm_PhotoDescription->document(), &QTextDocument::contentsChange, this,
        [this](int position, int, int) { m_descriptionEditAt = position; });
    // textChanged follows the document's contentsChange for the same edit, so
    // mm_PhotoDescriptionChange finds m_descriptionEditAt already set to where that edit began.
    connect(ui.mm_PhotoDescription, &QPlainTextEdit::textChanged, this,
        &TPhotoInfoPanel::mm_PhotoDescriptionChange);
    // activated, textEdited and clicked come from the user only; a program call such as
    // setCurrentIndex, setText or setChecked does not raise them.
    connect(ui.cb_Event, &QComboBox::activated, this, &TPhotoInfoPanel::cb_EventChange);
    connect(ui.eb_Year, &QLineEdit::textEdited, this, &TPhotoInfoPanel::eb_YearChange);
    connect(ui.chb_DontPublishForTheInternet, &QCheckBox::clicked, this,
        &TPhotoInfoPanel::chb_DontPublishForTheInternetClick);
    // itemChanged fires on any change to an item, the program's own setCheckState included, which
    // is why lb_PhotoObjectsClick checks Filling() first.
    connect(ui.lb_PhotoObjects, &QListWidget::itemChanged, this, &TPhotoInfoPanel::lb_PhotoObjectsClick);
    connect(ui.pb_CopyInfo, &QPushButton::clicked, this, &TPhotoInfoPanel::pb_CopyInfoClick);
    connect(ui.pb_PasteInfo, &QPushButton::clicked, this, &TPhotoInfoPanel::pb_PasteInfoClick);
    connect(ui.btnReuseInfoPreviousPhoto, &QPushButton::clicked, this,
        &TPhotoInfoPanel::btnReuseInfoPreviousPhotoClick);
}

TPhotoInfoPanel::~TPhotoInfoPanel() = default;

// The changed state is read before anything else and put back at the end, so filling the fields
// never marks the album changed. An empty path returns before any control is touched.
void TPhotoInfoPanel::ShowPhoto(const QString& requestedPath, bool showObjects, bool repairPath)
{
    const bool contentsChanged = m_session.ContentsChanged();
    if (requestedPath.isEmpty())
        return;
    const TFilling filling(*this);
    TAlbum* album = m_session.Album();

    // Paths written on Windows ("D:\...") are kept as they stand.
    QString path = Paths::HasDriveLetter(requestedPath) ? requestedPath : Paths::AbsoluteClean(requestedPath);
    // index is -1 when there is no album or the path is not one of its photos. It and count are
    // handed to the photo window.
    const int index = album ? album->GetPhotos().IndexOfName(path) : -1;
    const int count = album ? album->GetPhotos().GetPhotoCount(false) : 0;

    // A photo on a drive that now has another letter: try the album's letter.
    // The path changes only when the file is found there.
    if (repairPath && !PhotoFileExists(path) && Paths::HasDriveLetter(path)) {
        // Without an album a space is used, which fails isLetter, so no repair is tried.
        const QChar drive = album ? album->GetDriveLetter() : QChar(u' ');
        if (drive.isLetter()) {
            // Only the first character is swapped. For example, "D:\pics\a.jpg" with album letter
            // E becomes "E:\pics\a.jpg", which is kept only if that file exists.
            const QString repaired = drive + path.mid(1);
            if (PhotoFileExists(repaired)) {
                path = repaired;
                // When the path belongs to an album photo, its record takes the repaired name and
                // AlbumPhotoRenamed tells listeners which row changed.
                if (index >= 0) {
                    album->GetPhotos().PhotoAt(index)->SetName(repaired);
                    emit AlbumPhotoRenamed(index);
                }
            }
        }
    }

    // The window is fetched anew on each call. It is null when there are no photo windows, and
    // then only the panel is filled.
    m_photoWindow = m_navigation->GetPhotoWindow();
    if (PhotoFileExists(path)) {
        if (m_photoWindow) {
            TWaitCursor wait(*this);
            // A window that cannot show the file is hidden, not left showing the previous picture.
            if (!m_photoWindow->ShowPhoto(path, index, count)) {
                m_photoWindow->hide();
            } else if (m_placeFirstPhotoWindow) {
                const QScreen* screen = QGuiApplication::primaryScreen();
                // Without a primary screen the width is 0 and x becomes negative. With a 1920-wide
                // screen and an 800-wide frame, x is 1920 - 800 - 20 = 1100.
                const int screenWidth = screen ? screen->geometry().width() : 0;
                m_photoWindow->move(screenWidth - m_photoWindow->frameGeometry().width() - 20, 20);
                m_placeFirstPhotoWindow = false;
            }
        }
    } else {
        // A missing file hides the picture and shows a message, yet the fields below are still
        // filled for the path.
        if (m_photoWindow)
            m_photoWindow->HidePicture();
        const TLanguageSelector* texts = Language();
        ShowMessageBox(
            Text::Format(texts->MF[45], { path }), texts->MF[46], MessageBoxFlags::IconInformation);
    }

    // The lookup is repeated with the final path. After a repair the album record already carries
    // the repaired name, so it is found. A path outside the album gives null, and FillFields shows
    // it as such.
    const TPhoto* photo = nullptr;
    if (album) {
        const int shown = album->GetPhotos().IndexOfName(path);
        photo = shown >= 0 ? album->GetPhotos().PhotoAt(shown) : nullptr;
    }
    FillFields(album, photo, showObjects);
    ui.eb_PhotoName->setText(path);
    // Restores the state read on entry, undoing any change mark set while the fields were filled.
    m_session.SetContentsChanged(contentsChanged);
}

void TPhotoInfoPanel::FillFields(const TAlbum* album, const TPhoto* photo, bool showObjects)
{
    const TFilling filling(*this);
    const TLanguageSelector* texts = Language();
    // A file the album does not hold gets its own status text, and every field is cleared, which
    // leaves it marked as publishable.
    if (!album || !photo) {
        ui.eb_PhotoStatus->setText(texts->MF[47]);
        m_fields.Clear();
        return;
    }
    ui.eb_PhotoStatus->setText(texts->MF[48]);
    // Without showObjects, the object checks stay as they stand and only the other fields are
    // written.
    TPhotoInfoControls::Fields fields = TPhotoInfoControls::AllFields;
    if (!showObjects)
        fields &= ~TPhotoInfoControls::Fields(TPhotoInfoControls::Objects);
    m_fields.Write(TPhotoInfoSlot::Of(*photo, *album), fields);
}

void TPhotoInfoPanel::ShowPhotoObjects(const TPhoto& photo)
{
    const TFilling filling(*this);
    const TAlbum* album = m_session.Album();
    // Without an album, a default-constructed slot is written to the object list.
    m_fields.Write(album ? TPhotoInfoSlot::Of(photo, *album) : TPhotoInfoSlot(), TPhotoInfoControls::Objects);
}

void TPhotoInfoPanel::ClearObjectChecks()
{
    const TFilling filling(*this);
    m_fields.Clear(TPhotoInfoControls::Objects);
}

// The checks are read from the controls as they stand now. Without an album, the photo's object
// ids are emptied.
void TPhotoInfoPanel::StorePhotoObjects(TPhoto& photo) const
{
    if (const TAlbum* album = m_session.Album())
        m_fields.Read().WriteObjectsTo(photo, *album);
    else
        photo.GetObjectIds().Clear();
}

// The id and the path are set before the fields are written, so WriteTo sees a record that already
// has both.
std::unique_ptr<TPhoto> TPhotoInfoPanel::PhotoFromFields(TAlbum& album, const QString& path) const
{
    auto photo = std::make_unique<TPhoto>();
    photo->SetId(album.GetPhotos().TakeNextId());
    photo->SetName(path);
    m_fields.Read().WriteTo(*photo, album);
    return photo;
}

// The comparison is exact, so a differently spelled path to the same file does not update the
// status.
void TPhotoInfoPanel::PhotoAdded(const QString& path)
{
    if (ui.eb_PhotoName->text() != path)
        return;
    const TFilling filling(*this);
    // This is the same status text FillFields shows for a photo found in the album.
    ui.eb_PhotoStatus->setText(Language()->MF[48]);
}

// Both gates must pass: ShowAlbumPhoto and ShowSelectedAvailablePhoto switch m_infoEditsLive off
// while they show a photo, and Filling() covers every program write.
void TPhotoInfoPanel::PhotoInfoChanged()
{
    if (m_infoEditsLive && !Filling())
        emit InfoEdited();
}

void TPhotoInfoPanel::mm_PhotoDescriptionChange()
{
    const QString text = ui.mm_PhotoDescription->toPlainText();
    // During a filling the new text becomes the baseline that later typing is measured against.
    if (Filling()) {
        m_description = text;
        return;
    }
    // Typing that would pass the limit is refused whole, wherever the cursor
    // stands, and the cursor stays put; a longer text the album brought may shrink.
    const qsizetype allowed = std::max<qsizetype>(MaxDescriptionLength, m_description.size());
    if (text.size() > allowed) {
        // The rewrite below raises textChanged again. Inside the filling, that call only resets
        // m_description to the same baseline.
        const TFilling filling(*this);
        // The edit position is clamped to the restored text's length, so setPosition never points
        // past its end.
        const int editAt = int(std::min<qsizetype>(m_descriptionEditAt, m_description.size()));
        QScrollBar* scroll = ui.mm_PhotoDescription->verticalScrollBar();
        // The scroll position is saved and restored around setPlainText, so the view does not jump
        // while the rejected typing is undone.
        const int scrolled = scroll->value();
        ui.mm_PhotoDescription->setPlainText(m_description);
        QTextCursor cursor = ui.mm_PhotoDescription->textCursor();
        cursor.setPosition(editAt);
        ui.mm_PhotoDescription->setTextCursor(cursor);
        scroll->setValue(scrolled);
        return;
    }
    m_description = text;
    // Only an accepted user edit marks the album changed.
    m_session.SetContentsChanged(true);
    PhotoInfoChanged();
}

void TPhotoInfoPanel::cb_EventChange()
{
    if (!Filling())
        PhotoInfoChanged();
}

void TPhotoInfoPanel::eb_YearChange()
{
    if (!Filling())
        PhotoInfoChanged();
}

void TPhotoInfoPanel::chb_DontPublishForTheInternetClick()
{
    if (!Filling())
        PhotoInfoChanged();
}

void TPhotoInfoPanel::lb_PhotoObjectsClick(QListWidgetItem* item)
{
    if (Filling() || !item)
        return;
    // The edit is announced before the filling below begins, because inside a filling
    // PhotoInfoChanged would stay silent.
    PhotoInfoChanged();
    const TFilling filling(*this);
    // The mirror list is matched by exact text, because its rows carry only the label's name.
    const QList<QListWidgetItem*> listed = ui.lb_SelectedObjects->findItems(item->text(), Qt::MatchExactly);
    if (item->checkState() == Qt::Checked) {
        // A name already listed is not added twice.
        if (listed.isEmpty())
            InsertLabelRow(ui.lb_SelectedObjects, item->text());
    } else {
        // Unchecking removes every mirror row with that name.
        for (QListWidgetItem* each : listed)
            delete ui.lb_SelectedObjects->takeItem(ui.lb_SelectedObjects->row(each));
    }
}

// Edits are off while the photo is filled and on once it is shown. UpdatePhotoControls then sets
// the fields' editability for the current page.
void TPhotoInfoPanel::ShowAlbumPhoto(const QString& path, bool repairPath)
{
    m_infoEditsLive = false;
    ShowPhoto(path, true, repairPath);
    m_infoEditsLive = true;
    UpdatePhotoControls();
    // The names stay dark on the white list under a dark desktop palette.
    // Where the list is disabled it looks it, in the desktop's colours.
    QPalette objects = ui.lb_PhotoObjects->palette();
    // Only the Active and Inactive groups are set. The Disabled group keeps the desktop's colours.
    for (const auto group : { QPalette::Active, QPalette::Inactive }) {
        objects.setColor(group, QPalette::Base, Qt::white);
        objects.setColor(group, QPalette::Text, Qt::black);
    }
    ui.lb_PhotoObjects->setPalette(objects);
}

QString TPhotoInfoPanel::ShownPath() const
{
    return ui.eb_PhotoName->text();
}

bool TPhotoInfoPanel::PhotosInAlbumPageActive() const
{
    return ui.pc_Photos->currentWidget() == ui.ts_PhotosInAlbum;
}

// Editable fields take the page's Base colour, and read-only ones take the Button colour, so they
// look unlike input fields.
void TPhotoInfoPanel::UpdatePhotoControls()
{
    const bool editable = PhotosInAlbumPageActive();
    m_fields.SetEditable(editable, m_page->palette().color(editable ? QPalette::Base : QPalette::Button));
    emit PhotoControlsUpdated();
}

// The name field follows only when it shows the old path. The photo windows are told in either
// case.
void TPhotoInfoPanel::PhotoFileRenamed(const QString& oldPath, const QString& newPath)
{
    if (ui.eb_PhotoName->text() == oldPath) {
        const TFilling filling(*this);
        ui.eb_PhotoName->setText(newPath);
    }
    if (TPhotoWindowList* windows = m_host.PhotoWindows())
        windows->FileRenamed(oldPath, newPath);
}

void TPhotoInfoPanel::ClearPhotoFields()
{
    const TFilling filling(*this);
    ui.eb_PhotoStatus->clear();
    ui.eb_PhotoName->clear();
    // Whether a photo may be published is left as the user set it last.
    m_fields.Clear(TPhotoInfoControls::AllFields & ~TPhotoInfoControls::Fields(TPhotoInfoControls::Publish));
}

// Unlike ClearPhotoFields, this also empties the label lists themselves, the event box's blank
// first entry included, and then resets editability.
void TPhotoInfoPanel::ClearPhotoPanel()
{
    const TFilling filling(*this);
    ClearPhotoFields();
    ui.cb_Event->clear();
    ui.lb_PhotoObjects->clear();
    UpdatePhotoControls();
}

void TPhotoInfoPanel::FillLabelLists(const TAlbum& album)
{
    const TFilling filling(*this);
    // Checks and the chosen event are kept by id: a label renamed since the
    // lists were filled is still the one the user chose.
    QList<int> checked;
    // The checked labels are collected as ids before the list is cleared, with a lookup by name
    // for any item without a stored id.
    for (int i = 0; i < ui.lb_PhotoObjects->count(); ++i) {
        const QListWidgetItem* item = ui.lb_PhotoObjects->item(i);
        if (item->checkState() == Qt::Checked)
            checked.append(LabelId(item->data(LabelIdRole), album.ObjectIdByName(item->text())));
    }
    ui.lb_PhotoObjects->clear();
    QList<const TEntity*> objects;
    for (int i = 0; i < album.GetObjects().Count(); ++i)
        objects.append(album.GetObjects().ItemAt(i));
    SortLabels(objects, [](const TEntity* each) { return each->GetName(); });
    for (const TEntity* object : std::as_const(objects)) {
        auto* item = new QListWidgetItem(object->GetName());
        // The stored id lets the next refill, and LabelId, find the label again after it is
        // renamed.
        item->setData(LabelIdRole, object->GetId());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A checked label that has left the album is simply not listed, so its check is dropped.
        item->setCheckState(checked.contains(object->GetId()) ? Qt::Checked : Qt::Unchecked);
        ui.lb_PhotoObjects->addItem(item);
    }
    // The mirror list is rebuilt from the checked rows, in the same sorted order.
    ui.lb_SelectedObjects->clear();
    for (int i = 0; i < ui.lb_PhotoObjects->count(); ++i)
        if (ui.lb_PhotoObjects->item(i)->checkState() == Qt::Checked)
            ui.lb_SelectedObjects->addItem(ui.lb_PhotoObjects->item(i)->text());

    // Index 0 is the blank "no event" entry, a value above 0 is an event, and -1 means nothing is
    // chosen.
    const int current = ui.cb_Event->currentIndex();
    const int event = current > 0 ? LabelId(ui.cb_Event->itemData(current, LabelIdRole),
                          album.EventIdByName(ui.cb_Event->currentText()))
                                  : -1;
    ui.cb_Event->clear();
    // The blank entry is re-added first, so index 0 still means no event.
    ui.cb_Event->addItem(QStringLiteral(" "));
    QList<const TEntity*> events;
    for (int i = 0; i < album.GetEvents().Count(); ++i)
        events.append(album.GetEvents().ItemAt(i));
    SortLabels(events, [](const TEntity* each) { return each->GetName(); });
    for (const TEntity* each : events)
        ui.cb_Event->addItem(each->GetName(), each->GetId());
    // findData returns -1 for an event that is gone, so nothing is shown as chosen. When the blank
    // entry or nothing was chosen before, the box is left with no choice.
    ui.cb_Event->setCurrentIndex(current > 0 ? ui.cb_Event->findData(event, LabelIdRole) : -1);
}

void TPhotoInfoPanel::RefreshLabelLists()
{
    const TAlbum* album = m_session.Album();
    if (!album)
        return;
    const TFilling filling(*this);
    // Refilling both lists, then rewriting the shown photo's event and objects, all happen inside
    // one filling, so none of it is taken as an edit.
    FillLabelLists(*album);
    // Labels of the shown photo may have been merged into others or taken
    // off it; the panel must show its record as it is now, or the next edit
    // would write the old labels back.
    const int shown = album->GetPhotos().IndexOfName(ui.eb_PhotoName->text());
    // A file outside the album keeps the checks the user set.
    if (shown < 0)
        return;
    // Only the event and objects are rewritten; the description, year and publish fields keep what
    // is shown.
    m_fields.Write(TPhotoInfoSlot::Of(*album->GetPhotos().PhotoAt(shown), *album),
        TPhotoInfoControls::Event | TPhotoInfoControls::Objects);
}

void TPhotoInfoPanel::ts_PhotosEnter()
{
    const TAlbum* album = m_session.Album();
    if (!album)
        return;
    FillLabelLists(*album);
    // The checks of an album photo are shown from its record: every edit
    // writes them back, so they must be its own and not what the list held.
    if (PhotosInAlbumPageActive()) {
        const QString shown = ui.eb_PhotoName->text();
        // Objects are taken from the record only when the shown path is an album photo. Otherwise
        // the checks just kept by FillLabelLists remain, and an empty name makes ShowPhoto return
        // at once.
        ShowPhoto(shown, album->GetPhotos().IndexOfName(shown) >= 0, true);
    }
}

void TPhotoInfoPanel::CapturePhotoInfo(TPhotoInfoSlot& slot) const
{
    slot = m_fields.Read();
}

void TPhotoInfoPanel::ApplyPhotoInfo(const TPhotoInfoSlot& slot)
{
    {
        // The inner block ends the filling before PhotoInfoChanged runs, so the pasted info counts
        // as an edit.
        const TFilling filling(*this);
        ui.lb_PhotoObjects->clearSelection();
        m_fields.Write(slot);
    }
    PhotoInfoChanged();
}

void TPhotoInfoPanel::pb_CopyInfoClick()
{
    // Paste stays enabled from the first copy on. Each later copy overwrites m_copySlot.
    ui.pb_PasteInfo->setEnabled(true);
    CapturePhotoInfo(m_copySlot);
}

void TPhotoInfoPanel::pb_PasteInfoClick()
{
    ApplyPhotoInfo(m_copySlot);
}

void TPhotoInfoPanel::btnReuseInfoPreviousPhotoClick()
{
    ApplyPhotoInfo(m_previousSlot);
}

void TPhotoInfoPanel::KeepPreviousInfo()
{
    // The slot is taken from the controls as they stand, whatever photo they show.
    CapturePhotoInfo(m_previousSlot);
    ui.btnReuseInfoPreviousPhoto->setEnabled(true);
}
