// SPDX-License-Identifier: GPL-2.0-or-later
#include "FakeStatusReporter.h"
#include "ModelTestUtil.h"

#include "imaging/JpegCodec.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"
#include "model/StreamError.h"
#include "model/UserMessage.h"
#include "platform/OrderedWork.h"
#include "platform/Paths.h"
#include "platform/TextUtil.h"
#include "support/ScopedWorkerThreads.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each of the three colour channels is compared on its own within the tolerance, because JPEG
// compression shifts colours; alpha is ignored. For example, qRgb(210, 8, 0) counts as near
// QColor(200, 0, 0), but a channel 25 away does not.
bool NearColor(QRgb pixel, QColor expected, int tolerance = 24)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance
        && std::abs(qGreen(pixel) - expected.green()) <= tolerance
        && std::abs(qBlue(pixel) - expected.blue()) <= tolerance;
}

// Each test gets a fresh temporary folder holding an album named Trip.tvx and, beside it, the
// Trip_thumbnails/ folder the cache is expected to use. Messages meant for the user are collected
// in a list instead of being shown.
class ThumbnailCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The canonical path resolves links in the temporary folder's path, so paths built here
        // compare equal to the ones the cache builds and stores.
        root = QDir(dir.path()).canonicalPath() + u'/';
        albumFile = root + QStringLiteral("Trip.tvx");
        folder = root + QStringLiteral("Trip_thumbnails/");
        // Every user message is appended to messages, which UnwritableFolderIsReported checks.
        SetUserMessageHandler([this](const QString& text) { messages << text; });
    }
    // Clears the handler so that no later test appends to the message list of a fixture that is
    // already gone.
    void TearDown() override { SetUserMessageHandler({}); }

    // A red photo of the given size.
    QString MakePhoto(const QString& name, int width = 200, int height = 100)
    {
        // The default 200 by 100 gives a 2:1 picture, so a square thumbnail cell has room left
        // above and below it.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 0, 0));
        const QString path = root + name;
        // Quality 95 keeps the red close enough to 200,0,0 for NearColor's tolerance.
        EXPECT_TRUE(SaveJpegFile(image, path, 95));
        return path;
    }

    std::unique_ptr<TAlbum> AlbumWith(const QStringList& paths)
    {
        // The album is built in memory and never saved. AddName adds one photo record per path,
        // and the path does not have to exist.
        auto album = std::make_unique<TAlbum>(albumFile);
        for (const QString& p : paths)
            album->GetPhotos().AddName(p);
        return album;
    }

    QStringList IndexLines() const
    {
        // The index is read as UTF-8 and must end with a CRLF. Splitting then leaves an empty last
        // element, which removeLast drops, so "40\r\n40\r\n" gives {"40","40"}.
        QString text = QString::fromUtf8(ReadAll(folder + QStringLiteral("thumbnails.pct")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    QTemporaryDir dir;
    QString root;
    QString albumFile;
    QString folder;
    QStringList messages;
};

} // namespace

TEST_F(ThumbnailCache, Names)
{
    auto album = AlbumWith({});
    EXPECT_EQ(album->Thumbnails().Folder(), folder);
    EXPECT_EQ(album->Thumbnails().IndexFileName(), folder + QStringLiteral("thumbnails.pct"));
    // Asking for the folder's or the index's name does not create the folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The temporary name is the given folder, then "tempthumbnails", the date as yyyyMMdd, "_" and
    // the time as hhmm. So 14:07:42 becomes 1407 and the seconds are dropped.
    EXPECT_EQ(TThumbnailCache::TemporaryFolder(
                  QStringLiteral("/photos/albums/"), QDateTime(QDate(2005, 3, 5), QTime(14, 7, 42))),
        QStringLiteral("/photos/albums/tempthumbnails20050305_1407"));
    // A thumbnail is named by the photo's position, "_", and the photo's file name with its last
    // extension replaced by ".jpg". Position 3 with IMG_01.png gives 3_IMG_01.jpg.
    EXPECT_EQ(TThumbnailCache::ThumbnailFileName(folder, 3, QStringLiteral("/p/IMG_01.png")),
        folder + QStringLiteral("3_IMG_01.jpg"));
    EXPECT_EQ(TThumbnailCache::ThumbnailFileName(folder, 12, QStringLiteral("/p/IMG.jpeg")),
        folder + QStringLiteral("12_IMG.jpg"));
    EXPECT_EQ(TThumbnailCache::ThumbnailFileName(folder, 0, QStringLiteral("/p/noext")),
        folder + QStringLiteral("0_noext.jpg"));
    // Backslashes also separate folders, and only the last dot starts the extension, so
    // D:\p\a.b.bmp at position 1 gives 1_a.b.jpg.
    EXPECT_EQ(TThumbnailCache::ThumbnailFileName(folder, 1, QStringLiteral("D:\\p\\a.b.bmp")),
        folder + QStringLiteral("1_a.b.jpg"));
}

TEST_F(ThumbnailCache, EmptyAlbumWritesTwoLines)
{
    auto album = AlbumWith({});
    FakeStatusReporter status;
    EXPECT_TRUE(album->Thumbnails().Create(&status));
    // With no photos the index still gets its two size lines, the thumbnail width and height, both
    // 40 by default and each ended by CRLF.
    EXPECT_EQ(ReadAll(folder + QStringLiteral("thumbnails.pct")), QByteArray("40\r\n40\r\n"));
    // LoadIndex returns the number of photo lines it kept, not counting the two size lines.
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 0);
}

