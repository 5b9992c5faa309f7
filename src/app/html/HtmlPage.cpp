// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/HtmlPage.h"

#include "app/html/GeneratedSites.h"
#include "app/html/HtmlBackground.h"
#include "app/html/HtmlExportDriver.h"
#include "app/html/HtmlOptions.h"
#include "app/html/HtmlPictures.h"
#include "app/html/HtmlSettingsPresets.h"
#include "app/html/HtmlStepReporter.h"
#include "app/shared/AlbumSession.h"
#include "app/shared/Captions.h"
#include "app/shared/PageHost.h"
#include "common/AlbumFileList.h"
#include "common/BusyGuard.h"
#include "common/DialogService.h"
#include "common/Tfm_SelectdirectoryWindow.h"
#include "language/LanguageSelector.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "ui_TabHTML.h"
#include "widgets/FittingRow.h"
#include "widgets/FolderTree.h"
#include "widgets/ListDrawing.h"
#include "widgets/PageControl.h"
#include "widgets/ReaderNames.h"

#include <QDir>
#include <QTableWidget>

namespace {

// The tabs of the export's page controls: $D57620.
const QColor HtmlTabColour(32, 118, 213);

} // namespace

// Builds the HTML tab: lays out the form, makes the option, background, site, preset and export
// parts over its controls, then connects the page's own buttons, lists and steps.
THtmlPage::THtmlPage(TAlbumSession& session, TAlbumActions& actions, TPageHost& host, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TabHTML>())
{
    // Every control used below exists only after setupUi.
    ui->setupUi(this);
    // The steps page and the options page both start on their first pages.
    ui->pc_HTMLSTEPS->setCurrentWidget(ui->ts_HTMLSTEP1);
    ui->pc_HTMLOptions->setCurrentWidget(ui->ts_HTMLOptions_Regular);
    // All three page controls of the export share the same tab colour.
    for (TPageControl* pc : { ui->pc_HTMLSTEPS, ui->pc_HTMLOptions, ui->pc_HTMLGeneration })
        pc->Tabs()->SetColouredLook(HtmlTabColour);
    // The five steps stay in view side by side with their captions whole:
    // scrolled, the first step would go out of view; shortened, a step would
    // lose its name. In Dutch and Spanish the window is a little wider for them.
    ui->pc_HTMLSTEPS->setElideMode(Qt::ElideNone);
    ui->pc_HTMLSTEPS->setUsesScrollButtons(false);
    // The two button panels are wrapped so ApplyLanguage can arrange them again once their
    // captions change.
    for (QWidget* buttons : { static_cast<QWidget*>(ui->pnlActionsShowingLastGeneratedPhotoViewers),
             static_cast<QWidget*>(ui->pnlActionsShowingLastSavedHTMLSettings) })
        m_buttonRows.push_back(new TFittingRow(buttons));
    // The picture next to the framed viewer choice is drawn in code, not loaded from a file.
    ui->imgThumbnails->setPixmap(QPixmap::fromImage(ThumbnailsSketch()));

    // The parts must exist before the connections below, because the lambdas use m_presets and
    // m_driver.
    BuildParts(session, actions, host);

    // Bound before the tree can be shown: it lists the folder it starts on.
    connect(ui->stvFoldersForHTML, &TFolderTree::FolderChanged, this,
        [this](const QString& folder) { ListAlbumFiles(folder, ui->lsbAlbumsForHTML); });
    // The album list is refreshed when the shown folder's contents change, not only when another
    // folder is chosen.
    connect(ui->stvFoldersForHTML, &TFolderTree::FolderContentsChanged, this,
        [this](const QString& folder) { RefreshAlbumFiles(folder, ui->lsbAlbumsForHTML); });
    connect(ui->bt_AddHTMLAlbums, &QPushButton::clicked, this, &THtmlPage::bt_AddHTMLAlbumsClick);
    // A double click adds the album just as the Add button does.
    connect(ui->lsbAlbumsForHTML, &QListWidget::itemDoubleClicked, this, &THtmlPage::bt_AddHTMLAlbumsClick);
    // AddAllHTMLAlbums is used for both the button and nothing else here; duplicates are skipped
    // quietly.
    connect(ui->bt_ButtonAddAllHTMLalbums, &QPushButton::clicked, this, &THtmlPage::AddAllHTMLAlbums);
    connect(ui->bt_RemoveHTMLButton, &QPushButton::clicked, this, &THtmlPage::bt_RemoveHTMLButtonClick);
    connect(ui->pc_HTMLSTEPS, &QTabWidget::currentChanged, this, &THtmlPage::pc_HTMLSTEPSChange);
    connect(ui->bt_SelectDirectory, &QPushButton::clicked, this, &THtmlPage::bt_SelectDirectoryClick);

    // Each details button makes itself bold and shows its page; the generate button hands over to
    // the driver.
    connect(ui->btnHTMLDetailsRegular, &QPushButton::clicked, this, [this] {
        HighlightDetailsButton(ui->btnHTMLDetailsRegular);
        ui->pc_HTMLOptions->setCurrentWidget(ui->ts_HTMLOptions_Regular);
    });
    connect(ui->btnHTMLDetailsAdvanced, &QPushButton::clicked, this, [this] {
        HighlightDetailsButton(ui->btnHTMLDetailsAdvanced);
        ui->pc_HTMLOptions->setCurrentWidget(ui->ts_HTMLOptions_Advanced);
    });
    // Keeps the bold button in step when the options page changes by any other route, such as its
    // tabs.
    connect(ui->pc_HTMLOptions, &QTabWidget::currentChanged, this, [this] {
        HighlightDetailsButton(ui->pc_HTMLOptions->currentWidget() == ui->ts_HTMLOptions_Regular
                ? ui->btnHTMLDetailsRegular
                : ui->btnHTMLDetailsAdvanced);
    });
    connect(ui->btnHTMLSaveSettings, &QPushButton::clicked, this, [this] {
        HighlightDetailsButton(ui->btnHTMLSaveSettings);
        m_presets->SaveHTMLSettingsAs();
    });
    connect(ui->btnHTMLGenerate, &QPushButton::clicked, this, [this] {
        HighlightDetailsButton(ui->btnHTMLGenerate);
        m_driver->GenerateHTML();
    });
}

