// SPDX-License-Identifier: GPL-2.0-or-later
#include "MainWindowFixture.h"
#include "app/albums/AlbumManager.h"

#include "app/main/ApplicationNames.h"
#include "app/photos/PhotosPage.h"
#include "app/shared/ProgramIcon.h"
#include "app/shared/Tfm_LanguageWindow.h"
#include "platform/SafeFile.h"
#include "support/ViewRows.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QStyle>
#include <QUrl>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

// A first start with no stored choice shows the language window once. The answer is stored under
// the "Languange" section, with Dutch kept as 1 in both Selected and LanguageID. The next start
// reads that choice and does not ask again.
TEST_F(MainWindow, FirstStartAsksForTheLanguageAndStoresTheChoice)
{
    {
        // The answer lives in its own block, so it stops answering before the checks below run;
        // Seen counts how often the language window appeared while it lived.
        LanguageWindowAnswer answer("bt_Dutch");
        Start();
        EXPECT_EQ(answer.Seen, 1);
    }
    EXPECT_EQ(CurrentLangType, LT_Dutch);
    IniFile ini(SettingsFile());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Languange"), QStringLiteral("Selected"), 0), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Languange"), QStringLiteral("LanguageID"), 0), 1);
    // Tab captions carry two trailing spaces. The first caption is taken from the Dutch texts,
    // which shows that the chosen language is applied during this same start and not only at the
    // next one.
    EXPECT_EQ(TabsOf(*m_form)->tabText(0), Language()->MF[128] + QStringLiteral("  "));

    // English is offered this time, but Seen stays 0 and the language stays Dutch: the stored
    // choice is read and the window never shows.
    LanguageWindowAnswer later("bt_English");
    Restart();
    EXPECT_EQ(later.Seen, 0);
    EXPECT_EQ(CurrentLangType, LT_Dutch);
}

TEST_F(MainWindow, UnknownLanguageNumberStartsInEnglish)
{
    // A stored language number the program does not know, 7 here, still counts as a choice made.
    // No window is shown, and the program falls back to the default language, whose English button
    // caption is checked below.
    ChosenLanguage(7);
    LanguageWindowAnswer answer("bt_Dutch");
    Start();
    EXPECT_EQ(answer.Seen, 0);
    EXPECT_EQ(CurrentLangType, LT_Default);
    EXPECT_EQ(Find<QPushButton>("pb_CreateNewAlbum")->text(), QStringLiteral("Create &new"));
}

// With no album, only the Albums, HTML and Help tabs are shown. Every button that needs an album
// is disabled, and creating a new album is the only album action left.
TEST_F(MainWindow, NoAlbumStateAtStart)
{
    ChosenLanguage();
    Start();
    // The title is the program name, then the file version in parentheses, then what is open; with
    // nothing open it ends in "no album opened".
    EXPECT_EQ(m_form->windowTitle(),
        QStringLiteral("Tavrimolex 2005 (") + VersionInfo.FileVersion
            + QStringLiteral(") - no album opened"));
    EXPECT_TRUE(TabShown("ts_Albums"));
    EXPECT_FALSE(TabShown("ts_Photos"));
    EXPECT_FALSE(TabShown("ts_Objects"));
    EXPECT_FALSE(TabShown("ts_Events"));
    EXPECT_FALSE(TabShown("ts_Search"));
    EXPECT_TRUE(TabShown("ts_HTML"));
    EXPECT_TRUE(TabShown("ts_Help"));
    EXPECT_FALSE(Find<QPushButton>("pb_SaveAlbum")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("pb_CloseAlbum")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("pb_RenameAlbum")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("pb_CreateHTML")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("pb_CreateNewAlbum")->isEnabled());
    // Every tab caption must end in two spaces; the three-space check on the first tab keeps a
    // longer padding from passing the loop.
    for (int i = 0; i < TabsOf(*m_form)->count(); ++i)
        EXPECT_TRUE(TabsOf(*m_form)->tabText(i).endsWith(QStringLiteral("  ")));
    EXPECT_FALSE(TabsOf(*m_form)->tabText(0).endsWith(QStringLiteral("   ")));
    EXPECT_EQ(
        Find<QWidget>("gb_AlbumAction")->property("title").toString(), QStringLiteral(" Album action "));
}

namespace {

// The title the desktop shows for a window. Qt's desktop plugins add the
// application's display name to the title the window carries, once one was
// set; windowTitle() does not show it. A name set by the program stays put
// when the application's name changes; one Qt takes from that name follows it.
QString TitleShown(QWidget* window)
{
    // windowHandle() is the native window, and its title is what the window system is handed,
    // which can differ from the widget's windowTitle().
    const QString title = window->windowHandle()->title();
    const QString name = QCoreApplication::applicationName();
    // Renaming the application probes where the display name comes from: one that Qt derived
    // follows the rename, while one the program set stays as it was.
    QCoreApplication::setApplicationName(name + QStringLiteral(" probe"));
    const QString display = QGuiApplication::applicationDisplayName();
    // Example: "Tavrimolex 2005" renamed to "Tavrimolex 2005 probe" gives a derived display name
    // of "Tavrimolex 2005 probe", which compares equal, so displayNameSet is false.
    const bool displayNameSet = display != QCoreApplication::applicationName();
    // The name is put back at once, so the probe leaves nothing behind for the caller or for later
    // tests.
    QCoreApplication::setApplicationName(name);
    // With no display name set, or one the title already ends with, the title is shown as it is;
    // otherwise the suffix is added, joined by an em dash.
    if (!displayNameSet || title.endsWith(display))
        return title;
    return title + QStringLiteral(" \u2014 ") + display;
}

} // namespace

// The program's application names must leave titles alone. Both the main window's title and a real
// message box's caption must reach the desktop exactly as the program writes them, with nothing
// appended.
TEST_F(MainWindow, TitlesAndCaptionsReachTheDesktopAsTheProgramWritesThem)
{
    // The application and desktop file names are saved here and restored at the end, so the names
    // this test sets do not carry into later tests.
    const QString name = QCoreApplication::applicationName();
    const QString desktopName = QGuiApplication::desktopFileName();
    SetApplicationNames();
    // The desktop's window class and its entry still name the program.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tavrimolex 2005"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("tavrimolex"));

    ChosenLanguage();
    const QString album = MakeAlbum(Path(QStringLiteral("albums/Trip.tvx")));
    const QString photo = Path(QStringLiteral("in/one.jpg"));
    WriteFile(photo, "data");
    // The album is passed as a command-line argument, so the title ends with its file name.
    Start({ album });
    EXPECT_EQ(TitleShown(m_form.get()).toStdString(),
        (QStringLiteral("Tavrimolex 2005 (") + VersionInfo.FileVersion + QStringLiteral(") - Trip.tvx"))
            .toStdString());

    // A message box of the real dialogs, read while it is up and closed with its button.
    TDialogService* scripted = SetDialogService(nullptr);
    // caption stays empty if no visible message box is found when the timer fires, which would
    // fail the comparison below.
    QString caption;
    // A zero-delay timer fires once the event loop runs, which happens inside the modal box that
    // the drop opens. The lambda reads the box's shown title and clicks Ok, so the drop can
    // return.
    QTimer::singleShot(0, m_form.get(), [&caption] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible()) {
                caption = TitleShown(box);
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        }
    });
    // DropOn returns the number of photos added: one photo dropped on the open album gives 1 and
    // brings up the report box.
    EXPECT_EQ(DropOn(*m_form, { photo }), 1);
    // The scripted dialogs are put back before any check, so a failing check cannot leave real
    // dialogs in place for the tests that follow.
    SetDialogService(scripted);
    // The caption must equal the language text exactly; an appended display name would make it
    // longer and fail here.
    EXPECT_EQ(caption.toStdString(), Language()->MF[191].toStdString());

    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(desktopName);
}

