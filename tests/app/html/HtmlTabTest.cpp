// SPDX-License-Identifier: GPL-2.0-or-later
// The HTML tab in the real main window: choosing albums, the options, the
// export run with each outcome, the list of generated sites and the saved
// export settings.
#include "MainWindowFixture.h"

#include "app/html/HtmlPage.h"
#include "app/shared/Captions.h"
#include "common/Tfm_SelectdirectoryWindow.h"
#include "imaging/JpegCodec.h"
#include "platform/SectionList.h"

#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>

#include <sys/stat.h>

namespace {

using Kind = TDialogCall::Kind;

// Scripted dialogs that first let the test act while a message dialog is up,
// as a user may while a question of a running export waits.
class TDialogsWithHook : public TScriptedDialogService {
public:
    // Runs the hook before the base class hands out its next queued answer, so the test can press
    // buttons or try to leave while the question is still open. The hook sees only the text, and
    // whatever it does happens before the question returns.
    int MessageDlg(const QString& text, TDialogButtons buttons) override
    {
        // An empty std::function would throw std::bad_function_call if called, so a test that sets
        // no hook gets plain scripted dialogs.
        if (OnMessageDlg)
            OnMessageDlg(text);
        return TScriptedDialogService::MessageDlg(text, buttons);
    }
    // Called with the text of every MessageDlg, not only the one a test waits for, so each hook
    // must check the text itself and return on the others.
    std::function<void(const QString&)> OnMessageDlg;
};

// Picks a folder in the folder window as soon as it shows and presses OK.
class FolderWindowAnswer : public QObject {
public:
    // Polling on a timer lets the answer come from the event loop that runs while the folder
    // window is up, so the click on bt_SelectDirectory has its folder by the time it returns. The
    // object must be made before that click.
    explicit FolderWindowAnswer(const QString& folder)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, folder] {
            // Each tick looks at all top-level widgets; the visibility check skips a folder window
            // that exists but is hidden. The timer is never stopped here, so any folder window
            // shown later in the same test is answered the same way.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<Tfm_SelectdirectoryWindow*>(w);
                if (window && window->isVisible()) {
                    window->SetFolder(folder);
                    // Pressing OK, rather than just setting the folder, is what hands the folder
                    // back to the page that opened the window.
                    window->findChild<QPushButton*>(QStringLiteral("bt_Ok"))->click();
                }
            }
        });
        // The 10 ms interval keeps the window up only briefly; the timer runs until this object is
        // destroyed.
        m_timer.start(10);
    }

private:
    // Owned by the object, so the polling and the connection made with this as context end when
    // the object goes out of scope.
    QTimer m_timer;
};

// Main-window fixture for the HTML tab, with dialogs that can run a hook while a question is open.
class HtmlTab : public MainWindow {
protected:
    // The base fixture's dialog service is dropped and replaced before any test body runs, and so
    // before a test calls Start. m_dialogs keeps ownership as the base type; m_hooked is kept only
    // to reach OnMessageDlg.
    void SetUp() override
    {
        MainWindow::SetUp();
        m_dialogs.reset();
        auto dialogs = std::make_unique<TDialogsWithHook>();
        m_hooked = dialogs.get();
        m_dialogs = std::move(dialogs);
    }

    // An album of small JPEG photos; the first `missing` of them have no file.
    QString PhotoAlbum(const QString& name, int count, bool forWeb = true, int missing = 0)
    {
        // The photos folder must exist before SaveJpegFile writes into it.
        QDir().mkpath(Path(QStringLiteral("photos")));
        TAlbum album(Path(QStringLiteral("albums/%1.tvx").arg(name)));
        for (int k = 1; k <= count; ++k) {
            const QString file = Path(QStringLiteral("photos/%1-%2.jpg").arg(name).arg(k));
            // Every photo is 40 by 30 pixels, and the red part grows with k (k = 3 gives 60), so
            // the photos of one album differ from each other.
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(QColor(20 * k, 90, 160));
            // With count 3 and missing 1, photo 1 gets no file while photos 2 and 3 do, yet all
            // three are listed in the album below.
            if (k > missing) {
                EXPECT_TRUE(SaveJpegFile(picture, file, 80));
            }
            auto photo = std::make_unique<TPhoto>();
            // TakeNextId is called once per photo, before it is added, so every photo gets its own
            // id.
            photo->SetId(album.GetPhotos().TakeNextId());
            photo->SetName(file);
            // Passing forWeb = false gives an album in which no photo is marked for the web pages.
            photo->SetUseInHtml(forWeb);
            album.GetPhotos().Add(std::move(photo));
        }
        // The albums folder is made only now, just before the album file is saved into it.
        QDir().mkpath(Path(QStringLiteral("albums")));
        EXPECT_TRUE(album.SaveToFile());
        // The returned name is the form compared later with the entries of the selected-albums
        // list.
        return album.GetFileName();
    }

