// SPDX-License-Identifier: GPL-2.0-or-later
// The import and search pages of the Albums tab, in the real main window.
#include "MainWindowFixture.h"

#include "common/FormBasis.h"
#include "support/ViewRows.h"

#include <QAction>
#include <QMenu>

namespace {

// Each test has the main window started in the chosen language and an empty "albums" folder in the
// sandbox; album files are built with MakeAlbumWith and reached through the pages' folder trees.
class AlbumPages : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        ChosenLanguage();
        Start();
        // The note that the help file is missing from the sandbox.
        m_dialogs->Clear();
        m_albums = Path(QStringLiteral("albums"));
        QDir().mkpath(m_albums);
    }

    // An album file with labels and photos: each photo is a path with the
    // names of its objects and its event (empty for none).
    struct PhotoEntry {
        QString path;
        QStringList objects;
        QString event;
    };
    // Labels are added by name before the photos, so the names each photo gives resolve to this
    // album's ids; an empty event gives the photo -1, no event.
    QString MakeAlbumWith(const QString& name, const QStringList& objects, const QStringList& events,
        const std::vector<PhotoEntry>& photos)
    {
        TAlbum album(m_albums + u'/' + name);
        for (const QString& object : objects)
            album.GetObjects().AddName(object);
        for (const QString& event : events)
            album.GetEvents().AddName(event);
        for (const PhotoEntry& entry : photos) {
            auto photo = std::make_unique<TPhoto>();
            // Every album starts counting its photos at 0, so the ids of two albums collide.
            photo->SetId(album.GetPhotos().TakeNextId());
            photo->SetName(entry.path);
            for (const QString& object : entry.objects)
                photo->GetObjectIds().Add(album.ObjectIdByName(object));
            photo->SetEventId(entry.event.isEmpty() ? -1 : album.EventIdByName(entry.event));
            album.GetPhotos().Add(std::move(photo));
        }
        album.SaveToFile();
        return album.GetFileName();
    }

    // Picks an album file of the import page's folder list and adds it.
    void AddForImport(const QString& name)
    {
        // The name must match exactly one row of the folder list; that row is made current and the
        // add button clicked, as the user would.
        auto* available = Find<QListWidget>("lsbImportalbums");
        const QList<QListWidgetItem*> rows = available->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
        available->setCurrentItem(rows.first());
        QTest::mouseClick(Find<QPushButton>("pb_AddToImportAlbums"), Qt::LeftButton);
    }

    void ShowImportPage()
    {
        Find<QTabWidget>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_ImportAlbums"));
        // The tree is set to the albums folder after the page shows, so the folder list holds the
        // album files made there.
        ASSERT_TRUE(Find<TFolderTree>("stvImportAlbums")->SetFolder(m_albums));
    }

    QStringList Names(const TEntityList& list) const
    {
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names.append(list.NameAt(i));
        return names;
    }

    QString m_albums;
};

