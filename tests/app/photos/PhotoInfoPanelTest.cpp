// SPDX-License-Identifier: GPL-2.0-or-later
#include "PhotoTabTest.h"

#include "platform/TextUtil.h"

#include <QTest>

namespace {

// The album gets objects Beach and Dog and the event Wedding; a has year 1990, a padded
// description, Wedding, Dog and no web use, b has nothing, and c has only the year 2001. The
// members a, b and c hold the paths returned by AddPhoto, which PhotoNamed looks up.
class PhotoInfoPanelTest : public PhotoTabTest {
protected:
    void SetUp() override
    {
        PhotoTabTest::SetUp();
        TAlbum& album = Album();
        album.GetObjects().AddName(QStringLiteral("Beach"));
        album.GetObjects().AddName(QStringLiteral("Dog"));
        album.GetEvents().AddName(QStringLiteral("Wedding"));
        // The description is given with spaces around it and is expected to show as plain
        // "Grandma".
        a = AddPhoto(QStringLiteral("a.bmp"), QStringLiteral("1990"), QStringLiteral("  Grandma  "));
        b = AddPhoto(QStringLiteral("b.bmp"));
        c = AddPhoto(QStringLiteral("c.bmp"), QStringLiteral("2001"));
        TPhoto* first = PhotoNamed(a);
        first->SetEventId(album.EventIdByName(QStringLiteral("Wedding")));
        first->GetObjectIds().Add(album.ObjectIdByName(QStringLiteral("Dog")));
        first->SetUseInHtml(false);
        EnterTab();
    }

    // The user types a year.
    void TypeYear(const QString& year)
    {
        Year()->setText(year);
        // setText does not emit textEdited, because Qt emits it only for user edits, so the signal
        // is sent by hand to make the panel treat the year as typed.
        emit Year()->textEdited(year);
    }