    void ShowHtmlTab() { TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_HTML")); }

    // Albums listed for export, an output folder, then Generate in step 2.
    void Generate(const QStringList& albums, const QString& folder)
    {
        // The albums are added straight through the page; when the list is empty, whatever is
        // already listed stays and is exported.
        ShowHtmlTab();
        for (const QString& album : albums)
            PageOf<THtmlPage>(*m_form)->AddHTMLAlbum(album);
        // Setting the text directly skips the folder window, so any string, empty or relative, can
        // be tried.
        Find<QLineEdit>("eb_HTMLDirectory")->setText(folder);
        // The checks that follow run as soon as click returns, so each question of the run must
        // already be answered from the queued results.
        Find<QPushButton>("btnHTMLGenerate")->click();
    }

    QStringList Lines(const char* memo) const
    {
        // SkipEmptyParts drops blank lines, so first() and last() give the first and last lines
        // that have text.
        return Find<QPlainTextEdit>(memo)->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList Items(const char* list) const
    {
        // Collects the texts of the list rows in display order.
        QStringList items;
        auto* widget = Find<QListWidget>(list);
        for (int i = 0; i < widget->count(); ++i)
            items << widget->item(i)->text();
        return items;
    }

    // Keeps the recorded calls of one kind in the order they happened, so mid() and contains() can
    // check a sequence.
    QStringList DialogTexts(Kind kind) const
    {
        QStringList texts;
        for (const TDialogCall& call : m_dialogs->Calls())
            if (call.kind == kind)
                texts << call.text;
        return texts;
    }

    QString Cell(int row, int column) const
    {
        const QTableWidgetItem* item = Find<QTableWidget>("sgdHTMLSettings")->item(row, column);
        // A cell with no item reads as an empty string, the same as one whose text is empty.
        return item ? item->text() : QString();
    }

    // Non-owning; the object belongs to m_dialogs and lives as long as the fixture.
    TDialogsWithHook* m_hooked = nullptr;
};

} // namespace

// Step one: albums are added from a folder tree, duplicates are refused however they are spelled,
// rows are removed, and the detail steps open only when albums are listed.
TEST_F(HtmlTab, StepOneListsEachAlbumOnceAndGuardsTheLaterSteps)
{
    ChosenLanguage();
    MakeAlbum(Path(QStringLiteral("albums/A.tvx")));
    MakeAlbum(Path(QStringLiteral("albums/B.tvx")));
    Start();
    ShowHtmlTab();
    const TLanguageSelector& t = *Language();
    auto* steps = Find<QTabWidget>("pc_HTMLSTEPS");

    // Without albums the details cannot be reached; the site list can.
    steps->setCurrentWidget(Find<QWidget>("ts_HTMLStep2"));
    // With no album listed, the step-2 tab refuses the change: a message appears and step 1
    // becomes current again.
    EXPECT_EQ(m_dialogs->LastCall(Kind::ShowMessage)->text, t.MF[91]);
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLSTEP1"));
    // The list of generated sites is reachable with no album listed.
    steps->setCurrentWidget(Find<QWidget>("ts_LastGeneratedPhotoViewers"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_LastGeneratedPhotoViewers"));
    steps->setCurrentWidget(Find<QWidget>("ts_HTMLSTEP1"));

    // Pointing the tree at the albums folder fills the available list with its two album files.
    ASSERT_TRUE(Find<TFolderTree>("stvFoldersForHTML")->SetFolder(Path(QStringLiteral("albums"))));
    auto* available = Find<QListWidget>("lsbAlbumsForHTML");
    ASSERT_EQ(available->count(), 2);
    available->setCurrentRow(0);
    // Only the current row, A, is added.
    Find<QPushButton>("bt_AddHTMLAlbums")->click();
    const QString a = Path(QStringLiteral("albums/A.tvx"));
    const QString b = Path(QStringLiteral("albums/B.tvx"));
    EXPECT_EQ(Items("lb_HTMLSelectedAlbums"), QStringList { a });
    // Adding A a second time adds no row; a message box is shown instead.
    Find<QPushButton>("bt_AddHTMLAlbums")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, t.MF[89]);
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->flags, 64);

    // "Select all" and other spellings of a listed path add no second row.
    Find<QPushButton>("bt_ButtonAddAllHTMLalbums")->click();
    // After Select all has added B, a spelling with a doubled slash and .. that still leads to B
    // is refused. The double click on B then adds nothing either, leaving exactly A and B.
    EXPECT_FALSE(PageOf<THtmlPage>(*m_form)->AddHTMLAlbum(Path(QStringLiteral("albums//../albums/B.tvx"))));
    emit available->itemDoubleClicked(available->item(1));
    EXPECT_EQ(Items("lb_HTMLSelectedAlbums"), (QStringList { a, b }));

    auto* selected = Find<QListWidget>("lb_HTMLSelectedAlbums");
    // With no row current and none selected, Remove removes nothing and shows a message box
    // instead.
    selected->clearSelection();
    selected->setCurrentRow(-1);
    Find<QPushButton>("bt_RemoveHTMLButton")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, t.MF[22]);
    // Removing the last row moves the current row up to the one before it, here row 0.
    selected->setCurrentRow(1);
    Find<QPushButton>("bt_RemoveHTMLButton")->click();
    EXPECT_EQ(Items("lb_HTMLSelectedAlbums"), QStringList { a });
    EXPECT_EQ(selected->currentRow(), 0);