THtmlPage::~THtmlPage() = default;

void THtmlPage::BuildParts(TAlbumSession& session, TAlbumActions& actions, TPageHost& host)
{
    // Five rows in the order of the run: checking photos, making thumbnails, copying photos,
    // thumbnail pages, photo pages. Each row is its check box, progress bar, count and
    // current-item fields.
    THtmlStepReporter::TControls progress;
    progress.Steps = { {
        { ui->chbPhotoChecking, ui->pgbPhotoChecking, ui->edtPhotoCheckingQuantity,
            ui->edtPhotoCheckingProcessing },
        { ui->chbThumbnailCreation, ui->pgbThumbnailCreation, ui->edtThumbnailQuantity,
            ui->edtThumbnailProcessing },
        { ui->chbPhotoCopying, ui->pgbPhotoCopying, ui->edtPhotoQuantity, ui->edtPhotoProcessing },
        { ui->chbThumbNailHTMLCreation, ui->pgbThumbNailHTMLCreation, ui->edtThumbnailHTMLQuantity,
            ui->edtThumbnailHTMLProcessing },
        { ui->chbPhotoHTMLCreation, ui->pgbPhotoHTMLCreation, ui->edtPhotoHTMLQuantity,
            ui->edtPhotoHTMLProcessing },
    } };
    progress.MemoRemarks = ui->MemoRemarks;
    progress.MemoPhotosNotFound = ui->MemoPhotosNotFound;
    // The reporter is held by the page; the QObject parts below are children of the page and are
    // deleted with it.
    m_progress = std::make_unique<THtmlStepReporter>(progress);
    // Options, background and reporter are made first, because presets and the driver take
    // references to them.
    m_options = new THtmlOptions(
        THtmlOptions::TControls {
            .lb_HTMLSelectedAlbums = ui->lb_HTMLSelectedAlbums,
            .eb_HTMLDirectory = ui->eb_HTMLDirectory,
            .rdbNavigateByImage = ui->rdbNavigateByImage,
            .rdbNavigateByImageAndThumbnails = ui->rdbNavigateByImageAndThumbnails,
            .chbStartslideShowHTMLPages = ui->chbStartslideShowHTMLPages,
            .gb_Size = ui->gb_Size,
            .rb_ResizePhotos = ui->rb_ResizePhotos,
            .rb_DontResizePhotosUseScrollBars = ui->rb_DontResizePhotosUseScrollBars,
            .Sizes = { ui->cb_HTMLPhotoWidth, ui->cb_HTMLPhotoHeight, ui->cb_HTMLThumbnailsWidth,
                ui->cb_HTMLThumbnailsHeight, ui->cb_HTMLThumbnailHorizontal, ui->cb_HTMLThumbnailVertical },
            .eb_title = ui->eb_title,
            .eb_Quality = ui->eb_Quality,
            .tb_Quality = ui->tb_Quality,
            .ud_Quality = ui->ud_Quality,
            .chbCreateOnlyHTML = ui->chbCreateOnlyHTML,
            .chbLinkingToOriginalPhotos = ui->chbLinkingToOriginalPhotos,
            .eb_CommonWebPath = ui->eb_CommonWebPath,
            .eb_CommonLocalPath = ui->eb_CommonLocalPath,
        },
        this);
    m_background = new THtmlBackground(
        THtmlBackground::TControls {
            .eb_BackGroundImagePath = ui->eb_BackGroundImagePath,
            .eb_BackGroundColor = ui->eb_BackGroundColor,
            .im_BackGround = ui->im_BackGround,
            .im_DefaultBackground = ui->im_DefaultBackground,
            .im_BackGroundColor = ui->im_BackGroundColor,
            .bt_SelectBackGroundImage = ui->bt_SelectBackGroundImage,
            .bt_DefaultBackGroundImage = ui->bt_DefaultBackGroundImage,
            .bt_SelectBackGroundColor = ui->bt_SelectBackGroundColor,
        },
        this);
    // The list of sites gets the host as well as its controls.
    m_sites = new TGeneratedSites(
        TGeneratedSites::TControls {
            .ts_LastGeneratedPhotoViewers = ui->ts_LastGeneratedPhotoViewers,
            .lsbPreviousGeneratedPhotoViewers = ui->lsbPreviousGeneratedPhotoViewers,
            .bt_ShowLastGeneratedPages = ui->bt_ShowLastGeneratedPages,
            .bt_RemovePhotoViewerFromList = ui->bt_RemovePhotoViewerFromList,
            .bt_RemovePhotoViewerFromDisk = ui->bt_RemovePhotoViewerFromDisk,
        },
        host, this);
    m_presets = new THtmlSettingsPresets(
        THtmlSettingsPresets::TControls {
            .sgdHTMLSettings = ui->sgdHTMLSettings,
            .bt_UseSelectedHTMLSettings = ui->bt_UseSelectedHTMLSettings,
            .bt_RemoveLastSavedHTMLSettings = ui->bt_RemoveLastSavedHTMLSettings,
            .bt_SaveCurrentHTMLSettings = ui->bt_SaveCurrentHTMLSettings,
        },
        host, *m_options, *m_background, *m_progress, this);
    // The driver works with the album session and actions for the open album, and records finished
    // sites through m_sites.
    m_driver = new THtmlExportDriver(
        THtmlExportDriver::TControls {
            .bt_HTMLGenerate = ui->bt_HTMLGenerate,
            .bt_StopHTMLGeneration = ui->bt_StopHTMLGeneration,
            .bt_Results = ui->bt_Results,
            .pc_HTMLGeneration = ui->pc_HTMLGeneration,
            .ts_HTMLGenerate = ui->ts_HTMLGenerate,
            .ts_HTMLResults = ui->ts_HTMLResults,
            .gb_StepsTakenByTavrimolex = ui->gb_StepsTakenByTavrimolex,
        },
        session, actions, *m_options, *m_background, *m_progress, *m_sites, this);
    // The steps are the page's: the parts ask for the one to show.
    connect(m_presets, &THtmlSettingsPresets::DetailsStepWanted, this, &THtmlPage::ShowDetailsStep);
    // The steps page stays the page's own; the driver only signals which step it wants shown.
    connect(m_driver, &THtmlExportDriver::GenerationStepWanted, this,
        [this] { ui->pc_HTMLSTEPS->setCurrentWidget(ui->ts_HTMLStep4); });
    connect(m_driver, &THtmlExportDriver::SitesStepWanted, this,
        [this] { ui->pc_HTMLSTEPS->setCurrentWidget(ui->ts_LastGeneratedPhotoViewers); });
}

