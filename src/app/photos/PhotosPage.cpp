// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/PhotosPage.h"

#include "app/photos/AlbumPhotoList.h"
#include "app/photos/AlbumPhotoRemoval.h"
#include "app/photos/AlbumPhotoRenamer.h"
#include "app/photos/PhotoFileList.h"
#include "app/photos/PhotoInfoPanel.h"
#include "app/photos/PhotosFromFolders.h"
#include "app/photos/SlideShowTab.h"
#include "app/photos/ThumbnailsTab.h"
#include "app/photos/UseInHtmlMenu.h"
#include "app/shared/AlbumActions.h"
#include "app/shared/AlbumSession.h"
#include "app/shared/Captions.h"
#include "common/DialogService.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"
#include "ui_TabPhotos.h"
#include "widgets/FolderTree.h"
#include "widgets/ListDrawing.h"
#include "widgets/PageControl.h"
#include "widgets/ReaderNames.h"
#include "widgets/TextRoom.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace {

// The status field's width as the form lays it out.
constexpr int StatusFieldWidth = 120;

} // namespace

// Builds the form, then the page's parts in the order they depend on one another. The info panel
// comes first, then the album list that takes the panel. The adding page takes both, and the
// renamer, removal and HTML menu take the list and the panel. The slide-show and thumbnail parts
// are not made here; CreateViewers makes them. The signal connections at the end tie the session's
// album life cycle and label changes to these parts.
TPhotosPage::TPhotosPage(TAlbumSession& session, TAlbumActions& actions, TPageHost& host, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TabPhotos>())
    , m_session(session)
{
    ui->setupUi(this);
    // The first page is chosen before currentChanged is connected below, so pc_PhotosChange does
    // not run for this start-up choice.
    ui->pc_Photos->setCurrentWidget(ui->ts_AvailablePhotos);
    ui->pc_Photos->Tabs()->SetColouredLook(ListColours::PhotosTab());

    TPhotoInfoPanel::TControls panel;
    panel.mm_PhotoDescription = ui->mm_PhotoDescription;
    panel.eb_Year = ui->eb_Year;
    panel.cb_Event = ui->cb_Event;
    panel.chb_DontPublishForTheInternet = ui->chb_DontPublishForTheInternet;
    panel.lb_PhotoObjects = ui->lb_PhotoObjects;
    panel.lb_SelectedObjects = ui->lb_SelectedObjects;
    panel.eb_PhotoName = ui->eb_PhotoName;
    panel.eb_PhotoStatus = ui->eb_PhotoStatus;
    panel.pb_CopyInfo = ui->pb_CopyInfo;
    panel.pb_PasteInfo = ui->pb_PasteInfo;
    panel.btnReuseInfoPreviousPhoto = ui->btnReuseInfoPreviousPhoto;
    panel.pc_Photos = ui->pc_Photos;
    panel.ts_PhotosInAlbum = ui->ts_PhotosInAlbum;
    // The panel is passed by reference to the list, the adding page, the renamer and the removal,
    // so it must be made before them. Member order then decides which of these is destroyed first.
    m_photoPanel = std::make_unique<TPhotoInfoPanel>(panel, session, host, this);
    m_photoList = std::make_unique<TAlbumPhotoList>(
        TAlbumPhotoList::TControls {
            .lb_PhotosInAlbum = ui->lb_PhotosInAlbum,
            .pb_UpDown = ui->pb_UpDown,
            .lblNumberOfPhotos = ui->lblNumberOfPhotos,
            .btnMovePhotoUpwards = ui->btnMovePhotoUpwards,
            .btnMovePhotoDownwards = ui->btnMovePhotoDownwards,
            .pb_Show = ui->pb_Show,
            .btnGoToNextPhoto = ui->btnGoToNextPhoto,
        },
        session, host, *m_photoPanel, this);
    // The adding page gets the album list and the panel, so files it adds land in the album list.
    m_photosFromFolders = std::make_unique<TPhotosFromFolders>(
        TPhotosFromFolders::TControls {
            .stvPhotoFolders = ui->stvPhotoFolders,
            .filter_Photos = ui->filter_Photos,
            .lsbPhotos = ui->lsbPhotos,
            .pb_Refresh = ui->pb_Refresh,
            .pb_AddPhoto = ui->pb_AddPhoto,
            .pb_AddAllPhotos = ui->pb_AddAllPhotos,
            .pb_ConvertPhoto = ui->pb_ConvertPhoto,
            .pb_ConvertAllPhotos = ui->pb_ConvertAllPhotos,
            .eb_JPGQuality = ui->eb_JPGQuality,
            .ud_JPGQuality = ui->ud_JPGQuality,
            .eb_SearchingPhotoFolder = ui->eb_SearchingPhotoFolder,
            .eb_FilesSearched = ui->eb_FilesSearched,
            .eb_PhotosDone = ui->eb_PhotosDone,
            .pb_StopPhotoSearching = ui->pb_StopPhotoSearching,
        },
        *m_photoList, *m_photoPanel, this);
    m_photoRenamer = std::make_unique<TAlbumPhotoRenamer>(
        ui->btnRenameSelectedPhotos, session, actions, host, *m_photoList, *m_photoPanel, this);
    m_photoRemoval = std::make_unique<TAlbumPhotoRemoval>(
        ui->pb_remove, session, host, *m_photoList, *m_photoPanel, this);
    m_useInHtmlMenu = std::make_unique<TUseInHtmlMenu>(ui->pb_HTML, session, *m_photoList, this);
    // Connected only after every part is made, because pc_PhotosChange uses m_photoPanel. The
    // viewer tabs it also uses are null-checked there, since they exist only after CreateViewers.
    connect(ui->pc_Photos, &QTabWidget::currentChanged, this, &TPhotosPage::pc_PhotosChange);
    // The list and the renamer both report a replaced photo record to the same slot, which passes
    // it on to the thumbnails tab when there is one.
    connect(
        m_photoList.get(), &TAlbumPhotoList::PhotoRecordReplaced, this, &TPhotosPage::PhotoRecordReplaced);
    connect(m_photoRenamer.get(), &TAlbumPhotoRenamer::PhotoRecordReplaced, this,
        &TPhotosPage::PhotoRecordReplaced);
    // The save button calls the shared album actions directly, not a method of this page.
    connect(ui->btnSaveChangesPhoto, &QPushButton::clicked, &actions, &TAlbumActions::SaveAndConfirm);
    connect(&session, &TAlbumSession::AlbumOpened, this, &TPhotosPage::AlbumOpened);
    // What the page does to its controls while the album goes is no edit.
    connect(&session, &TAlbumSession::AlbumClosing, m_photoPanel.get(),
        [this] { m_photoPanel->SetInfoEditsLive(false); });
    // Together with the AlbumClosing lambda above, info edits are switched off while the album
    // closes and switched back on here, once list and panel are empty.
    connect(&session, &TAlbumSession::AlbumClosed, this, &TPhotosPage::AlbumClosed);
    connect(&session, &TAlbumSession::LabelsChanged, m_photoPanel.get(), &TPhotoInfoPanel::RefreshLabelLists);
    // After photo labels change, the album lists are rebuilt first, then the panel's label lists.
    connect(&session, &TAlbumSession::PhotoLabelsChanged, this, [this] {
        RefreshAlbumLists();
        m_photoPanel->RefreshLabelLists();
    });
}