    // With one album listed, step 2 now opens.
    steps->setCurrentWidget(Find<QWidget>("ts_HTMLStep2"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLStep2"));
}

// For languages 0, 1 and 2, no tab of the step bar lies partly outside the bar's width.
TEST_F(HtmlTab, EveryStepTabStaysInViewInEveryLanguage)
{
    for (int language : { 0, 1, 2 }) {
        // The window writes its settings when it goes.
        m_form.reset();
        // The language is chosen only after the old window is gone, so the settings it writes on
        // leaving come before this choice, not after it.
        ChosenLanguage(language);
        Restart();
        ActivateAgain(*m_form);
        ShowHtmlTab();
        // Processing pending events lets the layout settle, so tabRect reflects the widths that
        // are actually shown.
        QCoreApplication::processEvents();
        const QTabBar* tabs = Find<QTabWidget>("pc_HTMLSTEPS")->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
            // The language and tab index are streamed into the message so a failure names the
            // case.
            EXPECT_GE(tabs->tabRect(i).left(), 0) << language << ' ' << i;
            EXPECT_LE(tabs->tabRect(i).right(), tabs->width()) << language << ' ' << i;
        }
    }
}

// The options at start, the three quality controls kept equal, the two kinds of site acting on the
// resize choice, and the folder taken from the folder window.
TEST_F(HtmlTab, OptionsStartAtTheirDesignValuesAndKeepInStep)
{
    ChosenLanguage();
    Start();
    const std::pair<const char*, const char*> sizes[] = {
        { "cb_HTMLPhotoWidth", "580" },
        { "cb_HTMLPhotoHeight", "360" },
        { "cb_HTMLThumbnailsWidth", "100" },
        { "cb_HTMLThumbnailsHeight", "75" },
        { "cb_HTMLThumbnailHorizontal", "5" },
        { "cb_HTMLThumbnailVertical", "4" },
    };
    for (const auto& [combo, value] : sizes)
        EXPECT_EQ(Find<QComboBox>(combo)->currentText(), QLatin1String(value)) << combo;
    // Item 71 is checked as well as the current text, so the list of widths must keep 820 at that
    // place.
    EXPECT_EQ(Find<QComboBox>("cb_HTMLPhotoWidth")->itemText(71), QStringLiteral("820"));
    EXPECT_FALSE(Find<QPushButton>("bt_StopHTMLGeneration")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("bt_Results")->isEnabled());
    EXPECT_EQ(Find<TPageControl>("pc_HTMLSTEPS")->Tabs()->ActiveColour(), QColor(32, 118, 213));
    // The default output folder is webview inside the home folder, with no trailing slash.
    EXPECT_EQ(Find<QLineEdit>("eb_HTMLDirectory")->text(), QDir::homePath() + QStringLiteral("/webview"));
    EXPECT_FALSE(Find<QWidget>("im_DefaultBackground")->isHidden());
    EXPECT_TRUE(Find<QWidget>("im_BackGroundColor")->isHidden());

    // Only digits are typed, and the three quality controls agree.
    auto* quality = Find<QLineEdit>("eb_Quality");
    // Dropping the dot and the x leaves 2, 5 and 0, that is 250, and the expected 100 shows the
    // value is held to at most 100 while the slider and spin box follow.
    quality->clear();
    QTest::keyClicks(quality, QStringLiteral("2.5x0"));
    EXPECT_EQ(quality->text(), QStringLiteral("100"));
    EXPECT_EQ(Find<QSlider>("tb_Quality")->value(), 100);
    EXPECT_EQ(Find<QSpinBox>("ud_Quality")->value(), 100);
    // Moving the slider updates both the text and the spin box.
    Find<QSlider>("tb_Quality")->setValue(35);
    EXPECT_EQ(quality->text(), QStringLiteral("35"));
    EXPECT_EQ(Find<QSpinBox>("ud_Quality")->value(), 35);

    // The framed site forces resizing; the photo-by-photo site allows scroll bars again.
    auto* scrollBars = Find<QRadioButton>("rb_DontResizePhotosUseScrollBars");
    // Choosing scroll bars changes the title of the size box.
    scrollBars->click();
    EXPECT_EQ(Find<QGroupBox>("gb_Size")->title(), Padded(Language()->MF[415]));
    // The framed site unchecks photo-by-photo navigation, switches to resizing and disables the
    // scroll-bar choice, and the size box gets the other title.
    Find<QRadioButton>("rdbNavigateByImageAndThumbnails")->click();
    EXPECT_FALSE(Find<QRadioButton>("rdbNavigateByImage")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rb_ResizePhotos")->isChecked());
    EXPECT_FALSE(scrollBars->isEnabled());
    EXPECT_EQ(Find<QGroupBox>("gb_Size")->title(), Padded(Language()->MF[414]));
    // Back on photo-by-photo, scroll bars can be chosen again, but resizing stays chosen; the
    // earlier scroll-bar choice is not brought back.
    Find<QRadioButton>("rdbNavigateByImage")->click();
    EXPECT_TRUE(scrollBars->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("rb_ResizePhotos")->isChecked());

    // The folder comes from the folder window.
    QDir().mkpath(Path(QStringLiteral("out")));
    // Made before the click so its timer is running when the folder window shows; it stays alive
    // until the end of the test.
    FolderWindowAnswer answer(Path(QStringLiteral("out")));
    Find<QPushButton>("bt_SelectDirectory")->click();
    // The folder comes back exactly as given, with no trailing slash.
    EXPECT_EQ(Find<QLineEdit>("eb_HTMLDirectory")->text(), Path(QStringLiteral("out")));
}

// An open album with unsaved edits is handed to the HTML tab, saved by the run, exported as a
// framed site, listed and opened.
TEST_F(HtmlTab, ExportOfTheChangedOpenAlbumSavesItListsTheSiteAndOpensIt)
{
    ChosenLanguage();
    const QString album = PhotoAlbum(QStringLiteral("Trip"), 2);
    Start({ album });
    const TLanguageSelector& t = *Language();
    // Editing the description leaves the open album with unsaved changes, which the session still
    // reports after the No answer below.
    Find<QPlainTextEdit>("mm_AlbumDescription")->setPlainText(QStringLiteral("edited"));

    // Create HTML: Cancel stays where it was; No hands the album over unsaved.
    const QString page = CurrentPage();
    // Cancel on the question of Create HTML leaves the current page as it was.
    m_dialogs->QueueMessageResult(MessageResult::Cancel);
    Find<QPushButton>("pb_CreateHTML")->click();
    EXPECT_EQ(CurrentPage(), page);
    // No passes the album to step 2 of the HTML tab without saving it.
    m_dialogs->QueueMessageResult(MessageResult::No);
    Find<QPushButton>("pb_CreateHTML")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, t.MF[14]);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_HTML"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLStep2"));
    EXPECT_EQ(Items("lb_HTMLSelectedAlbums"), QStringList { album });
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());

    Find<QRadioButton>("rdbNavigateByImageAndThumbnails")->click();
    // An empty quality is accepted; after the run the field reads 50.
    Find<QLineEdit>("eb_Quality")->clear();
    // The four answers are taken in the order the questions come during the run.
    for (int answer : { 6, 6, 6, 6 }) // go ahead, save, continue, view the pages
        m_dialogs->QueueMessageResult(answer);
    // Fewer lines fit than the remarks have, whatever the layout gives the memo.
    Find<QPlainTextEdit>("MemoRemarks")->setFixedHeight(40);
    // No album is passed because Create HTML has already listed the open one.
    Generate({}, Path(QStringLiteral("site")));

    const QString index = Path(QStringLiteral("site/index.htm"));
    EXPECT_TRUE(QFileInfo(index).isFile());
    // mid(2) skips the two questions asked by Create HTML, leaving the two message boxes of the
    // run.
    EXPECT_EQ(DialogTexts(Kind::MessageBox).mid(2), (QStringList { t.MF[93], t.MF[95] }));
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());
    // The saved file has the new description, so the album was written during the run and not only
    // marked as saved.
    EXPECT_EQ(TAlbum::CreateFromFile(album, nullptr)->GetDescription(), QStringLiteral("edited"));
    // After the run the folder field gets a trailing slash.
    EXPECT_EQ(Find<QLineEdit>("eb_HTMLDirectory")->text(), Path(QStringLiteral("site/")));
    EXPECT_EQ(Find<QLineEdit>("eb_Quality")->text(), QStringLiteral("50"));
    // The first remark names the index file of the new site.
    EXPECT_EQ(Lines("MemoRemarks").first(), Text::Format(t.MF[98], { index }));
    EXPECT_EQ(Lines("MemoPhotosNotFound"), QStringList { t.MF[97] });
    EXPECT_TRUE(Find<QCheckBox>("chbPhotoHTMLCreation")->isChecked());
    EXPECT_EQ(Find<QLineEdit>("edtPhotoHTMLQuantity")->text(), QStringLiteral("0"));
    // The last question offers to view the pages; its answer opens the index page through the
    // shell.
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageDlg)->text, t.MF[99]);
    EXPECT_EQ(m_dialogs->ShellOpened(), QStringList { index });

    EXPECT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), QStringList { index });
    // The new site is the current row, which enables the button that shows it.
    EXPECT_EQ(Find<QListWidget>("lsbPreviousGeneratedPhotoViewers")->currentRow(), 0);
    EXPECT_TRUE(Find<QPushButton>("bt_ShowLastGeneratedPages")->isEnabled());
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_LastGeneratedPhotoViewers"));
    EXPECT_FALSE(Find<QPushButton>("bt_StopHTMLGeneration")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("bt_HTMLGenerate")->isEnabled());
    IniFile ini(SettingsFile());
    // The list of sites is in the settings file right after the run, before the window closes.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Html"), QStringLiteral("Amount"), 0), 1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Html"), QStringLiteral("LastGeneratedFile1"), QString()), index);

    // The outcome heading the remarks is what the user sees of them first.
    Find<QTabWidget>("pc_HTMLSTEPS")->setCurrentWidget(Find<QWidget>("ts_HTMLStep4"));
    // Results is pressed from step 4; processing events afterwards lets the memo lay out its
    // lines.
    Find<QPushButton>("bt_Results")->click();
    QCoreApplication::processEvents();
    const QScrollBar* remarks = Find<QPlainTextEdit>("MemoRemarks")->verticalScrollBar();
    // A maximum above 0 proves the remarks overflow the 40-pixel memo; a value of 0 proves they
    // are shown from the top.
    EXPECT_GT(remarks->maximum(), 0);
    EXPECT_EQ(remarks->value(), 0);
}