void THtmlPage::Entered()
{
    // Only the first visit chooses the step; later visits keep the step the user left.
    if (!m_firstHTMLVisit)
        return;
    // When saved presets exist, the first visit opens on them; otherwise it opens on the albums
    // step.
    ui->pc_HTMLSTEPS->setCurrentWidget(
        m_presets->HasPresets() ? ui->ts_LastSavedHTMLSettings : ui->ts_HTMLSTEP1);
    m_firstHTMLVisit = false;
}

void THtmlPage::SaveUserPaths(IniFile& settings) const
{
    // Stored under "UserPaths" with the tree's object name as the key, so the tree's folder can be
    // found again by that name.
    settings.WriteString(
        QStringLiteral("UserPaths"), ui->stvFoldersForHTML->objectName(), ui->stvFoldersForHTML->Folder());
}

void THtmlPage::SetQuality(int quality)
{
    m_options->SetQuality(quality);
}

void THtmlPage::UpdateSizeCaption(const TLanguageSelector& t)
{
    m_options->UpdateSizeCaption(t);
}

void THtmlPage::FillHTMLSettingsGrid()
{
    m_presets->FillHTMLSettingsGrid();
}

void THtmlPage::LoadGeneratedViewers()
{
    m_sites->LoadGeneratedViewers();
}