TEST_F(ThumbnailCache, BuildsThumbnailsAndIndex)
{
    const QString a = MakePhoto(QStringLiteral("a.jpg"));
    // This file is never created, so its photo has nothing to build a thumbnail from.
    const QString missing = root + QStringLiteral("missing.jpg");
    const QString b = MakePhoto(QStringLiteral("b.jpeg"), 30, 60);
    auto album = AlbumWith({ a, missing, b });
    FakeStatusReporter status;
    ASSERT_TRUE(album->Thumbnails().Create(&status));

    // Create reports under PL[0]. Its maximum is the photo count, and every photo, the missing one
    // included, is passed as an object in album order.
    EXPECT_EQ(status.subject, Language()->PL[0]);
    EXPECT_EQ(status.maximumValue, 3);
    EXPECT_EQ(status.objects, QStringList({ a, missing, b }));
    // Only photos whose thumbnail was made get a "photo=thumbnail" line. The missing photo at
    // position 1 leaves a gap, so b keeps position 2 in its name.
    EXPECT_EQ(IndexLines(),
        QStringList({ "40", "40", a + u'=' + folder + QStringLiteral("0_a.jpg"),
            b + u'=' + folder + QStringLiteral("2_b.jpg") }));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("1_missing.jpg")));

    QImage thumb;
    ASSERT_TRUE(DecodeJpegFile(folder + QStringLiteral("0_a.jpg"), thumb));
    // A 40 by 40 cell gives a 50 by 50 file. In UpdateUsesItsOwnSubjectAndTheAlbumSize a 100 by 60
    // cell gives 110 by 70, so the saved picture is the cell plus 10 pixels each way.
    EXPECT_EQ(thumb.size(), QSize(50, 50));
    // The corner and the point at column 48 lie outside the scaled red picture and show the cream
    // background; the centre shows the photo's red.
    EXPECT_TRUE(NearColor(thumb.pixel(1, 1), TThumbNailImage::CreamColor()));
    EXPECT_TRUE(NearColor(thumb.pixel(48, 25), TThumbNailImage::CreamColor()));
    EXPECT_TRUE(NearColor(thumb.pixel(25, 25), QColor(200, 0, 0)));

    // The record keeps the photo file's size and date; no picture stays in memory.
    const TPhoto* p = album->GetPhotos().PhotoAt(0);
    EXPECT_EQ(p->GetThumbNail().GetFileSize(), int(QFileInfo(a).size()));
    EXPECT_EQ(p->GetThumbNail().GetFileDate(),
        TThumbNail::FormatFileDate(QFileInfo(a).lastModified(), TThumbNail::DateSeparator()));
    EXPECT_FALSE(p->HasThumbnailImage());
    // A photo whose file is missing keeps the size -1 in its record.
    EXPECT_EQ(album->GetPhotos().PhotoAt(1)->GetThumbNail().GetFileSize(), -1);

    EXPECT_EQ(album->Thumbnails().LoadIndex(), 2);
    const TThumbnailIndex& index = album->Thumbnails().Index();
    // The index as read holds only the photos that have lines, in file order. Its Width is taken
    // from the first size line.
    EXPECT_EQ(index.Photos, QStringList({ a, b }));
    EXPECT_EQ(index.Thumbnails,
        QStringList({ folder + QStringLiteral("0_a.jpg"), folder + QStringLiteral("2_b.jpg") }));
    EXPECT_EQ(index.Width, 40);
}

TEST_F(ThumbnailCache, UpdateUsesItsOwnSubjectAndTheAlbumSize)
{
    auto album = AlbumWith({ MakePhoto(QStringLiteral("a.jpg")) });
    // The album's own thumbnail size is set before the run, and Update must use it.
    album->SetThumbWidth(100);
    album->SetThumbHeight(60);
    FakeStatusReporter status;
    ASSERT_TRUE(album->Thumbnails().Update(&status));
    // Update reports under PL[1], not Create's PL[0]. It writes the album's sizes as the index's
    // first two lines.
    EXPECT_EQ(status.subject, Language()->PL[1]);
    QImage thumb;
    ASSERT_TRUE(DecodeJpegFile(folder + QStringLiteral("0_a.jpg"), thumb));
    EXPECT_EQ(thumb.size(), QSize(110, 70));
    EXPECT_EQ(IndexLines().mid(0, 2), QStringList({ "100", "60" }));
}

TEST_F(ThumbnailCache, CancelEndsWithTrueAndAPartialIndex)
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << MakePhoto(QStringLiteral("p%1.jpg").arg(i), 20, 20);
    auto album = AlbumWith(paths);
    FakeStatusReporter status;
    // The hook runs each time events are processed. Once five photos have been reported, it asks
    // for a cancel.
    status.onProcessEvents = [](FakeStatusReporter& s) {
        if (s.objects.size() == 5)
            s.cancelled = true;
    };
    // A cancelled run still returns true and leaves an index. The fifth photo reported may or may
    // not have got its line, so there are 4 or 5 photo lines.
    EXPECT_TRUE(album->Thumbnails().Create(&status));
    const qsizetype photoLines = IndexLines().size() - 2;
    EXPECT_LE(photoLines, 5);
    EXPECT_GE(photoLines, 4);
    // No sixth photo is started after the cancel.
    EXPECT_EQ(status.objects.size(), 5);
}

TEST_F(ThumbnailCache, StaleThumbnailOfAMissingPhotoGetsNoLine)
{
    const QString a = MakePhoto(QStringLiteral("a.jpg"));
    QDir().mkpath(folder);
    // A thumbnail file left under the name that the missing photo at position 1 would get must not
    // earn that photo a line.
    Touch(folder + QStringLiteral("1_gone.jpg"));
    auto album = AlbumWith({ a, root + QStringLiteral("gone.jpg") });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    // The two size lines and the line for a.
    EXPECT_EQ(IndexLines().size(), 3);
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
}

TEST_F(ThumbnailCache, DeletedThumbnailIsDroppedAndTheIndexRewritten)
{
    const QString a = MakePhoto(QStringLiteral("a.jpg"));
    const QString b = MakePhoto(QStringLiteral("b.jpg"));
    auto album = AlbumWith({ a, b });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    // With a's thumbnail deleted behind the cache's back, LoadIndex drops its line and writes the
    // shorter index back.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("0_a.jpg")));
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
    EXPECT_EQ(IndexLines(), QStringList({ "40", "40", b + u'=' + folder + QStringLiteral("1_b.jpg") }));

    // Only a line that goes rewrites the index.
    const QByteArray before = ReadAll(folder + QStringLiteral("thumbnails.pct"));
    // 0_a.jpg no longer has a line, so nothing goes and the file stays byte for byte the same.
    album->Thumbnails().RemoveEntries({ folder + QStringLiteral("0_a.jpg") });
    EXPECT_EQ(ReadAll(folder + QStringLiteral("thumbnails.pct")), before);
    album->Thumbnails().RemoveEntries({ folder + QStringLiteral("1_b.jpg") });
    EXPECT_EQ(IndexLines(), QStringList({ "40", "40" }));
}