// Stop is pressed while a question of the run is open; until the run ends the window cannot be
// closed and no other album can be opened or closed.
TEST_F(HtmlTab, StoppedRunListsNothingAndTheWindowWaitsForIt)
{
    ChosenLanguage();
    // Three photos, the first without a file, so the run asks about a missing photo.
    const QString album = PhotoAlbum(QStringLiteral("Gaps"), 3, true, 1);
    const QString other = MakeAlbum(Path(QStringLiteral("albums/Other.tvx")));
    Start({ album });
    const TLanguageSelector& t = *Language();
    // Both start true, so false after the run proves the hook ran and both attempts were refused.
    bool closed = true;
    bool opened = true;
    m_hooked->OnMessageDlg = [&](const QString& text) {
        // Acts only on the question about the missing photo.
        if (text != t.HG[3])
            return;
        // The missing photo's question: the user presses Stop and tries to leave.
        Find<QPushButton>("bt_StopHTMLGeneration")->click();
        // close() returns false while the run is still going.
        closed = m_form->close();
        opened = ActionsOf(*m_form).OpenAlbum(other);
        // The album open at the start is still open afterwards, so this click closed nothing.
        Find<QPushButton>("pb_CloseAlbum")->click();
    };
    m_dialogs->QueueMessageResult(MessageResult::Yes); // go ahead
    // Read after the hook has run, so the question is answered only once Stop and the exits have
    // been tried.
    m_dialogs->QueueMessageResult(MessageResult::Yes); // on without the missing photo
    Generate({ album }, Path(QStringLiteral("site")));

    // The question was asked, so the hook ran.
    EXPECT_TRUE(DialogTexts(Kind::MessageDlg).contains(t.HG[3]));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(opened);
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), album);
    // The stopped run lists no site, never offers to view pages, and ends on the results tab of
    // step 4.
    EXPECT_EQ(Lines("MemoRemarks").first(), t.MF[100]);
    EXPECT_TRUE(Items("lsbPreviousGeneratedPhotoViewers").isEmpty());
    EXPECT_FALSE(DialogTexts(Kind::MessageDlg).contains(t.MF[99]));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLStep4"));
    EXPECT_EQ(CurrentInner("pc_HTMLGeneration"), QStringLiteral("ts_HTMLResults"));
    EXPECT_FALSE(PageOf<THtmlPage>(*m_form)->ExportRunning());
    // Once the run is over, the window closes.
    EXPECT_TRUE(m_form->close());
}

// An album whose photos are all kept off the web gives a site that is listed, with a no-photos
// line instead of the usual remark and no offer to view it.
TEST_F(HtmlTab, RunWithoutPublishablePhotosListsTheSiteButReportsNoPhotos)
{
    ChosenLanguage();
    // Not opened by Start, so it is exported from its file only.
    const QString album = PhotoAlbum(QStringLiteral("Private"), 2, false);
    Start();
    const TLanguageSelector& t = *Language();
    m_dialogs->QueueMessageResult(MessageResult::Yes); // go ahead
    m_dialogs->QueueMessageResult(MessageResult::Yes); // on although no photo is left
    Generate({ album }, Path(QStringLiteral("site")));

    const QString index = Path(QStringLiteral("site/index.htm"));
    EXPECT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), QStringList { index });
    // The no-photos line is the last one of the not-found memo.
    EXPECT_EQ(Lines("MemoPhotosNotFound").last(), t.MF[55]);
    EXPECT_FALSE(Lines("MemoRemarks").contains(Text::Format(t.MF[98], { index })));
    EXPECT_FALSE(DialogTexts(Kind::MessageDlg).contains(t.MF[99]));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLStep4"));
    EXPECT_EQ(CurrentInner("pc_HTMLGeneration"), QStringLiteral("ts_HTMLResults"));
}

// An empty or relative folder is refused before any question; a new absolute folder is made only
// after Yes.
TEST_F(HtmlTab, TheOutputFolderIsCheckedFirstAndMadeOnlyAfterYes)
{
    ChosenLanguage();
    const QString album = PhotoAlbum(QStringLiteral("Trip"), 1);
    Start();
    const TLanguageSelector& t = *Language();
    for (const QString& folder : { QString(), QStringLiteral("relative/site") }) {
        // Clearing the record each time makes LastCall and CallCount speak for this folder alone.
        m_dialogs->Clear();
        Generate({ album }, folder);
        EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, t.HG[4]);
        // No MessageDlg was asked, so the refusal comes before the run's first question.
        EXPECT_EQ(m_dialogs->CallCount(Kind::MessageDlg), 0);
    }
    m_dialogs->QueueMessageResult(MessageResult::No);
    // The folder does not exist yet, which brings up the question naming the program's title.
    Generate({ album }, Path(QStringLiteral("later/site")));
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageDlg)->text, Text::Format(t.MF[92], { t.Title }));
    // After No not even the parent folder is made.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("later"))));
    EXPECT_TRUE(Find<QWidget>("gb_StepsTakenByTavrimolex")->isHidden());
}