TPhotosPage::~TPhotosPage() = default;

// Clears the old list and panel before anything is filled, then loads the labels, then lists the
// photos. The labels must come before the listing so that a photo stepped to at once finds them.
void TPhotosPage::AlbumOpened(TAlbum&)
{
    m_photoList->Clear();
    m_photoPanel->ClearPhotoPanel();
    // A photo window left open steps into this album's list at once, before
    // the tab is entered: the panel must know the album's labels by then.
    m_photoPanel->RefreshLabelLists();
    RefreshAlbumLists();
}

// Leaves an empty list and panel, with info edits live again for whatever opens next.
void TPhotosPage::AlbumClosed()
{
    m_photoList->Clear();
    m_photoPanel->ClearPhotoPanel();
    m_photoPanel->SetInfoEditsLive(true);
}

// Runs its body once: the m_slideShowTab check makes later calls return at once. The slide-show
// tab is made first because the thumbnails tab takes a reference to it. The page also hands over
// the photo window list and the settings. Afterwards the list and panel start empty, with info
// edits live and the first photo window placed.
void TPhotosPage::CreateViewers(IniFile& settings, TPhotoWindowList& windows)
{
    if (m_slideShowTab)
        return;
    m_slideShowTab = std::make_unique<TSlideShowTab>(
        TSlideShowTab::TControls {
            .gb_ChangePhotoOn = ui->gb_ChangePhotoOn,
            .chb_LeftMouseButton = ui->chb_LeftMouseButton,
            .chb_SpaceBar = ui->chb_SpaceBar,
            .chb_TimeInSeconds = ui->chb_TimeInSeconds,
            .cmb_Seconds = ui->cmb_Seconds,
            .gb_ShowWhat = ui->gb_ShowWhat,
            .rb_ShowThumbNails = ui->rb_ShowThumbNails,
            .rb_ShowPhotosInalbum = ui->rb_ShowPhotosInalbum,
            .gb_ShowHow = ui->gb_ShowHow,
            .chb_MaximizeSlideShow = ui->chb_MaximizeSlideShow,
            .chb_Rotate = ui->chb_Rotate,
            .cmb_Rotation = ui->cmb_Rotation,
            .pb_StartSlideShow = ui->pb_StartSlideShow,
        },
        m_session, settings);
    m_thumbnailsTab = std::make_unique<TThumbnailsTab>(
        TThumbnailsTab::TControls {
            .gb_ThumbNailSize = ui->gb_ThumbNailSize,
            .st_Width = ui->st_Width,
            .cb_Width = ui->cb_Width,
            .st_Height = ui->st_Height,
            .cb_Height = ui->cb_Height,
            .gb_ThumbNails = ui->gb_ThumbNails,
            .pb_CreateThumbnails = ui->pb_CreateThumbnails,
            .pb_ShowThumbNails = ui->pb_ShowThumbNails,
            .pb_UpdateThumbNails = ui->pb_UpdateThumbNails,
            .pb_RemoveThumbNails = ui->pb_RemoveThumbNails,
        },
        m_session, *m_slideShowTab, *this, windows, settings);
    m_photoList->Clear();
    m_photoPanel->ClearPhotoPanel();
    m_photoPanel->SetInfoEditsLive(true);
    m_photoPanel->SetPlaceFirstPhotoWindow(true);
}

