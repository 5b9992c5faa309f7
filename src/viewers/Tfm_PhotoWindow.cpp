// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewers/Tfm_PhotoWindow.h"

#include "ui_Tfm_PhotoWindow.h"

#include "common/DialogService.h"
#include "imaging/ImageLoader.h"
#include "imaging/JpegCodec.h"
#include "imaging/PictureDrawing.h"
#include "language/LanguageSelector.h"
#include "model/StreamError.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"
#include "viewers/PhotoImage.h"
#include "viewers/PhotoWindowList.h"
#include "widgets/LightBackground.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include <cstdlib>
#include <exception>

namespace {

// Background colour handed to PaintLightBackground in the constructor. The scroll box's viewport
// and the image stop filling their own background, so this colour shows through both.
const QColor WindowColour(222, 235, 250);

// Gives -1, 0 or 1 for one scroll step. It is zero while the distance's size is still below one
// increment, and otherwise the sign of the distance. With an increment of 20, a distance of 25
// gives 1, -5 gives 0 and -40 gives -1.
int StepToward(int distance, int increment)
{
    if (std::abs(distance) < increment)
        return 0;
    return distance > 0 ? 1 : -1;
}

} // namespace

// The window has no parent and stays on top. The navigation is held by value, and its calls lead
// back to whoever opened the window. The ini file and the window list may both be null: every use
// of either checks for null first.
Tfm_PhotoWindow::Tfm_PhotoWindow(
    TPhotoWindowList* windowList, const TPhotoNavigation& navigation, IniFile* ini)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::Tfm_PhotoWindow>())
    , m_navigation(navigation)
    , m_ini(ini)
    , m_windowList(windowList)
{
    // Every ui pointer used below exists only after setupUi.
    ui->setupUi(this);
    setObjectName(QStringLiteral("fm_PhotoWindow"));

    PaintLightBackground(this, WindowColour);
    // Without this the viewport and the image would paint over the light background with their own
    // palette colour.
    ui->scbPhoto->viewport()->setAutoFillBackground(false);
    ui->im_Photo->setAutoFillBackground(false);

    QFont waitFont = ui->lblWait->font();
    waitFont.setPixelSize(16);
    ui->lblWait->setFont(waitFont);
    // The wait label stays hidden until ShowPhoto centres and shows it.
    ui->lblWait->hide();

    // This must run before ApplyLanguage and UpdateMenuState, which use the menu's actions. The
    // menu is a child of the window, so the findChildren loop below also filters it; eventFilter
    // therefore skips it.
    BuildPopupMenu();

    connect(ui->btnPrevious, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnPreviousClick);
    connect(ui->btnNext, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnNextClick);
    connect(ui->btnFirst, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnFirstClick);
    connect(ui->btnLast, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnLastClick);
    connect(ui->btnRotateRight, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnRotateRightClick);
    connect(ui->btnRotateLeft, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnRotateLeftClick);
    connect(ui->btnMoreOptions, &QPushButton::clicked, this, &Tfm_PhotoWindow::btnMoreOptionsClick);
    connect(ui->chbDontResize, &QCheckBox::clicked, this, &Tfm_PhotoWindow::chbDontResizeClick);
    connect(ui->chbOpenNewWindowForEachPhoto, &QCheckBox::clicked, this,
        &Tfm_PhotoWindow::chbOpenNewWindowForEachPhotoClick);

    // The window sees every key first, whichever of its controls has the focus.
    const QList<QWidget*> children = findChildren<QWidget*>();
    for (QWidget* child : children)
        child->installEventFilter(this);
    // A release on the viewport, outside the image, must end a drag as well; it reaches
    // scbPhotoMouseUp through this filter.
    ui->scbPhoto->viewport()->installEventFilter(this);
    // With tracking, moves arrive with no button held, and im_PhotoMouseMove then drops the hand
    // cursor.
    ui->im_Photo->setMouseTracking(true);

    // The first window stands in the middle of the desktop; the list moves
    // later ones elsewhere.
    resize(size().expandedTo(minimumSizeHint()));
    // Without a primary screen the window keeps the place Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - rect().center());
    }

    // This title stands only until ShowPhoto sets one with the file's name and path.
    setWindowTitle(Language()->Title + QStringLiteral(" - ") + Language()->PW[0]);
    ApplyLanguage();
    // The file name is still empty here, so all four menu items start disabled.
    UpdateMenuState();
}

