// SPDX-License-Identifier: GPL-2.0-or-later
// The label list of the photo panel, in the real main window on a desktop with
// a dark palette.
#include "ViewerTabsFixture.h"

#include "app/main/Tfm_MainForm.h"
#include "app/photos/PhotosPage.h"
#include "support/ViewRows.h"
#include "widgets/PageControl.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QTabBar>
#include <QTest>

namespace {

// Fixture that swaps the application palette for a dark one around the shared viewer-tab setup, so
// every widget built during the test starts from dark colours.
class PhotoObjectsColour : public ViewerTabsFixture {
protected:
    void SetUp() override
    {
        // The desktop palette is kept so TearDown can put it back; later tests in the same process
        // would otherwise inherit the dark colours.
        m_desktop = QApplication::palette();
        QPalette dark = m_desktop;
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Window, QColor(45, 45, 45));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        // The palette is set before the base setup runs, so anything that setup creates already
        // sees the dark colours.
        ViewerTabsFixture::SetUp();
    }

    void TearDown() override
    {
        ViewerTabsFixture::TearDown();
        // The desktop palette comes back only after the base teardown has finished.
        QApplication::setPalette(m_desktop);
    }

    QPalette m_desktop;
};

// Flow: an album with two photos and one label is opened, a photo row is clicked, and the label
// list's palette and drawn pixels are checked on each tab of the photo page control.
TEST_F(PhotoObjectsColour, ShowingAnAlbumPhotoMakesTheLabelListWhiteWithDarkNamesOnlyWhereItIsEnabled)
{
    const QString file = MakeAlbum(QStringLiteral("Trip.tvx"), 2);
    {
        // The album object is destroyed at the end of this block, before the form opens the same
        // file with the added label.
        const std::unique_ptr<TAlbum> album = TAlbum::CreateFromFile(file, nullptr);
        album->GetObjects().AddName(QStringLiteral("Dog"));
        ASSERT_TRUE(album->SaveToFile());
    }
    Start();
    form->show();
    OpenAt(file, "ts_PhotosInAlbum");
    TabsOf(*form)->setCurrentWidget(PageOf<TPhotosPage>(*form));
    auto* objects = Find<QListWidget>("lb_PhotoObjects");
    ASSERT_EQ(objects->count(), 1);
    // Before a photo is shown, the list still follows the dark palette and is not white.
    EXPECT_NE(objects->palette().color(QPalette::Base), QColor(Qt::white));

    auto* rows = Find<QAbstractItemView>("lb_PhotosInAlbum");
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, RowRect(rows, 1).center());
    // Checking the name field proves the click selected row 1 before the colours are compared.
    ASSERT_EQ(Find<QLineEdit>("eb_PhotoName")->text(), RowText(rows, 1));
    EXPECT_EQ(objects->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(objects->palette().color(QPalette::Text), QColor(Qt::black));
    // What the user sees: a white list.
    const auto drawn = [objects] {
        const QImage shown = objects->viewport()->grab().toImage();
        // The pixel three in from the bottom-right corner lies below the single label, so it shows
        // the list's background rather than text.
        return QColor(shown.pixel(shown.width() - 3, shown.height() - 3));
    };
    EXPECT_EQ(drawn(), QColor(Qt::white));

    // Where the photo's labels cannot be changed, the list looks disabled as
    // the desktop draws it, and white again where they can.
    auto* pages = Find<TPageControl>("pc_Photos");
    const auto clickTab = [pages](const char* page) {
        // The tab is found by the object name of its page, so the test does not depend on tab
        // order.
        const int index = pages->indexOf(pages->findChild<QWidget*>(QLatin1String(page)));
        QTest::mouseClick(
            pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(index).center());
        ASSERT_EQ(pages->currentIndex(), index) << page;
    };
    // Read after setup, so this is the dark palette's disabled Base colour, not the desktop's.
    const QColor disabled = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
    for (const char* page : { "ts_ThumbNails", "ts_AvailablePhotos" }) {
        clickTab(page);
        EXPECT_FALSE(objects->isEnabled()) << page;
        EXPECT_EQ(drawn(), disabled) << page;
    }
    clickTab("ts_PhotosInAlbum");
    EXPECT_TRUE(objects->isEnabled());
    EXPECT_EQ(drawn(), QColor(Qt::white));
}

} // namespace