// Sites are shown and removed from the list; removal leaves the user's own files and the folders
// that hold them, and the list is saved renumbered.
TEST_F(HtmlTab, GeneratedSitesAreShownAndRemovedWithoutTheUsersOwnFiles)
{
    const QString kept = Path(QStringLiteral("mine/index.htm"));
    const QString gone = Path(QStringLiteral("gone/index.htm"));
    // The first saved entry is empty and is not listed, so only the second appears.
    ChosenLanguage(0,
        QStringLiteral("[Html]\r\nAmount=2\r\nLastGeneratedFile1=\r\nLastGeneratedFile2=%1\r\n").arg(gone));
    const QString album = PhotoAlbum(QStringLiteral("Trip"), 2);
    Start();
    const TLanguageSelector& t = *Language();
    auto* sites = Find<QListWidget>("lsbPreviousGeneratedPhotoViewers");
    EXPECT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), QStringList { gone });
    // With no row current, removing from disk is disabled.
    EXPECT_FALSE(Find<QPushButton>("bt_RemovePhotoViewerFromDisk")->isEnabled());

    // Both kinds of site into a folder where the user keeps files of his own,
    // some in the very folders the sites fill.
    const QStringList own { QStringLiteral("mine/holiday.jpg"),
        QStringLiteral("mine/images/holiday/my_photo.jpg"), QStringLiteral("mine/photos/holiday.jpg"),
        QStringLiteral("mine/css/mine.css"), QStringLiteral("mine/html/albums/notes.txt"),
        QStringLiteral("mine/script/photo1.htm") };
    // Each own file is written before the runs, some of them in folders the sites also use.
    for (const QString& file : own)
        WriteFile(Path(file), "x");
    for (int answer : { 6, 7 }) // go ahead, do not view the pages
        m_dialogs->QueueMessageResult(answer);
    // The first run makes the photo-by-photo site, the default at start.
    Generate({ album }, Path(QStringLiteral("mine")));
    Find<QRadioButton>("rdbNavigateByImageAndThumbnails")->click();
    for (int answer : { 6, 7 })
        m_dialogs->QueueMessageResult(answer);
    // The second run makes the framed site in the same folder, from the album still listed.
    Generate({}, Path(QStringLiteral("mine")));
    ASSERT_TRUE(QFileInfo::exists(Path(QStringLiteral("mine/images/thumbnails/Thumbnail1.jpg"))));
    ASSERT_TRUE(QFileInfo::exists(Path(QStringLiteral("mine/photos/photo1.jpg"))));
    // Two runs into one folder give one entry, placed before the older one.
    EXPECT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), (QStringList { kept, gone }));

    sites->setCurrentRow(1);
    // Showing the site gone from disk brings up a message naming only the file name.
    Find<QPushButton>("bt_ShowLastGeneratedPages")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::ShowMessage)->text,
        Text::Format(t.MF[107], { QStringLiteral("index.htm") }));
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    QTest::mouseClick(Find<QPushButton>("bt_RemovePhotoViewerFromDisk"), Qt::LeftButton);
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text,
        Text::Format(t.MF[113], { Path(QStringLiteral("gone/")) }));
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->flags, 52);
    // Both entries stay after the answer, so the one whose folder is gone was not removed.
    EXPECT_EQ(sites->count(), 2);

    sites->setCurrentRow(0);
    QTest::mouseClick(Find<QPushButton>("bt_ShowLastGeneratedPages"), Qt::LeftButton);
    // The site still on disk opens through the shell.
    EXPECT_EQ(m_dialogs->ShellOpened(), QStringList { kept });
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    QTest::mouseClick(Find<QPushButton>("bt_RemovePhotoViewerFromDisk"), Qt::LeftButton);
    // Only the user's files are left, with the folders that hold them.
    QStringList left;
    // Every file left under mine, with paths relative to the fixture's folder, compared as one
    // sorted string so a failure shows the whole list.
    QDirIterator it(Path(QStringLiteral("mine")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(m_dir.path()).relativeFilePath(it.next());
    left.sort();
    QStringList expected = own;
    expected.sort();
    EXPECT_EQ(left.join(u' ').toStdString(), expected.join(u' ').toStdString());
    // Folders the sites made and left empty are removed, while mine/images/holiday stays because a
    // user file is in it.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("mine/images/thumbnails"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("mine/html/objects"))));
    EXPECT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), QStringList { gone });
    // The remaining entry becomes current.
    EXPECT_EQ(sites->currentRow(), 0);

    // The list is written when the window goes, renumbered.
    m_form.reset();
    IniFile ini(SettingsFile());
    // Only one entry is saved, now under number 1, and key 2 is removed.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Html"), QStringLiteral("Amount"), 0), 1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Html"), QStringLiteral("LastGeneratedFile1"), QString()), gone);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Html"), QStringLiteral("LastGeneratedFile2")));
}

// A site reached through a link is not the program's to remove.
TEST_F(HtmlTab, ASiteFolderThatCannotBeRemovedIsToldAndStaysListed)
{
    // real holds a site; linked points to it and is the folder the list names.
    const QString real = Path(QStringLiteral("real"));
    WriteFile(real + QStringLiteral("/index.htm"), "x");
    ASSERT_TRUE(QFile::link(real, Path(QStringLiteral("linked"))));
    ChosenLanguage(0,
        QStringLiteral("[Html]\r\nAmount=1\r\nLastGeneratedFile1=%1\r\n")
            .arg(Path(QStringLiteral("linked/index.htm"))));
    Start();
    const TLanguageSelector& t = *Language();
    auto* sites = Find<QListWidget>("lsbPreviousGeneratedPhotoViewers");
    ASSERT_EQ(sites->count(), 1);
    sites->setCurrentRow(0);
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    // Two Yes answers are queued: the first for the removal question, the second for the message
    // that follows.
    QTest::mouseClick(Find<QPushButton>("bt_RemovePhotoViewerFromDisk"), Qt::LeftButton);
    // Exactly two message boxes: the removal question and the message about the folder.
    ASSERT_EQ(m_dialogs->CallCount(Kind::MessageBox), 2);
    const TDialogCall* told = m_dialogs->LastCall(Kind::MessageBox);
    EXPECT_EQ(told->text, Text::Format(t.MF[111], { Path(QStringLiteral("linked/")) }));
    EXPECT_EQ(told->caption, t.MF[112]);
    EXPECT_EQ(told->flags, 52) << "a warning with Yes and No";
    // The entry stays listed, and the real folder's index page is left in place.
    EXPECT_EQ(sites->count(), 1);
    EXPECT_TRUE(QFileInfo::exists(real + QStringLiteral("/index.htm")));
}