// The list is told to drop this window while it is destroyed. A window built without a list skips
// this.
Tfm_PhotoWindow::~Tfm_PhotoWindow()
{
    if (m_windowList)
        m_windowList->Forget(this);
}

// Each item starts with no text; ApplyLanguage fills it in. The actions are kept in members so
// that UpdateMenuState can enable them.
void Tfm_PhotoWindow::BuildPopupMenu()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ppmPhotoWindow"));
    // The lambda returns the action so that the caller can keep it in its member.
    auto addItem = [this](const char* name, void (Tfm_PhotoWindow::*handler)()) {
        QAction* action = m_popup->addAction(QString());
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    pmiViewPhotoWithDefaultViewer
        = addItem("pmiViewPhotoWithDefaultViewer", &Tfm_PhotoWindow::pmiViewPhotoWithDefaultViewerClick);
    pmiOpenPhotoFolderInExplorer
        = addItem("pmiOpenPhotoFolderInExplorer", &Tfm_PhotoWindow::pmiOpenPhotoFolderInExplorerClick);
    m_popup->addSeparator()->setObjectName(QStringLiteral("N1"));
    pmiSavefileOnlyAsJpg = m_popup->addAction(QString());
    pmiSavefileOnlyAsJpg->setObjectName(QStringLiteral("pmiSavefileOnlyAsJpg"));
    // The save handler returns a bool, so its signature does not fit addItem. The lambda calls it
    // and drops the result.
    connect(pmiSavefileOnlyAsJpg, &QAction::triggered, this, [this] { pmiSavefileOnlyAsJpgClick(); });
    pmiCopyImageToClipboard
        = addItem("pmiCopyImageToClipboard", &Tfm_PhotoWindow::pmiCopyImageToClipboardClick);
    m_popup->addSeparator()->setObjectName(QStringLiteral("N2"));
    mmiCloseAllPhotoWindows
        = addItem("mmiCloseAllPhotoWindows", &Tfm_PhotoWindow::mmiCloseAllPhotoWindowsClick);
}

// PW[0] goes to the title and PW[11] is the save message's format; neither is a control caption,
// so both are left out here.
void Tfm_PhotoWindow::ApplyLanguage()
{
    const TLanguageSelector* language = Language();
    ui->btnPrevious->setText(language->PW[1]);
    ui->btnNext->setText(language->PW[2]);
    ui->btnFirst->setText(language->PW[3]);
    ui->btnLast->setText(language->PW[4]);
    ui->btnMoreOptions->setText(language->PW[5]);
    ui->btnRotateLeft->setText(language->PW[6]);
    ui->btnRotateRight->setText(language->PW[7]);
    pmiOpenPhotoFolderInExplorer->setText(language->PW[8]);
    pmiViewPhotoWithDefaultViewer->setText(language->PW[9]);
    ui->chbDontResize->setText(language->PW[10]);
    pmiSavefileOnlyAsJpg->setText(language->PW[12]);
    pmiCopyImageToClipboard->setText(language->PW[13]);
    ui->chbOpenNewWindowForEachPhoto->setText(language->PW[14]);
    mmiCloseAllPhotoWindows->setText(language->PW[15]);
}

TPhotoWindowList* Tfm_PhotoWindow::WindowList() const
{
    return m_windowList;
}

// This is a reference into the image widget. ShowPhoto decodes straight into it, and RotateBy
// turns it in place.
const QImage& Tfm_PhotoWindow::Picture() const
{
    return ui->im_Photo->Picture();
}

// True only when a picture exists and was decoded from the file asked for last. For example, if A
// loads, both paths are A and the result is true. If B then fails, m_picturePath is empty while
// m_loadingPath is B, so the result is false.
bool Tfm_PhotoWindow::HasShownPicture() const
{
    return !Picture().isNull() && m_picturePath == m_loadingPath;
}

