// SPDX-License-Identifier: GPL-2.0-or-later
#include "PhotoTabTest.h"
#include "RenameSettingsAnswer.h"
#include "app/photos/AlbumPhotoRenamer.h"
#include "app/photos/PhotoRenamePlanner.h"
#include "common/Tfm_StatusWindow.h"
#include "model/PendingRenames.h"
#include "platform/SafeFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

using Kind = TDialogCall::Kind;

// One planner scenario: the rename settings, the files already on disk, and the photos fed to one
// planner in order.
struct PlanCase {
    const char* title;
    QString newName;
    QString startNr;
    // One of RA_Replace, RA_AddAtTheEnd or RA_InsertAtTheBeginning.
    int action;
    // Files on disk before the run, relative to the sandbox.
    QStringList existing;
    // Paths relative to the sandbox; one planner serves them all, so numbers carry on from one
    // photo to the next.
    QStringList photos;
    // Empty: the photo keeps its name.
    QStringList expected;
};

// Lets gtest name a failing case by its title instead of dumping the struct's bytes.
void PrintTo(const PlanCase& c, std::ostream* os)
{
    *os << c.title;
}

class PhotoRenamePlan : public ::testing::TestWithParam<PlanCase> {
protected:
    // A fresh temporary folder for each case, so files from one case never count as taken in
    // another.
    QTemporaryDir dir;
};

