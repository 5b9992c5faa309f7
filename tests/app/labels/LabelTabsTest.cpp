// SPDX-License-Identifier: GPL-2.0-or-later
// The Objects and Events tabs in the real main window: labels added,
// renamed, deleted, filtered and merged, and the Photos tab following.
#include "MainWindowFixture.h"
#include "app/labels/LabelPage.h"
#include "app/search/SearchPage.h"
#include "support/ViewRows.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QImage>

namespace {

// Fixture that writes a small album to disk, opens it in the real main window, shows photo a on
// the Photos tab and then brings the Objects tab forward. Each test therefore starts with the same
// labels, photos and shown photo, and with an empty dialog log.
class LabelTabsTest : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        ChosenLanguage();
        // Objects Beach 0, Dog 1, Hound 2, Sea 3 (unused); events Birthday 0,
        // Trip 1, Holiday 2 (unused). a: Dog, Beach, Birthday; b: Dog, Hound,
        // Trip; c: Hound.
        albumFile = Path(QStringLiteral("Labels.tvx"));
        // The album is built and saved before the window starts, so the window reads it from the
        // file as it would a user's album.
        TAlbum album(albumFile);
        for (const char* name : { "Beach", "Dog", "Hound", "Sea" })
            album.GetObjects().AddName(QLatin1String(name));
        for (const char* name : { "Birthday", "Trip", "Holiday" })
            album.GetEvents().AddName(QLatin1String(name));
        // Each photo's object ids are listed in the order the photo carries them, so a holds Dog
        // before Beach; an event of -1 gives photo c no event.
        const struct {
            const char* name;
            QList<int> objects;
            int event;
        } photos[] = { { "a.bmp", { 1, 0 }, 0 }, { "b.bmp", { 1, 2 }, 1 }, { "c.bmp", { 2 }, -1 } };
        for (const auto& each : photos) {
            // A small real BMP is written for each name, so every photo in the album points to a
            // file that exists.
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            const QString path = Path(QLatin1String(each.name));
            ASSERT_TRUE(picture.save(path, "BMP"));
            auto photo = std::make_unique<TPhoto>();
            // TakeNextId gives each photo a distinct id from the album's photo counter.
            photo->SetId(album.GetPhotos().TakeNextId());
            photo->SetName(path);
            for (int id : each.objects)
                photo->GetObjectIds().Add(id);
            photo->SetEventId(each.event);
            album.GetPhotos().Add(std::move(photo));
        }
        // OpenAlbum below reads albumFile, so the save must succeed before the window starts.
        ASSERT_TRUE(album.SaveToFile());

