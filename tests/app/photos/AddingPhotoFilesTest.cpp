// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/photos/PhotoFileList.h"
#include "app/photos/PhotosFromFolders.h"
#include "imaging/ImageLoader.h"
#include "imaging/JpegCodec.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace PhotoFiles;

namespace {

// Gives an empty array when the file cannot be opened, so a target that was never written compares
// unequal to real bytes instead of aborting the test.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on after a
// failed open; nothing is written in that case.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A 16 by 12 picture of one colour; the conversion test checks that the decoded JPEG keeps these
// dimensions.
QImage Picture()
{
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 90));
    return picture;
}

// The masks of the program's own first filter entry ("all supported formats").
QString AllSupportedMasks()
{
    // Counting from 0, field 1 of the '|'-separated filter text is the part between the first and
    // second bar.
    return PhotoFilterText().section(QLatin1Char('|'), 1, 1);
}

TEST(AddingPhotoFiles, TheFilterLetsEveryExtensionThroughThatTheFolderRunsTake)
{
    // The extension list has no dots, while FilterExtensions gives entries with a leading dot, so
    // the dot is added before each lookup.
    const QStringList all = FilterExtensions(AllSupportedMasks());
    for (const QString& ext : PhotoFiles::GetImageExtensions())
        EXPECT_TRUE(all.contains(QLatin1Char('.') + ext)) << ext.toStdString();
    // The masks written "*.ico,*.iff" count as two.
    EXPECT_TRUE(all.contains(QStringLiteral(".iff")));
    EXPECT_TRUE(all.contains(QStringLiteral(".wbmp")));
    // ".wmbp" swaps two letters of ".wbmp", so a loose or partial match of the masks would make
    // this fail.
    EXPECT_FALSE(all.contains(QStringLiteral(".wmbp")));
    EXPECT_FALSE(all.contains(QStringLiteral(".txt")));

    // A "*.jpg" mask also yields ".jpeg"; upper-case masks come back in lower case, and masks
    // split by "; " keep their order, as in ".tif" before ".png".
    EXPECT_EQ(FilterExtensions(QStringLiteral("*.jpg")), (QStringList { ".jpg", ".jpeg" }));
    EXPECT_EQ(FilterExtensions(QStringLiteral("*.bmp")), QStringList { ".bmp" });
    EXPECT_EQ(FilterExtensions(QStringLiteral("*.TIF; *.png")), (QStringList { ".tif", ".png" }));
    EXPECT_TRUE(PhotoFiles::GetImageExtensions().contains(QStringLiteral("jpeg")));
    EXPECT_TRUE(PhotoFiles::GetImageExtensions().contains(QStringLiteral("wbmp")));
}

TEST(AddingPhotoFiles, AFolderListsItsVisiblePictureFilesByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The names mix upper-case extensions, .iff, .wbmp, a text file, a hidden file and a file
    // without extension; only the four pictures should come back.
    for (const char* name : { "b.JPG", "a.jpeg", "c.iff", "d.wbmp", "notes.txt", ".hidden.jpg", "noext" })
        WriteBytes(dir.filePath(QLatin1String(name)), "x");
    // A directory named like a JPEG must not be listed, since only files count.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));

    // b.JPG was written first, yet a.jpeg comes first, so the result is ordered by name and not by
    // creation.
    EXPECT_EQ(ListPhotoFiles(dir.path(), FilterExtensions(AllSupportedMasks())),
        (QStringList { "a.jpeg", "b.JPG", "c.iff", "d.wbmp" }));
    EXPECT_EQ(ListPhotoFiles(dir.path(), FilterExtensions(QStringLiteral("*.jpg"))),
        (QStringList { "a.jpeg", "b.JPG" }));
    // A folder that does not exist and an empty path both give an empty list, not an error.
    EXPECT_TRUE(
        ListPhotoFiles(dir.filePath(QStringLiteral("missing")), { QStringLiteral(".jpg") }).isEmpty());
    EXPECT_TRUE(ListPhotoFiles(QString(), { QStringLiteral(".jpg") }).isEmpty());
}