void THtmlPage::SaveGeneratedViewers()
{
    m_sites->SaveGeneratedViewers();
}

void THtmlPage::UpdatePhotoViewerButtons()
{
    m_sites->UpdatePhotoViewerButtons();
}

void THtmlPage::bt_DefaultBackGroundImageClick()
{
    m_background->bt_DefaultBackGroundImageClick();
}

bool THtmlPage::ExportRunning() const
{
    return m_driver->Running();
}

bool THtmlPage::AddHTMLAlbum(const QString& fileName)
{
    return m_options->AddAlbum(fileName);
}

bool THtmlPage::AddFoundAlbum(const QString& fileName)
{
    // While the busy guard is held, no album is added and false is returned.
    return !TBusyGuard::IsBusy() && AddHTMLAlbum(fileName);
}

void THtmlPage::ExportAlbum(const QString& fileName)
{
    // The list is emptied first, so the export holds only this album; an empty or duplicate name
    // leaves the list empty.
    m_options->SetAlbumFiles({});
    AddHTMLAlbum(fileName);
    // Goes straight to the details step, skipping album choice.
    ShowDetailsStep();
}

void THtmlPage::ShowDetailsStep()
{
    ui->pc_HTMLSTEPS->setCurrentWidget(ui->ts_HTMLStep2);
}

void THtmlPage::ShowAlbumsStep()
{
    ui->pc_HTMLSTEPS->setCurrentWidget(ui->ts_HTMLSTEP1);
}