TEST_F(AlbumPages, ImportMergesLabelsByNameTakesNewPhotosOnlyAndSkipsTheOpenAlbum)
{
    const QString open = MakeAlbumWith(QStringLiteral("open.tvx"), { QStringLiteral("Beach") }, {},
        { { QStringLiteral("/p/a.jpg"), { QStringLiteral("Beach") }, {} } });
    MakeAlbumWith(QStringLiteral("one.tvx"), { QStringLiteral("Sea"), QStringLiteral("Beach") },
        { QStringLiteral("Party") },
        { { QStringLiteral("/p/a.jpg"), {}, {} },
            { QStringLiteral("/p/b.jpg"), { QStringLiteral("Sea") }, QStringLiteral("Party") } });
    MakeAlbumWith(QStringLiteral("two.tvx"), { QStringLiteral("Beach") }, {},
        { { QStringLiteral("/p/b.jpg"), {}, {} },
            { QStringLiteral("/p/c.jpg"), { QStringLiteral("Beach") }, {} } });
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(open));
    ShowImportPage();
    AddForImport(QStringLiteral("one.tvx"));
    AddForImport(QStringLiteral("open.tvx"));
    AddForImport(QStringLiteral("two.tvx"));
    // The second one.tvx is refused with the one message counted below, so the list keeps one,
    // open and two.
    AddForImport(QStringLiteral("one.tvx"));
    const TLanguageSelector& t = *Language();
    ASSERT_EQ(m_dialogs->Calls().size(), 1u);
    EXPECT_EQ(m_dialogs->Calls()[0].text, t.MF[29]);
    ASSERT_EQ(Find<QListWidget>("lsbSelectedImportAlbums")->count(), 3);

    m_dialogs->Clear();
    // The Yes answers the question asked first, MF[33]; then the open album is skipped with MF[35]
    // naming its file, and the count of 2 covers one.tvx and two.tvx.
    m_dialogs->QueueMessageResult(MessageResult::Yes);
    QTest::mouseClick(Find<QPushButton>("pb_ImportSelectedAlbums"), Qt::LeftButton);

    const std::vector<TDialogCall>& calls = m_dialogs->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, t.MF[33]);
    EXPECT_EQ(calls[1].text, Text::Format(t.MF[35], { open }));
    EXPECT_EQ(calls[2].text, QStringLiteral("Number of imported albums: 2."));
    EXPECT_EQ(ScreenCursor(), TScreenCursor::Default);

    TAlbum& album = *AlbumOf(*m_form);
    // Beach from the other albums merges into the open album's Beach, Sea is added after it, and
    // Party joins the events.
    EXPECT_EQ(Names(album.GetObjects()), QStringList({ QStringLiteral("Beach"), QStringLiteral("Sea") }));
    EXPECT_EQ(Names(album.GetEvents()), QStringList { QStringLiteral("Party") });
    const TPhotoList& photos = album.GetPhotos();
    // a.jpg from one.tvx and b.jpg from two.tvx are already there by path, so each path stays
    // once; b keeps one.tvx's Sea and Party, now as ids of the open album, and c keeps its Beach.
    ASSERT_EQ(Names(photos),
        QStringList({ QStringLiteral("/p/a.jpg"), QStringLiteral("/p/b.jpg"), QStringLiteral("/p/c.jpg") }));
    const TPhoto* b = photos.PhotoAt(1);
    EXPECT_EQ(b->GetObjectIds().Values(), QList<int> { album.ObjectIdByName(QStringLiteral("Sea")) });
    EXPECT_EQ(b->GetEventId(), album.EventIdByName(QStringLiteral("Party")));
    EXPECT_EQ(photos.PhotoAt(2)->GetObjectIds().Values(),
        QList<int> { album.ObjectIdByName(QStringLiteral("Beach")) });
    // All three source albums counted their ids from 0, yet the three photos end with pairwise
    // different ids.
    EXPECT_NE(photos.PhotoAt(0)->GetId(), b->GetId());
    EXPECT_NE(photos.PhotoAt(0)->GetId(), photos.PhotoAt(2)->GetId());
    EXPECT_NE(b->GetId(), photos.PhotoAt(2)->GetId());
    // The Photos tab's list shows the imported photos, and the session marks the album as changed.
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 3);
    EXPECT_TRUE(SessionOf(*m_form).ContentsChanged());
}

// Trip.tvx and trip.tvx both enter the list without a message; adding trip.tvx a second time gives
// the MF[29] message and leaves two rows.
TEST_F(AlbumPages, AlbumsWhoseNamesDifferOnlyInLetterCaseAreBothImported)
{
    const QString open = MakeAlbumWith(QStringLiteral("open.tvx"), {}, {}, {});
    MakeAlbumWith(QStringLiteral("Trip.tvx"), {}, {}, { { QStringLiteral("/p/a.jpg"), {}, {} } });
    MakeAlbumWith(QStringLiteral("trip.tvx"), {}, {}, { { QStringLiteral("/p/b.jpg"), {}, {} } });
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(open));
    ShowImportPage();
    AddForImport(QStringLiteral("Trip.tvx"));
    AddForImport(QStringLiteral("trip.tvx"));
    EXPECT_EQ(m_dialogs->CallCount(Kind::MessageBox), 0);
    AddForImport(QStringLiteral("trip.tvx"));
    ASSERT_EQ(m_dialogs->CallCount(Kind::MessageBox), 1);
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Language()->MF[29]);
    ASSERT_EQ(Find<QListWidget>("lsbSelectedImportAlbums")->count(), 2);

    m_dialogs->QueueMessageResult(MessageResult::Yes);
    QTest::mouseClick(Find<QPushButton>("pb_ImportSelectedAlbums"), Qt::LeftButton);
    // MF[39] carries the count 2, and both albums' photos arrive in list order.
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, Text::Format(Language()->MF[39], { 2 }));
    EXPECT_EQ(Names(AlbumOf(*m_form)->GetPhotos()),
        QStringList({ QStringLiteral("/p/a.jpg"), QStringLiteral("/p/b.jpg") }));
}