    QString a, b, c;
};

TEST_F(PhotoInfoPanelTest, ShowingAPhotoFillsThePanelButIsNoEdit)
{
    // Running with both earlier states shows that showing a photo leaves the changed flag as it
    // was, neither setting nor clearing it.
    for (bool changedBefore : { false, true }) {
        session.SetContentsChanged(changedBefore);
        ClickRow(0);
        EXPECT_EQ(session.ContentsChanged(), changedBefore);
        EXPECT_EQ(Name()->text(), a);
        EXPECT_EQ(Status()->text(), Language()->MF[48]);
        EXPECT_EQ(Description()->toPlainText(), QStringLiteral("Grandma"));
        EXPECT_EQ(Year()->text(), QStringLiteral("1990"));
        EXPECT_EQ(Event()->currentText(), QStringLiteral("Wedding"));
        EXPECT_TRUE(DontPublish()->isChecked());
        EXPECT_EQ(
            Objects()->findItems(QStringLiteral("Dog"), Qt::MatchExactly).front()->checkState(), Qt::Checked);
        EXPECT_EQ(Objects()->findItems(QStringLiteral("Beach"), Qt::MatchExactly).front()->checkState(),
            Qt::Unchecked);
        EXPECT_EQ(Find<QListWidget>("lb_SelectedObjects")->count(), 1);
        ASSERT_NE(panel->PhotoWindow(), nullptr);
        EXPECT_EQ(panel->PhotoWindow()->FileName(), a);
    }
    // No record was replaced by either pass, so showing a photo was never taken as an edit.
    EXPECT_EQ(replacedRecords, QStringList());
}

TEST_F(PhotoInfoPanelTest, AFileOutsideTheAlbumShowsAsNotInAlbum)
{
    // Row 0 fills every field first, so the later checks prove that the loose file clears what a
    // left behind.
    ClickRow(0);
    const QString loose = WritePicture(QStringLiteral("loose.bmp"));
    panel->ShowPhoto(loose, true, true);
    EXPECT_EQ(Status()->text(), Language()->MF[47]);
    EXPECT_TRUE(Year()->text().isEmpty());
    EXPECT_TRUE(Description()->toPlainText().isEmpty());
    // -1 means no item at all, unlike the blank first entry of the event box.
    EXPECT_EQ(Event()->currentIndex(), -1);
    EXPECT_FALSE(DontPublish()->isChecked());
    EXPECT_EQ(Find<QListWidget>("lb_SelectedObjects")->count(), 0);
}

TEST_F(PhotoInfoPanelTest, AMissingFileIsReportedAndTheAlbumDataStillShown)
{
    // The file of the third photo is deleted before it is selected; showing still succeeds, a box
    // names the missing path, and the album's own data are displayed.
    QFile::remove(c);
    SetCurrentRow(Rows(), 2, Flags());
    EXPECT_TRUE(list->ShowSelectedAlbumPhoto(true));
    const TDialogCall* box = dialogs.LastCall(TDialogCall::Kind::MessageBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, Text::Format(Language()->MF[45], { c }));
    EXPECT_EQ(box->caption, Language()->MF[46]);
    EXPECT_EQ(box->flags, 64);
    EXPECT_EQ(Year()->text(), QStringLiteral("2001"));
    EXPECT_EQ(Status()->text(), Language()->MF[48]);
}

// A year edit puts a new record with a new id at the same album index; the count and rows stay the
// same and replacedRecords names b once.
TEST_F(PhotoInfoPanelTest, EditingTheYearReplacesTheRecordInPlace)
{
    ClickRow(1);
    const int oldId = PhotoNamed(b)->GetId();
    TypeYear(QStringLiteral("1999"));
    ASSERT_EQ(Photos().IndexOfName(b), 1);
    TPhoto* replaced = PhotoNamed(b);
    EXPECT_NE(replaced->GetId(), oldId);
    EXPECT_EQ(replaced->GetYear(), QStringLiteral("1999"));
    EXPECT_EQ(Photos().Count(), 3);
    EXPECT_EQ(RowNames(),
        (QStringList { QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp") }));
    EXPECT_TRUE(session.ContentsChanged());
    EXPECT_EQ(replacedRecords, QStringList { b });

    // Each control is an edit of its own.
    DontPublish()->click();
    EXPECT_FALSE(PhotoNamed(b)->GetUseInHtml());
    Event()->setCurrentIndex(Event()->findText(QStringLiteral("Wedding")));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted by hand.
    emit Event()->activated(Event()->currentIndex());
    EXPECT_EQ(PhotoNamed(b)->GetEventId(), Album().EventIdByName(QStringLiteral("Wedding")));
    // Checking the item alone is enough to store the id, and the list of chosen objects then shows
    // that one entry.
    Objects()->findItems(QStringLiteral("Beach"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    EXPECT_EQ(PhotoNamed(b)->GetObjectIds().Values(),
        QList<int> { Album().ObjectIdByName(QStringLiteral("Beach")) });
    EXPECT_EQ(Find<QListWidget>("lb_SelectedObjects")->count(), 1);
    Description()->setPlainText(QStringLiteral("Harbour"));
    EXPECT_EQ(PhotoNamed(b)->GetDescription(), QStringLiteral("Harbour"));
    // The year typed first is still there, so each later replacement carried the earlier edits
    // along.
    EXPECT_EQ(PhotoNamed(b)->GetYear(), QStringLiteral("1999"));
}

TEST_F(PhotoInfoPanelTest, AnEditNeverPutsTheShownFileInPlaceOfAnotherPhoto)
{
    // The panel shows a file that is not row 1's photo; edits then must neither replace b with it
    // nor add it, and the album stays unchanged.
    ClickRow(1);
    const int idB = PhotoNamed(b)->GetId();
    // A file from the available photos is shown while row 1 stays current.
    const QString loose = WritePicture(QStringLiteral("loose.bmp"));
    panel->ShowPhoto(loose, true, true);
    DontPublish()->click();
    TypeYear(QStringLiteral("1980"));
    ASSERT_NE(PhotoNamed(b), nullptr);
    EXPECT_EQ(PhotoNamed(b)->GetId(), idB);
    EXPECT_EQ(PhotoNamed(loose), nullptr);
    EXPECT_EQ(Photos().Count(), 3);
    EXPECT_FALSE(session.ContentsChanged());

    // Asked for explicitly, the refusal is explained.
    EXPECT_FALSE(list->ApplyInfoToSelectedPhoto(true));
    EXPECT_EQ(dialogs.LastCall(TDialogCall::Kind::MessageBox)->caption, Language()->MF[50]);
    panel->ShowPhoto(a, true, false);
    EXPECT_FALSE(list->ApplyInfoToSelectedPhoto(true));
    EXPECT_EQ(dialogs.LastCall(TDialogCall::Kind::MessageBox)->caption, Language()->MF[52]);

    // Without a current row the message text itself differs again.
    SetCurrentRow(Rows(), -1);
    EXPECT_FALSE(list->ApplyInfoToSelectedPhoto(true));
    EXPECT_EQ(dialogs.LastCall(TDialogCall::Kind::MessageBox)->text, Language()->MF[49]);
    EXPECT_EQ(dialogs.LastCall(TDialogCall::Kind::MessageBox)->flags, 48);
}

TEST_F(PhotoInfoPanelTest, EnteringTheTabIsNoEdit)
{
    ClickRow(0);
    const int idA = PhotoNamed(a)->GetId();
    Album().GetEvents().AddName(QStringLiteral("Birthday"));
    // Entering refills the event box with a blank item first and then the album's two events,
    // three in all, without replacing the shown record.
    panel->ts_PhotosEnter();
    EXPECT_FALSE(session.ContentsChanged());
    EXPECT_EQ(PhotoNamed(a)->GetId(), idA);
    EXPECT_EQ(Event()->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(Event()->count(), 3);
    // The checks of the shown photo survive the refill.
    EXPECT_EQ(
        Objects()->findItems(QStringLiteral("Dog"), Qt::MatchExactly).front()->checkState(), Qt::Checked);
}

TEST_F(PhotoInfoPanelTest, UnderAFilterAnEditedPhotoKeepsItsAlbumPlace)
{
    // Only b lacks a year; once it is given one it no longer matches the filter, yet the album
    // order stays the same.
    list->ListAlbumPhotos(PF_WithoutYear);
    ASSERT_EQ(RowNames(), QStringList { QStringLiteral("b.bmp") });
    ClickRow(0);
    TypeYear(QStringLiteral("1975"));
    EXPECT_EQ(AlbumOrder(),
        (QStringList { QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp") }));
    EXPECT_EQ(PhotoNamed(b)->GetYear(), QStringLiteral("1975"));
}

TEST_F(PhotoInfoPanelTest, ACheckedLabelTheAlbumNoLongerHasIsSkipped)
{
    ClickRow(1);
    Album().GetObjects().RemoveByName(QStringLiteral("Dog"));
    // Dog is still listed after it left the album; checking it is ignored and only Beach's id is
    // stored.
    Objects()->findItems(QStringLiteral("Dog"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    Objects()->findItems(QStringLiteral("Beach"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    EXPECT_EQ(PhotoNamed(b)->GetObjectIds().Values(),
        QList<int> { Album().ObjectIdByName(QStringLiteral("Beach")) });
}

TEST_F(PhotoInfoPanelTest, ReuseBringsTheInfoOfThePhotoShownBefore)
{
    // After row 0 and then row 1, PreviousSlot holds a's year, event, objects and web flag.
    ClickRow(0);
    ClickRow(1);
    EXPECT_EQ(panel->PreviousSlot().Year, QStringLiteral("1990"));
    EXPECT_EQ(panel->PreviousSlot().Event, QStringLiteral("Wedding"));
    EXPECT_EQ(panel->PreviousSlot().Objects, QStringList { QStringLiteral("Dog") });
    EXPECT_FALSE(panel->PreviousSlot().Publish);

    // "Go to next photo" on the last row wraps to the first.
    ClickRow(2);
    auto* reuse = Find<QPushButton>("btnReuseInfoPreviousPhoto");
    // On row 2 the reuse button is off; after the wrap to row 0 it is on and the slot holds c's
    // 2001.
    EXPECT_FALSE(reuse->isEnabled());
    QTest::mouseClick(Find<QPushButton>("btnGoToNextPhoto"), Qt::LeftButton);
    EXPECT_EQ(CurrentRow(Rows()), 0);
    EXPECT_TRUE(reuse->isEnabled());
    EXPECT_EQ(panel->PreviousSlot().Year, QStringLiteral("2001"));
    // Next from row 0 shows b, so the slot now holds a's data, and reuse copies a's year, event,
    // web flag and description onto b.
    QTest::mouseClick(Find<QPushButton>("btnGoToNextPhoto"), Qt::LeftButton);
    EXPECT_EQ(Name()->text(), b);

    reuse->click();
    EXPECT_EQ(PhotoNamed(b)->GetYear(), QStringLiteral("1990"));
    EXPECT_EQ(PhotoNamed(b)->GetEventId(), Album().EventIdByName(QStringLiteral("Wedding")));
    EXPECT_FALSE(PhotoNamed(b)->GetUseInHtml());
    EXPECT_EQ(PhotoNamed(b)->GetDescription(), QStringLiteral("Grandma"));
}

TEST_F(PhotoInfoPanelTest, CopyAndPasteInfo)
{
    // Paste stays off until something is copied; a's year 1990 and Dog then replace c's 2001 and
    // mark the album changed.
    auto* paste = Find<QPushButton>("pb_PasteInfo");
    EXPECT_FALSE(paste->isEnabled());
    ClickRow(0);
    Find<QPushButton>("pb_CopyInfo")->click();
    EXPECT_TRUE(paste->isEnabled());
    ClickRow(2);
    paste->click();
    TPhoto* pasted = PhotoNamed(c);
    EXPECT_EQ(pasted->GetYear(), QStringLiteral("1990"));
    EXPECT_EQ(pasted->GetObjectIds().Values(), QList<int> { Album().ObjectIdByName(QStringLiteral("Dog")) });
    EXPECT_TRUE(session.ContentsChanged());
}

TEST_F(PhotoInfoPanelTest, TheBlankEventMeansNone)
{
    ClickRow(1);
    // Index 0 is the blank entry, and capturing it gives an empty event name.
    Event()->setCurrentIndex(0);
    TPhotoInfoSlot slot;
    panel->CapturePhotoInfo(slot);
    EXPECT_TRUE(slot.Event.isEmpty());

    const QString added = WritePicture(QStringLiteral("new.bmp"));
    // With -1 as the place, the photo goes to the end: row 3, shown as current, with the count at
    // 4 and no event (-1).
    ASSERT_TRUE(list->AddPhotoToAlbum(added, -1));
    EXPECT_EQ(PhotoNamed(added)->GetEventId(), -1);
    EXPECT_EQ(CurrentRow(Rows()), 3);
    EXPECT_EQ(Find<QLabel>("lblNumberOfPhotos")->text(), QStringLiteral("4"));
}

TEST_F(PhotoInfoPanelTest, AddingRefusesAPathTheAlbumHasAndInsertsAtAPlace)
{
    session.SetContentsChanged(false);
    // A path already in the album is refused without touching the count or the changed flag.
    EXPECT_FALSE(list->AddPhotoToAlbum(b, -1));
    EXPECT_EQ(Photos().Count(), 3);
    EXPECT_FALSE(session.ContentsChanged());

    const QString added = WritePicture(QStringLiteral("between.bmp"));
    // Place 1 puts the photo second both in the album and in the rows, makes it current, and gives
    // it an id different from the last photo's.
    ASSERT_TRUE(list->AddPhotoToAlbum(added, 1));
    EXPECT_EQ(AlbumOrder().at(1), QStringLiteral("between.bmp"));
    EXPECT_EQ(RowNames().at(1), QStringLiteral("between.bmp"));
    EXPECT_EQ(CurrentRow(Rows()), 1);
    EXPECT_TRUE(session.ContentsChanged());
    EXPECT_NE(PhotoNamed(added)->GetId(), PhotoNamed(c)->GetId());
}

TEST_F(PhotoInfoPanelTest, PhotoWindowNavigationWalksTheListInTheSameWindow)
{
    ClickRow(0);
    Tfm_PhotoWindow* window = panel->PhotoWindow();
    ASSERT_NE(window, nullptr);
    // Even with a new window asked for each photo, the window's own buttons reuse it: next, last,
    // then next wrapping from c to a, with one window throughout.
    window->SetOpenNewWindowForEachPhoto(true);

    window->btnNextClick();
    EXPECT_EQ(CurrentRow(Rows()), 1);
    EXPECT_EQ(window->FileName(), b);
    window->btnLastClick();
    EXPECT_EQ(window->FileName(), c);
    window->btnNextClick();
    EXPECT_EQ(window->FileName(), a);
    EXPECT_EQ(host.windows->Count(), 1);
    EXPECT_FALSE(panel->Navigating());

    // Outside navigation a click asks for a new window.
    ClickRow(2);
    // A click in the list opens a second window, unlike the window's buttons.
    EXPECT_EQ(host.windows->Count(), 2);

    // Shown from the available photos, the same commands walk that list and
    // leave the album's list as it was.
    Find<QPushButton>("pb_Refresh")->click();
    auto* available = Find<QListWidget>("lsbPhotos");
    ASSERT_EQ(available->count(), 3);
    available->setCurrentRow(0);
    root->PhotosFromFolders()->lsbPhotosClick();
    window = panel->PhotoWindow();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnPrevious")), Qt::LeftButton);
    EXPECT_EQ(available->currentRow(), 2);
    EXPECT_EQ(window->FileName(), c);
    EXPECT_EQ(panel->PhotoWindow(), window);
    EXPECT_EQ(CurrentRow(Rows()), 2);
}

TEST_F(PhotoInfoPanelTest, ThePanelIsEditableOnlyOnThePageOfTheAlbumsPhotos)
{
    // On the available-photos page the text fields are read-only with the button colour behind
    // them and the event and object lists are off, but the web box stays usable.
    ShowPage(Find<QWidget>("ts_AvailablePhotos"));
    panel->UpdatePhotoControls();
    EXPECT_TRUE(Year()->isReadOnly());
    EXPECT_TRUE(Description()->isReadOnly());
    EXPECT_FALSE(Event()->isEnabled());
    EXPECT_FALSE(Objects()->isEnabled());
    EXPECT_TRUE(DontPublish()->isEnabled());
    const auto background = [](const QWidget* control) { return control->palette().color(QPalette::Base); };
    for (const QWidget* field : { static_cast<QWidget*>(Year()), static_cast<QWidget*>(Description()),
             static_cast<QWidget*>(Event()) })
        EXPECT_EQ(background(field), root->palette().color(QPalette::Button))
            << field->objectName().toStdString();
    // Back on the album's page the fields become editable again with the normal base colour.
    ShowPage(Find<QWidget>("ts_PhotosInAlbum"));
    panel->UpdatePhotoControls();
    EXPECT_FALSE(Year()->isReadOnly());
    EXPECT_TRUE(Event()->isEnabled());
    EXPECT_EQ(background(Description()), root->palette().color(QPalette::Base));
    EXPECT_TRUE(Find<QPushButton>("btnGoToNextPhoto")->isEnabled());

    // Closing the session empties the rows, and next is then off.
    session.Close();
    EXPECT_EQ(RowCount(Rows()), 0);
    EXPECT_FALSE(Find<QPushButton>("btnGoToNextPhoto")->isEnabled());
}

} // namespace