// An index read before is handed out again while nothing changed; these
// times lie back far enough for that, and every change must still be seen.
TEST_F(ThumbnailCache, AnIndexIsReadAgainAfterEveryChange)
{
    const QString a = MakePhoto(QStringLiteral("a.jpg"));
    const QString b = MakePhoto(QStringLiteral("b.jpg"));
    auto album = AlbumWith({ a, b });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    const QString index = folder + QStringLiteral("thumbnails.pct");
    // age sets the access and modification times of both the index and the folder an hour back, as
    // for a cache left untouched a while. A failed utimensat stops the test.
    const auto age = [&] {
        const timespec hourAgo[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
        for (const QString& path : { index, folder })
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0);
    };
    age();
    ASSERT_EQ(album->Thumbnails().LoadIndex(), 2);
    // The second reading may hand out the index the first one read; both must count 2.
    ASSERT_EQ(album->Thumbnails().LoadIndex(), 2);

    // A thumbnail deleted by someone else.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("1_b.jpg")));
    // Removing a file changes the folder, and the next reading must notice it and drop b's line.
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
    age();
    ASSERT_EQ(album->Thumbnails().LoadIndex(), 1);

    // The index rewritten in place, just as long and with its old time put back.
    const QByteArray before = ReadAll(index);
    QByteArray after = before;
    // The two photo paths differ only in one letter, so the length stays the same. After age, size
    // and times match the old file, and only the content shows the change.
    after.replace((a + u'=').toUtf8(), (b + u'=').toUtf8());
    {
        QFile file(index);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file is opened without truncation and overwritten in place, with exactly as many
        // bytes as before.
        ASSERT_EQ(file.write(after), before.size());
    }
    age();
    ASSERT_EQ(album->Thumbnails().LoadIndex(), 1);
    // The reading must return the new content, not the index it read before.
    EXPECT_EQ(album->Thumbnails().Index().Photos, QStringList({ b }));
}

TEST_F(ThumbnailCache, PhotoPathWithEqualsSignSurvives)
{
    // Both the photo name and its thumbnail name contain "=". Neither the first nor the last "="
    // of the line separates them, yet both paths must come back whole.
    const QString odd = MakePhoto(QStringLiteral("x=y.jpg"));
    auto album = AlbumWith({ odd });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    ASSERT_EQ(album->Thumbnails().LoadIndex(), 1);
    EXPECT_EQ(album->Thumbnails().Index().Photos, QStringList({ odd }));
    EXPECT_EQ(album->Thumbnails().Index().Thumbnails, QStringList({ folder + QStringLiteral("0_x=y.jpg") }));
}

TEST_F(ThumbnailCache, MalformedIndexIsNoIndex)
{
    auto album = AlbumWith({});
    QDir().mkpath(folder);
    const QString index = folder + QStringLiteral("thumbnails.pct");
    // A first size line that is not a number makes the whole file no index. LoadIndex returns 0
    // and leaves the file as it was.
    const QByteArray bad = "forty\r\n40\r\n/a.jpg=/nowhere.jpg\r\n";
    WriteAll(index, bad);
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 0);
    EXPECT_EQ(ReadAll(index), bad);

    // A file with only one size line, or with none, is no index either.
    WriteAll(index, QByteArray("40\r\n"));
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 0);
    WriteAll(index, QByteArray(""));
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 0);
    // A line without "=" is all thumbnail path.
    Touch(folder + QStringLiteral("t.jpg"));
    // Lines ended by a lone LF are accepted. With no "=", the line is the thumbnail path and the
    // photo path is empty.
    WriteAll(index, QByteArray("40\n40\n") + QFile::encodeName(folder) + "t.jpg\n");
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
    EXPECT_EQ(album->Thumbnails().Index().Photos, QStringList({ QString() }));
}

TEST_F(ThumbnailCache, IndexOfTheOriginalProgramReadsAsWindows1252)
{
    auto album = AlbumWith({});
    QDir().mkpath(folder);
    Touch(folder + QStringLiteral("0_caf\u00e9.jpg"));
    // "café" with é as the single byte 0xE9, in both paths.
    WriteAll(folder + QStringLiteral("thumbnails.pct"),
        QByteArray("40\r\n40\r\nD:\\caf\xe9.jpg=") + QFile::encodeName(folder) + "0_caf\xe9.jpg\r\n");
    ASSERT_EQ(album->Thumbnails().LoadIndex(), 1);
    EXPECT_EQ(album->Thumbnails().Index().Photos, QStringList({ QStringLiteral("D:\\caf\u00e9.jpg") }));
    EXPECT_EQ(
        album->Thumbnails().Index().Thumbnails, QStringList({ folder + QStringLiteral("0_caf\u00e9.jpg") }));
}

TEST_F(ThumbnailCache, AlbumWithoutCacheGetsAnEmptyFolder)
{
    auto album = AlbumWith({});
    // Reading the index of an album with no cache yields 0 and leaves an empty cache folder
    // behind.
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 0);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(ThumbnailCache, FailedRewriteOnReadOnlyMediaIsIgnored)
{
    const QString a = MakePhoto(QStringLiteral("a.jpg"));
    auto album = AlbumWith({ a, MakePhoto(QStringLiteral("b.jpg")) });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    // With b's thumbnail gone, LoadIndex has a shorter index to write back.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("1_b.jpg")));
    const QByteArray before = ReadAll(folder + QStringLiteral("thumbnails.pct"));

    // As root no folder is read-only, so let the write fail by its size.
    struct rlimit old { };
    // The old limit and the old SIGXFSZ handler are saved so that both can be put back right after
    // the one call under test.
    getrlimit(RLIMIT_FSIZE, &old);
    // Going past the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // A one-byte limit makes any rewrite of the index fail.
    tiny.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &tiny);
    int entries = -1;
    EXPECT_NO_THROW(entries = album->Thumbnails().LoadIndex());
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The reading still counts the one live entry, and the failed write leaves the old index whole
    // rather than cut short.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(ReadAll(folder + QStringLiteral("thumbnails.pct")), before);
}

TEST_F(ThumbnailCache, PlantedLinksAreReplacedNeverFollowed)
{
    const QString outside = root + QStringLiteral("precious.txt");
    WriteAll(outside, QByteArray("keep me"));
    QDir().mkpath(folder);
    // Links inside the cache folder point to a file outside it. They sit under a thumbnail's name,
    // the index's name and a third name.
    for (const char* name : { "0_a.jpg", "thumbnails.pct", "t@e@s@t@t@a@v@r@i@m@o@l@ex" })
        ASSERT_TRUE(QFile::link(outside, folder + QString::fromUtf8(name)));

    auto album = AlbumWith({ MakePhoto(QStringLiteral("a.jpg")) });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    // Create writes through none of the links: the outside file keeps its text, the first two
    // names become plain files, and the third name is gone.
    EXPECT_EQ(ReadAll(outside), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("0_a.jpg")).isSymLink());
    EXPECT_FALSE(QFileInfo(folder + QStringLiteral("thumbnails.pct")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("t@e@s@t@t@a@v@r@i@m@o@l@ex")));
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
}