// Returns false only when an exception escapes. A file that merely fails to decode still returns
// true, with the image hidden and the size labels blank. The caller in the thumbnail window hides
// this window on false.
bool Tfm_PhotoWindow::ShowPhoto(const QString& fileName, int index, int count)
{
    raise();
    // The label is centred and repainted at once, so that it is on screen before the decode blocks
    // the event loop.
    ui->lblWait->adjustSize();
    ui->lblWait->move((width() - ui->lblWait->width()) / 2, (height() - ui->lblWait->height()) / 2);
    ui->lblWait->show();
    ui->lblWait->raise();
    ui->lblWait->repaint();
    // BeginWait must be matched by exactly one EndWait. The waiting flag tells the catch block
    // whether that call is still owed.
    BeginWait();
    bool waiting = true;
    try {
        TPhotoImage* image = ui->im_Photo;
        image->hide();
        m_loadingPath = fileName;
        // Without this a failed load would leave the last photo's pixels
        // standing under the new file's name, ready to be saved over it.
        image->Picture() = QImage();
        m_picturePath.clear();
        // This lets the next resizeEvent keep the wait label up, for example when showing the
        // photo resizes the window.
        m_loading = true;

        const bool loaded = LoadImageFile(fileName, image->Picture());
        if (loaded) {
            m_picturePath = fileName;
            image->show();
        }
        // The widget is told of the change in both cases, so that a failed load redraws the
        // emptied picture.
        image->PictureChanged();

        ui->lblWait->hide();
        waiting = false;
        EndWait();

        setWindowTitle(QStringLiteral("Tavrimolex - ") + Paths::ExtractFileName(fileName)
            + QStringLiteral(" - ") + fileName);
        m_fileName = fileName;
        ui->lblIdx->setText(QString::number(index + 1));
        ui->lblCnt->setText(QString::number(count));
        UpdatePictureLabels();
        // ApplyResizeMode sets the image's size for the current mode and also stores the checkbox
        // in the ini file.
        ApplyResizeMode();
        m_showsPhoto = true;
        UpdateMenuState();
        return true;
    } catch (const std::exception& error) {
        ui->im_Photo->hide();
        ui->lblWait->hide();
        UpdateMenuState();
        ShowMessage(ExceptionMessage(error));
        if (waiting)
            EndWait();
        return false;
    }
}

// The three paths are followed one by one. After a failed load, m_picturePath is empty and matches
// no rename. A rename of the file shown therefore keeps HasShownPicture true, and the save target
// moves with it.
void Tfm_PhotoWindow::FileRenamed(const QString& oldPath, const QString& newPath)
{
    if (m_loadingPath == oldPath)
        m_loadingPath = newPath;
    if (m_picturePath == oldPath)
        m_picturePath = newPath;
    // Only the window's own file changes its title.
    if (m_fileName != oldPath)
        return;
    m_fileName = newPath;
    setWindowTitle(
        QStringLiteral("Tavrimolex - ") + Paths::ExtractFileName(newPath) + QStringLiteral(" - ") + newPath);
    UpdateMenuState();
}

// In scroll mode the image takes the picture's exact size, so the scroll range covers the whole
// photo.
void Tfm_PhotoWindow::UpdatePictureLabels()
{
    const QImage& picture = Picture();
    // No picture has no size; "0 x 0" would read as a picture of nothing.
    ui->lblWidth->setText(picture.isNull() ? QString() : QString::number(picture.width()));
    ui->lblHeight->setText(picture.isNull() ? QString() : QString::number(picture.height()));
    if (!ui->im_Photo->Fit())
        ui->im_Photo->resize(picture.size());
}

// Opening the file or its folder needs only a name. Saving and copying also need a picture decoded
// from that name.
void Tfm_PhotoWindow::UpdateMenuState()
{
    const bool hasFile = !m_fileName.isEmpty();
    pmiViewPhotoWithDefaultViewer->setEnabled(hasFile);
    pmiOpenPhotoFolderInExplorer->setEnabled(hasFile);
    const bool hasPicture = HasShownPicture();
    pmiSavefileOnlyAsJpg->setEnabled(hasPicture);
    pmiCopyImageToClipboard->setEnabled(hasPicture);
}