void TPhotosPage::Entered()
{
    m_photoPanel->ts_PhotosEnter();
}

void TPhotosPage::PhotoRecordReplaced()
{
    // At once when the thumbnail window shows, else when it is next shown.
    if (m_thumbnailsTab)
        m_thumbnailsTab->PhotoRecordReplaced();
}

// Adds the dropped files whose extension is an image type. An extension like ".JPG" becomes "jpg"
// through mid(1) and AsciiLower, and is then looked up in GetImageExtensions. Other files are
// skipped without a word. Each accepted path is made absolute and clean before it is added, with
// -1 as the second argument. The count covers only files AddPhotoToAlbum accepted, so dropping
// three files of which one is a text file gives at most 2. The message appears only when the count
// is above zero.
int TPhotosPage::AddDroppedFiles(const QStringList& paths)
{
    const QStringList extensions = PhotoFiles::GetImageExtensions();
    // The album page is shown and its selection cleared before adding.
    ShowAlbumPhotosPage();
    m_photoList->ClearSelection();
    int count = 0;
    for (const QString& path : paths) {
        const QString ext = Text::AsciiLower(Paths::ExtractFileExt(path).mid(1));
        if (extensions.contains(ext) && m_photoList->AddPhotoToAlbum(Paths::AbsoluteClean(path), -1))
            ++count;
    }
    if (count > 0) {
        const TLanguageSelector& t = *Language();
        ShowMessageBox(Text::Format(t.MF[190], { count }), t.MF[191], MessageBoxFlags::IconInformation);
    }
    return count;
}

// Turns to the album page, selects the photo by path and shows it. The main window is then brought
// to the front, and the panel's photo window is returned to the caller.
Tfm_PhotoWindow* TPhotosPage::EditPhotoInformation(const QString& photoPath)
{
    ShowAlbumPhotosPage();
    m_photoList->SelectPhoto(photoPath);
    m_photoList->ShowSelectedAlbumPhoto(true);
    window()->raise();
    window()->activateWindow();
    m_photoPanel->UpdatePhotoControls();
    return m_photoPanel->PhotoWindow();
}

void TPhotosPage::ListAlbumPhotos(int filter)
{
    m_photoList->ListAlbumPhotos(filter);
}

// Only marks the session's contents as changed; nothing is saved here.
void TPhotosPage::MarkAlbumChanged()
{
    m_session.SetContentsChanged(true);
}