// Leftover temporary files from a run killed mid-write are deleted by the next run of either kind
// of site and when the site is removed, while files that only look like them are kept.
TEST_F(HtmlTab, WritesLeftHalfMadeByAKilledExportGoWithTheNextExportAndWithTheSite)
{
    ChosenLanguage();
    const QString album = PhotoAlbum(QStringLiteral("Trip"), 1);
    Start();
    // The trailing slash lets paths be built by plain joining; the listed entry is then site plus
    // index.htm.
    const QString site = Path(QStringLiteral("site/"));
    for (int answer : { 6, 7 }) // go ahead, do not view the pages
        m_dialogs->QueueMessageResult(answer);
    Generate({ album }, site);
    // The first run makes the site, so the planted files sit in its folders.
    ASSERT_TRUE(QFileInfo::exists(site + QStringLiteral("photos/photo1.jpg")));

    // What writes killed half-way leave where files cannot stay unnamed, and
    // what only looks like it: other names, other marks, a link, a folder, a FIFO.
    const QStringList leftovers { QStringLiteral("index.htm.tavri-Ab12Cd"),
        QStringLiteral("photos/photo44.jpg.tavri-x9Y8z7"), QStringLiteral("html/photo1_top.htm.tavri-QQQQQQ"),
        QStringLiteral("css/tavrimolex.css.tavri-000000"),
        QStringLiteral("images/thumbnails/Thumbnail7.jpg.tavri-abcdef") };
    // Each lookalike breaks one rule of the leftovers: a 5- or 7-character mark instead of 6
    // (Ab12C, Ab12Cde), an underscore (Ab_2Cd), a name not of the site's own pattern (holiday),
    // another mark (.tmp), or a folder the site does not use (notes).
    const QStringList lookalikes { QStringLiteral("photos/photo44.jpg.tavri-Ab12C"),
        QStringLiteral("photos/photo44.jpg.tavri-Ab12Cde"), QStringLiteral("photos/photo44.jpg.tavri-Ab_2Cd"),
        QStringLiteral("photos/holiday.jpg.tavri-Ab12Cd"), QStringLiteral("photos/photo44.jpg.tmp-Ab12Cd"),
        QStringLiteral("notes/index.htm.tavri-Ab12Cd") };
    // A file outside the site whose contents show whether a link to it was followed.
    const QString outside = Path(QStringLiteral("outside.jpg"));
    WriteFile(outside, "the user's");
    // True only if the file still opens and holds exactly what was written.
    const auto outsideKept = [&outside] {
        QFile file(outside);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "the user's";
    };
    // The leftovers are written again before each run, since each run deletes them.
    const auto plant = [&] {
        for (const QString& file : leftovers)
            WriteFile(site + file, "half a file");
    };
    // The lookalikes are written once and must survive every run.
    for (const QString& file : lookalikes)
        WriteFile(site + file, "the user's");
    // The link, folder and FIFO all carry six-character marks, so they are kept because of what
    // they are, not their names.
    ASSERT_TRUE(QFile::link(outside, site + QStringLiteral("photos/photo2.jpg.tavri-LnLnLn")));
    ASSERT_TRUE(QDir().mkpath(site + QStringLiteral("photos/photo3.jpg.tavri-Folder")));
    // mkfifo returns 0 on success; 0600 gives read and write to the owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(site + QStringLiteral("photos/photo4.jpg.tavri-Fifo00")).constData(),
                  0600),
        0);

    // Each kind of site sweeps them at its next run.
    for (const char* kind : { "rdbNavigateByImageAndThumbnails", "rdbNavigateByImage" }) {
        // Both site kinds run in turn, each with the leftovers planted again before it.
        plant();
        Find<QRadioButton>(kind)->click();
        for (int answer : { 6, 7 })
            m_dialogs->QueueMessageResult(answer);
        // No album is passed; the one still listed is exported again.
        Generate({}, site);
        for (const QString& file : leftovers)
            EXPECT_FALSE(QFileInfo::exists(site + file)) << kind << " " << file.toStdString();
        for (const QString& file : lookalikes)
            EXPECT_TRUE(QFileInfo::exists(site + file)) << kind << " " << file.toStdString();
        EXPECT_TRUE(QFileInfo(site + QStringLiteral("photos/photo2.jpg.tavri-LnLnLn")).isSymLink());
        EXPECT_TRUE(QFileInfo(site + QStringLiteral("photos/photo3.jpg.tavri-Folder")).isDir());
        EXPECT_TRUE(QFileInfo::exists(site + QStringLiteral("photos/photo4.jpg.tavri-Fifo00")));
        // The link was not followed, so the outside file is unchanged.
        EXPECT_TRUE(outsideKept());
    }

    // With nothing of the user's in it, the site's folder goes whole.
    QDir(site + QStringLiteral("notes")).removeRecursively();
    // The lookalikes and special files are removed so that nothing of the user's is left in the
    // site.
    QDir(site + QStringLiteral("photos/photo3.jpg.tavri-Folder")).removeRecursively();
    // Each removal must succeed, or the folder would still hold a user's file.
    for (const char* other : { "photos/photo2.jpg.tavri-LnLnLn", "photos/photo4.jpg.tavri-Fifo00",
             "photos/photo44.jpg.tavri-Ab12C", "photos/photo44.jpg.tavri-Ab12Cde",
             "photos/photo44.jpg.tavri-Ab_2Cd", "photos/holiday.jpg.tavri-Ab12Cd",
             "photos/photo44.jpg.tmp-Ab12Cd" })
        ASSERT_TRUE(QFile::remove(site + QString::fromLatin1(other))) << other;
    // Leftovers are planted again so removing the site must also take them.
    plant();
    auto* sites = Find<QListWidget>("lsbPreviousGeneratedPhotoViewers");
    // Every run went into the same folder, so there is one entry.
    ASSERT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), QStringList { site + QStringLiteral("index.htm") });
    sites->setCurrentRow(0);
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    QTest::mouseClick(Find<QPushButton>("bt_RemovePhotoViewerFromDisk"), Qt::LeftButton);
    // The whole folder is gone, leftovers included.
    EXPECT_FALSE(QFileInfo::exists(site));
    EXPECT_EQ(sites->count(), 0);
    // The link went first, and the outside file is still intact.
    EXPECT_TRUE(outsideKept());
}