void THtmlPage::bt_AddHTMLAlbumsClick()
{
    // With no current row the click does nothing.
    const QListWidgetItem* row = ui->lsbAlbumsForHTML->currentItem();
    if (!row)
        return;
    const TLanguageSelector& t = *Language();
    // An empty row text gets a message instead of a path made from the folder alone.
    if (row->text().isEmpty()) {
        ShowMessageBox(t.MF[87], t.MF[88], MessageBoxFlags::IconInformation);
        return;
    }
    // The folder and the row's name are joined with one separator: folder "/photos" and row "trip"
    // give "/photos/trip".
    const QString file = Paths::IncludeTrailingSeparator(ui->stvFoldersForHTML->Folder()) + row->text();
    // AddHTMLAlbum refuses an album already listed, and the user is told.
    if (!AddHTMLAlbum(file)) {
        ShowMessageBox(t.MF[89], t.MF[90], MessageBoxFlags::IconInformation);
        return;
    }
    // The added album becomes the current row.
    m_options->SelectLastAlbum();
}

void THtmlPage::AddAllHTMLAlbums()
{
    const QString folder = Paths::IncludeTrailingSeparator(ui->stvFoldersForHTML->Folder());
    // Each row is joined to the same folder; AddAlbum skips those listed already, and no message
    // is shown.
    for (int i = 0; i < ui->lsbAlbumsForHTML->count(); ++i)
        AddHTMLAlbum(folder + ui->lsbAlbumsForHTML->item(i)->text());
}

void THtmlPage::bt_RemoveHTMLButtonClick()
{
    // False means no selected row, so nothing was removed and the user is told.
    if (!m_options->RemoveSelectedAlbum()) {
        const TLanguageSelector& t = *Language();
        ShowMessageBox(t.MF[22], t.MF[23], MessageBoxFlags::IconInformation);
    }
}

void THtmlPage::pc_HTMLSTEPSChange()
{
    QWidget* page = ui->pc_HTMLSTEPS->currentWidget();
    // These steps work without albums; the details and generation steps need at least one.
    const bool free = page == ui->ts_HTMLSTEP1 || page == ui->ts_LastGeneratedPhotoViewers
        || page == ui->ts_LastSavedHTMLSettings;
    // Going back to step one fires this handler again, and then the step is free, so it does not
    // loop.
    if (!free && m_options->AlbumFiles().isEmpty()) {
        ShowMessage(Language()->MF[91]);
        ui->pc_HTMLSTEPS->setCurrentWidget(ui->ts_HTMLSTEP1);
    }
    // The site buttons are updated on every step change, including the forced return.
    m_sites->UpdatePhotoViewerButtons();
}

void THtmlPage::bt_SelectDirectoryClick()
{
    QString folder = m_options->OutputFolder();
    // The folder is passed in as the starting point and comes back changed; it is applied only
    // when the chooser returns true.
    if (ChooseFolderWithWindow(window(), folder))
        m_options->SetOutputFolder(folder);
}

void THtmlPage::HighlightDetailsButton(QPushButton* sender)
{
    // Exactly one button is bold: the sender. A sender outside the four leaves none bold.
    for (QPushButton* button : { ui->btnHTMLDetailsRegular, ui->btnHTMLDetailsAdvanced,
             ui->btnHTMLSaveSettings, ui->btnHTMLGenerate }) {
        QFont font = button->font();
        font.setBold(button == sender);
        button->setFont(font);
    }
}