// Each viewer tab exists only after CreateViewers, hence the checks.
void TPhotosPage::CloseViewerWindows()
{
    if (m_slideShowTab)
        m_slideShowTab->CloseWindow();
    if (m_thumbnailsTab)
        m_thumbnailsTab->CloseWindow();
}

// Without an open album the list is only cleared. With one, all photos are listed and then the
// filter menu is updated to match.
void TPhotosPage::RefreshAlbumLists()
{
    if (!m_session.Album()) {
        m_photoList->Clear();
        return;
    }
    m_photoList->ListAlbumPhotos(PF_AllPhotos);
    m_photoList->UpdateFilterMenu();
}

void TPhotosPage::ShowAlbumPhotosPage()
{
    TurnPage(ui->ts_PhotosInAlbum);
    m_photoPanel->UpdatePhotoControls();
}

// std::exchange keeps the earlier flag and sets it to true while the page is turned. The
// currentChanged signal this causes runs pc_PhotosChange while the flag is still true, so the
// thumbnails tab can tell a turn by the program from a click. Restoring the earlier value instead
// of false keeps a turn made inside another turn correct.
void TPhotosPage::TurnPage(QWidget* page)
{
    const bool turning = std::exchange(m_programTurnsPage, true);
    ui->pc_Photos->setCurrentWidget(page);
    m_programTurnsPage = turning;
}

// On every turn the thumbnails tab learns whether its page is now shown and who turned it. The
// slide-show controls are refreshed only when their page is entered. The panel's controls are
// updated on every turn.
void TPhotosPage::pc_PhotosChange(int index)
{
    const QWidget* page = ui->pc_Photos->widget(index);
    if (m_thumbnailsTab)
        m_thumbnailsTab->PageTurned(page == ui->ts_ThumbNails, m_programTurnsPage);
    if (m_slideShowTab && page == ui->ts_SlideShow)
        m_slideShowTab->UpdateSlideShowControls();
    m_photoPanel->UpdatePhotoControls();
}

// Turns to the album page and gives the album list the keyboard focus.
void TPhotosPage::EditAlbumPhotos()
{
    ShowAlbumPhotosPage();
    m_photoList->TakeFocus();
}

// Turns to the available-photos page by program, then points the folder tree at folder.
void TPhotosPage::OfferPhotosFrom(const QString& folder)
{
    TurnPage(ui->ts_AvailablePhotos);
    m_photosFromFolders->ShowFolder(folder);
}

// The slide-show settings are read back from the controls before they are saved, so edits not yet
// taken over are kept.
void TPhotosPage::SaveSlideShowSettings()
{
    if (m_slideShowTab) {
        m_slideShowTab->ReadSlideShowControls();
        m_slideShowTab->SaveSlideShowSettings();
    }
}

void TPhotosPage::SaveUserPaths(IniFile& settings) const
{
    m_photosFromFolders->SaveUserPaths(settings);
}