TEST_P(PhotoRenamePlan, GivesEachPhotoAFreeName)
{
    const PlanCase& c = GetParam();
    for (const QString& name : c.existing) {
        // Entries such as "a/a.jpg" need their subfolder before the empty file can be created.
        QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // FileNameTaken is passed as the test for a taken name, which makes the empty files written
    // above count as taken.
    TPhotoRenamePlanner planner(c.newName, c.startNr, c.action, &TPhotoRenamePlanner::FileNameTaken);
    QStringList targets;
    for (const QString& photo : c.photos) {
        const QString target = planner.TargetFor(dir.filePath(photo));
        // An empty target means the photo keeps its name; others are compared relative to the
        // sandbox.
        targets.append(target.isEmpty() ? QString() : QDir(dir.path()).relativeFilePath(target));
    }
    EXPECT_EQ(targets, c.expected);
}

// Traces: numbers are padded to six digits and keep each photo's folder and extension; with start
// 7 and Holiday_000007.jpg present, a.jpg gets 8 and b.png 9; a start of -5 becomes 1; when the
// add or insert result (b_x.jpg, _xb.jpg) already exists, that photo gets no target.
INSTANTIATE_TEST_SUITE_P(Settings, PhotoRenamePlan,
    ::testing::Values(
        PlanCase { "numbered in their own folders", QStringLiteral("Holiday"), QStringLiteral("1"),
            RA_Replace, {}, { QStringLiteral("a/a.jpg"), QStringLiteral("b/b.png") },
            { QStringLiteral("a/Holiday_000001.jpg"), QStringLiteral("b/Holiday_000002.png") } },
        PlanCase { "taken numbers skipped", QStringLiteral("Holiday"), QStringLiteral("7"), RA_Replace,
            { QStringLiteral("Holiday_000007.jpg") }, { QStringLiteral("a.jpg"), QStringLiteral("b.png") },
            { QStringLiteral("Holiday_000008.jpg"), QStringLiteral("Holiday_000009.png") } },
        PlanCase { "bad start is 1", QStringLiteral("Mr. Smith"), QStringLiteral("-5"), RA_Replace, {},
            { QStringLiteral("a.gif") }, { QStringLiteral("Mr. Smith_000001.gif") } },
        PlanCase { "added at the end", QStringLiteral("_x"), QString(), RA_AddAtTheEnd,
            { QStringLiteral("b_x.jpg") }, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") },
            { QStringLiteral("a_x.jpg"), QString() } },
        PlanCase { "inserted at the beginning", QStringLiteral("_x"), QString(), RA_InsertAtTheBeginning,
            { QStringLiteral("_xb.jpg") }, { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") },
            { QStringLiteral("_xa.jpg"), QString() } }));

// Each refused name fails under every action: empty, blank, containing a slash, "..", or the
// prompt text itself.
TEST(PhotoRenamePlanner, RefusesNamesThatAreNoFileName)
{
    const QString prompt = QStringLiteral("type the new name here");
    for (const QString& name : { QString(), QStringLiteral("   "), QStringLiteral("../up"),
             QStringLiteral("a/b"), QStringLiteral(".."), prompt })
        for (int action : { RA_Replace, RA_AddAtTheEnd, RA_InsertAtTheBeginning })
            EXPECT_FALSE(TPhotoRenamePlanner::IsUsableName(name, action, prompt)) << name.toStdString();
    EXPECT_TRUE(TPhotoRenamePlanner::IsUsableName(QStringLiteral("Holiday 2005"), RA_Replace, prompt));
    // Only a name that starts the file name would hide it.
    EXPECT_FALSE(TPhotoRenamePlanner::IsUsableName(QStringLiteral(".a"), RA_Replace, prompt));
    EXPECT_FALSE(TPhotoRenamePlanner::IsUsableName(QStringLiteral(".a"), RA_InsertAtTheBeginning, prompt));
    // Added at the end, ".a" follows the old name, so nothing starts with a dot.
    EXPECT_TRUE(TPhotoRenamePlanner::IsUsableName(QStringLiteral(".a"), RA_AddAtTheEnd, prompt));
}

// Answers the rename settings window as a user at the keyboard would: enter
// puts the name into the field (nothing: the name offered stays), then OK is
// clicked. A window still open after that refused the name, and is cancelled.
class KeyboardRenameSettings : public QObject {
public:
    // A null enter leaves the offered name in the field; otherwise it types or pastes into the
    // field after selecting its text.
    explicit KeyboardRenameSettings(std::function<void(QLineEdit*)> enter)
    {
        connect(&m_timer, &QTimer::timeout, this, [this, enter] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // Only the visible rename settings window is answered; other top-level windows are
                // skipped.
                if (w->objectName() != QStringLiteral("FormRenameSettings") || !w->isVisible())
                    continue;
                // Entered is already set once OK has been clicked, so finding the window again
                // means it refused the name and reopened or stayed open.
                if (Entered) {
                    Refused = true;
                    QTest::mouseClick(
                        w->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
                    continue;
                }
                auto* field = w->findChild<QLineEdit*>(QStringLiteral("edtNewName"));
                if (enter) {
                    QTest::mouseClick(field, Qt::LeftButton);
                    // Ctrl+A selects the offered text so the entered text replaces it instead of
                    // being added to it.
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    enter(field);
                }
                // Recorded before OK, so it holds exactly what the window was given.
                Entered = field->text();
                QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
            }
        });
        // The timer polls every 10 ms for as long as this object lives, so each answer is built
        // just before the rename button is clicked.
        m_timer.start(10);
    }

    // What the field held when OK was clicked.
    std::optional<QString> Entered;
    bool Refused = false;

private:
    QTimer m_timer;
};

class PhotoRenameRun : public PhotoTabTest {
protected:
    void SetUp() override
    {
        PhotoTabTest::SetUp();
        // A zero hide delay keeps the status window from staying up after each run.
        Tfm_StatusWindow::SetHideDelay(0);
    }

    QPushButton* RenameButton() const { return Find<QPushButton>("btnRenameSelectedPhotos"); }
    // A missing or unreadable file reads as an empty array, so comparisons still work after a file
    // is gone.
    static QByteArray Content(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PhotoRenameRun, NeverOverwritesAndNeverPutsOnePathInTheAlbumTwice)
{
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    const QString b = AddPhoto(QStringLiteral("b.bmp"));
    const QString c = AddPhoto(QStringLiteral("c.bmp"));
    // a's target is someone else's file; b's target is the path of an album
    // photo whose file is missing; both ids are the same, as after an import.
    const QString foreign = WritePicture(QStringLiteral("a_x.bmp"));
    const QByteArray foreignBytes = Content(foreign);
    // An extra album entry shares b's id and points at b_x.bmp, which is not on disk; it is added
    // after the three real photos.
    auto missing = std::make_unique<TPhoto>();
    missing->SetId(PhotoNamed(b)->GetId());
    missing->SetName(dir.filePath(QStringLiteral("b_x.bmp")));
    Photos().Add(std::move(missing));
    EnterTab();
    SelectRows({ 0, 1, 2 });

    // "_x.png" is added at the end, starting at 1; the window should have been shown once.
    RenameSettingsAnswer answer(QStringLiteral("_x.png"), QStringLiteral("1"), "rdbAddAtTheEnd");
    RenameButton()->click();

    EXPECT_EQ(answer.Seen, 1);
    // The window first offers Language()->RS[8], already selected, with start 1.
    EXPECT_EQ(answer.ShownName, Language()->RS[8]);
    EXPECT_TRUE(answer.ShownNameSelected);
    EXPECT_EQ(answer.ShownStart, QStringLiteral("1"));
    // a would become a_x.bmp, a file outside the album, and b would become b_x.bmp, already an
    // album path; both keep their names and the foreign file's bytes are unchanged.
    EXPECT_EQ(Content(foreign), foreignBytes);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_FALSE(QFileInfo::exists(c));
    const QString cx = dir.filePath(QStringLiteral("c_x.bmp"));
    EXPECT_TRUE(QFileInfo::exists(cx));
    // c is renamed in place, and the entry for the missing b_x.bmp stays last.
    EXPECT_EQ(AlbumOrder(),
        QStringList({ QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c_x.bmp"),
            QStringLiteral("b_x.bmp") }));
    EXPECT_EQ(RowNames(), AlbumOrder());
    EXPECT_EQ(SelectedRows(), QList<int>({ 0, 1, 2 }));
    EXPECT_EQ(SavedOrder(), AlbumOrder());
    // After a successful run the album is saved, its pending-renames file is removed, and only c's
    // new path is reported as replaced.
    EXPECT_FALSE(session.ContentsChanged());
    EXPECT_FALSE(QFileInfo::exists(TPendingRenames::FileNameOf(Album().GetFileName())));
    EXPECT_EQ(replacedRecords, QStringList { cx });
    const QString section = TAlbumPhotoRenamer::SettingsSection;
    // The saved name has lost its ".png"; this run's add-at-the-end action is stored as 1.
    EXPECT_EQ(host.ini->ReadString(section, QStringLiteral("NewName"), QString()), QStringLiteral("_x"));
    EXPECT_EQ(host.ini->ReadInteger(section, QStringLiteral("Action"), 0), 1);
}

TEST_F(PhotoRenameRun, AFailedSaveRenamesTheFilesBack)
{
    const QString six = AddPhoto(QStringLiteral("Holiday_000006.bmp"));
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    EnterTab();
    ClickRow(1);
    SelectRows({ 0, 1 });
    // A folder where the album file should be: writing it fails.
    ASSERT_TRUE(QDir().mkpath(Album().GetFileName()));

    // The second photo does not take the name the first one gives up (after
    // a stop, a name that is gone could not be told to whom it went).
    RenameSettingsAnswer answer(QStringLiteral("Holiday"), QStringLiteral("5"), "rdbReplace");
    // Replace from 5: Holiday_000006 becomes Holiday_000005, and a must skip the 6 just given up,
    // so it would take 7.
    RenameButton()->click();

    // The one message is the reason the album could not be saved.
    ASSERT_EQ(dialogs.CallCount(Kind::MessageBox), 1);
    // The message carries the language's Title as its caption.
    EXPECT_EQ(dialogs.LastCall(Kind::MessageBox)->caption, Language()->Title);
    EXPECT_TRUE(QFileInfo::exists(a));
    // Neither Holiday_000005 nor Holiday_000007 is left: both renames were undone after the save
    // failed.
    EXPECT_TRUE(QFileInfo::exists(six));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Holiday_000005.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Holiday_000007.bmp"))));
    // Every file has its old name again, as the album file lists it.
    EXPECT_FALSE(QFileInfo::exists(TPendingRenames::FileNameOf(Album().GetFileName())));
    EXPECT_EQ(AlbumOrder(), QStringList({ QStringLiteral("Holiday_000006.bmp"), QStringLiteral("a.bmp") }));
    EXPECT_EQ(RowNames(), AlbumOrder());
    // The name field still shows a, the row clicked before the run.
    EXPECT_EQ(Name()->text(), a);
    EXPECT_TRUE(replacedRecords.isEmpty());
}

TEST_F(PhotoRenameRun, CancelKeepsWhatWasRenamedAndSavesIt)
{
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp", "d.bmp" })
        AddPhoto(QString::fromLatin1(name));
    EnterTab();
    SelectRows({ 0, 1, 2, 3 });
    // Cancel is pressed while the second file is renamed.
    int renamed = 0;
    // Each rename changes one row, so the second dataChanged signal is the moment to press Cancel
    // on the visible status window.
    QObject::connect(Rows()->model(), &QAbstractItemModel::dataChanged, [&renamed] {
        if (++renamed != 2)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* status = qobject_cast<Tfm_StatusWindow*>(w); status && status->isVisible())
                QTest::mouseClick(status->ButtonCancel(), Qt::LeftButton);
    });

    RenameSettingsAnswer answer(QStringLiteral("Trip"), QStringLiteral("1"), "rdbReplace");
    QTest::mouseClick(RenameButton(), Qt::LeftButton);

    const QStringList order({ QStringLiteral("Trip_000001.bmp"), QStringLiteral("Trip_000002.bmp"),
        QStringLiteral("c.bmp"), QStringLiteral("d.bmp") });
    // The first two photos were renamed; c and d were not, and the album was saved that way.
    EXPECT_EQ(AlbumOrder(), order);
    EXPECT_EQ(RowNames(), order);
    // Reloading the album file confirms the partial result reached the disk.
    const std::unique_ptr<TAlbum> saved = TAlbum::CreateFromFile(Album().GetFileName(), nullptr);
    ASSERT_EQ(saved->GetPhotos().Count(), 4);
    EXPECT_EQ(saved->GetPhotos().PhotoAt(1)->GetFileNameOnly(), QStringLiteral("Trip_000002.bmp"));
    EXPECT_EQ(saved->GetPhotos().PhotoAt(2)->GetFileNameOnly(), QStringLiteral("c.bmp"));
    EXPECT_FALSE(QFileInfo::exists(TPendingRenames::FileNameOf(Album().GetFileName())));
}

TEST_F(PhotoRenameRun, ScatteredRowsAreRenamedWhereTheyStand)
{
    for (const char* name : { "a.bmp", "b.bmp", "c.bmp", "d.bmp" })
        AddPhoto(QString::fromLatin1(name));
    EnterTab();
    // Rows selected as 3 then 1 are still numbered in row order: row 1 gets 1, row 3 gets 2.
    SelectRows({ 3, 1 });

    RenameSettingsAnswer answer(QStringLiteral("Trip"), QStringLiteral("1"), "rdbReplace");
    RenameButton()->click();

    const QStringList order({ QStringLiteral("a.bmp"), QStringLiteral("Trip_000001.bmp"),
        QStringLiteral("c.bmp"), QStringLiteral("Trip_000002.bmp") });
    EXPECT_EQ(AlbumOrder(), order);
    EXPECT_EQ(RowNames(), order);
    // The same rows stay selected after the run.
    EXPECT_EQ(SelectedRows(), QList<int>({ 1, 3 }));
}

TEST_F(PhotoRenameRun, TheNewNameIsShownByThePanelAndThePhotoWindow)
{
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    EnterTab();
    ClickRow(0);
    // Clicking row 0 opened the photo window on a; after the rename both the window and its title
    // must follow the new path.
    Tfm_PhotoWindow* window = panel->PhotoWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->FileName(), a);

    RenameSettingsAnswer answer(QStringLiteral("Holiday"), QStringLiteral("3"), "rdbReplace");
    RenameButton()->click();

    const QString renamed = dir.filePath(QStringLiteral("Holiday_000003.bmp"));
    EXPECT_EQ(Name()->text(), renamed);
    EXPECT_EQ(window->FileName(), renamed);
    EXPECT_TRUE(window->windowTitle().endsWith(renamed));
}