        Start();
        ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(albumFile));
        // Photo a is the one the Photos tab shows.
        ShowAlbumPhotos(*m_form);
        auto* rows = Find<QAbstractItemView>("lb_PhotosInAlbum");
        // The first row is clicked the way a user would, which makes photo a the shown photo; the
        // next line checks this by its name box.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(rows, 0).center());
        ASSERT_EQ(Find<QLineEdit>("eb_PhotoName")->text(), Path("a.bmp"));
        TabsOf(*m_form)->setCurrentWidget(PageOf<TLabelPage>(*m_form, "ts_Objects"));
        // Dialog calls made while setting up are dropped, so ExpectBox and CallCount in each test
        // see only that test's own calls.
        m_dialogs->Clear();
    }

    QString Path(const QString& name) const { return MainWindow::Path(name); }
    // Lets tests pass plain literals; they are wrapped in QLatin1String before going to the
    // fixture's Path.
    QString Path(const char* name) const { return MainWindow::Path(QLatin1String(name)); }
    const TLanguageSelector& T() const { return *Language(); }
    TAlbum& Album() const { return *AlbumOf(*m_form); }
    TPhoto& Photo(const char* name) const
    {
        // Photos were stored under their full paths, so the lookup goes through Path before
        // IndexOfName.
        return *Album().GetPhotos().PhotoAt(Album().GetPhotos().IndexOfName(Path(name)));
    }
    // Returns -1 for a name the album no longer has, as the rename and delete tests rely on.
    int ObjectId(const char* name) const { return Album().ObjectIdByName(QLatin1String(name)); }

    // Collects the row texts in the order the list shows them, so a whole list can be compared in
    // one expectation.
    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows.append(list->item(i)->text());
        return rows;
    }

    // A click on the row of a label, as the user makes it.
    static void ClickLabel(QListWidget* list, const QString& name)
    {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        // Fails the test, naming the label, when the name matches no row or more than one row.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.front()).center());
    }

    // The label is dragged from its list and dropped on a merge box.
    static void Drop(TLabelPage& tab, QListWidget* list, QLineEdit* box, const QString& name)
    {
        ClickLabel(list, name);
        // DropOnMergeEdit is called directly with the list as the source; the click before it
        // makes the dragged label the list's current row.
        EXPECT_TRUE(tab.DropOnMergeEdit(box, list));
    }

    // The Photos tab's object list: the names, each with a "+" when checked.
    QStringList PhotoObjects() const
    {
        QStringList rows;
        const auto* list = Find<QListWidget>("lb_PhotoObjects");
        for (int i = 0; i < list->count(); ++i)
            rows.append(list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "+" : ""));
        return rows;
    }

    // Only the most recent MessageBox call is checked; the ASSERT stops the check when no box was
    // shown at all.
    void ExpectBox(const QString& text, const QString& caption, int flags) const
    {
        const TDialogCall* box = m_dialogs->LastCall(Kind::MessageBox);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, text);
        EXPECT_EQ(box->caption, caption);
        EXPECT_EQ(box->flags, flags);
    }

    // Kept so that tests can reopen the same file and compare it with the album's file name.
    QString albumFile;
};

TEST_F(LabelTabsTest, AddingRefusesEmptyAndExactDuplicateNamesAndThePhotosTabFollows)
{
    auto* name = Find<QLineEdit>("eb_ObjectName");
    auto* add = Find<QPushButton>("pb_AddObjects");
    // The name box is still empty here, so the add is refused with a box.
    add->click();
    ExpectBox(T().SP[0], T().SP[1], 48);

    name->setText(QStringLiteral("Beach"));
    add->click();
    // The duplicate name stays selected in the box, the album keeps its four names and nothing is
    // marked as changed.
    ExpectBox(Text::Format(T().SP[2], { QStringLiteral("Beach") }), T().SP[3], 48);
    EXPECT_EQ(name->selectedText(), QStringLiteral("Beach"));
    EXPECT_EQ(Album().GetObjects().Count(), 4);
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());

    // Names compare exactly: another letter case is another label.
    name->setText(QStringLiteral("beach"));
    add->click();
    // The new name is appended after the four set up, and it gets id 4.
    EXPECT_EQ(Album().GetObjects().NameAt(4), QStringLiteral("beach"));
    EXPECT_EQ(Album().ObjectIdByName(QStringLiteral("beach")), 4);
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
    // The list sorts without regard to case, so "beach" sits beside "Beach" and before "Dog".
    EXPECT_EQ(Rows(Find<QListWidget>("lb_AvailableObjects")),
        (QStringList { "Beach", "beach", "Dog", "Hound", "Sea" }));
    // The Photos tab's object list picks up the new label at once.
    EXPECT_TRUE(PhotoObjects().contains(QStringLiteral("beach")));
}