// Counts of two billion over a few entries, one of them numbered at the very
// top: the start lists what is there, and nothing of it is lost.
TEST_F(HtmlTab, CountsOfADamagedSettingsFileReachOnlyAsFarAsItsEntries)
{
    // The three counts are 2147483647 while only a few entries exist, one of them under key
    // 2147483647; presets are listed by number, here 2 before 2147483647.
    const QString album = Path(QStringLiteral("albums/A.tvx"));
    ChosenLanguage(0,
        QStringLiteral(
            "[Html]\r\nAmount=2147483647\r\nLastGeneratedFile2147483647=/x/index.html\r\n"
            "[HtmlSettings]\r\nNrOfHtmlSettings=2147483647\r\n[HtmlSettings-2147483647]\r\nName=x\r\n"
            "[HtmlSettings-2]\r\nName=Holiday\r\n"
            "[AlbumList]\r\nAmount=2147483647\r\nAlbum1=%1\r\n")
            .arg(album));
    Start();
    // Only the site, album and presets that exist are listed.
    EXPECT_EQ(Items("lsbPreviousGeneratedPhotoViewers"), QStringList { QStringLiteral("/x/index.html") });
    EXPECT_EQ(Items("lsbRecentlyUsedAlbums"), QStringList { album });
    EXPECT_EQ(Find<QTableWidget>("sgdHTMLSettings")->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Holiday"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("x"));

    // A preset saved now follows those there, numbered anew with them.
    ShowHtmlTab();
    Find<QTabWidget>("pc_HTMLSTEPS")->setCurrentWidget(Find<QWidget>("ts_LastSavedHTMLSettings"));
    // The queued text answers the name question of the save.
    m_dialogs->QueueInput(QStringLiteral("Winter"));
    QTest::mouseClick(Find<QPushButton>("bt_SaveCurrentHTMLSettings"), Qt::LeftButton);
    EXPECT_EQ(Find<QTableWidget>("sgdHTMLSettings")->rowCount(), 3);
    // Destroying the window writes the settings.
    m_form.reset();
    IniFile ini(SettingsFile());
    QStringList presets;
    // The three presets are saved as 1 to 3: Holiday from 2, x from 2147483647, and the new one.
    for (int n = 1; n <= 3; ++n)
        presets << ini.ReadString(
            QStringLiteral("HtmlSettings-%1").arg(n), QStringLiteral("Name"), QString());
    EXPECT_EQ(
        presets, (QStringList { QStringLiteral("Holiday"), QStringLiteral("x"), QStringLiteral("Winter") }));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("HtmlSettings"), QStringLiteral("NrOfHtmlSettings"), 0), 3);
    // The Html section keeps just the one site, renumbered to 1.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Html")),
        (QStringList { QStringLiteral("Amount=1"), QStringLiteral("LastGeneratedFile1=/x/index.html") }));
}

// A saved preset is stored under the control names and shown in the grid; restoring it puts the
// options back and keeps them consistent; a bad value stops the restore; the last preset can be
// removed.
TEST_F(HtmlTab, SavedSettingsRoundTripAndRestoreInStep)
{
    ChosenLanguage();
    Start();
    ShowHtmlTab();
    const TLanguageSelector& t = *Language();
    // The album files do not exist; the names only need to be stored, and the # shows the list
    // encoding survives it.
    const QStringList albums { Path(QStringLiteral("Sea#1.tvx")), Path(QStringLiteral("Hills.tvx")) };
    for (const QString& album : albums)
        PageOf<THtmlPage>(*m_form)->AddHTMLAlbum(album);
    Find<QLineEdit>("eb_HTMLDirectory")->setText(QStringLiteral("/Web/Site"));
    Find<QRadioButton>("rdbNavigateByImageAndThumbnails")->click();
    Find<QComboBox>("cb_HTMLThumbnailVertical")->setCurrentText(QStringLiteral("7"));
    Find<QSlider>("tb_Quality")->setValue(80);
    Find<QCheckBox>("chbLinkingToOriginalPhotos")->setChecked(true);
    m_dialogs->QueueInput(QStringLiteral("Holiday"));
    Find<QPushButton>("btnHTMLSaveSettings")->click();

    // The keys are the controls' names, in a fixed order.
    IniFile ini(SettingsFile());
    // All 20 keys in this order, starting with the name.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("HtmlSettings-1")),
        (QStringList { "Name", "lb_HTMLSelectedAlbums", "eb_HTMLDirectory", "Type",
            "chbStartslideShowHTMLPages", "rb_ResizePhotos", "rb_DontResizePhotosUseScrollBars",
            "cb_HTMLPhotoWidth", "cb_HTMLPhotoHeight", "cb_HTMLThumbnailsWidth", "cb_HTMLThumbnailsHeight",
            "cb_HTMLThumbnailHorizontal", "cb_HTMLThumbnailVertical", "eb_BackGroundImagePath",
            "eb_BackGroundColor", "eb_title", "eb_Quality", "chbLinkingToOriginalPhotos", "eb_CommonWebPath",
            "eb_CommonLocalPath" }));
    // The albums are stored as one value in TSectionList's encoding.
    EXPECT_EQ(ini.ReadString(QStringLiteral("HtmlSettings-1"), QStringLiteral("lb_HTMLSelectedAlbums"), {}),
        TSectionList::EncodeStrings(albums));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Holiday"));
    // The grid shows names in lower case without folder or extension, so /Sea#1.tvx shows as
    // sea#1; the folder shows in lower case too.
    EXPECT_EQ(Cell(0, 1), QStringLiteral("sea#1, hills"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("/web/site"));
    EXPECT_EQ(Cell(0, 3), t.MF[173]);
    EXPECT_EQ(Cell(0, 4), t.MF[174]);
    // Column 14 holds the quality as set with the slider.
    EXPECT_EQ(Cell(0, 14), QStringLiteral("80"));
    EXPECT_EQ(Cell(0, 15), t.MF[174]);
    EXPECT_TRUE(Find<QPushButton>("bt_UseSelectedHTMLSettings")->isEnabled());

    // Another letter case asks; No writes nothing, and the name stays proposed.
    m_dialogs->QueueInput(QStringLiteral("HOLIDAY"));
    m_dialogs->QueueMessageResult(MessageResult::No);
    Find<QPushButton>("bt_SaveCurrentHTMLSettings")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, t.MF[152]);
    EXPECT_EQ(Find<QTableWidget>("sgdHTMLSettings")->rowCount(), 1);

    // A preset that asks for scroll bars with the framed site, and a quality
    // that is no whole number, come back sound.
    IniFile& settings = m_form->Settings();
    // The writes go through the window's own settings object, so the restore below reads them.
    settings.WriteString(
        QStringLiteral("HtmlSettings-1"), QStringLiteral("rb_ResizePhotos"), QStringLiteral("false"));
    settings.WriteString(QStringLiteral("HtmlSettings-1"), QStringLiteral("rb_DontResizePhotosUseScrollBars"),
        QStringLiteral("1"));
    // A quality of 5.5 checks how a value that is not a whole number is read back.
    settings.WriteString(
        QStringLiteral("HtmlSettings-1"), QStringLiteral("eb_Quality"), QStringLiteral("5.5"));
    // Another album is listed, so the restore must replace the list rather than add to it.
    PageOf<THtmlPage>(*m_form)->ExportAlbum(Path(QStringLiteral("Other.tvx")));
    // The options are changed away from the preset, so every value checked below had to come from
    // it.
    Find<QRadioButton>("rdbNavigateByImage")->click();
    Find<QCheckBox>("chbLinkingToOriginalPhotos")->setChecked(false);
    Find<QTableWidget>("sgdHTMLSettings")->setCurrentCell(0, 0);
    Find<QPushButton>("bt_UseSelectedHTMLSettings")->click();
    EXPECT_EQ(Items("lb_HTMLSelectedAlbums"), albums);
    EXPECT_EQ(Find<QLineEdit>("eb_HTMLDirectory")->text(), QStringLiteral("/Web/Site"));
    // The preset's framed site wins over its scroll-bar flag: resizing is chosen and scroll bars
    // are disabled.
    EXPECT_TRUE(Find<QRadioButton>("rdbNavigateByImageAndThumbnails")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("rdbNavigateByImage")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rb_ResizePhotos")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>("rb_DontResizePhotosUseScrollBars")->isEnabled());
    EXPECT_EQ(Find<QComboBox>("cb_HTMLThumbnailVertical")->currentText(), QStringLiteral("7"));
    // 5.5 comes back as 5, truncated rather than rounded up to 6, and the slider and spin box
    // match it.
    EXPECT_EQ(Find<QLineEdit>("eb_Quality")->text(), QStringLiteral("5"));
    EXPECT_EQ(Find<QSlider>("tb_Quality")->value(), 5);
    EXPECT_EQ(Find<QSpinBox>("ud_Quality")->value(), 5);
    EXPECT_TRUE(Find<QCheckBox>("chbLinkingToOriginalPhotos")->isChecked());
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLStep2"));
    // nullopt cancels the name question; only its proposed text is checked.
    m_dialogs->QueueInput(std::nullopt);
    Find<QPushButton>("bt_SaveCurrentHTMLSettings")->click();
    // The proposed name is that of the preset just used.
    EXPECT_EQ(m_dialogs->LastCall(Kind::InputQuery)->initial, QStringLiteral("Holiday"));

    // A stored Boolean that is not one stops the restore with an error.
    settings.WriteString(QStringLiteral("HtmlSettings-1"), QStringLiteral("chbLinkingToOriginalPhotos"),
        QStringLiteral("maybe"));
    // The value maybe is not a Boolean, so the restore stops with a message box that names it.
    Find<QPushButton>("bt_UseSelectedHTMLSettings")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->flags, 16);
    EXPECT_TRUE(m_dialogs->LastCall(Kind::MessageBox)->text.contains(QStringLiteral("maybe")));

    m_dialogs->QueueMessageResult(MessageResult::Yes);
    // The last preset is removed after Yes, leaving a single empty row.
    Find<QPushButton>("bt_RemoveLastSavedHTMLSettings")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, t.MF[176]);
    EXPECT_EQ(Find<QTableWidget>("sgdHTMLSettings")->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), QString());
    // With no preset left, using one stays disabled, even after the empty row is clicked.
    EXPECT_FALSE(Find<QPushButton>("bt_UseSelectedHTMLSettings")->isEnabled());
    Find<QTableWidget>("sgdHTMLSettings")->setCurrentCell(0, 0);
    emit Find<QTableWidget>("sgdHTMLSettings")->cellClicked(0, 0);
    EXPECT_FALSE(Find<QPushButton>("bt_UseSelectedHTMLSettings")->isEnabled());
}