// The damaged file sits between two good albums in the import list.
TEST_F(AlbumPages, ADamagedAlbumEndsTheImportNamedWithTheCursorRestored)
{
    const QString open = MakeAlbumWith(QStringLiteral("open.tvx"), {}, {}, {});
    MakeAlbumWith(QStringLiteral("one.tvx"), {}, {}, { { QStringLiteral("/p/a.jpg"), {}, {} } });
    MakeAlbumWith(QStringLiteral("two.tvx"), {}, {}, { { QStringLiteral("/p/b.jpg"), {}, {} } });
    const QString damaged = m_albums + QStringLiteral("/damaged.tvx");
    // The version number, and then the file breaks off.
    WriteFile(damaged, QByteArray("\x02\x00\x00\x00", 4));
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(open));
    ShowImportPage();
    AddForImport(QStringLiteral("one.tvx"));
    AddForImport(QStringLiteral("damaged.tvx"));
    AddForImport(QStringLiteral("two.tvx"));

    m_dialogs->QueueMessageResult(MessageResult::Yes);
    QTest::mouseClick(Find<QPushButton>("pb_ImportSelectedAlbums"), Qt::LeftButton);

    const std::vector<TDialogCall>& calls = m_dialogs->Calls();
    ASSERT_EQ(calls.size(), 3u);
    // After the confirmation comes the HG[13] message naming the damaged file, possibly with more
    // text after it; two.tvx is never imported, so the count is 1 and only a.jpg arrives.
    EXPECT_TRUE(calls[1].text.startsWith(Text::Format(Language()->HG[13], { damaged })));
    EXPECT_EQ(calls[2].text, Text::Format(Language()->MF[39], { 1 }));
    EXPECT_EQ(ScreenCursor(), TScreenCursor::Default);
    EXPECT_EQ(AlbumOf(*m_form)->GetPhotos().Count(), 1);
    EXPECT_EQ(RowCount(Find<QAbstractItemView>("lb_PhotosInAlbum")), 1);
}