TEST_F(ThumbnailCache, UnwritableFolderIsReported)
{
    // A folder below a plain file can never be made.
    WriteAll(root + QStringLiteral("file"), QByteArray("x"));
    // The album path lies "inside" a plain file, so no cache folder can ever be made for it.
    TAlbum album(root + QStringLiteral("file/Sub.tvx"));
    album.GetPhotos().AddName(MakePhoto(QStringLiteral("a.jpg")));
    EXPECT_FALSE(album.Thumbnails().Create(nullptr));
    // Exactly one message is shown: PL[2] formatted with the first character of root, which for
    // this absolute path is "/".
    EXPECT_EQ(messages, QStringList({ Text::Format(Language()->PL[2], { root.left(1) }) }));
}

TEST_F(ThumbnailCache, RemoveThumbnails)
{
    auto album = AlbumWith({ MakePhoto(QStringLiteral("a.jpg")) });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));

    FakeStatusReporter cancelled;
    // A reporter that is already cancelled makes Remove return false, with the folder still in
    // place.
    cancelled.cancelled = true;
    EXPECT_FALSE(album->Thumbnails().Remove(&cancelled));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A link inside the cache is removed as a link.
    const QString outside = root + QStringLiteral("outside");
    QDir().mkpath(outside);
    Touch(outside + QStringLiteral("/keep.jpg"));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("link")));
    FakeStatusReporter status;
    // Remove deletes the link inside the cache as a link, so keep.jpg in the folder it points to
    // survives.
    EXPECT_TRUE(album->Thumbnails().Remove(&status));
    // The trailing "/" is dropped so that the folder's own entry is checked.
    EXPECT_FALSE(QFileInfo::exists(Paths::ExcludeTrailingSeparator(folder)));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.jpg")));
}