// The grid is sorted by the column whose header is clicked, and that column is kept across starts.
TEST_F(HtmlTab, GridRowsSortByTheChosenColumnAcrossStarts)
{
    // The file has b first and A second, so the A-first order shown means the grid sorts.
    ChosenLanguage(0,
        QStringLiteral("[HtmlSettings]\r\nNrOfHtmlSettings=2\r\n"
                       "[HtmlSettings-1]\r\nName=b\r\neb_HTMLDirectory=/a\r\n"
                       "[HtmlSettings-2]\r\nName=A\r\neb_HTMLDirectory=/z\r\nType=1\r\n"));
    Start();
    // The first visit opens on the saved settings.
    ShowHtmlTab();
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_LastSavedHTMLSettings"));
    auto* grid = Find<QTableWidget>("sgdHTMLSettings");
    // 18 columns, the last with its own header text.
    ASSERT_EQ(grid->columnCount(), 18);
    EXPECT_EQ(grid->horizontalHeaderItem(17)->text(), Language()->MF[171]);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("A"));
    // Type=1 in the file decides what column 3 shows for A.
    EXPECT_EQ(Cell(0, 3), Language()->MF[173]);
    EXPECT_EQ(Cell(0, 4), Language()->MF[174]);
    EXPECT_EQ(Cell(0, 15), Language()->MF[175]);
    EXPECT_EQ(Cell(1, 0), QStringLiteral("b"));

    // Column 2 holds the folder; b's folder /a comes before A's /z, so b moves to the top.
    emit grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("b"));
    // After a restart the order is the same, and the column number is in the settings file.
    Restart();
    EXPECT_EQ(Cell(0, 0), QStringLiteral("b"));
    EXPECT_EQ(IniFile(SettingsFile())
                  .ReadInteger(QStringLiteral("HtmlSettings"), QStringLiteral("IndexSortedColumn"), 0),
        2);
}

// Opening a recent album for HTML opens it and adds it after the albums already listed.
TEST_F(HtmlTab, OpenForHtmlCreationAddsTheRecentAlbum)
{
    const QString first = MakeAlbum(Path(QStringLiteral("albums/First.tvx")));
    const QString second = MakeAlbum(Path(QStringLiteral("albums/Second.tvx")));
    // The recent-albums list starts with only the second album.
    ChosenLanguage(0, QStringLiteral("[AlbumList]\r\nAmount=1\r\nAlbum1=") + second + QStringLiteral("\r\n"));
    Start();
    // The first album is listed before the second is opened.
    PageOf<THtmlPage>(*m_form)->AddHTMLAlbum(first);
    Find<QListWidget>("lsbRecentlyUsedAlbums")->setCurrentRow(0);
    Find<QPushButton>("pb_OpenAlbumForHTMLCreation")->click();
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), second);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_HTML"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLStep2"));
    // The opened album is added after the one already listed.
    EXPECT_EQ(Items("lb_HTMLSelectedAlbums"), (QStringList { first, second }));
}
