// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/DialogService.h"

#include "common/ModalWindows.h"
#include "common/OnTopWindowsLowered.h"
#include "language/LanguageSelector.h"
#include "platform/TextUtil.h"
#include "widgets/TextRoom.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

QMessageBox::StandardButton ToStandardButton(int result)
{
    switch (result) {
    case MessageResult::Ok:
        return QMessageBox::Ok;
    case MessageResult::Cancel:
        return QMessageBox::Cancel;
    case MessageResult::Abort:
        return QMessageBox::Abort;
    case MessageResult::Retry:
        return QMessageBox::Retry;
    case MessageResult::Ignore:
        return QMessageBox::Ignore;
    case MessageResult::Yes:
        return QMessageBox::Yes;
    case MessageResult::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon ToQtIcon(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::Error:
        return QMessageBox::Critical;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    case TMessageIcon::Warning:
        return QMessageBox::Warning;
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// "Albums (*.tvx)|*.tvx|All|*" -> "Albums (*.tvx);;All (*)": Qt reads the
// patterns from the last parentheses of each entry.
QStringList QtNameFilters(const QString& filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        description.remove(trailingPatterns);
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        result.append(description + QStringLiteral(" (") + patterns.simplified() + u')');
    }
    return result;
}

void PrepareFileDialog(QFileDialog& dialog, const TFileDialogOptions& options)
{
    dialog.setWindowTitle(options.Title);
    const QStringList filters = QtNameFilters(options.Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(qBound(0, options.FilterIndex - 1, int(filters.size()) - 1)));
    }
    dialog.setDefaultSuffix(options.DefaultExt);
    if (!options.InitialDir.isEmpty())
        dialog.setDirectory(options.InitialDir);
    if (!options.FileName.isEmpty())
        dialog.selectFile(options.FileName);
}

// The window a dialog stands over, which the window manager then keeps below
// it: the window the user acts in, unless a modal window blocks that one
// (the dialog would go beneath the modal window, blocked and out of reach),
// then the modal window; the main window while the program is not the active
// one. Without an owner a dialog may open behind the program's windows.
QWidget* DialogOwner()
{
    QWidget* const modal = QApplication::activeModalWidget();
    QWidget* active = QApplication::activeWindow();
    // Just after a dialog closed, the window system may not have told yet
    // which window has the keyboard now: a hidden one owns nothing.
    if (active && !active->isVisible())
        active = nullptr;
    if (IsBlockedBy(active, modal))
        return modal;
    if (active)
        return active;
    if (modal)
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (window->isVisible() && qobject_cast<QMainWindow*>(window))
            return window;
    return nullptr;
}

// Asks whether to make a folder that does not exist, then makes it with the
// folders above it; false when the user declines or it cannot be made.
bool MakeFolderAfterAsking(const QString& folder)
{
    const TLanguageSelector& t = *Language();
    if (ShowMessageBox(Text::Format(t.MF[113], { folder }), t.DF[0],
            MessageBoxFlags::YesNo | MessageBoxFlags::IconQuestion)
        != MessageResult::Yes)
        return false;
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    ShowMessageBox(Text::Format(t.HG[17], { folder }), t.Title, MessageBoxFlags::IconWarning);
    return false;
}

// A folder dialog that takes the name of a folder still to be made: it asks,
// makes it and hands it back. Qt's own dialog, which every acceptance passes
// through; one the desktop draws would close before a refused name could be
// typed again.
class TFolderDialog : public QFileDialog {
public:
    TFolderDialog(QWidget* owner, const QString& caption, const QString& startFolder)
        : QFileDialog(owner, caption, startFolder)
    {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // The dialog allows its button only for a folder that exists; a name
        // typed for a new one may be chosen with it too.
        auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (name && buttons) {
            connect(name, &QLineEdit::textChanged, this, [name, buttons] {
                QPushButton* choose = buttons->button(QDialogButtonBox::Open);
                if (choose && !Text::Trim(name->text()).isEmpty())
                    choose->setEnabled(true);
            });
        }
    }

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo::exists(chosen.constFirst())
            && !MakeFolderAfterAsking(chosen.constFirst()))
            return;
        QFileDialog::accept();
    }
};


// The widest a box grows for its title or the text of its field: nearly as
// wide as the desktop's work area.
int WidestBox(const QWidget* box)
{
    const QScreen* screen = box->screen();
    return screen ? screen->availableGeometry().width() * 9 / 10 : 640;
}

// A message box is as wide as its title needs: a window manager shortens a
// title that does not fit ("Confi… ation"). The box sizes itself to its
// layout, which a width across its first row widens.
void FitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int wanted = qMin(TitleBarWidth(&box, box.windowTitle()), WidestBox(&box));
    grid->addItem(new QSpacerItem(wanted - margins.left() - margins.right(), 0, QSizePolicy::Fixed), 0, 0, 1,
        grid->columnCount());
}

class TQtDialogService : public TDialogService {
public:
    int MessageBox(const QString& text, const QString& caption, int flags) override
    {
        const TOnTopWindowsLowered lowered;
        const TMessageBoxLayout layout = MessageBoxLayout(flags);
        QMessageBox box(ToQtIcon(layout.Icon), caption, text, QMessageBox::NoButton, DialogOwner());
        for (int result : layout.Buttons)
            box.addButton(ToStandardButton(result));
        box.setDefaultButton(ToStandardButton(layout.Buttons.front()));
        box.setEscapeButton(box.button(ToStandardButton(layout.EscapeResult)));
        FitTitle(box);
        box.exec();
        for (int result : layout.Buttons)
            if (box.clickedButton() == box.button(ToStandardButton(result)))
                return result;
        return layout.EscapeResult;
    }