// Upper-case A.TVX and b.tvx two levels down are found, while c.tvx.bak is not.
TEST_F(AlbumPages, SearchFindsAlbumFilesInEveryCaseBelowTheFolderAndHandsThemOn)
{
    const QString root = Path(QStringLiteral("search"));
    const QString upper = MakeAlbum(root + QStringLiteral("/A.TVX"));
    const QString lower = MakeAlbum(root + QStringLiteral("/sub/deeper/b.tvx"));
    WriteFile(root + QStringLiteral("/sub/c.tvx.bak"), "not an album");
    Find<QTabWidget>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_SearchAlbums"));
    ASSERT_TRUE(Find<TFolderTree>("stvSearchAlbums")->SetFolder(root));
    auto* found = Find<QListWidget>("lb_FoundAlbums");
    auto* open = Find<QPushButton>("pb_OpenFoundAlbum");
    auto* use = Find<QPushButton>("pb_UseAlbum");
    // Before any search or choice, Stop, Open and Use are all off.
    EXPECT_FALSE(Find<QPushButton>("pb_Stop")->isEnabled());
    EXPECT_FALSE(open->isEnabled());
    EXPECT_FALSE(use->isEnabled());

    QTest::mouseClick(Find<QPushButton>("bt_SearchForAlbums"), Qt::LeftButton);

    ASSERT_EQ(m_dialogs->CallCount(Kind::MessageBox), 1);
    EXPECT_EQ(m_dialogs->LastCall(Kind::MessageBox)->text, QStringLiteral("Number of albums found: 2."));
    // Found albums are listed by full path, A.TVX before the deeper b.tvx.
    ASSERT_EQ(found->count(), 2);
    EXPECT_EQ(found->item(0)->text(), upper);
    EXPECT_EQ(found->item(1)->text(), lower);
    EXPECT_FALSE(Find<QPushButton>("pb_Stop")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("bt_SearchForAlbums")->isEnabled());

    // A real click on the second row is what turns Open and Use on.
    QTest::mouseClick(
        found->viewport(), Qt::LeftButton, Qt::NoModifier, found->visualItemRect(found->item(1)).center());
    ASSERT_TRUE(use->isEnabled());
    EXPECT_TRUE(open->isEnabled());
    auto* menu = Find<QMenu>("ppmAlbumSearch");
    auto* forImporting = Find<QAction>("pmiUseForImporting");
    // Use pops up the ppmAlbumSearch menu; before an album is open its import item is off, and the
    // menu is hidden again by hand.
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_FALSE(forImporting->isEnabled());
    menu->hide();

    // Open loads the chosen file and moves to the Photos tab.
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_NE(AlbumOf(*m_form), nullptr);
    EXPECT_EQ(AlbumOf(*m_form)->GetFileName(), lower);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Photos"));

    TabsOf(*m_form)->setCurrentIndex(0);
    QTest::mouseClick(use, Qt::LeftButton);
    // With an album now open, the import item works: the file joins the import list and the Albums
    // tab shows its import page.
    ASSERT_TRUE(forImporting->isEnabled());
    forImporting->trigger();
    menu->hide();
    auto* selected = Find<QListWidget>("lsbSelectedImportAlbums");
    ASSERT_EQ(selected->count(), 1);
    EXPECT_EQ(selected->item(0)->text(), lower);
    EXPECT_EQ(CurrentInner("pc_Albums"), QStringLiteral("ts_ImportAlbums"));

    // The web export takes a found album once, and shows where it went only then.
    Find<QTabWidget>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_SearchAlbums"));
    // After the repeat, the list still has one row and the first tab, ts_Albums, still shows; a
    // new file, the first row, then joins and the HTML tab opens at its first step.
    for (int time = 0; time < 2; ++time) {
        TabsOf(*m_form)->setCurrentIndex(0);
        Find<QAction>("pmiUseForHtmlGeneration")->trigger();
    }
    auto* forHtml = Find<QListWidget>("lb_HTMLSelectedAlbums");
    ASSERT_EQ(forHtml->count(), 1);
    EXPECT_EQ(forHtml->item(0)->text(), lower);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_Albums"));
    TabsOf(*m_form)->setCurrentIndex(0);
    found->setCurrentRow(0);
    Find<QAction>("pmiUseForHtmlGeneration")->trigger();
    EXPECT_EQ(forHtml->count(), 2);
    EXPECT_EQ(CurrentPage(), QStringLiteral("ts_HTML"));
    EXPECT_EQ(CurrentInner("pc_HTMLSTEPS"), QStringLiteral("ts_HTMLSTEP1"));
}