TEST_F(PhotoRenameRun, ARefusedNameRenamesNothing)
{
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    EnterTab();
    SelectRows({ 0 });

    RenameSettingsAnswer answer(QStringLiteral("../a"), QStringLiteral("1"), "rdbReplace");
    RenameButton()->click();

    // Seen is 2 because the settings window comes back after the refusal message
    // Language()->MF[8].
    EXPECT_EQ(answer.Seen, 2);
    ASSERT_EQ(dialogs.CallCount(Kind::MessageBox), 1);
    EXPECT_EQ(dialogs.LastCall(Kind::MessageBox)->text, Language()->MF[8]);
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(SavedOrder().isEmpty());
    // A refused name writes no settings section and saves nothing.
    EXPECT_FALSE(host.ini->SectionExists(TAlbumPhotoRenamer::SettingsSection));
}

TEST_F(PhotoRenameRun, ANameTooLongForTheDiscRenamesNothingAndSaysWhy)
{
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    const QString b = AddPhoto(QStringLiteral("b.bmp"));
    EnterTab();
    SelectRows({ 0, 1 });
    root->show();

    // 300 characters inserted at the beginning give a name the file system rejects with
    // ENAMETOOLONG.
    RenameSettingsAnswer answer(QString(300, u'x'), QStringLiteral("1"), "rdbInsertAtTheBeginning");
    QTest::mouseClick(RenameButton(), Qt::LeftButton);

    ASSERT_EQ(dialogs.CallCount(Kind::MessageBox), 1);
    const QString reason = SystemErrorText(ENAMETOOLONG);
    // One message lists Language()->MF[192], then each failed path with its system reason,
    // separated by carriage returns.
    EXPECT_EQ(dialogs.LastCall(Kind::MessageBox)->text,
        Language()->MF[192] + u'\r' + a + QStringLiteral(": ") + reason + u'\r' + b + QStringLiteral(": ")
            + reason);
    EXPECT_EQ(dialogs.LastCall(Kind::MessageBox)->flags, 48);
    // Both files are still there and the album is not saved, so neither photo was renamed.
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_EQ(AlbumOrder(), QStringList({ QStringLiteral("a.bmp"), QStringLiteral("b.bmp") }));
    EXPECT_TRUE(SavedOrder().isEmpty());
}

