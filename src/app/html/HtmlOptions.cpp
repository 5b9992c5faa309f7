// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/HtmlOptions.h"

#include "app/shared/Captions.h"
#include "language/LanguageSelector.h"
#include "platform/Paths.h"
#include "widgets/ListDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>

namespace {

// Keeps every character from '0' to '9' in order and drops the rest, so a pasted "8a5" becomes
// "85" and a text with no digits becomes empty.
QString DigitsOnly(const QString& text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

// The digits a text starts with ("5.5" -> "5").
QString LeadingDigits(const QString& text)
{
    // Counts characters from the front until the first non-digit; a text that starts with a
    // non-digit gives an empty string.
    qsizetype n = 0;
    while (n < text.size() && text.at(n) >= u'0' && text.at(n) <= u'9')
        ++n;
    return text.left(n);
}

// The whole number of a text of digits; fallback when it holds none.
int WholeNumber(const QString& text, int fallback)
{
    // toInt fails on an empty text and on a number too large for an int; both give the fallback.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

} // namespace

THtmlOptions::THtmlOptions(const TControls& controls, QObject* parent)
    : QObject(parent)
    , ui(controls)
{
    // The delegate is parented to the list, so it is deleted with it.
    ui.lb_HTMLSelectedAlbums->setItemDelegate(new TNumberedFileItemDelegate(18, ui.lb_HTMLSelectedAlbums));
    // The default output folder: "webview" under the user's home folder.
    ui.eb_HTMLDirectory->setText(QDir::homePath() + QStringLiteral("/webview"));
    // The two viewer types sit in panels of their own, so each clears the
    // other here instead of through a shared parent.
    ui.rdbNavigateByImage->setAutoExclusive(false);
    ui.rdbNavigateByImageAndThumbnails->setAutoExclusive(false);
    connect(ui.rdbNavigateByImage, &QRadioButton::clicked, this, &THtmlOptions::rdbNavigateByImageClick);
    connect(ui.rdbNavigateByImageAndThumbnails, &QRadioButton::clicked, this,
        &THtmlOptions::rdbNavigateByImageAndThumbnailsClick);
    // Either resize choice changes which caption the size group shows.
    for (QRadioButton* button : { ui.rb_ResizePhotos, ui.rb_DontResizePhotosUseScrollBars })
        connect(button, &QRadioButton::clicked, this, [this] { UpdateSizeCaption(*Language()); });

    // Lets eventFilter see the edit's key presses before the edit handles them.
    ui.eb_Quality->installEventFilter(this);
    connect(ui.eb_Quality, &QLineEdit::textEdited, this, &THtmlOptions::eb_QualityEdited);
    connect(ui.tb_Quality, &QSlider::valueChanged, this, &THtmlOptions::tb_QualityChange);
    connect(ui.ud_Quality, &QSpinBox::valueChanged, this, &THtmlOptions::ud_QualityClick);
}

QStringList THtmlOptions::AlbumFiles() const
{
    QStringList files;
    // Returns the paths exactly as stored; AddAlbum stores them cleaned.
    for (int i = 0; i < ui.lb_HTMLSelectedAlbums->count(); ++i)
        files << ui.lb_HTMLSelectedAlbums->item(i)->text();
    return files;
}

void THtmlOptions::SetAlbumFiles(const QStringList& files)
{
    ui.lb_HTMLSelectedAlbums->clear();
    ui.lb_HTMLSelectedAlbums->addItems(files);
}

int THtmlOptions::IndexOfAlbum(const QString& fileName) const
{
    // "Add all" at the root folder and a typed path may spell one file differently.
    const QString wanted = Paths::AbsoluteClean(fileName);
    // Returns the first row whose cleaned path matches, or -1 when none does or the list is empty.
    for (int i = 0; i < ui.lb_HTMLSelectedAlbums->count(); ++i)
        if (Paths::AbsoluteClean(ui.lb_HTMLSelectedAlbums->item(i)->text()) == wanted)
            return i;
    return -1;
}

bool THtmlOptions::AddAlbum(const QString& fileName)
{
    // An empty name and an album already listed are both refused with false, and the list is left
    // as it was.
    if (fileName.isEmpty() || IndexOfAlbum(fileName) >= 0)
        return false;
    // Stores the cleaned form, so later matches and the exported list both use one spelling.
    ui.lb_HTMLSelectedAlbums->addItem(Paths::AbsoluteClean(fileName));
    return true;
}

void THtmlOptions::SelectLastAlbum()
{
    // With an empty list this sets row -1, which leaves no current row.
    ui.lb_HTMLSelectedAlbums->setCurrentRow(ui.lb_HTMLSelectedAlbums->count() - 1);
}

bool THtmlOptions::RemoveSelectedAlbum()
{
    QListWidget* list = ui.lb_HTMLSelectedAlbums;
    const int row = list->currentRow();
    // A current row that is not selected counts as no choice.
    if (row < 0 || !list->item(row)->isSelected())
        return false;
    // takeItem hands the item over without deleting it; the temporary unique_ptr deletes it at the
    // end of the statement.
    std::unique_ptr<QListWidgetItem>(list->takeItem(row));
    if (list->count() > 0)
        list->setCurrentRow(qMax(row - 1, 0));
    return true;
}

QString THtmlOptions::OutputFolder() const
{
    return ui.eb_HTMLDirectory->text();
}

void THtmlOptions::SetOutputFolder(const QString& folder)
{
    ui.eb_HTMLDirectory->setText(folder);
}

bool THtmlOptions::StartSlideShow() const
{
    return ui.chbStartslideShowHTMLPages->isChecked();
}

void THtmlOptions::SetStartSlideShow(bool start)
{
    ui.chbStartslideShowHTMLPages->setChecked(start);
}

bool THtmlOptions::ResizePhotos() const
{
    return ui.rb_ResizePhotos->isChecked();
}

bool THtmlOptions::ScrollBars() const
{
    return ui.rb_DontResizePhotosUseScrollBars->isChecked();
}

void THtmlOptions::SetResizePhotos(bool resize)
{
    (resize ? ui.rb_ResizePhotos : ui.rb_DontResizePhotosUseScrollBars)->setChecked(true);
}

std::array<QString, 6> THtmlOptions::SizeTexts() const
{
    std::array<QString, 6> texts;
    // The order is the one in TControls::Sizes, and Read relies on it.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = ui.Sizes[i]->currentText();
    return texts;
}

void THtmlOptions::SetSizeTexts(const std::array<QString, 6>& texts)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        // A value the list does not offer would leave no size at all.
        const int index = ui.Sizes[i]->findText(texts[i], Qt::MatchExactly);
        if (index >= 0)
            ui.Sizes[i]->setCurrentIndex(index);
    }
}