// The window icon must offer the program icon in seven square sizes, listed from 16 to 256 pixels
// in exactly this order by availableSizes().
TEST_F(MainWindow, TheWindowCarriesTheProgramIconInEverySize)
{
    ChosenLanguage();
    Start();
    // Both sides are converted to the same premultiplied format before comparison, so the check
    // compares pixels and not how each image happens to be stored.
    const QIcon icon = m_form->windowIcon();
    QList<int> sides;
    for (const QSize& size : icon.availableSizes())
        sides << size.width();
    EXPECT_EQ(sides, (QList<int> { 16, 24, 32, 48, 64, 128, 256 }));
    // The window system is handed the installed picture of each size.
    EXPECT_EQ(icon.pixmap(48, 48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        ProgramIconImage(48).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// With no help.rtf in the program folder, the start shows a message naming the missing path and
// the program. With the file copied in, no message appears and the Help tab shows its text.
TEST_F(MainWindow, HelpTextIsLoadedOrItsAbsenceReported)
{
    ChosenLanguage();
    Start();
    // LastCall gives null when no such dialog was asked for, so the ASSERT stops the test before
    // the text is read.
    const TDialogCall* note = m_dialogs->LastCall(Kind::ShowMessage);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text,
        Text::Format(Language()->MF[102], { m_program + QStringLiteral("/help.rtf"), "Tavrimolex 2005" }));

    // The help file comes from the build folder named by TAVRI_BIN_DIR; without that variable the
    // second half cannot run, so the test is skipped rather than failed.
    const QString bin = qEnvironmentVariable("TAVRI_BIN_DIR");
    if (bin.isEmpty())
        GTEST_SKIP() << "TAVRI_BIN_DIR not set";
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/help.rtf"), m_program + QStringLiteral("/help.rtf")));
    // Clear drops the calls recorded so far, so the count below covers only the restart.
    m_dialogs->Clear();
    Restart();
    EXPECT_EQ(m_dialogs->CallCount(Kind::ShowMessage), 0);
    QTabBar* tabs = TabsOf(*m_form)->tabBar();
    // The Help tab is chosen by a real click at the centre of its tab rectangle, so the check
    // follows the same path a user's click takes.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier,
        tabs->tabRect(TabsOf(*m_form)->indexOf(Find<QWidget>("ts_Help"))).center());
    EXPECT_TRUE(Find<QTextEdit>("redHelp")->toPlainText().contains(QStringLiteral("Creating an album")));
}

// An album named on the command line opens only when its extension is exactly ".tvx". It then
// shows on the Photos page with its description and no pending change. "Loud.TVX" stays closed,
// and a missing file is skipped without any box.
TEST_F(MainWindow, CommandLineOpensOnlyLowerCaseAlbumExtension)
{
    ChosenLanguage();
    const QString album = MakeAlbum(Path(QStringLiteral("albums/Trip.tvx")), QStringLiteral("Summer"));
    Start({ album });
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), album);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Photos"));
    EXPECT_EQ(CurrentInner("pc_Photos"), QStringLiteral("ts_PhotosInAlbum"));
    EXPECT_EQ(Find<QPlainTextEdit>("mm_AlbumDescription")->toPlainText(), QStringLiteral("Summer"));
    EXPECT_TRUE(m_form->windowTitle().endsWith(QStringLiteral(") - Trip.tvx")));
    // Loading the description into its field must not count as a change; otherwise closing
    // straight away would ask about saving.
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());

    const QString capitals = MakeAlbum(Path(QStringLiteral("albums/Loud.TVX")));
    Restart({ capitals });
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Albums"));

    Restart({ Path(QStringLiteral("albums/missing.tvx")) });
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
    // A missing command-line album is passed over silently: no message box is recorded at all.
    EXPECT_EQ(m_dialogs->CallCount(Kind::MessageBox), 0);
}

// Creating from the name field adds ".tvx" and asks a question with the full file name. Once
// answered, it writes the file, opens it on the Available Photos page and puts it on the recent
// list.
TEST_F(MainWindow, CreateAlbumWritesANewEmptyAlbumFile)
{
    ChosenLanguage();
    Start();
    const QString name = Path(QStringLiteral("albums/Holiday"));
    QDir().mkpath(Path(QStringLiteral("albums")));
    Find<QLineEdit>("eb_AlbumName")->setText(name);
    // QueueMessageResult sets the answer the scripted dialogs give to the next message box; the
    // checks below show this answer lets the creation go on.
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_CreateNewAlbum")->click();

    const QString file = name + QStringLiteral(".tvx");
    const TDialogCall* question = m_dialogs->LastCall(Kind::MessageBox);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, Text::Format(Language()->MF[5], { file }));
    EXPECT_EQ(question->flags, 52);
    // 20 bytes is the size every freshly created empty album is expected to have, here and in the
    // link test below.
    EXPECT_EQ(QFileInfo(file).size(), 20);
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(Find<QLineEdit>("eb_AlbumName")->text(), file);
    EXPECT_TRUE(m_form->windowTitle().endsWith(QStringLiteral(") - Holiday.tvx")));
    EXPECT_TRUE(TabShown("ts_Photos"));
    EXPECT_TRUE(Find<QPushButton>("pb_SaveAlbum")->isEnabled());
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Photos"));
    EXPECT_EQ(CurrentInner("pc_Photos"), QStringLiteral("ts_AvailablePhotos"));
    // The new album becomes the only entry of the recent list, which held nothing after this
    // start.
    EXPECT_EQ(PageOf<TAlbumsPage>(*m_form)->RecentAlbums(), QStringList { file });
    auto* files = Find<QListWidget>("lsbAlbumFiles");
    ASSERT_NE(files->currentItem(), nullptr);
    // The folder's file list selects the new album, shown by its bare file name without the
    // folder.
    EXPECT_EQ(files->currentItem()->text(), QStringLiteral("Holiday.tvx"));
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());
}

// Create with no name typed shows a warning (MF[0]) and puts the language text MF[2] into the
// field; no album is opened.
TEST_F(MainWindow, CreateAlbumWithoutNameAsksForOne)
{
    ChosenLanguage();
    Start();
    Find<QPushButton>("pb_CreateNewAlbum")->click();
    const TDialogCall* warning = m_dialogs->LastCall(Kind::MessageBox);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text, Language()->MF[0]);
    EXPECT_EQ(warning->flags, 48);
    EXPECT_EQ(Find<QLineEdit>("eb_AlbumName")->text(), Language()->MF[2]);
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
}