// Sets the page's texts from the language's MF table. Group box titles go through Padded, and the
// two object-list labels go through Spaced.
void TPhotosPage::ApplyLanguage(const TLanguageSelector& t)
{
    ui->gb_PhotoInfo->setTitle(Padded(t.MF[203]));
    ui->st_PhotoName->setText(t.MF[204]);
    ui->st_PhotoDescription->setText(t.MF[205]);
    ui->st_Event->setText(t.MF[206]);
    ui->st_Year->setText(t.MF[207]);
    ui->chb_DontPublishForTheInternet->setText(t.MF[208]);
    TPageControl* pc = ui->pc_Photos;
    pc->setTabText(pc->indexOf(ui->ts_AvailablePhotos), t.MF[209]);
    pc->setTabText(pc->indexOf(ui->ts_PhotosInAlbum), t.MF[210]);
    pc->setTabText(pc->indexOf(ui->ts_ThumbNails), t.MF[211]);
    pc->setTabText(pc->indexOf(ui->ts_SlideShow), t.MF[212]);
    ui->pnlDrivesAndFolderAvailablePhotos->setText(t.MF[213]);
    ui->st_ExistingPhotos->setText(t.MF[214]);
    ui->pb_Refresh->setText(t.MF[215]);
    ui->gb_AddPhotos->setTitle(Padded(t.MF[216]));
    ui->pb_AddPhoto->setText(t.MF[217]);
    ui->pb_AddAllPhotos->setText(t.MF[218]);
    ui->pb_StopPhotoSearching->setText(t.MF[219]);
    ui->gb_Convert->setTitle(Padded(t.MF[220]));
    ui->pb_ConvertPhoto->setText(t.MF[221]);
    ui->pb_ConvertAllPhotos->setText(t.MF[222]);
    ui->st_JPGQuality->setText(t.MF[223]);
    ui->st_FilesSearched->setText(t.MF[224]);
    ui->st_PhotosDone->setText(t.MF[225]);
    ui->st_PhotoObjects->setText(Spaced(t.MF[230]));
    ui->st_SelectedObjects->setText(Spaced(t.MF[231]));
    ui->btnGoToNextPhoto->setText(t.MF[232]);
    ui->st_SelectAPhoto->setText(t.MF[233]);
    ui->lblNrOfPhotos->setText(t.MF[234]);
    ui->btnMovePhotoUpwards->setText(t.MF[235]);
    ui->btnMovePhotoDownwards->setText(t.MF[236]);
    ui->btnRenameSelectedPhotos->setText(t.MF[237]);
    ui->pb_remove->setText(t.MF[238]);
    ui->pb_Show->setText(t.MF[242]);
    ui->pb_CopyInfo->setText(t.MF[250]);
    ui->pb_PasteInfo->setText(t.MF[251]);
    ui->btnReuseInfoPreviousPhoto->setText(t.MF[252]);
    ui->btnSaveChangesPhoto->setText(t.MF[253]);
    ui->gb_ThumbNails->setTitle(Padded(t.MF[260]));
    ui->pb_CreateThumbnails->setText(t.MF[255]);
    ui->pb_ShowThumbNails->setText(t.MF[256]);
    ui->pb_UpdateThumbNails->setText(t.MF[257]);
    ui->pb_RemoveThumbNails->setText(t.MF[258]);
    ui->gb_ThumbNailSize->setTitle(Padded(t.MF[259]));
    ui->st_Width->setText(t.MF[261]);
    ui->st_Height->setText(t.MF[262]);
    ui->gb_ChangePhotoOn->setTitle(Padded(t.MF[263]));
    ui->chb_LeftMouseButton->setText(t.MF[264]);
    ui->chb_SpaceBar->setText(t.MF[265]);
    ui->chb_TimeInSeconds->setText(t.MF[266]);
    ui->gb_ShowWhat->setTitle(Padded(t.MF[267]));
    ui->gb_ShowHow->setTitle(Padded(t.MF[268]));
    ui->rb_ShowThumbNails->setText(t.MF[269]);
    ui->rb_ShowPhotosInalbum->setText(t.MF[270]);
    ui->pb_StartSlideShow->setText(t.MF[271]);
    ui->chb_MaximizeSlideShow->setText(t.MF[272]);
    ui->chb_Rotate->setText(t.MF[273]);
    ui->pb_HTML->setText(t.MF[392]);
    // The status field keeps its width where its texts fit, and widens for
    // a language or a desktop font they do not fit in.
    QLineEdit* status = ui->eb_PhotoStatus;
    // The width fits the wider of the two status texts. With a fitting width of 90 the field may
    // range from 90 to 120. With 150 both bounds become 150, so the maximum never falls below the
    // minimum.
    const QFontMetrics fm = status->fontMetrics();
    const int width
        = FieldWidthFor(status, qMax(fm.horizontalAdvance(t.MF[47]), fm.horizontalAdvance(t.MF[48])));
    status->setMinimumWidth(width);
    status->setMaximumWidth(qMax(StatusFieldWidth, width));
    NameViewsAfterTheirLabels(this);
    // These controls are given reader names from the texts of the labels beside them. The filter
    // box, for example, shares MF[214] with the existing-photos label.
    SetReaderName(ui->filter_Photos, t.MF[214]);
    SetReaderName(ui->eb_SearchingPhotoFolder, t.MF[213]);
    SetReaderName(ui->ud_JPGQuality, t.MF[223]);
    SetReaderName(ui->cmb_Seconds, t.MF[266]);
    SetReaderName(ui->cmb_Rotation, t.MF[273]);
    // The parts then set their own texts; the slide-show and thumbnails tabs are not called here.
    m_photoList->ApplyLanguage(t);
    m_photoRemoval->ApplyLanguage(t);
    m_useInHtmlMenu->ApplyLanguage(t);
    m_photosFromFolders->ApplyLanguage(t);
}