// The checkbox means scroll bars at full size; unchecked means the photo is fitted to the window.
// In fit mode the scroll area is made to resize the image itself. In scroll mode resizing is
// switched off before the image is set to the picture's size, so the area does not stretch it
// back.
void Tfm_PhotoWindow::ApplyResizeMode()
{
    const bool scrollBars = ui->chbDontResize->isChecked();
    TPhotoImage* image = ui->im_Photo;
    image->SetFit(!scrollBars);
    if (scrollBars) {
        ui->scbPhoto->setWidgetResizable(false);
        ui->scbPhoto->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ui->scbPhoto->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        image->resize(image->Picture().size());
    } else {
        ui->scbPhoto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ui->scbPhoto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ui->scbPhoto->setWidgetResizable(true);
        image->resize(ui->scbPhoto->viewport()->size());
    }
    // This is reached on every ShowPhoto as well as on every click.
    WriteSetting(KeyDontAutoResize, scrollBars);
}

// Also clears the index, count, width and height labels.
void Tfm_PhotoWindow::HidePicture()
{
    ui->im_Photo->hide();
    // The numbers and size of the photo shown before do not belong to the missing one.
    for (QLabel* label : { ui->lblIdx, ui->lblCnt, ui->lblWidth, ui->lblHeight })
        label->clear();
}

// The key is skipped only when it exists and both its integer and its text form equal the new
// value. A stored "1" with value true is skipped; any other spelling is rewritten as 1 or 0.
void Tfm_PhotoWindow::WriteSetting(const QString& key, bool value)
{
    if (!m_ini)
        return;
    // Every photo shown writes this key; spare the disk when nothing changes.
    const int stored = value ? 1 : 0;
    if (m_ini->ValueExists(SettingsSection, key) && m_ini->ReadInteger(SettingsSection, key, -1) == stored
        && m_ini->ReadString(SettingsSection, key, QString()) == QString::number(stored))
        return;
    m_ini->WriteInteger(SettingsSection, key, stored);
}

bool Tfm_PhotoWindow::OpensNewWindowForEachPhoto() const
{
    return ui->chbOpenNewWindowForEachPhoto->isChecked();
}

bool Tfm_PhotoWindow::GetOpenNewWindowForEachPhoto() const
{
    return ui->chbOpenNewWindowForEachPhoto->isChecked();
}

// setChecked emits no clicked signal, so neither the ini file nor the other windows are touched
// here.
void Tfm_PhotoWindow::SetOpenNewWindowForEachPhoto(bool value)
{
    ui->chbOpenNewWindowForEachPhoto->setChecked(value);
}

// Nothing is copied unless HasShownPicture holds. The Ctrl+C path ignores the result.
bool Tfm_PhotoWindow::CopyImageToClipboard()
{
    if (!HasShownPicture())
        return false;
    QGuiApplication::clipboard()->setImage(Picture());
    return true;
}

// The folder is kept and only the name's extension becomes .jpg, so the JPEG is written beside the
// file it came from.
QString Tfm_PhotoWindow::JpegTargetFor(const QString& path)
{
    return Paths::ExtractFilePath(path)
        + Paths::ChangeFileExt(Paths::ExtractFileName(path), QStringLiteral(".jpg"));
}

void Tfm_PhotoWindow::FocusThis()
{
    activateWindow();
    setFocus();
}

// The navigation may end with this window deleted. The QPointer is then null, and only a window
// that still exists takes the focus back.
void Tfm_PhotoWindow::btnPreviousClick()
{
    const QPointer<Tfm_PhotoWindow> self(this);
    m_navigation.Previous(ui->btnPrevious);
    if (self)
        FocusThis();
}

void Tfm_PhotoWindow::btnNextClick()
{
    const QPointer<Tfm_PhotoWindow> self(this);
    m_navigation.Next(ui->btnNext);
    if (self)
        FocusThis();
}

void Tfm_PhotoWindow::btnFirstClick()
{
    const QPointer<Tfm_PhotoWindow> self(this);
    m_navigation.First(ui->btnFirst);
    if (self)
        FocusThis();
}

void Tfm_PhotoWindow::btnLastClick()
{
    const QPointer<Tfm_PhotoWindow> self(this);
    m_navigation.Last(ui->btnLast);
    if (self)
        FocusThis();
}

// Does nothing without a picture. The labels are read again from the turned picture, and in scroll
// mode the image's size is too.
void Tfm_PhotoWindow::RotateBy(int degrees)
{
    if (Picture().isNull())
        return;
    TWaitCursor wait(*this);
    RotateImage(ui->im_Photo->Picture(), degrees);
    ui->im_Photo->PictureChanged();
    UpdatePictureLabels();
}