// For an existing file the program asks with MF[3] instead of MF[5]. The answer 7 ends the
// creation, and the unchanged size shows the old album was not rewritten.
TEST_F(MainWindow, CreateOverAnExistingFileAsksAndAnswerNoKeepsIt)
{
    ChosenLanguage();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Old.tvx")), QStringLiteral("keep me"));
    const qint64 size = QFileInfo(file).size();
    Start();
    Find<QLineEdit>("eb_AlbumName")->setText(file);
    m_dialogs->QueueMessageResult(7);
    Find<QPushButton>("pb_CreateNewAlbum")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Text::Format(Language()->MF[3], { file }));
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
}

// A symbolic link and a hard link both point to an existing album. Creating under either name,
// once confirmed, must write a new empty file under that name and leave the linked album's bytes
// as they were.
TEST_F(MainWindow, CreatingOverALinkReplacesTheNameNotTheAlbumBehindIt)
{
    ChosenLanguage();
    const QString precious
        = MakeAlbum(Path(QStringLiteral("albums/Precious.tvx")), QStringLiteral("keep me"));
    // content returns the file's bytes, or an empty array when the file cannot be opened, so a
    // vanished album also fails the comparison.
    const auto content = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bytes = content(precious);
    const QString soft = Path(QStringLiteral("albums/Soft.tvx"));
    const QString hard = Path(QStringLiteral("albums/Hard.tvx"));
    ASSERT_TRUE(QFile::link(precious, soft));
    // QFile offers no hard links, so POSIX link() is called with both names in the file system's
    // encoding; 0 means the link was made.
    ASSERT_EQ(::link(QFile::encodeName(precious).constData(), QFile::encodeName(hard).constData()), 0);
    Start();

    for (const QString& name : { soft, hard }) {
        // Each round first goes back to the Albums tab, because a created album switches the
        // window to the Photos page.
        TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_Albums"));
        Find<QLineEdit>("eb_AlbumName")->setText(name);
        m_dialogs->QueueMessageResult(MessageResult::Yes);
        QTest::mouseClick(Find<QPushButton>("pb_CreateNewAlbum"), Qt::LeftButton);

        EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Text::Format(Language()->MF[3], { name }));
        ASSERT_NE(AlbumOf(*m_form), nullptr);
        EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), name);
        // The name must now hold a file of its own rather than a link. For the hard link, writing
        // in place would have changed Precious.tvx too, which the byte comparison catches.
        EXPECT_FALSE(QFileInfo(name).isSymLink());
        EXPECT_EQ(QFileInfo(name).size(), 20);
        EXPECT_EQ(content(precious), bytes) << name.toStdString();
    }
}

// An album from the recent list is opened and its description changed, then closed with three
// answers in turn. The first keeps it open, the second closes without writing, and the third
// writes "newer" before closing.
TEST_F(MainWindow, OpenFromRecentListAndCloseWithYesNoCancel)
{
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Family.tvx")), QStringLiteral("old"));
    // The second argument carries settings text, here an AlbumList section where Amount gives the
    // number of rows and Album1 the first path.
    ChosenLanguage(0, QStringLiteral("[AlbumList]\r\nAmount=1\r\nAlbum1=") + file + QStringLiteral("\r\n"));
    Start();
    EXPECT_EQ(CurrentInner("pc_Albums"), QStringLiteral("ts_RecentlyUsedAlbums"));
    auto* recent = Find<QListWidget>("lsbRecentlyUsedAlbums");
    ASSERT_EQ(recent->count(), 1);
    recent->setCurrentRow(0);
    Find<QPushButton>("pb_OpenAlbum")->click();
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Photos"));
    EXPECT_EQ(CurrentInner("pc_Photos"), QStringLiteral("ts_PhotosInAlbum"));

    auto* description = Find<QPlainTextEdit>("mm_AlbumDescription");
    description->setPlainText(QStringLiteral("new"));
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());

    m_dialogs->QueueMessageResult(2);
    Find<QPushButton>("pb_CloseAlbum")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->flags, 51);
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Language()->MF[18]);
    EXPECT_NE(AlbumOf(*m_form), nullptr);

    m_dialogs->QueueMessageResult(7);
    Find<QPushButton>("pb_CloseAlbum")->click();
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
    EXPECT_TRUE(m_form->windowTitle().endsWith(QStringLiteral("no album opened")));
    // Reading the album back from disc shows whether closing wrote it: it still holds "old", so
    // nothing was saved.
    EXPECT_EQ(TAlbum::CreateFromFile(file, nullptr)->GetDescription(), QStringLiteral("old"));

    recent->setCurrentRow(0);
    Find<QPushButton>("pb_OpenAlbum")->click();
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    description->setPlainText(QStringLiteral("newer"));
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_CloseAlbum")->click();
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(TAlbum::CreateFromFile(file, nullptr)->GetDescription(), QStringLiteral("newer"));
}

// Opening compares against the open album's file, not the name field. With B typed,
// double-clicking B opens B. Double-clicking B again while A is typed and B is changed leaves B
// untouched.
TEST_F(MainWindow, TheAlbumOpenIsKnownByItsFileNotByTheNameTyped)
{
    const QString a = MakeAlbum(Path(QStringLiteral("albums/A.tvx")));
    const QString b = MakeAlbum(Path(QStringLiteral("albums/B.tvx")));
    ChosenLanguage(0, QStringLiteral("[AlbumList]\r\nAmount=2\r\nAlbum1=%1\r\nAlbum2=%2\r\n").arg(a, b));
    Start({ a });
    m_form->show();
    auto* name = Find<QLineEdit>("eb_AlbumName");
    auto* recent = Find<QListWidget>("lsbRecentlyUsedAlbums");
    // The row is clicked once to select it, as a user would, then double-clicked at its centre on
    // the Recently Used page. An ASSERT inside this lambda returns only from the lambda.
    const auto doubleClick = [&](const QString& file) {
        TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_Albums"));
        Find<QTabWidget>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_RecentlyUsedAlbums"));
        const QList<QListWidgetItem*> rows = recent->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        const QPoint at = recent->visualItemRect(rows.first()).center();
        QTest::mouseClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(recent->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    // A name typed for a new album is no open album: the album asked for opens.
    name->setText(b);
    doubleClick(b);
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), b);
    // After opening, the name field shows the opened album's full path, replacing the name that
    // was typed.
    EXPECT_EQ(name->text(), b);

    // The open album asked for again, whatever the field holds, is left as it
    // is: no question about its changes, nothing read anew.
    Find<QPlainTextEdit>("mm_AlbumDescription")->setPlainText(QStringLiteral("changed"));
    name->setText(a);
    m_dialogs->Clear();
    doubleClick(b);
    // No message box means nothing asked about unsaved changes. The kept description and the
    // still-set change flag show that the file was not read again.
    EXPECT_EQ(m_dialogs->CallCount(Kind::MessageBox), 0);
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), b);
    EXPECT_EQ(AlbumOf(*m_form)->GetDescription(), QStringLiteral("changed"));
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
}