TEST_F(LabelTabsTest, RenamingKeepsTheIdSoPhotosKeepTheirLabelThroughLaterEdits)
{
    auto* list = Find<QListWidget>("lb_AvailableObjects");
    auto* name = Find<QLineEdit>("eb_ObjectName");
    auto* rename = Find<QPushButton>("pb_ReplaceObject");
    const int dog = ObjectId("Dog");

    ClickLabel(list, QStringLiteral("Dog"));
    EXPECT_EQ(name->text(), QStringLiteral("Dog"));
    // The name box still holds "Dog", and pressing Replace with that unchanged name is refused
    // with the box checked next.
    rename->click();
    ExpectBox(T().SP[4], T().SP[5], 48);
    name->setText(QStringLiteral("Beach"));
    rename->click();
    // Renaming to another label's name is refused, and Dog keeps its name and id.
    ExpectBox(Text::Format(T().SP[2], { QStringLiteral("Beach") }), T().SP[3], 48);
    EXPECT_EQ(ObjectId("Dog"), dog);
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());

    ClickLabel(list, QStringLiteral("Dog"));
    name->setText(QStringLiteral("Puppy"));
    rename->click();
    // The entry moves to the end of the list and keeps its id; the counter stays ahead.
    EXPECT_EQ(Album().GetObjects().NameAt(3), QStringLiteral("Puppy"));
    EXPECT_EQ(ObjectId("Puppy"), dog);
    EXPECT_EQ(ObjectId("Dog"), -1);
    EXPECT_EQ(Album().GetObjects().GetNextId(), 5);
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
    // Photo a still shows both of its labels ticked, with Puppy in place of Dog.
    EXPECT_EQ(PhotoObjects(), (QStringList { "Beach+", "Hound", "Puppy+", "Sea" }));

    // The shown photo, edited afterwards, keeps the renamed label.
    QTest::keyClicks(Find<QLineEdit>("eb_Year"), QStringLiteral("1999"));
    EXPECT_EQ(Photo("a.bmp").GetYear(), QStringLiteral("1999"));
    // Typing a year into the shown photo writes it into the album, and the photo's ids still
    // include Dog's old id under its new name.
    EXPECT_EQ(Photo("a.bmp").GetObjectIds().Values(), (QList<int> { ObjectId("Beach"), dog }));
}

TEST_F(LabelTabsTest, DeletingALabelInUseAsksAndOnlyYesTakesItOffThePhotos)
{
    auto* list = Find<QListWidget>("lb_AvailableObjects");
    auto* remove = Find<QPushButton>("pb_DeleteObject");
    const int dog = ObjectId("Dog");

    // With no label chosen, Delete only shows a box.
    remove->click();
    ExpectBox(T().MF[63], T().MF[64], 48);

    ClickLabel(list, QStringLiteral("Dog"));
    // The queued answer is the one the next message box gets; Cancel leaves Dog in place.
    m_dialogs->QueueMessageResult(MessageResult::Cancel);
    remove->click();
    ExpectBox(T().MF[65], T().MF[66] + QStringLiteral(" (Dog)"), 51);
    EXPECT_EQ(ObjectId("Dog"), dog);

    // No lists the photos of the label in the result window; an album made
    // there is not offered to replace this one.
    QStringList listed;
    const QString made = Path("Dogs.tvx");
    // The result window is modal, so remove->click() does not return until it closes; a timer
    // polling every 10 ms reads its rows, makes an album of them and then closes it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("FormPhotoList") && widget->isVisible()) {
                watch.stop();
                listed = Rows(widget->findChild<QListWidget*>(QStringLiteral("lb_Photos")));
                // The save-file name is queued before the thumbnails-album button is clicked, so
                // the album made there lands at made.
                m_dialogs->QueueSaveFile(made);
                widget->findChild<QPushButton*>(QStringLiteral("ButtonShowThumbnailsAlbum"))->click();
                // Rejecting the window ends its modal loop, so the click on remove can return.
                static_cast<QDialog*>(widget)->reject();
            }
        }
    });
    watch.start(10);
    ClickLabel(list, QStringLiteral("Dog"));
    m_dialogs->QueueMessageResult(MessageResult::No);
    remove->click();
    // These are the two photos that carry Dog.
    EXPECT_EQ(listed, (QStringList { Path("a.bmp"), Path("b.bmp") }));
    EXPECT_TRUE(QFileInfo::exists(made));
    // No MessageDlg call and an unchanged file name show that the new album was never offered in
    // place of this one.
    EXPECT_EQ(m_dialogs->CallCount(Kind::MessageDlg), 0);
    EXPECT_EQ(Album().GetFileName(), albumFile);
    EXPECT_EQ(ObjectId("Dog"), dog);
    EXPECT_TRUE(Photo("b.bmp").GetObjectIds().Contains(dog));
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());

    ClickLabel(list, QStringLiteral("Dog"));
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    remove->click();
    EXPECT_EQ(ObjectId("Dog"), -1);
    // Only Dog's id leaves each photo; the other ids keep their order.
    EXPECT_EQ(Photo("a.bmp").GetObjectIds().Values(), QList<int> { ObjectId("Beach") });
    EXPECT_EQ(Photo("b.bmp").GetObjectIds().Values(), QList<int> { ObjectId("Hound") });
    EXPECT_EQ(Rows(list), (QStringList { "Beach", "Hound", "Sea" }));
    // The row the deleted label had is current again.
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Hound"));
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
    EXPECT_EQ(PhotoObjects(), (QStringList { "Beach+", "Hound", "Sea" }));

    // A label no photo carries goes without a question.
    const auto asked = m_dialogs->CallCount(Kind::MessageBox);
    ClickLabel(list, QStringLiteral("Sea"));
    remove->click();
    EXPECT_EQ(m_dialogs->CallCount(Kind::MessageBox), asked);
    EXPECT_EQ(Rows(list), (QStringList { "Beach", "Hound" }));
}