TEST(AddingPhotoFiles, OnlyTheProgramsOwnThumbnailFoldersAreThumbnails)
{
    const struct {
        const char* path;
        bool thumbnail;
    } cases[] = {
        { "/p/Holiday_thumbnails/0_a.jpg", true },
        { "/p/tempthumbnails20240131_1200/a.jpg", true },
        { "/p/thumbnails of grandpa/a.jpg", false },
        { "/p/thumbnails/a.jpg", false },
        { "/p/Holiday_thumbnails/more/a.jpg", false },
        { "/p/my_thumbnails.jpg", false },
    };
    // Only a file sitting directly in a folder whose name ends in "_thumbnails", or begins with
    // "tempthumbnails" and goes on, counts; a plain "thumbnails" folder, a folder whose name
    // merely starts with "thumbnails", a subfolder and a file named like such a folder do not.
    for (const auto& c : cases)
        EXPECT_EQ(IsInThumbnailFolder(QLatin1String(c.path)), c.thumbnail) << c.path;
}

TEST(AddingPhotoFiles, TheQualityBoxGivesAWholeNumberOrOneHundred)
{
    const struct {
        const char* text;
        int quality;
        const char* clamped;
    } cases[] = {
        { "55", 55, "55" },
        { "100", 100, "100" },
        { "250", 250, "100" },
        { "0", 0, "0" },
        { "", 100, "100" },
        { "7.5", 100, "100" },
        { "abc", 100, "100" },
    };
    // JpgQualityFromText keeps any whole number, even 250, and gives 100 for empty, fractional or
    // non-numeric text; ClampJpgQualityText also caps the number at "100".
    for (const auto& c : cases) {
        EXPECT_EQ(JpgQualityFromText(QLatin1String(c.text)), c.quality) << c.text;
        EXPECT_EQ(ClampJpgQualityText(QLatin1String(c.text)), QLatin1String(c.clamped)) << c.text;
    }
    // A digit is accepted with 2 as the second argument but refused with 3; letters and '-' are
    // refused at once, while '.' and backspace are accepted even with 5.
    EXPECT_TRUE(JpgQualityKeyAllowed(u'7', 2));
    EXPECT_FALSE(JpgQualityKeyAllowed(u'7', 3));
    EXPECT_FALSE(JpgQualityKeyAllowed(u'a', 0));
    EXPECT_FALSE(JpgQualityKeyAllowed(u'-', 0));
    EXPECT_TRUE(JpgQualityKeyAllowed(u'.', 5));
    EXPECT_TRUE(JpgQualityKeyAllowed(u'\b', 5));
}

// Each test gets a new temporary folder with an empty "out" subfolder for the converted files, and
// Source writes the test picture there as a BMP under the given name.
class AddingConvertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
        out = dir.filePath(QStringLiteral("out"));
    }

    QString Source(const char* name)
    {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(Picture().save(path, "BMP"));
        return path;
    }

    QStringList OutFiles() const
    {
        // Hidden and system entries are listed as well, so a leftover temporary file or link in
        // "out" would show up in the comparisons.
        return QDir(out).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString out;
};