// Save writes the description, reports MF[13] and clears the change flag; reading the file back
// proves that the write happened.
TEST_F(MainWindow, SaveWritesTheDescription)
{
    ChosenLanguage();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Save.tvx")));
    Start({ file });
    Find<QPlainTextEdit>("mm_AlbumDescription")->setPlainText(QStringLiteral("saved text"));
    Find<QPushButton>("pb_SaveAlbum")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::ShowMessage)->text, Language()->MF[13]);
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());
    EXPECT_EQ(TAlbum::CreateFromFile(file, nullptr)->GetDescription(), QStringLiteral("saved text"));
}

TEST_F(MainWindow, FailedOpenLeavesTheNoAlbumStateAndSaveCannotCrash)
{
    ChosenLanguage();
    const QString good = MakeAlbum(Path(QStringLiteral("albums/Good.tvx")));
    const QString bad = Path(QStringLiteral("albums/Bad.tvx"));
    // Three bytes that are not an album, so the file is found but cannot be read as one.
    WriteFile(bad, QByteArray("\x07\x00\x00", 3));
    Start({ good });
    ASSERT_NE(AlbumOf(*m_form), nullptr);

    // Unchanged: a missing file leaves the album open.
    EXPECT_FALSE(ActionsOf(*m_form).OpenAlbum(Path(QStringLiteral("albums/Gone.tvx"))));
    // A missing file and an unreadable one are told apart by their boxes: flags 48 with caption
    // MF[12] here, flags 16 below.
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->flags, 48);
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->caption, Language()->MF[12]);
    ASSERT_NE(AlbumOf(*m_form), nullptr);

    // Unchanged: a file that does not read leaves the album open too.
    EXPECT_FALSE(ActionsOf(*m_form).OpenAlbum(bad));
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->flags, 16);
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    // The name field still holds the good album, so a failed open leaves no sign of the file it
    // tried.
    EXPECT_EQ(Find<QLineEdit>("eb_AlbumName")->text(), good);

    // Changed and closed first: the window shows that no album is held.
    Find<QPlainTextEdit>("mm_AlbumDescription")->setPlainText(QStringLiteral("x"));
    // This answer to the unsaved-changes question closes the good album without saving; the open
    // then fails, so the window is left with no album.
    m_dialogs->QueueMessageResult(7);
    EXPECT_FALSE(ActionsOf(*m_form).OpenAlbum(bad));
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
    EXPECT_TRUE(m_form->windowTitle().endsWith(QStringLiteral("no album opened")));
    EXPECT_FALSE(TabShown("ts_Photos"));
    EXPECT_FALSE(Find<QPushButton>("pb_SaveAlbum")->isEnabled());
    // The buttons are disabled; their handlers do nothing without an album either.
    TAlbumManager& albums = PageOf<TAlbumsPage>(*m_form)->Manager();
    // The handlers are called directly, bypassing the disabled buttons, to show that each returns
    // quietly when no album is held.
    albums.pb_SaveAlbumClick();
    albums.pb_RenameAlbumClick();
    albums.pb_CloseAlbumClick();
    EXPECT_EQ(AlbumOf(*m_form), nullptr);
}

// Rename keeps asking until it gets an acceptable name. A path is refused with MF[7], and a name
// already taken in the folder is not used. "Journey" then renames the file, the folder list, the
// title, the name field and the top recent entry.
TEST_F(MainWindow, RenameUpdatesFileListAndCaption)
{
    ChosenLanguage();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Trip.tvx")));
    MakeAlbum(Path(QStringLiteral("albums/Taken.tvx")));
    Start({ file });
    ASSERT_TRUE(Find<TFolderTree>("stvAlbumFolders")->SetFolder(Path(QStringLiteral("albums"))));
    // A path instead of a name would move the album out of its folder.
    m_dialogs->QueueInput(QStringLiteral("../Moved"));
    // "Taken.tvx" already exists in the folder, so this answer must not be used; the rename ends
    // on the third answer instead.
    m_dialogs->QueueInput(QStringLiteral("Taken"));
    m_dialogs->QueueInput(QStringLiteral("Journey"));
    Find<QPushButton>("pb_RenameAlbum")->click();
    // All shown messages are gathered, because the path's refusal comes before the final success
    // message MF[403].
    QStringList messages;
    for (const TDialogCall& call : m_dialogs->Calls())
        if (call.kind == Kind::ShowMessage)
            messages.append(call.text);
    EXPECT_TRUE(messages.contains(Text::Format(Language()->MF[7], { QStringLiteral("../Moved") })));
    // Moved.tvx would lie one folder above the albums; its absence shows that the path in the
    // answer was not followed.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Moved.tvx"))));
    EXPECT_EQ(m_dialogs->LastCall(Kind::ShowMessage)->text, Language()->MF[403]);
    const QString renamed = Path(QStringLiteral("albums/Journey.tvx"));
    auto* files = Find<QListWidget>("lsbAlbumFiles");
    EXPECT_EQ(files->findItems(QStringLiteral("Journey.tvx"), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(files->findItems(QStringLiteral("Trip.tvx"), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(renamed));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), renamed);
    EXPECT_EQ(Find<QLineEdit>("eb_AlbumName")->text(), renamed);
    EXPECT_TRUE(m_form->windowTitle().endsWith(QStringLiteral(") - Journey.tvx")));
    EXPECT_EQ(PageOf<TAlbumsPage>(*m_form)->RecentAlbums().first(), renamed);

    // Letter case makes another name here: the album takes it, and the recent
    // list keeps an album whose name differs from it only in case.
    const QString other = MakeAlbum(Path(QStringLiteral("albums/JOURNEY.tvx")));
    // Opening the upper-case album and then the renamed one puts both on the recent list, renamed
    // first, showing that names differing only in case are kept apart.
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(other));
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(renamed));
    EXPECT_EQ(PageOf<TAlbumsPage>(*m_form)->RecentAlbums().mid(0, 2), (QStringList { renamed, other }));
    // Removing the upper-case file frees that name, so renaming to a spelling that differs from
    // the current name only in case is not refused as taken.
    QFile::remove(other);
    m_dialogs->QueueInput(QStringLiteral("JOURNEY"));
    QTest::mouseClick(Find<QPushButton>("pb_RenameAlbum"), Qt::LeftButton);
    // The rename must produce JOURNEY.tvx and remove Journey.tvx, and the open album must follow
    // the new name.
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_FALSE(QFileInfo::exists(renamed));
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), other);
}