    void ShowMessage(const QString& text) override
    {
        const TOnTopWindowsLowered lowered;
        QMessageBox box(QMessageBox::NoIcon, Language()->Title, text, QMessageBox::Ok, DialogOwner());
        FitTitle(box);
        box.exec();
    }

    int MessageDlg(const QString& text, TDialogButtons buttons) override
    {
        return MessageBox(text, Language()->Title, MessageDlgFlags(buttons));
    }

    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override
    {
        const TOnTopWindowsLowered lowered;
        QInputDialog dialog(DialogOwner());
        dialog.setWindowTitle(caption);
        dialog.setLabelText(prompt);
        dialog.setTextValue(value);
        // As wide as its title and the text it starts with need. The box
        // takes the width of its layout: its field widens it.
        if (auto* field = dialog.findChild<QLineEdit*>()) {
            const QStyle* style = dialog.style();
            const int margins = style->pixelMetric(QStyle::PM_LayoutLeftMargin)
                + style->pixelMetric(QStyle::PM_LayoutRightMargin);
            const int wanted = qMax(TitleBarWidth(&dialog, caption) - margins,
                FieldWidthFor(field, field->fontMetrics().horizontalAdvance(value)));
            field->setMinimumWidth(qMin(wanted, WidestBox(&dialog) - margins));
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        value = dialog.textValue();
        return true;
    }

    QStringList OpenFileDialog(const TFileDialogOptions& options) override
    {
        const TOnTopWindowsLowered lowered;
        QFileDialog dialog(DialogOwner());
        PrepareFileDialog(dialog, options);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (options.MultiSelect)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else
            dialog.setFileMode(options.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        return dialog.selectedFiles();
    }

    QString SaveFileDialog(const TFileDialogOptions& options) override
    {
        const TOnTopWindowsLowered lowered;
        QFileDialog dialog(DialogOwner());
        PrepareFileDialog(dialog, options);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QString SelectFolder(const QString& caption, const QString& startFolder) override
    {
        const TOnTopWindowsLowered lowered;
        TFolderDialog dialog(DialogOwner(), caption, startFolder);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    std::optional<QColor> SelectColor(const QColor& initial) override
    {
        const TOnTopWindowsLowered lowered;
        const QColor color = QColorDialog::getColor(initial, DialogOwner());
        if (!color.isValid())
            return std::nullopt;
        return color;
    }

    bool ShellOpen(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

TDialogService* g_service = nullptr;

} // namespace

TMessageBoxLayout MessageBoxLayout(int flags)
{
    using namespace MessageResult;
    TMessageBoxLayout layout;
    switch (flags & MessageBoxFlags::ButtonMask) {
    case MessageBoxFlags::OkCancel:
        layout.Buttons = { Ok, Cancel };
        break;
    case MessageBoxFlags::AbortRetryIgnore:
        layout.Buttons = { Abort, Retry, Ignore };
        break;
    case MessageBoxFlags::YesNoCancel:
        layout.Buttons = { Yes, No, Cancel };
        break;
    case MessageBoxFlags::YesNo:
        layout.Buttons = { Yes, No };
        break;
    case MessageBoxFlags::RetryCancel:
        layout.Buttons = { Retry, Cancel };
        break;
    default:
        layout.Buttons = { Ok };
        break;
    }
    switch (flags & MessageBoxFlags::IconMask) {
    case MessageBoxFlags::IconError:
        layout.Icon = TMessageIcon::Error;
        break;
    case MessageBoxFlags::IconQuestion:
        layout.Icon = TMessageIcon::Question;
        break;
    case MessageBoxFlags::IconWarning:
        layout.Icon = TMessageIcon::Warning;
        break;
    case MessageBoxFlags::IconInformation:
        layout.Icon = TMessageIcon::Information;
        break;
    default:
        layout.Icon = TMessageIcon::None;
        break;
    }
    const auto has = [&](int result) {
        return std::find(layout.Buttons.begin(), layout.Buttons.end(), result) != layout.Buttons.end();
    };
    layout.EscapeResult = has(Cancel) ? Cancel : has(No) ? No : has(Ignore) ? Ignore : Ok;
    return layout;
}

int MessageDlgFlags(TDialogButtons buttons)
{
    return MessageBoxFlags::IconInformation
        + (buttons == TDialogButtons::YesNo ? MessageBoxFlags::YesNo : MessageBoxFlags::Ok);
}

TDialogService& Dialogs()
{
    static TQtDialogService qtDialogs;
    return g_service ? *g_service : qtDialogs;
}

TDialogService* SetDialogService(TDialogService* service)
{
    return std::exchange(g_service, service);
}

int ShowMessageBox(const QString& text, const QString& caption, int flags)
{
    return Dialogs().MessageBox(text, caption, flags);
}

void ShowMessage(const QString& text)
{
    Dialogs().ShowMessage(text);
}

int MessageDlg(const QString& text, TDialogButtons buttons)
{
    return Dialogs().MessageDlg(text, buttons);
}