TEST_F(AddingConvertTest, APictureBecomesANewJpegAtTheGivenQuality)
{
    const QString source = Source("Beach.photo.bmp");
    // Only the part after the last dot is replaced: "Beach.photo.bmp" becomes "Beach.photo.jpg" in
    // the out folder.
    EXPECT_EQ(ConvertTarget(source, out), out + QStringLiteral("/Beach.photo.jpg"));
    ASSERT_EQ(ConvertToJPG(source, out, 250), TConvertResult::Converted);

    const QString target = out + QStringLiteral("/Beach.photo.jpg");
    QImage decoded;
    ASSERT_TRUE(LoadJpegFile(target, decoded));
    EXPECT_EQ(decoded.size(), QSize(16, 12));
    // The encoder limits the quality: 250 writes what 100 writes.
    QImage loaded;
    ASSERT_TRUE(LoadImageFile(source, loaded));
    // Matching the bytes of a direct encode at 100 shows that 250 was treated as 100 and nothing
    // else was added; differing from the encode at 50 shows that quality really changes the
    // output.
    EXPECT_EQ(ReadAll(target), EncodeJpeg(loaded, 100));
    EXPECT_NE(ReadAll(target), EncodeJpeg(loaded, 50));
    EXPECT_EQ(OutFiles(), QStringList { "Beach.photo.jpg" });
    // A photo others may read gets the permissions of any new file, not those of a private temporary.
    EXPECT_TRUE(QFile::permissions(target) & QFileDevice::ReadOwner);
    // Both files are made in the same process, so a target made as a normal new file gets the same
    // read-by-others bit as the BMP source.
    EXPECT_EQ(QFile::permissions(target) & QFileDevice::ReadOther,
        QFile::permissions(source) & QFileDevice::ReadOther);
}

TEST_F(AddingConvertTest, NoFileIsEverWrittenOver)
{
    // A JPEG converted into its own folder would be its own target.
    const QString jpeg = dir.filePath(QStringLiteral("self.jpg"));
    ASSERT_TRUE(SaveJpegFile(Picture(), jpeg, 80));
    const QByteArray jpegBytes = ReadAll(jpeg);
    // The target is the source path itself; the result is TargetExists and the source bytes stay
    // as they were.
    EXPECT_EQ(ConvertToJPG(jpeg, dir.path(), 100), TConvertResult::TargetExists);
    EXPECT_EQ(ReadAll(jpeg), jpegBytes);

    const QString source = Source("taken.bmp");
    // An unrelated file already holds the target name, and its content must survive the
    // conversion.
    WriteBytes(out + QStringLiteral("/taken.jpg"), "earlier work");
    EXPECT_EQ(ConvertToJPG(source, out, 100), TConvertResult::TargetExists);
    EXPECT_EQ(ReadAll(out + QStringLiteral("/taken.jpg")), QByteArray("earlier work"));

    // Not even a link pointing nowhere is replaced.
    const QString linked = Source("linked.bmp");
    // The link points nowhere, so a plain existence check of its target would say false; the
    // conversion still counts the name as taken.
    ASSERT_EQ(
        ::symlink("/nonexistent/elsewhere.jpg", QFile::encodeName(out + QStringLiteral("/linked.jpg"))), 0);
    EXPECT_EQ(ConvertToJPG(linked, out, 100), TConvertResult::TargetExists);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/linked.jpg")).symLinkTarget(),
        QStringLiteral("/nonexistent/elsewhere.jpg"));
    // Only the two entries made by the test remain, so no partial or temporary output was left.
    EXPECT_EQ(OutFiles(), (QStringList { "linked.jpg", "taken.jpg" }));
}

TEST_F(AddingConvertTest, FailuresLeaveNothingBehind)
{
    const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
    WriteBytes(broken, "BM this is no bitmap at all");
    // A file that starts like a bitmap but holds garbage, and a file that does not exist, both
    // give Unreadable.
    EXPECT_EQ(ConvertToJPG(broken, out, 100), TConvertResult::Unreadable);
    EXPECT_EQ(ConvertToJPG(dir.filePath(QStringLiteral("gone.bmp")), out, 100), TConvertResult::Unreadable);
    EXPECT_TRUE(OutFiles().isEmpty());
    // When the target folder is missing, the picture reads fine and the result is WriteFailed.
    EXPECT_EQ(ConvertToJPG(Source("lost.bmp"), out + QStringLiteral("/no/such/folder"), 100),
        TConvertResult::WriteFailed);

    // The superuser ignores permission bits, so the refused write below could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const QString source = Source("fine.bmp");
    // Owner may read and enter "out" but not create files in it.
    ASSERT_TRUE(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(ConvertToJPG(source, out, 100), TConvertResult::WriteFailed);
    // Write permission comes back so that QTemporaryDir can delete the folder's contents
    // afterwards.
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(OutFiles().isEmpty());
}

} // namespace