// The desktop's own boxes, as the program shows them: the window manager
// shortens a title that does not fit the box ("Album… emen").
TEST_F(MainWindow, TheRenameAndConfirmationBoxesAreWideEnoughForTheirTitlesAndTexts)
{
    // The long album name puts a long text into the rename box's field, which the box must be wide
    // enough to show whole.
    const QString name = QStringLiteral("Summer holiday in the mountains of the north with the whole family");
    const QString file = Path(QStringLiteral("albums/") + name + QStringLiteral(".tvx"));
    {
        QDir().mkpath(Path(QStringLiteral("albums")));
        // One object is stored, so the Objects tab has something to remove and asks for
        // confirmation. The album is saved and released before the program starts.
        TAlbum album(file);
        album.GetObjects().AddName(QStringLiteral("Tree"));
        ASSERT_TRUE(album.SaveToFile());
    }
    // What each box shown was short of, empty where it was wide enough.
    QStringList shortOf;
    // seen counts the boxes measured since the last start, checked against the two boxes each
    // round expects.
    int seen = 0;
    QTimer watch;
    // The timer polls every 10 ms for the active modal dialog. Each one found is measured and then
    // rejected, so the click that opened it can return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++seen;
        // A field scrolls its text as it paints, on the screen only.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        QFont bold = box->font();
        bold.setBold(true);
        // The title, the window's icon and three buttons beside it.
        const int titleBar = QFontMetrics(bold).horizontalAdvance(box->windowTitle())
            + 4 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
        // Example: a title 300 pixels wide and a title bar height of 24 need 300 + 4 × 24 = 396
        // pixels.
        if (box->width() < titleBar)
            shortOf << box->windowTitle() + QStringLiteral(": title in ") + box->font().toString();
        // If the field's visible text area is narrower than the full text, the field scrolls it
        // and part of the name is hidden.
        if (auto* field = box->findChild<QLineEdit*>(); field && field->isVisible()
            && ShownTextWidth(field) < field->fontMetrics().horizontalAdvance(field->text()))
            shortOf << box->windowTitle() + QStringLiteral(": ") + field->text();
        // Rejecting both boxes cancels the rename and the removal, which is why the album still
        // holds its one object below.
        box->reject();
    });
    // Real dialogs are needed here because only they have a size to measure; the scripted ones are
    // put back after the loops.
    TDialogService* scripted = SetDialogService(nullptr);
    // Two font sizes, 0 and 14 points, each with three languages, give six starts. The font object
    // lives for one pass of the outer loop.
    for (int points : { 0, 14 }) {
        const TDesktopFont font(points);
        for (int language : { 0, 1, 2 }) {
            // The note that the help file is missing from the sandbox comes too.
            watch.start(10);
            StartIn(language, { file });
            // seen is reset after the start, so the help-file note, which the timer also rejects,
            // is not counted.
            seen = 0;
            TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_Albums"));
            QTest::mouseClick(Find<QPushButton>("pb_RenameAlbum"), Qt::LeftButton);
            TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_Objects"));
            QTest::mouseClick(Find<QPushButton>("btnRemoveObjects"), Qt::LeftButton);
            auto* menu = Find<QMenu>("ppmRemoveObjects");
            ASSERT_TRUE(menu->isVisible());
            QAction* all = Find<QAction>("pmiRemoveAllObjects");
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(all).center());
            watch.stop();
            // The two boxes expected are the rename box and the confirmation for removing all
            // objects.
            EXPECT_EQ(seen, 2) << language;
            EXPECT_EQ(AlbumOf(*m_form)->GetObjects().Count(), 1) << language;
        }
        // The window is destroyed before the next font size, so the next start builds it from
        // scratch under that font.
        m_form.reset();
    }
    SetDialogService(scripted);
    EXPECT_TRUE(shortOf.isEmpty()) << shortOf.join(u'\n').toStdString();
}

// Names too long for the disc leave everything in place and give MF[404] with the system's own
// reason. The 250-letter name makes 254 characters with ".tvx", but 261 with "_thumbnails".
TEST_F(MainWindow, RenamingToANameTooLongForTheDiscRenamesNothingAndSaysWhy)
{
    ChosenLanguage();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Trip.tvx")));
    // The thumbnail folder exists, so a rename has to move it along with the album file or leave
    // both as they are.
    WriteFile(Path(QStringLiteral("albums/Trip_thumbnails/thumbnails.pct")), "40\r\n40\r\n");
    Start({ file });
    TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_Albums"));
    // Too long for the album file; then short enough for the album file, but
    // not for its thumbnail folder, which would be parted from it.
    m_dialogs->QueueInput(QString(300, u'x'));
    m_dialogs->QueueInput(QString(250, u'y'));
    // Only the dialog calls made after this point are read, so the messages from the start are
    // left out.
    const size_t before = m_dialogs->Calls().size();
    QTest::mouseClick(Find<QPushButton>("pb_RenameAlbum"), Qt::LeftButton);

    // Each failed attempt must show MF[404], two carriage returns, then the system's text for
    // ENAMETOOLONG.
    const QString tooLong = Language()->MF[404] + QStringLiteral("\r\r") + SystemErrorText(ENAMETOOLONG);
    QStringList messages;
    for (size_t i = before; i < m_dialogs->Calls().size(); ++i)
        if (m_dialogs->Calls()[i].kind == Kind::ShowMessage)
            messages.append(m_dialogs->Calls()[i].text);
    EXPECT_EQ(messages, QStringList({ tooLong, tooLong }));
    // Exactly the two original entries remain: nothing was renamed, and no folder was half moved.
    EXPECT_EQ(QDir(Path(QStringLiteral("albums"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ QStringLiteral("Trip.tvx"), QStringLiteral("Trip_thumbnails") }));
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), file);
    EXPECT_EQ(Find<QLineEdit>("eb_AlbumName")->text(), file);
}

TEST_F(MainWindow, RemoveFromListAndFromDisc)
{
    const QString a = MakeAlbum(Path(QStringLiteral("albums/A.tvx")));
    const QString b = MakeAlbum(Path(QStringLiteral("albums/B.tvx")));
    const QString c = MakeAlbum(Path(QStringLiteral("albums/C.tvx")));
    WriteFile(Path(QStringLiteral("albums/C_thumbnails/thumbnails.pct")), "1");
    WriteFile(Path(QStringLiteral("albums/C_thumbnails/x.jpg")), "x");
    ChosenLanguage(
        0, QStringLiteral("[AlbumList]\r\nAmount=3\r\nAlbum1=%1\r\nAlbum2=%2\r\nAlbum3=%3\r\n").arg(a, b, c));
    Start();
    auto* recent = Find<QListWidget>("lsbRecentlyUsedAlbums");

    // With no row selected, the removal shows MF[22] and leaves the list alone.
    recent->setCurrentRow(-1);
    Find<QPushButton>("pb_RemoveAlbumFromList")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Language()->MF[22]);

    recent->setCurrentRow(1);
    Find<QPushButton>("pb_RemoveAlbumFromList")->click();
    EXPECT_EQ(PageOf<TAlbumsPage>(*m_form)->RecentAlbums(), (QStringList { a, c }));
    EXPECT_TRUE(QFileInfo::exists(b));
    // Removing the middle row keeps the selection at row 1, which now holds C.
    EXPECT_EQ(recent->currentRow(), 1);
    EXPECT_EQ(
        IniFile(SettingsFile()).ReadInteger(QStringLiteral("AlbumList"), QStringLiteral("Amount"), 0), 2);

    // Row 1 is C, whose thumbnail folder holds two files. Confirming deletes the album file and
    // the whole folder.
    recent->setCurrentRow(1);
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_RemoveAlbumFromDisc")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Language()->MF[26]);
    EXPECT_FALSE(QFileInfo::exists(c));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("albums/C_thumbnails"))));
    EXPECT_EQ(PageOf<TAlbumsPage>(*m_form)->RecentAlbums(), QStringList { a });
    // With C gone and one row left, the selection moves back to row 0.
    EXPECT_EQ(recent->currentRow(), 0);

    // The open album is taken off the list, never off the disc.
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(a));
    recent->setCurrentRow(0);
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_RemoveAlbumFromDisc")->click();
    // MF[24] replaces MF[26] for the open album: the file stays, the row goes, and with the list
    // empty the button is disabled.
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Language()->MF[24]);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(PageOf<TAlbumsPage>(*m_form)->RecentAlbums().isEmpty());
    EXPECT_FALSE(Find<QPushButton>("pb_RemoveAlbumFromDisc")->isEnabled());
}