TEST_F(LabelTabsTest, DroppedLabelsMergeTheSecondIntoTheFirstOnEveryPhoto)
{
    TLabelPage& tab = *PageOf<TLabelPage>(*m_form, "ts_Objects");
    auto* list = Find<QListWidget>("lb_AvailableObjects");
    auto* first = Find<QLineEdit>("eb_MergeObject1");
    auto* second = Find<QLineEdit>("eb_MergeObject2");
    auto* result = Find<QLineEdit>("eb_MergeObjectResult");
    auto* merge = Find<QPushButton>("pb_MergeObjects");
    const int hound = ObjectId("Hound");

    merge->click();
    // Merging with both boxes empty is refused first, then merging a label with itself.
    ExpectBox(T().MF[67], T().MF[68], 48);
    Drop(tab, list, first, QStringLiteral("Beach"));
    Drop(tab, list, second, QStringLiteral("Beach"));
    merge->click();
    ExpectBox(T().MF[69], T().MF[70], 48);
    // Only a row of this tab's own list is taken.
    EXPECT_FALSE(tab.DropOnMergeEdit(first, Find<QListWidget>("lb_AvailableEvents")));
    EXPECT_FALSE(SessionOf(*m_form).ContentsChanged());

    Drop(tab, list, first, QStringLiteral("Hound"));
    Drop(tab, list, second, QStringLiteral("Dog"));
    // The result box shows the first label, the one that survives the merge.
    EXPECT_EQ(result->text(), QStringLiteral("Hound"));
    merge->click();
    // Hound takes Dog's place; a photo that carried both keeps Hound once.
    EXPECT_EQ(Photo("a.bmp").GetObjectIds().Values(), (QList<int> { hound, ObjectId("Beach") }));
    EXPECT_EQ(Photo("b.bmp").GetObjectIds().Values(), QList<int> { hound });
    EXPECT_EQ(Photo("c.bmp").GetObjectIds().Values(), QList<int> { hound });
    EXPECT_EQ(Rows(list), (QStringList { "Beach", "Hound", "Sea" }));
    // A finished merge empties all three boxes.
    EXPECT_TRUE(first->text().isEmpty() && second->text().isEmpty() && result->text().isEmpty());
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
    EXPECT_EQ(PhotoObjects(), (QStringList { "Beach+", "Hound+", "Sea" }));
}

