// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/HtmlExportDriver.h"

#include "app/html/GeneratedSites.h"
#include "app/html/HtmlBackground.h"
#include "app/html/HtmlOptions.h"
#include "app/html/HtmlPictures.h"
#include "app/html/HtmlStepReporter.h"
#include "app/shared/AlbumActions.h"
#include "app/shared/AlbumSession.h"
#include "common/BusyGuard.h"
#include "common/DialogService.h"
#include "export/ExportError.h"
#include "export/HTMLGenerator.h"
#include "export/HTMLGeneratorSimple.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include <exception>

// The collaborators are held by reference and must outlive the driver. The slide-show pictures are
// built once, here, for every run of the simple generator.
THtmlExportDriver::THtmlExportDriver(const TControls& controls, TAlbumSession& session,
    TAlbumActions& actions, THtmlOptions& options, THtmlBackground& background, THtmlStepReporter& progress,
    TGeneratedSites& sites, QObject* parent)
    : QObject(parent)
    , ui(controls)
    , m_session(session)
    , m_actions(actions)
    , m_options(options)
    , m_background(background)
    , m_progress(progress)
    , m_sites(sites)
    , imlSlideShow(SlideShowDots())
{
    // The driver starts on the results page, with the steps box hidden until a run begins.
    ui.pc_HTMLGeneration->setCurrentWidget(ui.ts_HTMLResults);
    ui.gb_StepsTakenByTavrimolex->hide();
    connect(ui.bt_HTMLGenerate, &QPushButton::clicked, this, &THtmlExportDriver::GenerateHTML);
    connect(ui.bt_StopHTMLGeneration, &QPushButton::clicked, this,
        &THtmlExportDriver::bt_StopHTMLGenerationClick);
    connect(ui.bt_Results, &QPushButton::clicked, this, &THtmlExportDriver::bt_ResultsClick);
    // The Results button is enabled only while the generate page is current, because it switches
    // back to the results page.
    connect(ui.pc_HTMLGeneration, &QTabWidget::currentChanged, this,
        [this] { ui.bt_Results->setEnabled(ui.pc_HTMLGeneration->currentWidget() == ui.ts_HTMLGenerate); });
}

void THtmlExportDriver::bt_StopHTMLGenerationClick()
{
    // m_generator is set only while RunGenerator runs. A click between runs just resets the two
    // buttons.
    if (m_generator)
        m_generator->Stopped = true;
    ui.bt_HTMLGenerate->setEnabled(true);
    ui.bt_StopHTMLGeneration->setEnabled(false);
}

void THtmlExportDriver::bt_ResultsClick()
{
    ui.pc_HTMLGeneration->setCurrentWidget(ui.ts_HTMLResults);
    ui.bt_Results->setEnabled(false);
}

void THtmlExportDriver::ShowResultsPage()
{
    // The signal goes out before the tab switch; what it does is up to its receivers.
    emit GenerationStepWanted();
    ui.pc_HTMLGeneration->setCurrentWidget(ui.ts_HTMLResults);
}

QString THtmlExportDriver::CheckedOutputFolder()
{
    const TLanguageSelector& t = *Language();
    // An empty return tells GenerateHTML to stop. A usable folder comes back with a trailing
    // separator added by Paths::IncludeTrailingSeparator.
    const QString folder = Text::Trim(m_options.OutputFolder());
    // A relative name would land wherever the program happens to run.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        ShowMessageBox(t.HG[4], t.Title, MessageBoxFlags::IconWarning);
        return QString();
    }
    return Paths::IncludeTrailingSeparator(folder);
}

void THtmlExportDriver::OfferToSaveOpenAlbum()
{
    const TAlbum* album = m_session.Album();
    if (!album || !m_session.ContentsChanged())
        return;
    bool listed = false;
    // The question is asked only when the open, changed album is among the albums the export
    // reads, compared with Paths::SameFile.
    for (const QString& file : m_options.AlbumFiles())
        listed = listed || Paths::SameFile(file, album->GetFileName());
    if (!listed)
        return;
    const TLanguageSelector& t = *Language();
    const int question = MessageBoxFlags::IconWarning | MessageBoxFlags::YesNo;
    // Either No goes on: the export then reads the album file as it is on disk.
    if (ShowMessageBox(t.MF[93], t.MF[94], question) == MessageResult::Yes
        && ShowMessageBox(t.MF[95], t.MF[96], question) == MessageResult::Yes && m_actions.SaveCurrentAlbum())
        m_session.SetContentsChanged(false);
}