TEST_F(PhotoRenameRun, TheNameLosesOneExtensionAndMayNotHideThePhotos)
{
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    EnterTab();
    SelectRows({ 0 });
    const QString section = TAlbumPhotoRenamer::SettingsSection;

    {
        // ".a.jpg" loses only ".jpg", and the ".a" left would start the file name under Replace,
        // so it is refused.
        RenameSettingsAnswer answer(QStringLiteral(".a.jpg"), QStringLiteral("1"), "rdbReplace");
        QTest::mouseClick(RenameButton(), Qt::LeftButton);
        EXPECT_EQ(answer.Seen, 2);
        ASSERT_EQ(dialogs.CallCount(Kind::MessageBox), 1);
        EXPECT_EQ(dialogs.LastCall(Kind::MessageBox)->text, Language()->MF[8]);
        EXPECT_TRUE(QFileInfo::exists(a));
        EXPECT_TRUE(SavedOrder().isEmpty());
    }

    const QString smith = dir.filePath(QStringLiteral("Mr. Smith_000001.bmp"));
    {
        // "Mr. Smith.jpg" loses ".jpg"; the photo keeps its own .bmp extension and the dot inside
        // the name stays.
        RenameSettingsAnswer answer(QStringLiteral("Mr. Smith.jpg"), QStringLiteral("1"), "rdbReplace");
        QTest::mouseClick(RenameButton(), Qt::LeftButton);
        EXPECT_TRUE(QFileInfo::exists(smith));
        EXPECT_EQ(RowNames(), QStringList { QStringLiteral("Mr. Smith_000001.bmp") });
        EXPECT_EQ(SavedOrder(), RowNames());
        EXPECT_EQ(
            host.ini->ReadString(section, QStringLiteral("NewName"), QString()), QStringLiteral("Mr. Smith"));
    }

    // The next run offers the name it saved; taken as offered, it keeps its dot.
    {
        // An empty name takes what the window offers; start 5 renames Mr. Smith_000001.bmp to Mr.
        // Smith_000005.bmp.
        RenameSettingsAnswer answer(QString(), QStringLiteral("5"), "rdbReplace");
        QTest::mouseClick(RenameButton(), Qt::LeftButton);
        EXPECT_EQ(answer.ShownName, QStringLiteral("Mr. Smith"));
        EXPECT_FALSE(QFileInfo::exists(smith));
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Mr. Smith_000005.bmp"))));
        EXPECT_EQ(SavedOrder(), QStringList { QStringLiteral("Mr. Smith_000005.bmp") });
        EXPECT_EQ(
            host.ini->ReadString(section, QStringLiteral("NewName"), QString()), QStringLiteral("Mr. Smith"));
    }
}