// The thumbnail folder is a link to another folder. Removing the album deletes the link itself but
// leaves the files it points to.
TEST_F(MainWindow, RemovingFromDiscLeavesWhatALinkedThumbnailFolderPointsTo)
{
    const QString album = MakeAlbum(Path(QStringLiteral("albums/Linked.tvx")));
    const QString outside = Path(QStringLiteral("elsewhere/keep.jpg"));
    WriteFile(outside, "precious");
    ASSERT_TRUE(
        QFile::link(Path(QStringLiteral("elsewhere")), Path(QStringLiteral("albums/Linked_thumbnails"))));
    ChosenLanguage(0, QStringLiteral("[AlbumList]\r\nAmount=1\r\nAlbum1=") + album + QStringLiteral("\r\n"));
    Start();
    auto* recent = Find<QListWidget>("lsbRecentlyUsedAlbums");
    recent->setCurrentRow(0);
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_RemoveAlbumFromDisc")->click();
    EXPECT_FALSE(QFileInfo::exists(album));
    // isSymLink is true even for a link whose target is gone, so false means the link itself was
    // removed.
    EXPECT_FALSE(QFileInfo(Path(QStringLiteral("albums/Linked_thumbnails"))).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_EQ(recent->count(), 0);
}

// viaLink points at the albums folder, so both paths name one file. Removing by the other spelling
// must be recognised as the open album: the file stays, while its row still goes.
TEST_F(MainWindow, TheOpenAlbumStaysOnDiscUnderAnotherSpellingOfItsPath)
{
    const QString album = MakeAlbum(Path(QStringLiteral("albums/Open.tvx")));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("albums")), Path(QStringLiteral("viaLink"))));
    const QString other = Path(QStringLiteral("viaLink/Open.tvx"));
    ChosenLanguage(0, QStringLiteral("[AlbumList]\r\nAmount=1\r\nAlbum1=") + other + QStringLiteral("\r\n"));
    Start({ album });
    auto* recent = Find<QListWidget>("lsbRecentlyUsedAlbums");
    // indexOf gives -1 when the path is not listed, which the ASSERT rules out before the row is
    // selected.
    const int row = int(PageOf<TAlbumsPage>(*m_form)->RecentAlbums().indexOf(other));
    ASSERT_GE(row, 0);
    recent->setCurrentRow(row);
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_RemoveAlbumFromDisc")->click();
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Language()->MF[24]);
    EXPECT_TRUE(QFileInfo::exists(album));
    EXPECT_FALSE(PageOf<TAlbumsPage>(*m_form)->RecentAlbums().contains(other));
}

TEST_F(MainWindow, RemoveFromDiscThatFailsKeepsTheRow)
{
    const QString locked = Path(QStringLiteral("locked/L.tvx"));
    MakeAlbum(locked);
    ChosenLanguage(0, QStringLiteral("[AlbumList]\r\nAmount=1\r\nAlbum1=") + locked + QStringLiteral("\r\n"));
    // Read and search rights only: the file inside can be read, but not removed from the folder.
    QFile::setPermissions(Path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    // When the folder still counts as writable, permissions are being ignored. Rights are restored
    // before skipping so the folder can be cleaned up.
    if (QFileInfo(Path(QStringLiteral("locked"))).isWritable()) {
        QFile::setPermissions(
            Path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    Start();
    auto* recent = Find<QListWidget>("lsbRecentlyUsedAlbums");
    recent->setCurrentRow(0);
    m_dialogs->QueueMessageResult(6);
    Find<QPushButton>("pb_RemoveAlbumFromDisc")->click();
    // Rights are restored before any check, so a failing check cannot leave behind a folder that
    // cannot be cleaned up.
    QFile::setPermissions(
        Path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The failure is reported under MF[60]; the file and its row both stay.
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->caption, Language()->MF[60]);
    EXPECT_TRUE(QFileInfo::exists(locked));
    EXPECT_EQ(recent->count(), 1);
}

TEST_F(MainWindow, RecentListKeepsThirtyNewestFirst)
{
    ChosenLanguage();
    Start();
    // Thirty-one additions, newest first: a31 ends on top, a1 is dropped, and a2 is last.
    for (int i = 1; i <= 31; ++i)
        PageOf<TAlbumsPage>(*m_form)->AddRecentAlbum(QStringLiteral("/albums/a%1.tvx").arg(i));
    QStringList recent = PageOf<TAlbumsPage>(*m_form)->RecentAlbums();
    ASSERT_EQ(recent.size(), 30);
    EXPECT_EQ(recent.first(), QStringLiteral("/albums/a31.tvx"));
    EXPECT_EQ(recent.last(), QStringLiteral("/albums/a2.tvx"));

    // Opening one already listed moves it to the top without dropping another.
    PageOf<TAlbumsPage>(*m_form)->AddRecentAlbum(QStringLiteral("/albums/a10.tvx"));
    recent = PageOf<TAlbumsPage>(*m_form)->RecentAlbums();
    EXPECT_EQ(recent.size(), 30);
    EXPECT_EQ(recent.first(), QStringLiteral("/albums/a10.tvx"));
    EXPECT_EQ(recent.last(), QStringLiteral("/albums/a2.tvx"));
    EXPECT_EQ(recent.count(QStringLiteral("/albums/a10.tvx")), 1);

    // The list is already in the settings file with the newest first, before the window closes.
    IniFile ini(SettingsFile());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("AlbumList"), QStringLiteral("Amount"), 0), 30);
    EXPECT_EQ(ini.ReadString(QStringLiteral("AlbumList"), QStringLiteral("Album1"), QString()),
        QStringLiteral("/albums/a10.tvx"));

    // A settings file with more rows than allowed is read up to the limit.
    Restart();
    EXPECT_EQ(PageOf<TAlbumsPage>(*m_form)->RecentAlbums().size(), 30);
}

TEST_F(MainWindow, SettingsAreWrittenWhenTheWindowCloses)
{
    ChosenLanguage();
    const QString folder = Path(QStringLiteral("albums"));
    // "a" must sort before "Z"; in a case-sensitive order "Z" would come first.
    MakeAlbum(folder + QStringLiteral("/Z.tvx"));
    MakeAlbum(folder + QStringLiteral("/a.tvx"));
    Start();
    auto* tree = Find<TFolderTree>("stvAlbumFolders");
    ASSERT_TRUE(tree->SetFolder(folder));
    // The folder's albums are listed, sorted by name ignoring case.
    auto* files = Find<QListWidget>("lsbAlbumFiles");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("a.tvx"));
    // Resetting the pointer destroys the window, which is when the settings are written.
    m_form.reset();
    IniFile ini(SettingsFile());
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("UserPaths"), QStringLiteral("stvAlbumFolders"), QString()), folder);
    // The HTML folder key must exist even though this run never chose a folder for it.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("UserPaths"), QStringLiteral("stvFoldersForHTML")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Intro Window"), QStringLiteral("Show"), QString()),
        QStringLiteral("0"));
    // Amount is 0 because no album was opened or listed during the run.
    EXPECT_EQ(ini.ReadString(QStringLiteral("AlbumList"), QStringLiteral("Amount"), QString()),
        QStringLiteral("0"));

    // The next start restores the album folder and lists its two albums again.
    Restart();
    EXPECT_EQ(Find<TFolderTree>("stvAlbumFolders")->Folder(), folder);
    EXPECT_EQ(Find<QListWidget>("lsbAlbumFiles")->count(), 2);
}