QString THtmlOptions::Title() const
{
    return ui.eb_title->text();
}

void THtmlOptions::SetTitle(const QString& title)
{
    ui.eb_title->setText(title);
}

QString THtmlOptions::QualityText() const
{
    return ui.eb_Quality->text();
}

bool THtmlOptions::LinkToOriginals() const
{
    return ui.chbLinkingToOriginalPhotos->isChecked();
}

void THtmlOptions::SetLinkToOriginals(bool link)
{
    ui.chbLinkingToOriginalPhotos->setChecked(link);
}

QString THtmlOptions::WebPath() const
{
    return ui.eb_CommonWebPath->text();
}

QString THtmlOptions::LocalPath() const
{
    return ui.eb_CommonLocalPath->text();
}

void THtmlOptions::SetCommonPaths(const QString& webPath, const QString& localPath)
{
    ui.eb_CommonWebPath->setText(webPath);
    ui.eb_CommonLocalPath->setText(localPath);
}

int THtmlOptions::ViewerKind() const
{
    // Only the first button is checked; a kind is 1 whenever that button is unchecked.
    return ui.rdbNavigateByImage->isChecked() ? 0 : 1;
}

void THtmlOptions::SetViewerKind(int kind)
{
    // Any kind other than 0 means the framed site.
    ui.rdbNavigateByImage->setChecked(kind == 0);
    ui.rdbNavigateByImageAndThumbnails->setChecked(kind != 0);
    EnableScrollbarOption(kind == 0);
}

void THtmlOptions::rdbNavigateByImageClick()
{
    SetViewerKind(0);
}

void THtmlOptions::rdbNavigateByImageAndThumbnailsClick()
{
    SetViewerKind(1);
}

void THtmlOptions::EnableScrollbarOption(bool allowed)
{
    // Resize is switched on before scroll bars are disabled, so a disabled choice never stays
    // checked.
    if (!allowed)
        ui.rb_ResizePhotos->setChecked(true);
    ui.rb_ResizePhotos->setEnabled(true);
    ui.rb_DontResizePhotosUseScrollBars->setEnabled(allowed);
    UpdateSizeCaption(*Language());
}

void THtmlOptions::UpdateSizeCaption(const TLanguageSelector& t)
{
    // The title follows whichever resize choice is checked.
    ui.gb_Size->setTitle(Padded(ui.rb_ResizePhotos->isChecked() ? t.MF[414] : t.MF[415]));
}