TEST_F(ThumbnailCache, CacheFolderThatIsALinkIsRemovedAsALink)
{
    const QString elsewhere = root + QStringLiteral("elsewhere");
    QDir().mkpath(elsewhere);
    Touch(elsewhere + QStringLiteral("/holiday.jpg"));
    // The cache folder's own name is a link to a real folder of photos. Remove deletes only that
    // link and leaves holiday.jpg where it is.
    ASSERT_TRUE(QFile::link(elsewhere, Paths::ExcludeTrailingSeparator(folder)));
    auto album = AlbumWith({});

    FakeStatusReporter status;
    EXPECT_TRUE(album->Thumbnails().Remove(&status));
    EXPECT_FALSE(QFileInfo(Paths::ExcludeTrailingSeparator(folder)).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/holiday.jpg")));
}

TEST(ThumbNail, FileDateForm)
{
    const QDateTime t(QDate(2004, 7, 15), QTime(13, 45, 12));
    // Month, day, year, hour and minute, joined by the given separator; the 12 seconds are
    // dropped.
    EXPECT_EQ(TThumbNail::FormatFileDate(t, u'/'), QStringLiteral("07/15/2004/13/45"));
    EXPECT_EQ(TThumbNail::FormatFileDate(t, u'-'), QStringLiteral("07-15-2004-13-45"));
}

TEST(ThumbNail, MissingPhotoLeavesTheRecordAlone)
{
    TThumbNail t;
    t.SetFileDate(QStringLiteral("old"));
    // Neither a drive-letter path nor a Unix path that does not exist can be built, whichever date
    // separator is passed. The record keeps its old date, the size -1 and no image.
    EXPECT_FALSE(t.Build(TThumbNailInfo(), QStringLiteral("D:\\nowhere\\a.jpg"), u'E'));
    EXPECT_FALSE(t.Build(TThumbNailInfo(), QStringLiteral("/nowhere/a.jpg"), u'/'));
    EXPECT_EQ(t.GetFileSize(), -1);
    EXPECT_EQ(t.GetFileDate(), QStringLiteral("old"));
    EXPECT_FALSE(t.HasImage());
}

TEST(ThumbNailImage, SelectionFrame)
{
    TThumbNailImage image;
    QImage picture(20, 12, QImage::Format_RGB32);
    picture.fill(Qt::green);
    image.SetPicture(picture);
    // Selecting draws a frame in SelectedColor on the 20 by 12 green picture. (0,0), (4,5),
    // (15,11) and (15,7) lie in the frame, while (5,5) and (14,6) stay green.
    image.Select();
    EXPECT_TRUE(image.IsSelected());
    EXPECT_EQ(QColor(image.Picture().pixel(0, 0)), TThumbNailImage::SelectedColor());
    EXPECT_EQ(QColor(image.Picture().pixel(4, 5)), TThumbNailImage::SelectedColor());
    EXPECT_EQ(QColor(image.Picture().pixel(15, 11)), TThumbNailImage::SelectedColor());
    EXPECT_EQ(QColor(image.Picture().pixel(15, 7)), TThumbNailImage::SelectedColor());
    EXPECT_EQ(QColor(image.Picture().pixel(14, 6)), QColor(Qt::green));
    EXPECT_EQ(QColor(image.Picture().pixel(5, 5)), QColor(Qt::green));
    // Deselecting paints the frame in CreamColor, not back to the green underneath, as (19,0)
    // shows.
    image.Deselect();
    EXPECT_FALSE(image.IsSelected());
    EXPECT_EQ(QColor(image.Picture().pixel(19, 0)), TThumbNailImage::CreamColor());
    image.SetFileName(QStringLiteral("/p/a.jpg"));
    // The hint is the file name exactly as it was set.
    EXPECT_EQ(image.Hint(), QStringLiteral("/p/a.jpg"));
}

TEST_F(ThumbnailCache, SelectedThumbnailIsSavedWithTheCreamFrame)
{
    TThumbNail t;
    ASSERT_TRUE(t.Build(TThumbNailInfo(), MakePhoto(QStringLiteral("a.jpg")), u'/'));
    ASSERT_TRUE(t.HasImage());
    t.GetImage()->Select();
    // The name given ends in .png, but the JPEG is written under the same name ending in .jpg.
    ASSERT_TRUE(t.SaveAsJpeg(root + QStringLiteral("saved.png")));
    QImage saved;
    ASSERT_TRUE(DecodeJpegFile(root + QStringLiteral("saved.jpg"), saved));
    // The saved file shows the cream frame although the thumbnail is selected. The selection in
    // memory, with its SelectedColor, survives the save.
    EXPECT_TRUE(NearColor(saved.pixel(1, 1), TThumbNailImage::CreamColor()));
    EXPECT_TRUE(t.GetImage()->IsSelected());
    EXPECT_EQ(QColor(t.GetImage()->Picture().pixel(1, 1)), TThumbNailImage::SelectedColor());

    TThumbNail empty;
    // A thumbnail with no image saves nothing and reports false.
    EXPECT_FALSE(empty.SaveAsJpeg(root + QStringLiteral("nothing.jpg")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("nothing.jpg")));
}

TEST_F(ThumbnailCache, BuildFromJpeg)
{
    auto album = AlbumWith({ MakePhoto(QStringLiteral("a.jpg")) });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    TThumbNailInfo cell;
    cell.SetWidth(80);
    cell.SetHeight(60);
    TThumbNail t;
    // Built from the cache's 50 by 50 JPEG into an 80 by 60 cell, the image takes the cell's size.
    // The red is at (25,25), and cream fills (70,55), which lies beyond the 50 by 50 picture.
    ASSERT_TRUE(t.BuildFromJpeg(cell, folder + QStringLiteral("0_a.jpg")));
    EXPECT_EQ(t.GetImageWidth(), 80);
    EXPECT_EQ(t.GetImageHeight(), 60);
    EXPECT_TRUE(NearColor(t.GetImage()->Picture().pixel(25, 25), QColor(200, 0, 0)));
    EXPECT_EQ(QColor(t.GetImage()->Picture().pixel(70, 55)), TThumbNailImage::CreamColor());

    // The file starts with the JPEG marker bytes but holds no picture. The failed build also
    // clears the image made by the build before it.
    WriteAll(root + QStringLiteral("broken.jpg"), QByteArray("\xFF\xD8 not a jpeg"));
    EXPECT_FALSE(t.BuildFromJpeg(cell, root + QStringLiteral("broken.jpg")));
    EXPECT_FALSE(t.HasImage());
    EXPECT_FALSE(t.BuildFromJpeg(cell, root + QStringLiteral("missing.jpg")));
}

namespace {

// A photo with detail in every pixel: a thumbnail of another photo, or made
// at another scale, differs in its bytes.
QString MakeDetailedPhoto(const QString& path, int width, int height, int seed)
{
    // Every channel depends on x, y and the seed and is masked to 0..255. For seed 1 at (2,3) the
    // pixel is (45, 17, 0), since 2*7+31 is 45, 3*5+2*1 is 17, and 2^3^1 is 0.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y, qRgb((x * 7 + seed * 31) & 255, (y * 5 + x * seed) & 255, (x ^ y ^ seed) & 255));
    // Each photo's thumbnail then differs in its bytes from every other photo's, and from a
    // thumbnail made at another scale.
    EXPECT_TRUE(SaveJpegFile(image, path, 92));
    return path;
}

QMap<QString, QByteArray> FolderFiles(const QString& folder)
{
    // Maps each file name in the folder, hidden and system files included, to its bytes, so two
    // runs can be compared file by file. Subfolders are left out.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, ReadAll(folder + name));
    return files;
}

} // namespace

TEST_F(ThumbnailCache, SameFilesRecordsAndProgressWhateverTheThreadCount)
{
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << MakeDetailedPhoto(root + QStringLiteral("p%1.jpg").arg(i), 300 + 37 * i, 200 + 23 * i, i);
    // gone.jpg at position 3 and broken.jpg at position 6 shift the photos after them, so their
    // thumbnail numbers no longer match their file names.
    paths.insert(3, root + QStringLiteral("gone.jpg"));
    // Cannot be decoded: the plain cream thumbnail.
    QFile broken(root + QStringLiteral("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file begins like a JPEG but cannot be decoded.
    broken.write("\xFF\xD8\xFF\xE0 not a picture after all");
    broken.close();
    paths.insert(6, root + QStringLiteral("broken.jpg"));

    struct Outcome {
        QMap<QString, QByteArray> files;
        QStringList objects;
        QStringList toGo;
        QStringList facts;
    };
    // Builds the whole cache with the given number of workers and records the files, the progress
    // and each record's size and date. It then deletes the folder so that the next run starts from
    // nothing.
    const auto run = [&](int threads) {
        ScopedWorkerThreads scoped(threads);
        auto album = AlbumWith(paths);
        album->SetThumbWidth(64);
        album->SetThumbHeight(48);
        FakeStatusReporter status;
        EXPECT_TRUE(album->Thumbnails().Create(&status));
        Outcome outcome { FolderFiles(folder), status.objects, status.numberToGo, {} };
        for (int i = 0; i < album->GetPhotos().Count(); ++i) {
            const TThumbNail& t = album->GetPhotos().PhotoAt(i)->GetThumbNail();
            outcome.facts << QString::number(t.GetFileSize()) + u' ' + t.GetFileDate();
        }
        EXPECT_TRUE(QDir(folder).removeRecursively());
        return outcome;
    };
    const Outcome one = run(1);
    const Outcome four = run(4);

    // 12 paths: 10 photos, gone.jpg and broken.jpg, which gets a plain cream thumbnail.
    EXPECT_EQ(one.files.size(), 12); // the index and every photo but the gone one
    EXPECT_EQ(four.files, one.files);
    EXPECT_EQ(four.facts, one.facts);
    EXPECT_EQ(one.objects, paths);
    EXPECT_EQ(four.objects, paths);
    // The countdown runs 12, 11 and so on down to 0: one value before any photo and one after
    // each, 13 values in all.
    QStringList countdown;
    for (qsizetype left = paths.size(); left >= 0; --left)
        countdown << QString::number(left);
    EXPECT_EQ(one.toGo, countdown);
    EXPECT_EQ(four.toGo, countdown);
}

TEST_F(ThumbnailCache, CancelWhilePicturesAreMadeLeavesOnlyWholeListedFiles)
{
    // Four workers, so pictures can be made ahead of the photo the reporter has reached.
    ScopedWorkerThreads scoped(4);
    QStringList paths;
    // Photo 3 takes longest, so that Cancel mostly finds it unmade.
    for (int i = 0; i < 24; ++i)
        paths << MakeDetailedPhoto(
            root + QStringLiteral("p%1.jpg").arg(i), i == 2 ? 3000 : 400, i == 2 ? 2000 : 300, i);
    auto album = AlbumWith(paths);
    FakeStatusReporter status;
    // Cancels once three photos have been reported.
    status.onProcessEvents = [](FakeStatusReporter& s) {
        if (s.objects.size() == 3)
            s.cancelled = true;
    };
    EXPECT_TRUE(album->Thumbnails().Create(&status));
    EXPECT_EQ(status.objects.size(), 3);
    // What the workers were still making when the run ended is never written.
    WaitForWorkers();

    // Once the workers are done, nothing they finished after the run ended may be in the folder.
    album->Thumbnails().LoadIndex();
    const QStringList listed = album->Thumbnails().Index().Thumbnails;
    EXPECT_LE(listed.size(), 3);
    // The folder must hold exactly the index and the listed thumbnails, each a complete 50 by 50
    // JPEG.
    QStringList expected { QStringLiteral("thumbnails.pct") };
    for (const QString& thumb : listed) {
        expected << QFileInfo(thumb).fileName();
        QImage picture;
        EXPECT_TRUE(DecodeJpegFile(thumb, picture)) << thumb.toStdString();
        EXPECT_EQ(picture.size(), QSize(50, 50));
    }
    expected.sort();
    // AllEntries with Hidden and System also catches stray or half-written files.
    EXPECT_EQ(QDir(folder).entryList(
                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
        expected);
}

// Update makes only the thumbnails that would come out otherwise, and ends
// with the files, index and records a full rebuild gives.
TEST_F(ThumbnailCache, UpdateMakesOnlyStaleThumbnailsAndEndsAsAFullRebuild)
{
    QStringList paths;
    for (int i = 0; i < 6; ++i)
        paths << MakeDetailedPhoto(root + QStringLiteral("p%1.jpg").arg(i), 120 + 10 * i, 90, i);
    auto album = AlbumWith(paths);
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    TPhotoList& photos = album->GetPhotos();
    // thumb(i) is the name the thumbnail at position i should have for the photo now at that
    // position.
    const auto thumb
        = [&](int i) { return TThumbnailCache::ThumbnailFileName(folder, i, photos.PhotoAt(i)->GetName()); };
    // A thumbnail file written again is a new file.
    QMap<QString, quint64> inodes;
    // A file written anew gets a new inode, while one left alone keeps its inode; 0 stands for a
    // missing file.
    const auto inode = [](const QString& path) {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
    };
    // Records the inode of every file in the folder as the baseline that remade compares against.
    const auto age = [&] {
        inodes.clear();
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            inodes.insert(folder + name, inode(folder + name));
    };
    // Lists the positions whose thumbnail file is not the one recorded, whether it is new,
    // replaced or gone.
    const auto remade = [&] {
        QList<int> made;
        for (int i = 0; i < photos.Count(); ++i)
            if (inodes.value(thumb(i)) != inode(thumb(i)))
                made << i;
        return made;
    };
    age();

    // Photo 1's record replaced as an edit replaces it; photo 2 changed on
    // disk; photo 3's thumbnail deleted; photos 4 and 5 change places.
    auto replaced = std::make_unique<TPhoto>();
    // A new record that holds only the name has no size or date, so Update cannot tell that its
    // thumbnail is still good.
    replaced->SetName(paths[1]);
    photos.Take(1);
    photos.Insert(1, std::move(replaced));
    // Rewriting photo 2 at 200 by 150 with seed 9 changes its size and date.
    MakeDetailedPhoto(paths[2], 200, 150, 9);
    ASSERT_TRUE(QFile::remove(thumb(3)));
    // Moving photo 4 down swaps it with photo 5, so both now sit at positions whose thumbnail
    // names belong to the other photo.
    photos.MoveDown(paths[4]);
    ASSERT_TRUE(album->Thumbnails().Update(nullptr));
    // Only photo 0 keeps its thumbnail file.
    EXPECT_EQ(remade(), QList<int>({ 1, 2, 3, 4, 5 }));

    // Saves the album and adds the album file to the cache files, so that the records count in the
    // comparison too.
    const auto outcome = [&] {
        album->SaveToFile();
        QMap<QString, QByteArray> files = FolderFiles(folder);
        files.insert(QStringLiteral("album"), ReadAll(albumFile));
        return files;
    };
    const QMap<QString, QByteArray> updated = outcome();
    age();
    ASSERT_TRUE(album->Thumbnails().Update(nullptr));
    // A second Update with nothing changed makes nothing and alters no byte; a full Create after
    // it gives the same files.
    EXPECT_TRUE(remade().isEmpty());
    EXPECT_EQ(outcome(), updated);
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    EXPECT_EQ(outcome(), updated);

    // Another size makes them all.
    age();
    // A new width makes every thumbnail stale.
    album->SetThumbWidth(50);
    ASSERT_TRUE(album->Thumbnails().Update(nullptr));
    EXPECT_EQ(remade(), QList<int>({ 0, 1, 2, 3, 4, 5 }));
}

// Whether an album has thumbnails is mostly told by the first lines of a
// large index; the answer is the one reading all of it gives.
TEST_F(ThumbnailCache, HasThumbnailsAnswersAsReadingTheWholeIndex)
{
    auto album = AlbumWith({});
    QDir().mkpath(folder);
    const QString there = folder + QStringLiteral("9_there.jpg");
    Touch(there);
    // Writes an index whose first lines name thumbnails that do not exist, followed by the given
    // last line.
    const auto index = [&](int deadLines, const QString& last) {
        QByteArray text = "40\r\n40\r\n";
        // Long enough that the first lines are read alone.
        for (int k = 0; k < deadLines; ++k)
            text += (root + QStringLiteral("p%1.jpg=").arg(k) + folder
                + QStringLiteral("%1_gone.jpg\r\n").arg(k))
                        .toUtf8();
        text += last.toUtf8();
        EXPECT_TRUE(WriteAll(folder + QStringLiteral("thumbnails.pct"), text));
    };
    // The only line that names an existing thumbnail.
    const QString live = root + QStringLiteral("p.jpg=") + there + QStringLiteral("\r\n");
    // With 3000 dead lines and nothing after them the answer is no. A non-ASCII photo name, or
    // 70000 characters after the live line, does not change a yes.
    const struct {
        int dead;
        QString last;
        bool has;
    } cases[] = {
        { 0, live, true },
        { 3000, live, true },
        { 3000, QString(), false },
        { 3000, root + QStringLiteral("Ma\u00f1ana.jpg=") + there + QStringLiteral("\r\n"), true },
        { 0, QStringLiteral("\u00f1=") + there + QStringLiteral("\r\n") + QString(70000, u'x'), true },
    };
    for (const auto& c : cases) {
        // The index is written again before each question, as reading it may drop its dead lines.
        index(c.dead, c.last);
        EXPECT_EQ(album->Thumbnails().HasThumbnails(), c.has) << c.dead;
        index(c.dead, c.last);
        EXPECT_EQ(album->Thumbnails().LoadIndex() > 0, c.has) << c.dead;
    }
    // A head whose first line is no size is no index, however long.
    EXPECT_TRUE(
        WriteAll(folder + QStringLiteral("thumbnails.pct"), "x\r\n40\r\n" + live.toUtf8().repeated(2000)));
    // 2000 live lines after such a head do not make it an index.
    EXPECT_FALSE(album->Thumbnails().HasThumbnails());
}

// The cache follows its album to a new name, and never takes over or
// deletes a folder that is not this album's cache.
TEST_F(ThumbnailCache, MovesWithTheAlbumAndDeletesOnlyCaches)
{
    const QString a = MakePhoto(QStringLiteral("a.jpg"));
    auto album = AlbumWith({ a });
    ASSERT_TRUE(album->Thumbnails().Create(nullptr));
    const QString renamed = root + QStringLiteral("Journey.tvx");
    const QString moved = root + QStringLiteral("Journey_thumbnails/");

    // Another album's cache under the new name stays as it is.
    ASSERT_TRUE(QDir().mkpath(moved));
    int error = -1;
    // A folder already under the new name is taken as another album's cache. The move fails and
    // the old cache stays where it is.
    EXPECT_FALSE(album->Thumbnails().MoveWithAlbum(renamed, &error));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("0_a.jpg")));
    ASSERT_TRUE(QDir().rmdir(moved));

    EXPECT_TRUE(album->Thumbnails().MoveWithAlbum(renamed, &error));
    EXPECT_EQ(error, 0);
    EXPECT_FALSE(QFileInfo::exists(folder));
    // After SetFileName the index is read from the moved folder, and its lines name the files
    // there.
    album->SetFileName(renamed);
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
    EXPECT_EQ(album->Thumbnails().Index().Thumbnails, QStringList({ moved + QStringLiteral("0_a.jpg") }));
    EXPECT_TRUE(album->Thumbnails().HasThumbnails());

    // Nothing to move is no move, and no failure either.
    TAlbum bare(root + QStringLiteral("Bare.tvx"));
    // An album without a cache has nothing to move: the call returns false with error 0.
    EXPECT_FALSE(bare.Thumbnails().MoveWithAlbum(albumFile, &error));
    EXPECT_EQ(error, 0);

    // Only a folder named as a cache is ever deleted.
    const QString photos = root + QStringLiteral("Holiday/");
    ASSERT_TRUE(QDir().mkpath(photos));
    Touch(photos + QStringLiteral("keep.jpg"));
    // A folder not named as a cache is refused, and so is an empty path; keep.jpg stays.
    EXPECT_FALSE(TThumbnailCache::RemoveFolder(photos, nullptr));
    EXPECT_FALSE(TThumbnailCache::RemoveFolder(QString(), nullptr));
    EXPECT_TRUE(QFileInfo::exists(photos + QStringLiteral("keep.jpg")));
    // A name ending in _thumbnails, or starting with tempthumbnails followed by a date and time,
    // counts as a cache.
    EXPECT_TRUE(TThumbnailCache::IsCacheFolder(moved));
    EXPECT_TRUE(TThumbnailCache::IsCacheFolder(root + QStringLiteral("tempthumbnails20240131_1200")));
    EXPECT_FALSE(TThumbnailCache::IsCacheFolder(photos));
    EXPECT_TRUE(TThumbnailCache::RemoveFolder(TThumbnailCache::FolderOf(renamed), nullptr));
    EXPECT_FALSE(QFileInfo::exists(moved));
    EXPECT_FALSE(album->Thumbnails().HasThumbnails());
}

// A long reading looks files up in one listing of the folder: what it keeps
// and drops is what looking up each file gives, also when the folder changes
// while the reading goes on.
TEST_F(ThumbnailCache, AReadingOfManyLinesKeepsWhatLookingUpEachFileKeeps)
{
    auto album = AlbumWith({});
    QDir().mkpath(folder);
    // 2000 lines make the reading long enough to look files up through a listing of the folder.
    constexpr int Lines = 2000;
    QStringList thumbs;
    for (int k = 0; k < Lines; ++k) {
        thumbs << folder + QStringLiteral("%1_p.jpg").arg(k);
        Touch(thumbs.last());
    }
    // What a listing could take for a thumbnail that is not one.
    ASSERT_TRUE(QFile::remove(thumbs[5]));
    thumbs[10] = folder + QStringLiteral("10_folder.jpg");
    // A folder, not a file, under a thumbnail's name is dropped.
    ASSERT_TRUE(QDir().mkdir(thumbs[10]));
    thumbs[15] = folder + QStringLiteral("15_link.jpg");
    // A link to an existing thumbnail counts as that file and is kept.
    ASSERT_TRUE(QFile::link(thumbs[0], thumbs[15]));
    thumbs[20] = folder + QStringLiteral("20_dangling.jpg");
    // A link that leads nowhere is dropped.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("nowhere.jpg"), thumbs[20]));
    // Only 25_p.jpg exists, so a lookup that ignored case would wrongly keep this line.
    thumbs[25] = folder + QStringLiteral("25_P.JPG");
    thumbs[30] = folder + QStringLiteral("30_\u00f1and\u00fa.jpg");
    Touch(thumbs[30]);
    // This file is not in the cache folder's listing, yet it exists, so its line is kept.
    thumbs[35] = root + QStringLiteral("outside.jpg");
    Touch(thumbs[35]);
    QByteArray text = "40\r\n40\r\n";
    for (int k = 0; k < Lines; ++k)
        text += (k == 40 ? QStringLiteral("\r\n")
                         : root + QStringLiteral("p%1.jpg=%2\r\n").arg(k).arg(thumbs[k]))
                    .toUtf8();
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("thumbnails.pct"), text));
    const timespec hourAgo[2] = { { ::time(nullptr) - 3600, 0 }, { ::time(nullptr) - 3600, 0 } };
    const auto age = [&](const QString& path) {
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), hourAgo, 0), 0);
    };
    age(folder + QStringLiteral("thumbnails.pct"));
    age(folder);

    // The first lines, as a window's first page asks for them; then, with a
    // thumbnail further on deleted and the folder's time put back, the rest.
    TThumbnailCache& cache = album->Thumbnails();
    // BeginIndex starts a reading that ReadIndexUpTo then continues in steps.
    cache.BeginIndex();
    cache.ReadIndexUpTo(600);
    ASSERT_GE(cache.Index().Count(), 600);
    ASSERT_GT(cache.IndexLinesLeft(), Lines - 1500);
    ASSERT_TRUE(QFile::remove(thumbs[1500]));
    age(folder);
    cache.ReadIndexUpTo(INT_MAX);

    QStringList photos;
    QStringList kept;
    for (int k = 0; k < Lines; ++k) {
        // Dropped lines: missing file, folder, dangling link, wrong case, empty line, and the file
        // deleted during the reading.
        if (k == 5 || k == 10 || k == 20 || k == 25 || k == 40 || k == 1500)
            continue;
        photos << root + QStringLiteral("p%1.jpg").arg(k);
        kept << thumbs[k];
    }
    // Compared as one text each: a list this long says little when it differs.
    const auto joined = [](const QStringList& lines) { return lines.join(u'\n').toStdString(); };
    EXPECT_EQ(joined(cache.Index().Thumbnails), joined(kept));
    EXPECT_EQ(joined(cache.Index().Photos), joined(photos));
    EXPECT_EQ(cache.IndexLinesLeft(), 0);
    // The rewritten index holds the kept lines, in order, after the two sizes.
    QStringList lines { "40", "40" };
    for (qsizetype k = 0; k < kept.size(); ++k)
        lines << photos[k] + u'=' + kept[k];
    EXPECT_EQ(joined(IndexLines()), joined(lines));
}