void THtmlPage::ApplyLanguage(const TLanguageSelector& t)
{
    // Finds each tab by its page, so the captions stay correct whatever the tab order.
    auto tab = [](TPageControl* pc, QWidget* page, const QString& text) {
        pc->setTabText(pc->indexOf(page), text);
    };
    ui->st_HTMLHint->setText(t.MF[308]);
    tab(ui->pc_HTMLSTEPS, ui->ts_HTMLSTEP1, t.MF[309]);
    // Headers marked Spaced and group titles marked Padded get their text through those helpers
    // rather than as the raw caption.
    ui->pnlStep1->setText(Spaced(t.MF[310]));
    ui->pnlHeaderAlbumFoldersForHTML->setText(t.MF[140]);
    ui->pnlHeaderAvailableAlbumsForHTML->setText(t.MF[147]);
    ui->pnlHeaderselectedalbumsForHTML->setText(t.MF[313]);
    ui->bt_AddHTMLAlbums->setText(t.MF[314]);
    ui->bt_ButtonAddAllHTMLalbums->setText(t.MF[315]);
    ui->bt_RemoveHTMLButton->setText(t.MF[316]);
    tab(ui->pc_HTMLSTEPS, ui->ts_HTMLStep2, t.MF[317]);
    ui->gb_HTMLDestination->setTitle(Padded(t.MF[318]));
    ui->bt_SelectDirectory->setText(t.MF[319]);
    ui->lblHintStep2->setText(t.MF[320]);
    ui->grbWebViewerType->setTitle(Padded(t.MF[400]));
    ui->rdbNavigateByImage->setText(t.MF[321]);
    ui->chbStartslideShowHTMLPages->setText(t.MF[418]);
    ui->rdbNavigateByImageAndThumbnails->setText(t.MF[322]);
    tab(ui->pc_HTMLOptions, ui->ts_HTMLOptions_Regular, t.MF[323]);
    tab(ui->pc_HTMLOptions, ui->ts_HTMLOptions_Advanced, t.MF[324]);
    ui->btnHTMLDetailsRegular->setText(t.MF[323]);
    ui->btnHTMLDetailsAdvanced->setText(t.MF[324]);
    ui->btnHTMLSaveSettings->setText(t.MF[380]);
    ui->btnHTMLGenerate->setText(t.MF[347]);
    ui->pnlDetailsRegularHeader->setText(t.MF[323]);
    ui->pnlDetailsAdvancedHeader->setText(t.MF[324]);
    ui->rb_ResizePhotos->setText(t.MF[325]);
    ui->rb_DontResizePhotosUseScrollBars->setText(t.MF[413]);
    ui->st_HTMLWidth->setText(t.MF[326]);
    ui->st_HTMlHeight->setText(t.MF[327]);
    ui->gb_PhotoResize->setTitle(Padded(t.MF[328]));
    ui->gb_HTMLThumbnails->setTitle(Padded(t.MF[329]));
    ui->st_HTMLThumbnails->setText(t.MF[391]);
    ui->gb_HTMLThumbnailsMaximumSize->setTitle(Padded(t.MF[330]));
    ui->st_HTMLThumbnailsWidth->setText(t.MF[331]);
    ui->st_HTMLThumbnailsHeight->setText(t.MF[332]);
    ui->gb_HTMLThumbnailPlacement->setTitle(Padded(t.MF[333]));
    ui->st_HTMLThumbnailHorizontal->setText(t.MF[334]);
    ui->lbHTMLThumbnailsVertical->setText(t.MF[335]);
    ui->gb_Title->setTitle(Padded(t.MF[336]));
    ui->st_Title->setText(t.MF[337]);
    ui->gb_Quality->setTitle(Padded(t.MF[338]));
    ui->st_Quality->setText(t.MF[339]);
    ui->gb_LinkingToOriginalPhotos->setTitle(Padded(t.MF[340]));
    ui->chbLinkingToOriginalPhotos->setText(t.MF[341]);
    ui->st_CommonWebPath->setText(t.MF[342]);
    ui->st_CommonLocalPath->setText(t.MF[343]);
    ui->st_LessSpace->setText(t.MF[344]);
    ui->st_HighestQuality->setText(t.MF[345]);
    tab(ui->pc_HTMLSTEPS, ui->ts_HTMLStep4, t.MF[346]);
    tab(ui->pc_HTMLGeneration, ui->ts_HTMLGenerate, t.MF[347]);
    tab(ui->pc_HTMLGeneration, ui->ts_HTMLResults, t.MF[348]);
    ui->bt_HTMLGenerate->setText(t.MF[349]);
    ui->bt_StopHTMLGeneration->setText(t.MF[350]);
    ui->bt_Results->setText(t.MF[351]);
    ui->st_PhotosNotFound->setText(t.MF[352]);
    ui->st_Remarks->setText(t.MF[353]);
    ui->chbCreateOnlyHTML->setText(t.MF[354]);
    ui->gb_StepsTakenByTavrimolex->setTitle(Padded(t.MF[355]));
    ui->chbPhotoChecking->setText(t.MF[356]);
    ui->lblPhotoCheckingQuantity->setText(t.MF[357]);
    ui->lblPhotoCheckingProcessing->setText(t.MF[358]);
    ui->chbThumbnailCreation->setText(t.MF[359]);
    ui->lblThumbnailQuantity->setText(t.MF[360]);
    ui->lblThumbNailProcessing->setText(t.MF[361]);
    ui->chbPhotoCopying->setText(t.MF[362]);
    ui->lblPhotoQuantity->setText(t.MF[363]);
    ui->lblPhotoProcessing->setText(t.MF[364]);
    ui->chbThumbNailHTMLCreation->setText(t.MF[365]);
    ui->lblThumbnailHTMlQuantity->setText(t.MF[366]);
    ui->lblThumbnailHTMLProcessing->setText(t.MF[367]);
    ui->chbPhotoHTMLCreation->setText(t.MF[368]);
    ui->lblPhotoHTMlQuantity->setText(t.MF[369]);
    ui->lblPhotoHTMLProcessing->setText(t.MF[370]);
    tab(ui->pc_HTMLSTEPS, ui->ts_LastGeneratedPhotoViewers, t.MF[371]);
    ui->bt_ShowLastGeneratedPages->setText(t.MF[372]);
    ui->bt_RemovePhotoViewerFromList->setText(t.MF[373]);
    ui->bt_RemovePhotoViewerFromDisk->setText(t.MF[374]);
    ui->pnlHeaderShowingLastGeneratedPhotoViewers->setText(Spaced(t.MF[375]));
    tab(ui->pc_HTMLSTEPS, ui->ts_LastSavedHTMLSettings, t.MF[376]);
    ui->pnlHeaderHTMLSettings->setText(Spaced(t.MF[377]));
    ui->bt_UseSelectedHTMLSettings->setText(t.MF[378]);
    ui->bt_RemoveLastSavedHTMLSettings->setText(t.MF[379]);
    ui->bt_SaveCurrentHTMLSettings->setText(t.MF[380]);
    ui->gp_BackGroundImage->setTitle(Padded(t.MF[381]));
    ui->bt_SelectBackGroundImage->setText(t.MF[382]);
    ui->bt_DefaultBackGroundImage->setText(t.MF[383]);
    ui->bt_SelectBackGroundColor->setText(t.MF[384]);
    ui->lb_Image->setText(t.MF[385]);
    // The general naming runs first; the calls after it give reader names to controls that are
    // named separately, such as the quality slider and spin box, which take the quality label's
    // text.
    NameViewsAfterTheirLabels(this);
    SetReaderName(ui->tb_Quality, t.MF[339]);
    SetReaderName(ui->ud_Quality, t.MF[339]);
    SetReaderName(ui->eb_BackGroundImagePath, t.MF[165]);
    SetReaderName(ui->eb_BackGroundColor, t.MF[166]);
    // The example beside "Example:" is a picture: the chosen image or colour.
    SetReaderName(ui->im_BackGround, t.MF[165]);
    SetReaderName(ui->im_DefaultBackground, t.MF[165]);
    SetReaderName(ui->im_BackGroundColor, t.MF[166]);
    // Captions change widths, so each button row is arranged again after all texts are set.
    for (TFittingRow* row : m_buttonRows)
        row->Arrange();
}