TEST_F(LabelTabsTest, UsageFiltersShowAndRemoveLabelsByUseAndKeepTheFilter)
{
    auto* list = Find<QListWidget>("lb_AvailableObjects");
    auto* showAll = Find<QAction>("pmiShowAllObjects");
    auto* showUsed = Find<QAction>("pmiShowObjectsInUse");
    auto* showUnused = Find<QAction>("pmiShowObjectsNotInUse");
    EXPECT_EQ(showUsed->text(), T().MF[408]);
    EXPECT_TRUE(showAll->isChecked());

    showUsed->trigger();
    // Sea is the only object that no photo carries.
    EXPECT_EQ(Rows(list), (QStringList { "Beach", "Dog", "Hound" }));
    EXPECT_TRUE(showUsed->isChecked());
    EXPECT_FALSE(showAll->isChecked());
    showUnused->trigger();
    EXPECT_EQ(Rows(list), QStringList { "Sea" });

    Find<QAction>("pmiRemoveObjectsInUse")->trigger();
    // No Yes is queued, so the removal of labels in use does not go ahead and all four names
    // remain.
    ExpectBox(T().MF[53], T().MF[34], 52);
    EXPECT_EQ(Album().GetObjects().Count(), 4);

    m_dialogs->QueueMessageResult(MessageResult::Yes);
    Find<QAction>("pmiRemoveObjectsNotInUse")->trigger();
    EXPECT_EQ(ObjectId("Sea"), -1);
    EXPECT_EQ(Album().GetObjects().Count(), 3);
    // The "not in use" filter stays on, and no unused label is left to show.
    EXPECT_TRUE(Rows(list).isEmpty());
    EXPECT_TRUE(showUnused->isChecked());
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());

    m_dialogs->QueueMessageResult(MessageResult::Yes);
    Find<QAction>("pmiRemoveObjectsInUse")->trigger();
    EXPECT_EQ(Album().GetObjects().Count(), 0);
    // Removing every label in use also strips the ids from the photos.
    EXPECT_TRUE(Photo("b.bmp").GetObjectIds().Values().isEmpty());
    EXPECT_TRUE(PhotoObjects().isEmpty());
}

TEST_F(LabelTabsTest, MergeBoxesAreEmptiedWhenTheirLabelsMayBeGone)
{
    TLabelPage& tab = *PageOf<TLabelPage>(*m_form, "ts_Objects");
    auto* list = Find<QListWidget>("lb_AvailableObjects");
    auto* first = Find<QLineEdit>("eb_MergeObject1");
    auto* second = Find<QLineEdit>("eb_MergeObject2");

    Drop(tab, list, first, QStringLiteral("Beach"));
    Drop(tab, list, second, QStringLiteral("Sea"));
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    Find<QAction>("pmiRemoveObjectsNotInUse")->trigger();
    // Both boxes are emptied, Beach's too, although Beach survives the removal.
    EXPECT_TRUE(first->text().isEmpty() && second->text().isEmpty());
    Find<QPushButton>("pb_MergeObjects")->click();
    ExpectBox(T().MF[67], T().MF[68], 48);
    // The refused merge leaves photo a's labels as they were.
    EXPECT_EQ(Photo("a.bmp").GetObjectIds().Values(), (QList<int> { ObjectId("Dog"), ObjectId("Beach") }));

    // Names of one album are no labels of the next.
    Drop(tab, list, first, QStringLiteral("Dog"));
    // The answer is queued for the question that closing the album asks.
    m_dialogs->QueueMessageResult(MessageResult::No);
    ASSERT_TRUE(ActionsOf(*m_form).CloseCurrentAlbum());
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_EQ(list->count(), 0);
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(albumFile));
    EXPECT_TRUE(first->text().isEmpty());
    // Sea is listed again: the removal made before the close is not in the reopened file.
    EXPECT_EQ(Rows(list), (QStringList { "Beach", "Dog", "Hound", "Sea" }));
}