// A FIFO would block the start, a link to a device would be read without end,
// a file far too large, or of too many keys, would be held whole: the program
// starts on its defaults, says so, and leaves what lies there as it is, also
// at the end.
TEST_F(MainWindow, ASettingsFileThatCannotBeReadIsToldAndLeftAsItIs)
{
    const QString file = SettingsFile();
    const QByteArray native = QFile::encodeName(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Each maker puts one kind of unreadable settings file at the settings path and returns
    // whether that worked.
    const auto fifo = [&] { return ::mkfifo(native.constData(), 0600) == 0; };
    const auto deviceLink = [&] { return ::symlink("/dev/zero", native.constData()) == 0; };
    const auto tooLarge = [&] {
        QFile large(file);
        // The file is one byte over IniFile::MaxFileSize; resize extends it with zeros and writes
        // no content.
        return large.open(QIODevice::WriteOnly) && large.resize(IniFile::MaxFileSize + 1);
    };
    const auto tooManyKeys = [&] {
        // Selected=1 plus MaxEntries bare keys in the Junk section make a file with more entries
        // than the limit allows.
        QByteArray keys = "[Languange]\r\nSelected=1\r\n[Junk]\n";
        for (qsizetype k = 0; k < IniFile::MaxEntries; ++k)
            keys += QByteArray::number(k) + '\n';
        QFile many(file);
        return many.open(QIODevice::WriteOnly) && many.write(keys) == keys.size();
    };
    for (const std::function<bool()>& make : { std::function<bool()>(fifo), std::function<bool()>(deviceLink),
             std::function<bool()>(tooLarge), std::function<bool()>(tooManyKeys) }) {
        // Each round starts with the path empty, since mkfifo and symlink fail on a name that
        // already exists.
        QFile::remove(file);
        ASSERT_TRUE(make());
        struct stat before { };
        // lstat describes the entry itself, not what a link points to, so the device link can be
        // compared before and after.
        ASSERT_EQ(::lstat(native.constData(), &before), 0);
        m_dialogs->Clear();
        {
            // An answer is offered in case the language window shows; its Seen count is not
            // checked.
            LanguageWindowAnswer answer("bt_English");
            Restart();
        }
        EXPECT_TRUE(m_form->isVisible());
        const TDialogCall* told = m_dialogs->LastCall(Kind::MessageBox);
        ASSERT_NE(told, nullptr);
        EXPECT_TRUE(told->text.contains(file)) << told->text.toStdString();
        // The report must name the file and be a warning box, and the window must still have
        // opened.
        EXPECT_EQ(told->flags, MessageBoxFlags::IconWarning);

        // Closing writes the settings, which must not replace the file.
        m_form.reset();
        struct stat after { };
        ASSERT_EQ(::lstat(native.constData(), &after), 0);
        // The same mode, inode and size mean the same entry is still there, neither replaced by a
        // new file nor grown.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
    }
    // Nothing was written through the link either.
    struct stat device { };
    // /dev/zero must still be a character device after the rounds.
    ASSERT_EQ(::lstat("/dev/zero", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

TEST_F(MainWindow, DroppedPhotosAreAddedAndCounted)
{
    ChosenLanguage();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Drop.tvx")));
    // notes.txt is not a photo. Extensions are matched ignoring case, so two.JPG counts and two
    // photos are expected.
    const QStringList dropped = { Path(QStringLiteral("in/notes.txt")), Path(QStringLiteral("in/one.jpg")),
        Path(QStringLiteral("in/two.JPG")) };
    for (const QString& f : dropped)
        WriteFile(f, "data");
    Start();
    // With no album open, a drop adds nothing and shows no box.
    EXPECT_EQ(DropOn(*m_form, dropped), 0);
    EXPECT_EQ(m_dialogs->CallCount(Kind::MessageBox), 0);

    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(file));
    EXPECT_EQ(DropOn(*m_form, dropped), 2);
    const TDialogCall* report = m_dialogs->LastCall(Kind::MessageBox);
    ASSERT_NE(report, nullptr);
    // The report is MF[190] filled in with the count 2, under caption MF[191].
    EXPECT_EQ(report->text, Text::Format(Language()->MF[190], { 2 }));
    EXPECT_EQ(report->caption, Language()->MF[191]);
    EXPECT_EQ(report->flags, 64);
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 2);
    EXPECT_EQ(AlbumOf(*m_form)->GetPhotos().Count(), 2);
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Photos"));
    EXPECT_EQ(CurrentInner("pc_Photos"), QStringLiteral("ts_PhotosInAlbum"));

    // The same photos again are already in the album, also by another spelling
    // of their folder; a ".jpeg" photo is a photo too.
    EXPECT_EQ(DropOn(*m_form, dropped), 0);
    // "in/../in/one.jpg" names an album photo by another path, so it is found already present and
    // adds nothing.
    EXPECT_EQ(DropOn(*m_form, { Path(QStringLiteral("in/../in/one.jpg")) }), 0);
    WriteFile(Path(QStringLiteral("in/three.jpeg")), "data");
    EXPECT_EQ(DropOn(*m_form, { Path(QStringLiteral("in/three.jpeg")) }), 1);
}

TEST_F(MainWindow, DroppedFilesAreTakenAsACopyNeverAsAMove)
{
    ChosenLanguage();
    const QString one = Path(QStringLiteral("in/one.jpg"));
    const QString two = Path(QStringLiteral("in/two.jpg"));
    WriteFile(one, "data");
    WriteFile(two, "data");
    Start({ MakeAlbum(Path(QStringLiteral("albums/Drop.tvx"))) });
    QMimeData first;
    first.setUrls({ QUrl::fromLocalFile(one) });
    const QPoint at = m_form->rect().center();
    // With Shift held a file manager proposes to move what it drags: the
    // window answers that it copies, so the originals stay where they are.
    const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, copyOrMove, &first, Qt::LeftButton, Qt::ShiftModifier);
    // With Shift held, the event proposes a move out of the actions offered; the ASSERT makes sure
    // the test really starts from that proposal.
    ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
    QCoreApplication::sendEvent(m_form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Enter, move and drop must each report CopyAction, so the source keeps its file.
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent over(at, copyOrMove, &first, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_form.get(), &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, copyOrMove, &first, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_form.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(AlbumOf(*m_form)->GetPhotos().Count(), 1);

    // A source that can only move its files is refused, and nothing is added.
    QMimeData second;
    second.setUrls({ QUrl::fromLocalFile(two) });
    // A source that offers only a move is turned down on enter and on drop, and the photo count
    // stays 1.
    QDragEnterEvent moveOnlyEnter(at, Qt::MoveAction, &second, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form.get(), &moveOnlyEnter);
    EXPECT_FALSE(moveOnlyEnter.isAccepted());
    QDropEvent moveOnly(at, Qt::MoveAction, &second, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form.get(), &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted());
    EXPECT_EQ(AlbumOf(*m_form)->GetPhotos().Count(), 1);

    // One that offers a link gets a link.
    const Qt::DropActions linkOrMove = Qt::LinkAction | Qt::MoveAction;
    // When a link is offered alongside a move, the link is chosen and the photo is added, bringing
    // the count to 2.
    QDragEnterEvent linkEnter(at, linkOrMove, &second, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form.get(), &linkEnter);
    EXPECT_EQ(linkEnter.dropAction(), Qt::LinkAction);
    QDropEvent link(at, linkOrMove, &second, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form.get(), &link);
    EXPECT_TRUE(link.isAccepted());
    EXPECT_EQ(link.dropAction(), Qt::LinkAction);
    EXPECT_EQ(AlbumOf(*m_form)->GetPhotos().Count(), 2);
}

TEST_F(MainWindow, ClosingIsRefusedWhileALongOperationRuns)
{
    ChosenLanguage();
    Start();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Busy.tvx")));
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(file));
    {
        // While the guard lives and holds the busy mark, a long operation counts as running.
        TBusyGuard busy;
        ASSERT_TRUE(busy.Acquired());
        // close() returns false when the window turns down its close request.
        EXPECT_FALSE(m_form->close());
        EXPECT_TRUE(m_form->isVisible());
        // Nor may the album it works on be closed or replaced under it.
        Find<QPushButton>("pb_CloseAlbum")->click();
        EXPECT_NE(AlbumOf(*m_form), nullptr);
        EXPECT_FALSE(ActionsOf(*m_form).OpenAlbum(MakeAlbum(Path(QStringLiteral("albums/Other.tvx")))));
        EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), file);
        // Photos dropped meanwhile would land in an album the operation may replace.
        const QString photo = Path(QStringLiteral("in/busy.jpg"));
        WriteFile(photo, "data");
        EXPECT_EQ(DropOn(*m_form, { photo }), 0);
        EXPECT_EQ(AlbumOf(*m_form)->GetPhotos().Count(), 0);
    }
    // Once the guard's block ends, close succeeds; nothing was changed, so no question is asked.
    EXPECT_TRUE(m_form->close());
}

