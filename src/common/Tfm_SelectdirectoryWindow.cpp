// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/Tfm_SelectdirectoryWindow.h"

#include "common/DialogService.h"
#include "common/OnTopWindowsLowered.h"
#include "language/LanguageSelector.h"
#include "platform/TextUtil.h"
#include "ui_Tfm_SelectdirectoryWindow.h"
#include "widgets/EnterKey.h"
#include "widgets/FocusFrame.h"
#include "widgets/LightBackground.h"
#include "widgets/ReaderNames.h"

#include <QPointer>

namespace {

// A QPointer, so it turns null when the dialog is deleted, and the next SelectdirectoryWindow call
// then builds a fresh one.
QPointer<Tfm_SelectdirectoryWindow> g_window;

} // namespace

Tfm_SelectdirectoryWindow::Tfm_SelectdirectoryWindow(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::Tfm_SelectdirectoryWindow>())
{
    ui->setupUi(this);
    FormCreate();
}

Tfm_SelectdirectoryWindow::~Tfm_SelectdirectoryWindow() = default;

// The TOnTopWindowsLowered object lives exactly as long as the modal run and is destroyed once
// exec returns.
int Tfm_SelectdirectoryWindow::exec()
{
    const TOnTopWindowsLowered lowered;
    return QDialog::exec();
}

void Tfm_SelectdirectoryWindow::FormCreate()
{
    // Window-modal: while it shows, only the owner's window is blocked, not the whole program.
    setWindowModality(Qt::WindowModal);
    PaintLightBackground(this, QColor(222, 235, 250));
    connect(
        ui->bt_CreateFolder, &QPushButton::clicked, this, &Tfm_SelectdirectoryWindow::bt_CreateFolderClick);
    connect(ui->bt_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterPressesOnlyTheFocusedButton(this);
    ShowFocusOfEveryField(this);
    ApplyLanguage();
}

void Tfm_SelectdirectoryWindow::ApplyLanguage()
{
    const TLanguageSelector& t = *Language();
    ui->LabelHint->setText(t.DF[3]);
    ui->LabelDirectories->setText(t.DF[5]);
    ui->bt_CreateFolder->setText(t.DF[0]);
    ui->bt_Ok->setText(t.DF[8]);
    ui->bt_Cancel->setText(t.DF[7]);
    setWindowTitle(t.DF[9]);
    NameViewsAfterTheirLabels(this);
}

void Tfm_SelectdirectoryWindow::SetFolder(const QString& folder)
{
    ui->stvFolder->SetFolder(folder);
}

QString Tfm_SelectdirectoryWindow::GetFolder() const
{
    return ui->stvFolder->Folder();
}

// A cancelled input, or a name that trims to nothing, changes nothing. CreateSubfolder fills path,
// and the failure message shows that path through the dialog service.
void Tfm_SelectdirectoryWindow::bt_CreateFolderClick()
{
    const TLanguageSelector& t = *Language();
    QString name;
    if (!Dialogs().InputQuery(t.DF[0], t.DF[1], name))
        return;
    name = Text::Trim(name);
    if (name.isEmpty())
        return;
    QString path;
    if (!ui->stvFolder->CreateSubfolder(name, &path))
        ShowMessage(Text::Format(t.DF[2], { path }));
}

// One window serves every call. owner matters only when the window is first built; later calls get
// it with its first parent and with the folder it last showed.
Tfm_SelectdirectoryWindow* SelectdirectoryWindow(QWidget* owner)
{
    if (!g_window)
        g_window = new Tfm_SelectdirectoryWindow(owner);
    return g_window;
}

// Replaces the shared window without deleting the one held before; nullptr makes the next call
// build a new one.
void SetSelectdirectoryWindow(Tfm_SelectdirectoryWindow* window)
{
    g_window = window;
}

// An empty folder leaves the view where its last use left it. On accept, folder is overwritten
// even when the view has none, and false is then returned.
bool ChooseFolderWithWindow(QWidget* owner, QString& folder)
{
    Tfm_SelectdirectoryWindow* window = SelectdirectoryWindow(owner);
    if (!folder.isEmpty())
        window->SetFolder(folder);
    if (window->exec() != QDialog::Accepted)
        return false;
    folder = window->GetFolder();
    return !folder.isEmpty();
}