// Another program makes folders and removes an album while the pages show them.
TEST_F(AlbumPages, FolderTreesAndAlbumListsFollowTheDiskWithoutReopeningAFolder)
{
    // Gone.tvx sorts before Kept.tvx, so Kept is row 1 of the web export list, and the "old"
    // folder starts empty.
    MakeAlbumWith(QStringLiteral("Kept.tvx"), {}, {}, {});
    const QString gone = MakeAlbumWith(QStringLiteral("Gone.tvx"), {}, {}, {});
    QDir().mkpath(m_albums + QStringLiteral("/old"));
    const auto names = [this](const char* list) {
        QStringList rows;
        for (int i = 0; i < Find<QListWidget>(list)->count(); ++i)
            rows << Find<QListWidget>(list)->item(i)->text();
        return rows;
    };
    // The sub-folders the tree shows below a folder.
    const auto shown = [](TFolderTree* tree, const QModelIndex& folder) {
        QStringList rows;
        for (int r = 0; r < tree->model()->rowCount(folder); ++r)
            rows << tree->model()->index(r, 0, folder).data().toString();
        return rows;
    };
    auto* albums = Find<TFolderTree>("stvAlbumFolders");
    auto* html = Find<TFolderTree>("stvFoldersForHTML");
    auto* import = Find<TFolderTree>("stvImportAlbums");
    ShowImportPage();
    ASSERT_TRUE(albums->SetFolder(m_albums));
    ASSERT_TRUE(html->SetFolder(m_albums));
    // The folder of the albums open, with "old" below it.
    ASSERT_TRUE(import->SetFolder(m_albums + QStringLiteral("/old")));
    // parent is the albums folder itself, the node that holds old and later new.
    const QModelIndex parent = import->currentIndex().parent();
    ASSERT_EQ(shown(import, parent), QStringList { QStringLiteral("old") });
    auto* available = Find<QListWidget>("lsbAlbumsForHTML");
    available->setCurrentRow(1);
    ASSERT_EQ(available->currentItem()->text(), QStringLiteral("Kept.tvx"));

    QDir().mkpath(m_albums + QStringLiteral("/new"));
    QDir().mkpath(m_albums + QStringLiteral("/old/2024"));
    ASSERT_TRUE(QFile::remove(gone));
    // The disk is watched: the window hears of the change a moment later.
    const QStringList kept { QStringLiteral("Kept.tvx") };
    const QStringList both { QStringLiteral("new"), QStringLiteral("old") };
    // qWaitFor keeps processing events until the check holds or its default timeout passes, and
    // returns whether it held.
    EXPECT_TRUE(QTest::qWaitFor([&] { return names("lsbAlbumFiles") == kept; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return names("lsbAlbumsForHTML") == kept; }));
    // The removed row does not take the current row with it: Kept.tvx stays current.
    EXPECT_EQ(available->currentItem()->text(), QStringLiteral("Kept.tvx"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(import, parent) == both; }));
    // The selected folder had none below it: now it can be opened, and shows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return import->model()->hasChildren(import->currentIndex()); }));
    import->expand(import->currentIndex());
    // Only after the expand does the tree list the new 2024 folder below old.
    EXPECT_EQ(shown(import, import->currentIndex()), QStringList { QStringLiteral("2024") });

    // A folder removed goes too.
    ASSERT_TRUE(QDir(m_albums + QStringLiteral("/new")).removeRecursively());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shown(import, parent) == QStringList { QStringLiteral("old") }; }));
}

// The window is shown so the lists have real geometry; each of the four lists gets at least one
// row first: found albums from a search, import rows from the folder and the added Two.tvx, and
// album files from the albums tree.
TEST_F(AlbumPages, FoundAndImportableAlbumsSitInEighteenPixelRowsTheirTextFits)
{
    const QString first = MakeAlbumWith(QStringLiteral("One.tvx"), {}, {}, {});
    MakeAlbumWith(QStringLiteral("Two.tvx"), {}, {}, {});
    m_form->show();
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(first));
    TabsOf(*m_form)->setCurrentIndex(0);
    Find<QTabWidget>("pc_Albums")->setCurrentWidget(Find<QWidget>("ts_SearchAlbums"));
    ASSERT_TRUE(Find<TFolderTree>("stvSearchAlbums")->SetFolder(m_albums));
    QTest::mouseClick(Find<QPushButton>("bt_SearchForAlbums"), Qt::LeftButton);
    ShowImportPage();
    AddForImport(QStringLiteral("Two.tvx"));
    ASSERT_TRUE(Find<TFolderTree>("stvAlbumFolders")->SetFolder(m_albums));

    const auto rowHeight = [this](const char* name) {
        auto* list = Find<QListWidget>(name);
        EXPECT_GT(list->count(), 0) << name;
        // The text starts 3 pixels below the row's top.
        EXPECT_LE(3 + list->fontMetrics().height(), list->visualItemRect(list->item(0)).height()) << name;
        return list->visualItemRect(list->item(0)).height();
    };
    EXPECT_EQ(rowHeight("lb_FoundAlbums"), 18);
    EXPECT_EQ(rowHeight("lsbImportalbums"), 18);
    EXPECT_EQ(rowHeight("lsbSelectedImportAlbums"), 18);
    // The album file list of the Albums tab is the one with 20-pixel rows.
    EXPECT_EQ(rowHeight("lsbAlbumFiles"), 20);
}

} // namespace