TEST_F(LabelTabsTest, EventsAreRenamedMergedAndDeletedAndTheEventBoxFollows)
{
    TabsOf(*m_form)->setCurrentWidget(PageOf<TLabelPage>(*m_form, "ts_Events"));
    TLabelPage& tab = *PageOf<TLabelPage>(*m_form, "ts_Events");
    auto* list = Find<QListWidget>("lb_AvailableEvents");
    auto* event = Find<QComboBox>("cb_Event");
    const int birthday = Album().EventIdByName(QStringLiteral("Birthday"));
    const int trip = Album().EventIdByName(QStringLiteral("Trip"));
    ASSERT_EQ(event->currentText(), QStringLiteral("Birthday"));

    ClickLabel(list, QStringLiteral("Birthday"));
    Find<QLineEdit>("eb_EventName")->setText(QStringLiteral("Party"));
    Find<QPushButton>("pb_ReplaceEvent")->click();
    // Renaming keeps the event id, so photo a still points to the same event, and the event box
    // shows the new name.
    EXPECT_EQ(Photo("a.bmp").GetEventId(), birthday);
    EXPECT_EQ(event->currentText(), QStringLiteral("Party"));

    Drop(tab, list, Find<QLineEdit>("eb_MergeEvent1"), QStringLiteral("Trip"));
    Drop(tab, list, Find<QLineEdit>("eb_MergeEvent2"), QStringLiteral("Party"));
    Find<QPushButton>("pb_MergeEvents")->click();
    // Party is merged into Trip, the first box, so photo a takes Trip's id.
    EXPECT_EQ(Photo("a.bmp").GetEventId(), trip);
    EXPECT_EQ(Rows(list), (QStringList { "Holiday", "Trip" }));
    EXPECT_EQ(event->currentText(), QStringLiteral("Trip"));

    ClickLabel(list, QStringLiteral("Trip"));
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    Find<QPushButton>("pb_DeleteEvent")->click();
    ExpectBox(T().MF[73], T().MF[74] + QStringLiteral(" (Trip)"), 51);
    EXPECT_FALSE(Photo("a.bmp").HasEvent());
    EXPECT_FALSE(Photo("b.bmp").HasEvent());
    // The box keeps two entries (its first entry plus Holiday), and no entry is current because
    // photo a has lost its event.
    EXPECT_EQ(event->count(), 2);
    EXPECT_EQ(event->currentIndex(), -1);
}

TEST_F(LabelTabsTest, EveryTabListsLabelsInOneOrderWithoutRegardToLetterCase)
{
    Find<QLineEdit>("eb_ObjectName")->setText(QStringLiteral("cherry"));
    // These are real mouse clicks, unlike click(), so the add goes through the button the way a
    // user's would.
    QTest::mouseClick(Find<QPushButton>("pb_AddObjects"), Qt::LeftButton);
    TabsOf(*m_form)->setCurrentWidget(PageOf<TLabelPage>(*m_form, "ts_Events"));
    Find<QLineEdit>("eb_EventName")->setText(QStringLiteral("easter"));
    QTest::mouseClick(Find<QPushButton>("pb_AddEvent"), Qt::LeftButton);
    const QStringList objects { "Beach", "cherry", "Dog", "Hound", "Sea" };
    const QStringList events { "Birthday", "easter", "Holiday", "Trip" };
    EXPECT_EQ(Rows(Find<QListWidget>("lb_AvailableObjects")), objects);
    EXPECT_EQ(Rows(Find<QListWidget>("lb_AvailableEvents")), events);

    ShowAlbumPhotos(*m_form);
    EXPECT_EQ(Rows(Find<QListWidget>("lb_PhotoObjects")), objects);
    auto* event = Find<QComboBox>("cb_Event");
    QStringList eventRows;
    // Entry 0 of the event box is skipped; the labels start at index 1.
    for (int i = 1; i < event->count(); ++i)
        eventRows.append(event->itemText(i));
    EXPECT_EQ(eventRows, events);
    // Photo a has Dog and Beach; the label the user ticks goes in its place.
    auto* photoObjects = Find<QListWidget>("lb_PhotoObjects");
    ClickLabel(photoObjects, QStringLiteral("cherry"));
    QTest::keyClick(photoObjects, Qt::Key_Space);
    // The selected list sorts too: cherry goes between Beach and Dog, whatever order the photo
    // stores them in.
    EXPECT_EQ(Rows(Find<QListWidget>("lb_SelectedObjects")), (QStringList { "Beach", "cherry", "Dog" }));

    TabsOf(*m_form)->setCurrentWidget(PageOf<TSearchPage>(*m_form));
    auto* toSearch = Find<QListWidget>("lb_ObjectsToSearchFor");
    EXPECT_EQ(Rows(toSearch), objects);
    EXPECT_EQ(Rows(Find<QListWidget>("lb_EventsToSearchFor")), events);
    ClickLabel(toSearch, QStringLiteral("Sea"));
    ClickLabel(toSearch, QStringLiteral("cherry"));
    // Sea is clicked before cherry, yet the selected search list still shows them in sorted order.
    EXPECT_EQ(Rows(Find<QListWidget>("lb_SelectedObjectsToSearchFor")), (QStringList { "cherry", "Sea" }));
}

} // namespace