void THtmlOptions::SetQuality(int quality)
{
    // The guard is cleared by the scope guard even on an early exit, so later user edits are not
    // ignored.
    m_qualitySyncing = true;
    const auto done = qScopeGuard([this] { m_qualitySyncing = false; });
    // The slider is set first, and the other two copy what it holds, so all three show the value
    // after the slider's range is applied.
    ui.tb_Quality->setValue(quality);
    ui.ud_Quality->setValue(ui.tb_Quality->value());
    ui.eb_Quality->setText(QString::number(ui.tb_Quality->value()));
}

void THtmlOptions::SetQualityText(const QString& text)
{
    // "85%" gives 85, "abc" gives an empty text and so 50, and "250" gives 100.
    SetQuality(qMin(WholeNumber(LeadingDigits(text), 50), 100));
}

bool THtmlOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Only digits reach the quality edit: a quality of "5.5" or "x" would
    // fail as a whole number when the export starts. The event's type comes
    // first: while the page is torn down its form is gone before the edits.
    if (event->type() == QEvent::KeyPress && watched == ui.eb_Quality && !m_qualitySyncing) {
        // Keys such as Backspace, Delete and the arrows have no single printable character, so
        // they always pass through.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        const bool character = text.size() == 1 && text.at(0).isPrint();
        if (character) {
            const QChar c = text.at(0);
            // The characters that will remain once typing replaces the selection; "100" with
            // nothing selected keeps 3 and refuses a fourth digit, while "100" with "00" selected
            // keeps 1 and accepts one.
            const qsizetype kept = ui.eb_Quality->text().size() - ui.eb_Quality->selectedText().size();
            // Returning true swallows the key, so the edit never sees it.
            if (c < u'0' || c > u'9' || kept > 2)
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void THtmlOptions::eb_QualityEdited()
{
    if (m_qualitySyncing)
        return;
    m_qualitySyncing = true;
    const auto done = qScopeGuard([this] { m_qualitySyncing = false; });
    // textEdited comes only from the user's typing or pasting, not from the setText calls made
    // here.
    QString text = ui.eb_Quality->text();
    // A pasted text keeps its digits only.
    if (DigitsOnly(text) != text) {
        text = DigitsOnly(text);
        ui.eb_Quality->setText(text);
    }
    // An empty edit leaves the slider and the spin box as they were.
    if (text.isEmpty())
        return;
    // "250" is replaced by "100" before the slider reads it.
    if (WholeNumber(text, 0) > 100)
        ui.eb_Quality->setText(QStringLiteral("100"));
    // The edit now holds only digits, so the fallback of 50 applies only to a number too large for
    // an int.
    ui.tb_Quality->setValue(WholeNumber(ui.eb_Quality->text(), 50));
    ui.ud_Quality->setValue(ui.tb_Quality->value());
}

void THtmlOptions::tb_QualityChange(int position)
{
    if (m_qualitySyncing)
        return;
    m_qualitySyncing = true;
    const auto done = qScopeGuard([this] { m_qualitySyncing = false; });
    // Guarded so the edit and spin box changes do not come back into this handler through their
    // own slots.
    ui.eb_Quality->setText(QString::number(position));
    ui.ud_Quality->setValue(position);
}

void THtmlOptions::ud_QualityClick(int position)
{
    if (m_qualitySyncing)
        return;
    m_qualitySyncing = true;
    const auto done = qScopeGuard([this] { m_qualitySyncing = false; });
    ui.eb_Quality->setText(QString::number(position));
    ui.tb_Quality->setValue(position);
}

TExportOptions THtmlOptions::Read() const
{
    TExportOptions options;
    options.AlbumFiles = AlbumFiles();
    options.OutputDir = ui.eb_HTMLDirectory->text();
    options.ResizePhotos = ui.rb_ResizePhotos->isChecked();
    options.DontResize = ui.rb_DontResizePhotosUseScrollBars->isChecked();
    const std::array<QString, 6> sizes = SizeTexts();
    // A size text that is not a whole number gives 0.
    options.PhotoWidth = WholeNumber(sizes[0], 0);
    options.PhotoHeight = WholeNumber(sizes[1], 0);
    options.ThumbWidth = WholeNumber(sizes[2], 0);
    options.ThumbHeight = WholeNumber(sizes[3], 0);
    options.ThumbColumns = WholeNumber(sizes[4], 0);
    options.ThumbRows = WholeNumber(sizes[5], 0);
    options.Title = ui.eb_title->text();
    // The edit can be empty while the user types, and then the slider's value is used.
    options.JpegQuality = WholeNumber(ui.eb_Quality->text(), ui.tb_Quality->value());
    options.CreateOnlyHTML = ui.chbCreateOnlyHTML->isChecked();
    options.LinkToOriginals = ui.chbLinkingToOriginalPhotos->isChecked();
    options.WebPath = ui.eb_CommonWebPath->text();
    options.LocalPath = ui.eb_CommonLocalPath->text();
    return options;
}