TEST_F(PhotoRenameRun, ANameWithAControlCharacterOrABackslashIsRefusedWithTheReason)
{
    const QString a = AddPhoto(QStringLiteral("a.bmp"));
    EnterTab();
    SelectRows({ 0 });
    root->show();
    // The photos, and the album with whatever is kept beside it.
    const QStringList kept { QStringLiteral("*.bmp"), QStringLiteral("test.tvx*") };
    const QStringList files = QDir(dir.path()).entryList(kept, QDir::Files);
    ASSERT_EQ(files, QStringList { QStringLiteral("a.bmp") });
    const QString section = TAlbumPhotoRenamer::SettingsSection;

    // A line break only comes in pasted; the settings file may offer anything.
    QApplication::clipboard()->setText(QStringLiteral("new\nline"));
    // Four tries: a pasted line break, a typed backslash, and two control characters that only the
    // settings file can offer, taken as offered.
    const std::vector<std::pair<std::function<void(QLineEdit*)>, QString>> tries {
        { [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); },
            QStringLiteral("new\nline") },
        { [](QLineEdit* field) { QTest::keyClicks(field, QStringLiteral("new\\line")); },
            QStringLiteral("new\\line") },
        { nullptr, QStringLiteral("new\x01line") },
        { nullptr, QStringLiteral("new\x7Fline") },
    };
    int messages = 0;
    for (const auto& [enter, name] : tries) {
        // With no input step, the name is written to the settings file so the window offers it.
        if (!enter)
            host.ini->WriteString(section, QStringLiteral("NewName"), name);
        KeyboardRenameSettings answer(enter);
        QTest::mouseClick(RenameButton(), Qt::LeftButton);

        // Each try must reach OK with the exact name, be refused with MF[8], and leave the files,
        // rows and saved album as before.
        EXPECT_EQ(answer.Entered, name);
        EXPECT_TRUE(answer.Refused) << name.toStdString();
        ASSERT_EQ(dialogs.CallCount(Kind::MessageBox), ++messages) << name.toStdString();
        EXPECT_EQ(dialogs.LastCall(Kind::MessageBox)->text, Language()->MF[8]);
        EXPECT_EQ(QDir(dir.path()).entryList(kept, QDir::Files), files);
        EXPECT_EQ(RowNames(), QStringList { QStringLiteral("a.bmp") });
        EXPECT_TRUE(SavedOrder().isEmpty());
    }
}

} // namespace