// However long an index is, a reading looks at no more lines than an index of
// this album could hold, and empty lines cost nothing but are dropped.
TEST_F(ThumbnailCache, AnIndexIsReadNoFurtherThanItsAlbumCouldHold)
{
    // The photo itself need not exist; only its thumbnail does.
    auto album = AlbumWith({ root + QStringLiteral("a.jpg") });
    QDir().mkpath(folder);
    const QString index = folder + QStringLiteral("thumbnails.pct");
    const QString there = folder + QStringLiteral("0_a.jpg");
    Touch(there);
    const QByteArray live = (root + QStringLiteral("a.jpg=") + there + QStringLiteral("\r\n")).toUtf8();

    // A live line lost among millions of empty ones, and a line too long to name any file.
    ASSERT_TRUE(WriteAll(index,
        "40\n40\n" + QByteArray(2'000'000, '\n') + QByteArray(3'000'000, 'y') + '\n' + live
            + QByteArray("\r\n").repeated(1'000'000)));
    // Neither the empty lines nor the 3,000,000-byte line hide the live one, and the rewritten
    // index keeps only that line.
    EXPECT_TRUE(album->Thumbnails().HasThumbnails());
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
    EXPECT_EQ(IndexLines(), QStringList({ "40", "40", QString::fromUtf8(live.chopped(2)) }));

    // One photo: twice that and ten thousand lines are read, no more, and
    // the file keeps the lines that were not read.
    const QByteArray many = "40\r\n40\r\n" + live.repeated(20'000);
    ASSERT_TRUE(WriteAll(index, many));
    // With one photo, twice the photo count plus 10000 lines are read: 2 + 10000 gives 10002, all
    // of them live.
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 10'002);
    // The lines that were not read stay, so the file is unchanged.
    EXPECT_EQ(ReadAll(index), many);
    // The only live line comes after 20000 junk lines, beyond that limit, so it is never reached
    // and the file stays as written.
    const QByteArray late = "40\r\n40\r\n" + QByteArray("x\r\n").repeated(20'000) + live;
    ASSERT_TRUE(WriteAll(index, late));
    EXPECT_FALSE(album->Thumbnails().HasThumbnails());
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 0);
    EXPECT_EQ(ReadAll(index), late);
}

// Reading an index never ends the program, not even when the memory left
// cannot hold it: it is then no index.
TEST_F(ThumbnailCache, AnIndexTheMemoryCannotHoldIsNoIndex)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than a limit leaves";
#endif
    auto album = AlbumWith({ root + QStringLiteral("a.jpg") });
    QDir().mkpath(folder);
    Touch(folder + QStringLiteral("0_a.jpg"));
    // Long lines, but none too long to name a file: they are held until looked up.
    ASSERT_TRUE(WriteAll(folder + QStringLiteral("thumbnails.pct"),
        "40\n40\n" + (QByteArray(60'000, 'x') + '\n').repeated(800)
            + (root + QStringLiteral("a.jpg=") + folder + QStringLiteral("0_a.jpg\n")).toUtf8()));

    // The reading runs in a child process, the only one short of memory.
    const pid_t child = ::fork();
    // A failed fork stops the test.
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first field of statm is the process's total size in pages; times the page size, it
        // is the address space in use.
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            std::_Exit(2);
        const rlim_t used
            = statm.readAll().split(' ').value(0).toULongLong() * rlim_t(::sysconf(_SC_PAGESIZE));
        // The address space may grow by only 16 MiB, less than the 800 lines of 60000 bytes, about
        // 48 MB.
        const struct rlimit tight {
            used + 16 * 1024 * 1024, used + 16 * 1024 * 1024
        };
        // Exit code 2 says no limit could be set, and the parent turns that into a skip.
        if (used == 0 || ::setrlimit(RLIMIT_AS, &tight) != 0)
            std::_Exit(2);
        const bool has = album->Thumbnails().HasThumbnails();
        const int entries = album->Thumbnails().LoadIndex();
        // _Exit ends the child at once, without running exit handlers or destructors that belong
        // to the parent's test run. 0 means both calls saw no index.
        std::_Exit(!has && entries == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal, for example when memory runs out, fails the test.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "no memory limit could be set here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // With the memory back, the same index reads as it is.
    EXPECT_EQ(album->Thumbnails().LoadIndex(), 1);
}