void Tfm_PhotoWindow::btnRotateRightClick()
{
    RotateBy(90);
}

void Tfm_PhotoWindow::btnRotateLeftClick()
{
    RotateBy(-90);
}

// mapToGlobal of (0, height) is the button's bottom-left corner, so the menu opens just below it.
void Tfm_PhotoWindow::btnMoreOptionsClick()
{
    QPushButton* button = ui->btnMoreOptions;
    m_popup->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void Tfm_PhotoWindow::chbDontResizeClick()
{
    ApplyResizeMode();
}

// The setting is stored first, and then the list is asked to carry this window's choice to the
// others.
void Tfm_PhotoWindow::chbOpenNewWindowForEachPhotoClick()
{
    WriteSetting(KeyOpenNewWindow, ui->chbOpenNewWindowForEachPhoto->isChecked());
    if (m_windowList)
        m_windowList->PropagateShowNewWindow(this);
}

// Without a file there is nothing to open.
void Tfm_PhotoWindow::pmiViewPhotoWithDefaultViewerClick()
{
    if (!m_fileName.isEmpty())
        Dialogs().ShellOpen(m_fileName);
}

void Tfm_PhotoWindow::pmiOpenPhotoFolderInExplorerClick()
{
    if (!m_fileName.isEmpty())
        Dialogs().ShellOpen(Paths::ExtractFilePath(m_fileName));
}

// Returns true only after the JPEG was written at quality 100. Because HasShownPicture holds,
// m_loadingPath equals the path the pixels came from.
bool Tfm_PhotoWindow::pmiSavefileOnlyAsJpgClick()
{
    // Only the picture decoded from the file last asked for may be written
    // under that file's name.
    if (!HasShownPicture())
        return false;
    const QString target = JpegTargetFor(m_loadingPath);
    QString error;
    if (!SaveJpegFile(Picture(), target, 100, &error)) {
        ShowMessage(EStreamError::CreateError(target, error).Message());
        return false;
    }
    // PW[11] is formatted with the target path as its only argument.
    ShowMessage(Text::Format(Language()->PW[11], { target }));
    return true;
}

void Tfm_PhotoWindow::pmiCopyImageToClipboardClick()
{
    CopyImageToClipboard();
}

void Tfm_PhotoWindow::mmiCloseAllPhotoWindowsClick()
{
    if (m_windowList)
        m_windowList->CloseAll();
}

// A key that is missing reads as 0. Only the value 1 turns a box on; "2" counts as off.
void Tfm_PhotoWindow::ReadSettings()
{
    if (!m_ini)
        return;
    // Setting a box from the file acts as a click would, so the settings
    // another window changed reach this one when it becomes active.
    const bool dontResize = m_ini->ReadInteger(SettingsSection, KeyDontAutoResize, 0) == 1;
    if (ui->chbDontResize->isChecked() != dontResize) {
        ui->chbDontResize->setChecked(dontResize);
        // Calling the click handler makes the box's new state take effect: the resize mode is
        // applied, or the choice is passed on to the other windows.
        chbDontResizeClick();
    }
    const bool openNew = m_ini->ReadInteger(SettingsSection, KeyOpenNewWindow, 0) == 1;
    if (ui->chbOpenNewWindowForEachPhoto->isChecked() != openNew) {
        ui->chbOpenNewWindowForEachPhoto->setChecked(openNew);
        chbOpenNewWindowForEachPhotoClick();
    }
}

// Runs each time the window is activated, through event().
void Tfm_PhotoWindow::FormActivate()
{
    ReadSettings();
}

// Returns true when the key was used. The && forms run a step only while Ctrl, or the keypad for
// plus and minus, is held. Otherwise they return false, and the key goes on to Qt.
bool Tfm_PhotoWindow::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The window that asked keeps the keyboard, so that keys pressed in a row
    // keep stepping; the opener may have freed it meanwhile.
    auto step = [this](void (TPhotoNavigation::*go)(QObject*) const) {
        const QPointer<Tfm_PhotoWindow> self(this);
        (m_navigation.*go)(this);
        if (self)
            FocusThis();
        return true;
    };
    switch (key) {
    case Qt::Key_End:
        return step(&TPhotoNavigation::Last);
    case Qt::Key_Home:
        return step(&TPhotoNavigation::First);
    case Qt::Key_Up:
        return ctrl && step(&TPhotoNavigation::Previous);
    case Qt::Key_Down:
        return ctrl && step(&TPhotoNavigation::Next);
    case Qt::Key_Plus:
        return keypad && step(&TPhotoNavigation::Next);
    case Qt::Key_Minus:
        return keypad && step(&TPhotoNavigation::Previous);
    case Qt::Key_C:
        if (!ctrl)
            return false;
        CopyImageToClipboard();
        return true;
    default:
        return false;
    }
}