// A changed album asks on close. The answer 2 keeps the window open; the answer 7 lets it close
// without saving.
TEST_F(MainWindow, ClosingWithChangesAsks)
{
    ChosenLanguage();
    Start({ MakeAlbum(Path(QStringLiteral("albums/Ask.tvx"))) });
    Find<QPlainTextEdit>("mm_AlbumDescription")->setPlainText(QStringLiteral("changed"));
    m_dialogs->QueueMessageResult(2);
    EXPECT_FALSE(m_form->close());
    m_dialogs->QueueMessageResult(7);
    EXPECT_TRUE(m_form->close());
}

TEST_F(MainWindow, ChangeLanguageStoresTheChoiceForTheNextStart)
{
    ChosenLanguage();
    Start();
    {
        // Choosing Dutch stores 1 and announces it in Dutch (MF[104]). The running program stays
        // in the default language, with English captions, until the next start.
        LanguageWindowAnswer answer("bt_Dutch");
        Find<QPushButton>("btnChangeLanguage")->click();
        EXPECT_EQ(answer.Seen, 1);
    }
    EXPECT_EQ(m_dialogs->LastCall(Kind::ShowMessage)->text, CreateLanguage(LT_Dutch)->MF[104]);
    EXPECT_EQ(CurrentLangType, LT_Default);
    EXPECT_EQ(Find<QPushButton>("pb_CreateNewAlbum")->text(), QStringLiteral("Create &new"));
    IniFile ini(SettingsFile());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Languange"), QStringLiteral("LanguageID"), 0), 1);

    LanguageWindowAnswer same("bt_English");
    Find<QPushButton>("btnChangeLanguage")->click();
    // Choosing the language already in use gives MF[105] instead of a new choice.
    EXPECT_EQ(m_dialogs->LastCall(Kind::ShowMessage)->text, Language()->MF[105]);

    // The note asking for translations gives the address the Help tab gives.
    const QString address = Find<QLabel>("lbl_email")->text().section(QStringLiteral(" - "), -1);
    EXPECT_TRUE(address.contains(u'@'));
    Tfm_LanguageWindow window;
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("lblHelp"))->text().contains(address));
}

// EditPhotoInformation selects the photo's row in the album list and turns the inner Photos page,
// but leaves the top page where it was.
TEST_F(MainWindow, EditPhotoInformationShowsTheAlbumPhoto)
{
    ChosenLanguage();
    const QString file = MakeAlbum(Path(QStringLiteral("albums/Edit.tvx")));
    Start({ file });
    WriteFile(Path(QStringLiteral("in/one.jpg")), "x");
    WriteFile(Path(QStringLiteral("in/two.jpg")), "x");
    DropOn(*m_form, { Path(QStringLiteral("in/one.jpg")), Path(QStringLiteral("in/two.jpg")) });
    // Both tab widgets are first set to other pages, so the effect of the call can be seen.
    Find<QTabWidget>("pc_Photos")->setCurrentIndex(0);
    TabsOf(*m_form)->setCurrentIndex(0);
    PageOf<TPhotosPage>(*m_form)->EditPhotoInformation(Path(QStringLiteral("in/one.jpg")));
    // one.jpg was dropped first, so it holds row 0.
    EXPECT_EQ(CurrentRow(Find<QAbstractItemView>("lb_PhotosInAlbum")), 0);
    EXPECT_EQ(CurrentInner("pc_Photos"), QStringLiteral("ts_PhotosInAlbum"));
    // The top page stays where it was.
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Albums"));
}

// The HTML tab opens at step one on its first visit. Later visits keep the inner page that was
// left, here index 3, which the check names as ts_LastGeneratedPhotoViewers.
TEST_F(MainWindow, FirstVisitOfTheWebAlbumTabStartsAtStepOne)
{
    ChosenLanguage();
    Start();
    TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_HTML"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLSTEP1"));
    Find<QTabWidget>("pc_HTMLSTEPS")->setCurrentIndex(3);
    TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_Help"));
    TabsOf(*m_form)->setCurrentWidget(Find<QWidget>("ts_HTML"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_LastGeneratedPhotoViewers"));
}