bool THtmlExportDriver::RunGenerator(QString& indexFile, bool& stopped, int& photoCount)
{
    // The options are read afresh on each run, and the background is whatever the HTML tab shows
    // right now.
    TExportOptions options = m_options.Read();
    options.Background = m_background.Current();
    // Both generators run alike; they count the photos they found each in their own way.
    auto run = [&](auto& generator, auto countPhotos) {
        // The stop button reaches the generator through m_generator, which is set only while that
        // generator exists.
        m_generator = &generator;
        // The guard also runs when Generate throws. The results are then copied out and
        // m_generator is reset before the local generator is destroyed.
        const auto forget = qScopeGuard([&] {
            indexFile = generator.IndexFile;
            stopped = generator.Stopped;
            // countPhotos is a member-function pointer: GetPhotoCount for one generator and
            // GetFlaggedPhotoCount for the other.
            photoCount = (generator.*countPhotos)();
            m_generator = nullptr;
        });
        generator.Initialize(options, m_progress);
        return generator.Generate();
    };
    // ViewerKind 1 selects THTMLGenerator. Every other value selects the simple generator, which
    // also gets the slide-show pictures and the start setting.
    if (ViewerKind == 1) {
        THTMLGenerator generator;
        return run(generator, &THTMLGenerator::GetPhotoCount);
    }
    options.SlideShowImages = imlSlideShow;
    options.StartSlideShow = StartSlideShowPages;
    THTMLGeneratorSimple generator;
    return run(generator, &THTMLGeneratorSimple::GetFlaggedPhotoCount);
}

void THtmlExportDriver::GenerateHTML()
{
    // One run at a time, and none beside another long operation.
    const TBusyGuard busy;
    // A false guard means another long operation is running, so the click does nothing.
    if (!busy)
        return;
    const TLanguageSelector& t = *Language();
    ViewerKind = m_options.ViewerKind();
    StartSlideShowPages = m_options.StartSlideShow();
    bool stopped = false;
    bool succeeded = false;

    // The folder is checked and the user asked before anything is made on disk.
    const QString folder = CheckedOutputFolder();
    if (folder.isEmpty())
        return;
    // An empty quality text becomes 50 before the options are read.
    if (m_options.QualityText().isEmpty())
        m_options.SetQuality(50);
    // The folder, with its separator added, is written back so that m_options.Read in RunGenerator
    // sees the same path.
    m_options.SetOutputFolder(folder);
    if (MessageDlg(Text::Format(t.MF[92], { t.Title }), TDialogButtons::YesNo) != MessageResult::Yes)
        return;
    // mkpath creates any missing parent folders. The isDir check then confirms a folder really
    // stands there.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        ShowMessageBox(Text::Format(t.HG[17], { folder }), t.Title, MessageBoxFlags::IconWarning);
        return;
    }

    emit GenerationStepWanted();
    ui.pc_HTMLGeneration->setCurrentWidget(ui.ts_HTMLGenerate);
    ui.bt_Results->setEnabled(true);
    ui.gb_StepsTakenByTavrimolex->show();
    // Results and progress from an earlier run are cleared before the new one starts.
    m_progress.ClearResults();
    m_progress.ResetGenerationProgress();

    QString indexFile;
    int photoCount = 0;
    QString error;
    try {
        // This runs inside the try, so an exception from it is reported like an export error.
        OfferToSaveOpenAlbum();
        ui.bt_StopHTMLGeneration->setEnabled(true);
        ui.bt_HTMLGenerate->setEnabled(false);
        succeeded = RunGenerator(indexFile, stopped, photoCount);
        // Only a run that succeeded and was not stopped adds its index file; AddSite also saves
        // the list.
        if (succeeded && !stopped) {
            m_sites.AddSite(indexFile);
            emit SitesStepWanted();
        }
    } catch (const EExportError& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    // Any caught error turns the run into a failure, whatever Generate returned before the
    // exception.
    if (!error.isEmpty())
        succeeded = false;

    if (!stopped) {
        // When the run was not stopped, zero photos counts as a failure even if Generate returned
        // true, and a remark goes into the not-found list.
        if (photoCount == 0) {
            succeeded = false;
            ShowResultsPage();
            m_progress.AddPhotoNotFound(t.MF[55]);
        } else if (!m_progress.AnyPhotoNotFound()) {
            m_progress.AddPhotoNotFound(t.MF[97]);
        }
    }
    // The buttons are restored before any message box, so they are right however the run ended.
    ui.bt_StopHTMLGeneration->setEnabled(false);
    ui.bt_HTMLGenerate->setEnabled(true);

    // An error shows the results page and the message, then returns, so no success remark is
    // added.
    if (!error.isEmpty()) {
        ShowResultsPage();
        ShowMessageBox(error, t.Title, MessageBoxFlags::IconError);
        return;
    }

    if (stopped) {
        m_progress.AddRemarkOnTop(t.MF[100]);
    } else if (succeeded) {
        m_progress.AddRemarkOnTop(Text::Format(t.MF[98], { indexFile }));
        // Answering Yes opens the new index file in the browser, through the same path as the site
        // list uses.
        if (MessageDlg(t.MF[99], TDialogButtons::YesNo) == MessageResult::Yes)
            TGeneratedSites::OpenInBrowser(indexFile);
    }
    // A stopped or failed run leaves the user on the results page.
    if (!succeeded || stopped)
        ShowResultsPage();
}