// Auto-repeat releases are ignored, so a held key steps once when it is let go.
void Tfm_PhotoWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && FormKeyUp(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyReleaseEvent(event);
}

// Key releases are consumed only when FormKeyUp used them. Mouse events are watched but always
// passed on, so the controls still get them.
bool Tfm_PhotoWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyRelease: {
        // The popup menu is a child too, but its keys choose menu items.
        if (watched == m_popup)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && FormKeyUp(key->key(), key->modifiers()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == ui->im_Photo)
            im_PhotoMouseDown(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (watched == ui->im_Photo)
            im_PhotoMouseMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (watched == ui->im_Photo)
            im_PhotoMouseUp(static_cast<QMouseEvent*>(event));
        else if (watched == ui->scbPhoto->viewport())
            scbPhotoMouseUp();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Activation re-reads the ini file, where another window may have changed a setting.
bool Tfm_PhotoWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

// A drag starts only with the left button and only in scroll mode. The press point becomes the
// origin from which the next move is measured.
void Tfm_PhotoWindow::im_PhotoMouseDown(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !ui->chbDontResize->isChecked())
        return;
    const QPoint position = event->position().toPoint();
    m_dragStartX = position.x();
    m_dragStartY = position.y();
    ui->im_Photo->setCursor(Qt::ClosedHandCursor);
}

void Tfm_PhotoWindow::im_PhotoMouseMove(QMouseEvent* event)
{
    // -1 marks that no drag is under way, as scbPhotoMouseUp leaves it.
    if (!ui->chbDontResize->isChecked() || !event->buttons().testFlag(Qt::LeftButton) || m_dragStartX == -1) {
        ui->im_Photo->unsetCursor();
        return;
    }
    const QPoint position = event->position().toPoint();
    QScrollBar* horizontal = ui->scbPhoto->horizontalScrollBar();
    QScrollBar* vertical = ui->scbPhoto->verticalScrollBar();
    // However far the mouse moved, one increment per move: the picture
    // follows the hand in steady steps.
    const int stepX = StepToward(position.x() - m_dragStartX, horizontal->singleStep());
    const int stepY = StepToward(position.y() - m_dragStartY, vertical->singleStep());
    // Both positions are always set (the scroll bars clamp them), so that
    // panning can reach the top-left corner again.
    horizontal->setValue(horizontal->value() + stepX * horizontal->singleStep());
    vertical->setValue(vertical->value() + stepY * vertical->singleStep());
    if (stepX != 0)
        m_dragStartX = position.x();
    if (stepY != 0)
        m_dragStartY = position.y();
}

// The right button opens the menu at the cursor. Any other button ends a drag.
void Tfm_PhotoWindow::im_PhotoMouseUp(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        m_popup->popup(event->globalPosition().toPoint());
        return;
    }
    // The image lies inside the scroll box, and the image keeps the mouse
    // while a button is held, so its release ends a drag as well.
    scbPhotoMouseUp();
}

// Puts back the normal cursor and marks that no drag is under way.
void Tfm_PhotoWindow::scbPhotoMouseUp()
{
    ui->im_Photo->unsetCursor();
    m_dragStartX = -1;
    m_dragStartY = -1;
}

// Keeps the wait label centred. The first resize after ShowPhoto set m_loading leaves the label as
// it is; any later resize hides it.
void Tfm_PhotoWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ui->lblWait->adjustSize();
    ui->lblWait->move((width() - ui->lblWait->width()) / 2, (height() - ui->lblWait->height()) / 2);
    if (!m_loading)
        ui->lblWait->hide();
    m_loading = false;
}

// Closing is always allowed. The list is told that this window no longer shows photos.
void Tfm_PhotoWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_windowList)
        m_windowList->DeregisterForm(this);
}