namespace {

// A user whose home folder holds albums and a photo, starting the program.
class FolderTreesAtHome : public MainWindow {
protected:
    // HOME points at a sandbox folder holding Home.tvx, trips/Below.tvx and beach.jpg before the
    // window starts; Start is left to the test, and HOME is restored only after the base TearDown.
    void SetUp() override
    {
        MainWindow::SetUp();
        m_home = Path(QStringLiteral("home"));
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home));
        MakeAlbum(m_home + QStringLiteral("/Home.tvx"));
        MakeAlbum(m_home + QStringLiteral("/trips/Below.tvx"));
        WriteFile(m_home + QStringLiteral("/beach.jpg"), "a photo");
        ChosenLanguage();
    }

    void TearDown() override
    {
        MainWindow::TearDown();
        qputenv("HOME", m_oldHome);
    }

    QStringList Rows(const char* list) const
    {
        QStringList rows;
        for (int i = 0; i < Find<QListWidget>(list)->count(); ++i)
            rows << Find<QListWidget>(list)->item(i)->text();
        return rows;
    }

    void ShowPage(const char* control, const char* page)
    {
        Find<TPageControl>(control)->setCurrentWidget(Find<QWidget>(page));
        // Each page must be visible after the switch, so the outer tab is shown before the inner
        // one.
        ASSERT_TRUE(Find<QWidget>(page)->isVisible()) << page;
    }

    QString m_home;
    QByteArray m_oldHome;
};

} // namespace

// With nothing else chosen, each tree starts at HOME and its list shows only files directly in
// that folder: Home.tvx but not trips/Below.tvx, and beach.jpg among the photos.
TEST_F(FolderTreesAtHome, EveryTreeListsTheFolderItShowsFromItsFirstShowAndAgainWhenItIsClicked)
{
    Start();
    m_form->show();
    const QStringList home { QStringLiteral("Home.tvx") };
    EXPECT_EQ(Find<TFolderTree>("stvAlbumFolders")->Folder(), m_home);
    EXPECT_EQ(Rows("lsbAlbumFiles"), home);
    ASSERT_TRUE(ActionsOf(*m_form).OpenAlbum(m_home + QStringLiteral("/Home.tvx")));

    ShowPage("pc_Album", "ts_Photos");
    ShowPage("pc_Photos", "ts_AvailablePhotos");
    EXPECT_EQ(Rows("lsbPhotos"), QStringList { QStringLiteral("beach.jpg") });
    ShowPage("pc_Album", "ts_HTML");
    ShowPage("pc_HTMLSTEPS", "ts_HTMLSTEP1");
    EXPECT_EQ(Rows("lsbAlbumsForHTML"), home);
    ShowPage("pc_Album", "ts_Albums");
    ShowPage("pc_Albums", "ts_ImportAlbums");
    EXPECT_EQ(Rows("lsbImportalbums"), home);
    ShowPage("pc_Albums", "ts_SearchAlbums");
    const QStringList ownAlbums { m_home + QStringLiteral("/Home.tvx") };
    // The search page lists albums by full path, unlike the file-name lists of the other pages.
    EXPECT_EQ(Rows("lb_FoundAlbums"), ownAlbums);

    // A search lists the albums below the folder too; a click on the
    // highlighted folder lists its own again.
    QTest::mouseClick(Find<QPushButton>("bt_SearchForAlbums"), Qt::LeftButton);
    // The search reaches trips/Below.tvx too, which makes two rows.
    ASSERT_EQ(Rows("lb_FoundAlbums").size(), 2);
    auto* tree = Find<TFolderTree>("stvSearchAlbums");
    ASSERT_EQ(tree->Folder(), m_home);
    QTest::mouseClick(
        tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(tree->currentIndex()).center());
    EXPECT_EQ(tree->Folder(), m_home);
    EXPECT_EQ(Rows("lb_FoundAlbums"), ownAlbums);
}
