// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/help/HelpPage.h"

#include "app/shared/Tfm_LanguageWindow.h"
#include "common/DialogService.h"
#include "language/LanguageSelector.h"
#include "language/LanguageSettling.h"
#include "platform/IniFile.h"
#include "ui_TabHelp.h"
#include "widgets/ReaderNames.h"
#include "widgets/RtfReader.h"

#include <QPalette>
#include <QTextCursor>

#include <utility>

namespace {

// The product's web address and contact address after the "created by" line.
const char* const EmailSuffix = " - www.tavrimolex.nl - info@tavrimolex.nl";

} // namespace

// Only the settings reference is kept for the language button. The help text is not read here:
// LoadHelp and showEvent do that later.
THelpPage::THelpPage(IniFile& settings, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TabHelp>())
    , m_settings(settings)
{
    // setupUi creates every child widget, so it has to run before any ui-> access below.
    ui->setupUi(this);
    connect(ui->btnChangeLanguage, &QPushButton::clicked, this, &THelpPage::btnChangeLanguageClick);
    // setTabStopDistance takes a width in pixels, so the tab stops in the help text fall every 24
    // pixels.
    ui->redHelp->setTabStopDistance(24);
    // The help text's navy headings and its plain lines were written for a
    // white page: it is shown on one, in black, whatever the desktop's colours.
    QPalette paper = ui->redHelp->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    ui->redHelp->setPalette(paper);
    // The combo only lists these lines; nothing in this file reacts when the user picks one.
    ui->ComboBoxFreeWareComponents->addItems({
        QStringLiteral("libjpeg-turbo: the JPEG codec (IJG JPEG library)"),
        QStringLiteral("FreeImage: decoding of the other image formats (GPL / FreeImage Public License)"),
        QStringLiteral("NViewLib stand-in: BMP, TGA, PCX and GIF decoding, with giflib"),
        QStringLiteral("Qt 6: windows and dialogs (LGPL)"),
        QStringLiteral("2005 for Linux: the program runs on Linux with Qt; settings stay compatible"),
        QStringLiteral("2005: photo-by-photo web albums with a slide show"),
        QStringLiteral("2004: framed web albums with thumbnails, objects, events and years"),
    });
}

THelpPage::~THelpPage() = default;

void THelpPage::ShowVersion(const QString& fileVersion)
{
    // Whatever version string the caller passes goes after a fixed prefix.
    ui->lblVersion->setText(QStringLiteral("2005 - ") + fileVersion);
}

void THelpPage::LoadHelp(const QString& fileName)
{
    // Stores the name and reads it only when the page is visible. Called at start-up while the
    // Help tab is hidden, the name waits in m_helpFile until showEvent calls ReadHelp.
    m_helpFile = fileName;
    if (isVisible())
        ReadHelp();
}

void THelpPage::showEvent(QShowEvent* event)
{
    // Runs on every show, but ReadHelp returns at once after the first load because it empties
    // m_helpFile.
    ReadHelp();
    QWidget::showEvent(event);
}

void THelpPage::ReadHelp()
{
    if (m_helpFile.isEmpty())
        return;
    // std::exchange empties m_helpFile, so each LoadHelp call leads to at most one read. Calling
    // LoadHelp again with the same name reads the file once more.
    Rtf::LoadFile(std::exchange(m_helpFile, QString()), ui->redHelp->document());
    // A freshly loaded text opens at its top rather than wherever the cursor landed while loading.
    ui->redHelp->moveCursor(QTextCursor::Start);
}

void THelpPage::ApplyLanguage(const TLanguageSelector& t)
{
    ui->st_Version->setText(t.MF[387]);
    ui->st_FreeWare->setText(t.MF[388]);
    // The translated text comes first and the fixed suffix is always appended, in every language.
    ui->lbl_email->setText(t.MF[389] + QString::fromUtf8(EmailSuffix));
    ui->btnChangeLanguage->setText(t.MF[390]);
    // The text box gets a name from the same language table as the captions.
    SetReaderName(ui->redHelp, t.MF[386]);
}

void THelpPage::btnChangeLanguageClick()
{
    // The exec() result is not checked. LangType is preset to the current language and read back
    // afterwards, so closing the window without a new choice gives back the current language.
    Tfm_LanguageWindow window(this->window());
    window.setWindowModality(Qt::WindowModal);
    window.LangType = CurrentLangType;
    window.exec();
    const TLangType chosen = window.LangType;
    if (chosen == CurrentLangType) {
        ShowMessage(Language()->MF[105]);
    } else {
        // The note is shown in the chosen language, so the user can read it.
        const std::unique_ptr<TLanguageSelector> chosenTexts = CreateLanguage(chosen);
        // This selector exists only to show the one message and is freed when the branch ends.
        ShowMessage(chosenTexts->MF[104]);
    }
    // Both keys are written on every click, even when the language is unchanged. They are written
    // together between BeginUpdate and EndUpdate.
    m_settings.BeginUpdate();
    m_settings.WriteInteger(LanguageSettings::Section, LanguageSettings::Selected, 1);
    m_settings.WriteInteger(LanguageSettings::Section, LanguageSettings::LanguageID, int(chosen));
    m_settings.EndUpdate();
}
