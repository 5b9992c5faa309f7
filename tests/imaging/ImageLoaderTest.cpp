// SPDX-License-Identifier: GPL-2.0-or-later
#include "imaging/ImageLoader.h"

#include "InstallLayout.h"
#include "imaging/DecoderProcess.h"
#include "imaging/FreeImageBinding.h"
#include "imaging/JpegCodec.h"
#include "imaging/PictureDrawing.h"
#include "platform/AppFolders.h"

#include "ImageTestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

using namespace ImageTest;

namespace {

// A small uncompressed Targa (type 2, 24 bits, bottom-up) of the pattern.
QByteArray Targa(const QImage& image)
{
    // The header starts as 18 zero bytes, so every field not set below stays zero: no id field, no
    // colour map, origin 0,0 and a zero descriptor byte. Byte 2 set to 2 gives uncompressed true
    // colour. Width and height are little-endian 16-bit values at bytes 12 to 15, and byte 16 is
    // the bit depth. For the 12 x 9 pattern, bytes 12 and 13 are 12 and 0, and bytes 14 and 15 are
    // 9 and 0.
    QByteArray out(18, '\0');
    out[2] = 2;
    out[12] = char(image.width() & 0xFF);
    out[13] = char(image.width() >> 8);
    out[14] = char(image.height() & 0xFF);
    out[15] = char(image.height() >> 8);
    out[16] = 24;
    // A zero descriptor means the first stored row is the bottom one, so rows go out from the last
    // picture row up. Each pixel is written blue, green, red, with no row padding: 12 x 9 gives 18
    // + 324 = 342 bytes.
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            out.append(char(qBlue(p)));
            out.append(char(qGreen(p)));
            out.append(char(qRed(p)));
        }
    }
    return out;
}

// Qt's own writer for the named format encodes into memory, so a test can put the bytes under any
// file name it likes.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

// A picture without sharp edges, which lossy formats keep close.
QImage Gradient(int width, int height)
{
    // Red runs from 0 to 255 across, green from 0 to 255 down, and blue stays at 128. With a width
    // of 160, x = 159 gives 159 * 255 / 159 = 255. The divisions need at least 2 pixels each way.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), 128));
    return image;
}

// A plain Photoshop file: 8-bit RGB, no layers, raw planes.
QByteArray Psd(const QImage& image)
{
    // Every number in this format is big-endian: put16 writes the high byte first.
    QByteArray out("8BPS");
    const auto put16 = [&out](unsigned v) {
        out.append(char(v >> 8));
        out.append(char(v & 0xFF));
    };
    // The high half goes first, so a height of 120 becomes the bytes 00 00 00 78.
    const auto put32 = [&](unsigned v) {
        put16(v >> 16);
        put16(v & 0xFFFF);
    };
    // Version 1, then six reserved zero bytes and a channel count of three.
    put16(1);
    out.append(6, '\0');
    put16(3);
    // This header gives the height before the width.
    put32(unsigned(image.height()));
    put32(unsigned(image.width()));
    // Depth is 8 bits per channel, then colour mode 3, which Photoshop uses for RGB.
    put16(8);
    put16(3);
    put32(0); // colour mode data
    put32(0); // image resources
    put32(0); // layers and masks
    put16(0); // raw
    // The data is planar: all red bytes of the picture, then all green, then all blue, each plane
    // top row first with no padding.
    for (int channel = 0; channel < 3; ++channel)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                out.append(char(channel == 0 ? qRed(p) : channel == 1 ? qGreen(p) : qBlue(p)));
            }
    return out;
}

// Which decoders are there. Each test starts with all of them and may take
// some away; the fixture puts them back.
class Chain : public ::testing::Test {
protected:
    // The loader settings live outside the fixture, so each test starts from the default NViewLib
    // lookup and a freshly loaded FreeImage. A failed ASSERT in SetUp stops the test before its
    // body runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetNViewLibFileName(QString());
        EnableFreeImage(true);
    }
    // TearDown restores the same defaults, so a decoder that one test switched off is back on for
    // the next.
    void TearDown() override
    {
        SetNViewLibFileName(QString());
        EnableFreeImage(true);
    }

    // LoadFreeImageLibrary does nothing once the library is loaded, as
    // BindingLooksUpTheEntryPointsInOrderOnce shows, so it is unloaded first for the new name to
    // count. A name that cannot be found leaves FreeImage absent, and FreeImageDone is false.
    static void EnableFreeImage(bool enable)
    {
        UnloadFreeImageLibrary();
        SetFreeImageLibraryName(enable ? QString() : QStringLiteral("libfreeimage-not-here.so.3"));
        LoadFreeImageLibrary();
    }
    // A path that cannot exist stops NViewLib from loading.
    static void DisableNViewLib() { SetNViewLibFileName(QStringLiteral("/nonexistent/libNViewLib.so")); }
    // Only the decoder that the extension reaches first is left.
    static void FirstStepOnly()
    {
        DisableNViewLib();
        EnableFreeImage(false);
    }

    // The file lands in the temporary folder and goes away with it when the fixture ends.
    QString Write(const QString& name, const QByteArray& data)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, data);
        return path;
    }

    QTemporaryDir dir;
    const QImage pattern = Pattern(12, 9);
};

} // namespace

// Only the JPEG spellings are mapped: ".TIFF" comes back lower-cased as ".tiff", not ".tif". A
// Windows path with backslashes works too, and a name with no extension gives a null string.
TEST(ImageExtension, LowerCasedAndJpegMapped)
{
    EXPECT_EQ(ImageExtension(QStringLiteral("/p/photo.JPEG")), QStringLiteral(".jpg"));
    EXPECT_EQ(ImageExtension(QStringLiteral("/p/photo.Jpg")), QStringLiteral(".jpg"));
    EXPECT_EQ(ImageExtension(QStringLiteral("D:\\Photos\\a.TIFF")), QStringLiteral(".tiff"));
    EXPECT_EQ(ImageExtension(QStringLiteral("/p/no-extension")), QString());
}

// Both ".tif" and ".tiff" give 18, the code the TIFF test below passes to FreeImage_Save. ".gif"
// gives -1 just as an unknown extension does, so FreeImage is never asked for GIF.
TEST(FreeImageFormatCode, TableOfTheExtensions)
{
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".bmp")), 0);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".jpg")), 2);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".iff")), 5);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".png")), 13);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".tif")), 18);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".tiff")), 18);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".cut")), 21);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".gif")), -1);
    EXPECT_EQ(FreeImageFormatCode(QStringLiteral(".xyz")), -1);
}

// The check takes the mapped form: ".jpeg" is false here, though ImageExtension turns it into
// ".jpg" before any lookup.
TEST(NViewLibExtensions, TheEightExtensions)
{
    for (const char* ext : { ".bmp", ".dib", ".gif", ".jif", ".jpg", ".rle", ".tga", ".pcx" })
        EXPECT_TRUE(IsNViewLibExtension(QString::fromLatin1(ext))) << ext;
    for (const char* ext : { ".jpeg", ".png", ".tif", "" })
        EXPECT_FALSE(IsNViewLibExtension(QString::fromLatin1(ext))) << ext;
}

// These checks come straight after SetUp, so they show that the default lookup finds NViewLib and
// that the FreeImage binding loads all of its entry points. The message prints the path that was
// tried.
TEST_F(Chain, DecodersAreAvailable)
{
    EXPECT_TRUE(NViewLibAvailable()) << NViewLibFileName().toStdString();
    EXPECT_TRUE(FreeImageDone());
    EXPECT_TRUE(FreeImageComplete());
}

// With NViewLib and FreeImage both off, only the JPEG decoder can succeed, so the upper-case
// ".JPEG" name must reach it after mapping.
TEST_F(Chain, UpperCaseJpegExtensionGoesToTheJpegDecoder)
{
    FirstStepOnly();
    const QString path = Write(QStringLiteral("photo.JPEG"), EncodeJpeg(pattern, 95));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_EQ(image.size(), pattern.size());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

// The image starts out as a picture, so the null check proves a failed load clears it. A missing
// file, a zero-byte file and a folder with a picture's name all fail.
TEST_F(Chain, MissingEmptyOrFolderGivesFalse)
{
    QImage image = pattern;
    EXPECT_FALSE(LoadImageFile(dir.filePath(QStringLiteral("missing.jpg")), image));
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(LoadImageFile(Write(QStringLiteral("empty.jpg"), QByteArray()), image));
    QDir(dir.path()).mkdir(QStringLiteral("folder.jpg"));
    EXPECT_FALSE(LoadImageFile(dir.filePath(QStringLiteral("folder.jpg")), image));
}

// Once FreeImage is off, the same PNG fails and the image is cleared: nothing else in the chain
// reads it.
TEST_F(Chain, PngGoesStraightToFreeImage)
{
    const QString path = Write(QStringLiteral("a.png"), Encoded(pattern, "PNG"));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_TRUE(SamePixels(image, pattern));
    EnableFreeImage(false);
    EXPECT_FALSE(LoadImageFile(path, image));
    EXPECT_TRUE(image.isNull());
}

// The bytes are a valid PNG, yet the unknown extension makes the load fail. The first-bytes check
// in the later test does not rescue an extension the loader does not know.
TEST_F(Chain, UnknownExtensionGivesFalse)
{
    const QString path = Write(QStringLiteral("a.xyz"), Encoded(pattern, "PNG"));
    QImage image;
    EXPECT_FALSE(LoadImageFile(path, image));
}

TEST_F(Chain, CorruptJpegIsOfferedToNViewLibNext)
{
    // A Targa under a JPEG name: libjpeg refuses it, NViewLib reads it.
    EnableFreeImage(false);
    const QString path = Write(QStringLiteral("really-a-targa.jpg"), Targa(pattern));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_TRUE(SamePixels(image, pattern));
    // Now neither remaining decoder takes the file.
    DisableNViewLib();
    EXPECT_FALSE(LoadImageFile(path, image));
}

TEST_F(Chain, APictureWhoseNameLiesLoadsByWhatItsFirstBytesSay)
{
    // A smooth gradient keeps JPEG within a small tolerance. The reference thumbnail is drawn from
    // the full picture into a 40 x 30 box. The four 5s are what takes its size to the 50 x 40
    // checked below.
    const QImage picture = Gradient(160, 120);
    QImage expectedThumbnail;
    MakeThumbnail(picture, expectedThumbnail, 5, 5, 5, 5, 40, 30);
    struct Case {
        const char* name;
        QByteArray data;
        // Lossy formats arrive close to the pattern, the others exactly.
        int tolerance;
        // The size a 40 x 30 thumbnail box gets: a JPEG is scaled while decoded.
        QSize boxed;
    };
    const QSize full = picture.size();
    // Each name lies about its bytes. Only the JPEG data comes back smaller from a 40 x 30 box
    // decode: 160 x 120 at a quarter scale is exactly 40 x 30. JPEG at quality 95 may differ by up
    // to 6 per channel.
    const Case cases[] = {
        { "png-named.jpg", Encoded(picture, "PNG"), 0, full },
        { "jpeg-named.png", EncodeJpeg(picture, 95), 6, QSize(40, 30) },
        { "jpeg-named.tif", EncodeJpeg(picture, 95), 6, QSize(40, 30) },
        { "psd-named.bmp", Psd(picture), 0, full },
        { "bmp-named.png", Encoded(picture, "BMP"), 0, full },
        { "ppm-named.jpeg", Encoded(picture, "PPM"), 0, full },
    };
    for (const Case& c : cases) {
        const QString path = Write(QString::fromLatin1(c.name), c.data);
        QImage image;
        ASSERT_TRUE(LoadImageFile(path, image)) << c.name;
        // A full load gives the picture's own size for every case, JPEG included.
        ASSERT_EQ(image.size(), picture.size()) << c.name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << c.name;
        EXPECT_LE(MaxChannelDifference(image, picture), c.tolerance) << c.name;

        // The thumbnail path: the box decode, then the thumbnail drawn from it.
        QImage boxed;
        ASSERT_TRUE(LoadImageFileForBox(path, boxed, 40, 30)) << c.name;
        EXPECT_EQ(boxed.size(), c.boxed) << c.name;
        QImage thumbnail;
        MakeThumbnail(boxed, thumbnail, 5, 5, 5, 5, 40, 30);
        ASSERT_EQ(thumbnail.size(), QSize(50, 40)) << c.name;
        // The thumbnail drawn from the box decode is held to the one drawn from the whole picture,
        // with 4 more levels allowed than the full decode.
        EXPECT_LE(MaxChannelDifference(thumbnail, expectedThumbnail), c.tolerance + 4) << c.name;
    }

    // The decoder the first bytes name keeps its limits: a Photoshop file
    // that crashes FreeImage, named as a bitmap, costs the decoder process
    // alone, and fails again at once.
    QFile damaged(
        qEnvironmentVariable("TAVRI_TEST_DATA") + QStringLiteral("/damaged-pictures/freeimage_psd_segv.psd"));
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    const QString crashing = Write(QStringLiteral("crashing-psd-named.bmp"), damaged.readAll());
    QImage image = picture;
    // The image starts as a picture, so this first failure must also clear it. The second call
    // shows the loader still answers, and still fails, after the decoder process has crashed.
    EXPECT_FALSE(LoadImageFile(crashing, image));
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(LoadImageFile(crashing, image));
}

// A thumbnail box decode of a sliver gives only the part of it the
// thumbnail shows, and the thumbnail stays as the whole picture would give it.
TEST_F(Chain, BoxDecodeOfAnExtremeShapeStaysWithinTheBox)
{
    // Sizes at the extremes: a single row and a single column of 65500 pixels, plus a wide and a
    // tall shape. Each is tried as JPEG and as PNG.
    for (const QSize size : { QSize(65500, 1), QSize(1, 65500), QSize(3000, 20), QSize(100, 300) }) {
        const QImage picture = Pattern(size.width(), size.height());
        for (const char* format : { "jpg", "png" }) {
            const QString name = QStringLiteral("sliver-%1x%2.%3")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QLatin1String(format));
            const QString path = Write(name,
                QLatin1String(format) == QLatin1String("jpg") ? EncodeJpeg(picture, 90)
                                                              : Encoded(picture, "PNG"));
            QImage boxed;
            // Even 65500 x 1 must come back at least one pixel each way and no larger than the 100
            // x 75 box.
            ASSERT_TRUE(LoadImageFileForBox(path, boxed, 100, 75)) << name.toStdString();
            EXPECT_GE(boxed.width(), 1) << name.toStdString();
            EXPECT_GE(boxed.height(), 1) << name.toStdString();
            EXPECT_LE(boxed.width(), 100) << name.toStdString();
            EXPECT_LE(boxed.height(), 75) << name.toStdString();

            QImage whole;
            ASSERT_TRUE(LoadImageFile(path, whole)) << name.toStdString();
            QImage fromBox;
            QImage fromWhole;
            MakeThumbnail(boxed, fromBox, 5, 5, 5, 5, 100, 75);
            MakeThumbnail(whole, fromWhole, 5, 5, 5, 5, 100, 75);
            // The two thumbnails must match pixel for pixel, so the box decode keeps everything
            // the thumbnail shows.
            EXPECT_TRUE(SamePixels(fromBox, fromWhole)) << name.toStdString();
        }
    }
}

// NViewLib and FreeImage are both off, so the successful load shows that ".bmp" goes to a reader
// that comes before both.
TEST_F(Chain, BitmapGoesToThePictureReaderFirst)
{
    FirstStepOnly();
    const QString path = Write(QStringLiteral("a.BMP"), Encoded(pattern, "BMP"));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_TRUE(SamePixels(image, pattern));
}

// The file holds Targa bytes, which the bitmap reader refuses. FreeImage is off, so only NViewLib
// can have read it.
TEST_F(Chain, BitmapThePictureReaderRefusesGoesToNViewLib)
{
    EnableFreeImage(false);
    const QString path = Write(QStringLiteral("targa.bmp"), Targa(pattern));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_TRUE(SamePixels(image, pattern));
}

// Three stages: NViewLib off leaves FreeImage; NViewLib back and FreeImage off leaves NViewLib;
// both off leaves nothing.
TEST_F(Chain, TargaGoesToNViewLibThenFreeImage)
{
    const QString path = Write(QStringLiteral("a.tga"), Targa(pattern));
    QImage image;
    DisableNViewLib();
    ASSERT_TRUE(LoadImageFile(path, image)); // FreeImage reads Targa too
    EXPECT_TRUE(SamePixels(image, pattern));
    // Clearing the name brings back the default NViewLib lookup, just as SetUp does.
    SetNViewLibFileName(QString());
    EnableFreeImage(false);
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_TRUE(SamePixels(image, pattern));
    DisableNViewLib();
    EXPECT_FALSE(LoadImageFile(path, image));
}

TEST_F(Chain, GifHasNViewLibAlone)
{
    const QString path = Write(QStringLiteral("garbage.gif"), QByteArray("GIF89a but nothing after it"));
    QImage image;
    // NViewLib refuses it (a null handle is a failure) and FreeImage has no code for GIF.
    EXPECT_FALSE(LoadImageFile(path, image));
    EXPECT_TRUE(image.isNull());
}

TEST_F(Chain, FreeImageLoadingNothingIsAFailure)
{
    // The size 16 covers the eight signature bytes, the seven bytes of text and the closing zero.
    // FreeImage sees a PNG signature but gets no picture from it.
    const QString path = Write(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n broken", 16));
    QImage image = pattern;
    EXPECT_FALSE(LoadImageFile(path, image));
    EXPECT_TRUE(image.isNull());
}

TEST_F(Chain, PngWithAlphaArrivesTheRightWayUp)
{
    // The top row is opaque red and the rest half-transparent blue. The result is 32-bit RGB. Row
    // 0 must still be red, so the bottom-up row order FreeImage keeps is turned over. The blue
    // rows must come through as exact 0,0,255, with no blending toward any background.
    QImage source(6, 4, QImage::Format_ARGB32);
    source.fill(qRgba(0, 0, 255, 128));
    for (int x = 0; x < 6; ++x)
        source.setPixel(x, 0, qRgba(255, 0, 0, 255));
    const QString path = Write(QStringLiteral("alpha.png"), Encoded(source, "PNG"));
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    ASSERT_EQ(image.size(), QSize(6, 4));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 3), qRgb(0, 0, 255));
}

TEST_F(Chain, TiffThroughFreeImage)
{
    // FreeImage writes the file through the binding's own Save entry point.
    ASSERT_TRUE(FreeImageProcs.FreeImage_Allocate && FreeImageProcs.FreeImage_Save);
    // This builds a 5 x 3, 24-bit picture whose colour masks put red in the high byte.
    FIBITMAP* dib = FreeImageProcs.FreeImage_Allocate(5, 3, 24, 0xFF0000, 0xFF00, 0xFF);
    ASSERT_NE(dib, nullptr);
    unsigned char* bits = FreeImageProcs.FreeImage_GetBits(dib);
    // Rows are padded to whole 32-bit words: 5 * 24 = 120 bits, (120 + 31) / 32 = 4 words, so 16
    // bytes per row for 15 bytes of pixels.
    const int pitch = ((5 * 24 + 31) / 32) * 4;
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x) {
            unsigned char* p = bits + row * pitch + x * 3;
            p[0] = 10; // blue
            p[1] = 20; // green
            p[2] = row == 0 ? 200 : 0; // red on the bottom row
        }
    }
    const QString path = dir.filePath(QStringLiteral("a.tif"));
    // 18 is the code FreeImageFormatCode gives ".tif".
    ASSERT_TRUE(FreeImageProcs.FreeImage_Save(18, dib, QFile::encodeName(path).constData(), 0));
    FreeImageProcs.FreeImage_Unload(dib);
    QImage image;
    ASSERT_TRUE(LoadImageFile(path, image));
    ASSERT_EQ(image.size(), QSize(5, 3));
    // The bottom stored row, row 0, must arrive as the picture's last row, y = 2.
    EXPECT_EQ(image.pixel(0, 2), qRgb(200, 20, 10));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 20, 10));
}

TEST_F(Chain, FreeImageRowsOfEveryPaddingArriveExactly)
{
    // Widths 1 to 5 give every row padding of 24-bit pictures; the 32-bit
    // ones carry a fourth byte that must not reach the picture.
    for (const int bpp : { 24, 32 }) {
        for (int width = 1; width <= 5; ++width) {
            const QImage expected = Pattern(width, 3);
            FIBITMAP* dib = FreeImageProcs.FreeImage_Allocate(width, 3, bpp, 0xFF0000, 0xFF00, 0xFF);
            ASSERT_NE(dib, nullptr);
            unsigned char* bits = FreeImageProcs.FreeImage_GetBits(dib);
            const int bytes = bpp / 8;
            // Row padding per width at 24 bits: width 1 gives (24 + 31) / 32 = 1 word, 4 bytes for
            // 3, so 1 byte of padding. Widths 1 to 5 give 1, 2, 3, 0 and 1 padding bytes. At 32
            // bits there is never any padding.
            const int pitch = ((width * bpp + 31) / 32) * 4;
            for (int row = 0; row < 3; ++row) {
                for (int x = 0; x < width; ++x) {
                    // Stored row 0 is the bottom one, so it takes the pattern's row 2 - row.
                    const QRgb c = expected.pixel(x, 2 - row);
                    unsigned char* p = bits + row * pitch + x * bytes;
                    p[0] = uchar(qBlue(c));
                    p[1] = uchar(qGreen(c));
                    p[2] = uchar(qRed(c));
                    if (bytes == 4)
                        p[3] = uchar(x * 40);
                }
            }
            const QString path = dir.filePath(QStringLiteral("rows%1-%2.png").arg(bpp).arg(width));
            // 13 is the code FreeImageFormatCode gives ".png".
            ASSERT_TRUE(FreeImageProcs.FreeImage_Save(13, dib, QFile::encodeName(path).constData(), 0));
            FreeImageProcs.FreeImage_Unload(dib);

            QImage image;
            ASSERT_TRUE(LoadImageFile(path, image)) << bpp << " bits, width " << width;
            ASSERT_EQ(image.format(), QImage::Format_RGB32);
            EXPECT_TRUE(SamePixels(image, expected)) << bpp << " bits, width " << width;
            // Each pixel must be fully opaque, whatever the fourth byte held.
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x)
                    EXPECT_EQ(qAlpha(image.pixel(x, y)), 255) << bpp << " bits, " << x << "," << y;
            }
        }
    }
}

// With FreeImage absent, its entry points are null and initialising is harmless. JPEG still loads
// through its own decoder and Targa through NViewLib. PNG, which only FreeImage takes, fails.
TEST_F(Chain, MissingFreeImageLeavesTheRestWorking)
{
    EnableFreeImage(false);
    EXPECT_FALSE(FreeImageDone());
    EXPECT_FALSE(FreeImageComplete());
    EXPECT_EQ(FreeImageProcs.FreeImage_Load, nullptr);
    FreeImageInitialise(false); // does nothing rather than crash
    FreeImageDeInitialise();
    QImage image;
    EXPECT_TRUE(LoadImageFile(Write(QStringLiteral("a.jpg"), EncodeJpeg(pattern, 90)), image));
    EXPECT_TRUE(LoadImageFile(Write(QStringLiteral("a.tga"), Targa(pattern)), image));
    EXPECT_FALSE(LoadImageFile(Write(QStringLiteral("a.png"), Encoded(pattern, "PNG")), image));
}

TEST_F(Chain, AnInstalledTreeLoadsItsStandInFromLibAndRunsItsDecoderFromLibexec)
{
    // The tree as installed, with nothing beside its executable and nothing
    // to fall back on.
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    // Both install folders are relative to the bin folder, and cleanPath resolves the joined path
    // before the file name is added.
    const QString library = QDir::cleanPath(bin + u'/' + QLatin1String(TAVRI_PRIVATE_FOLDER))
        + QStringLiteral("/libNViewLib.so");
    const QString decoder = QDir::cleanPath(bin + u'/' + QLatin1String(TAVRI_HELPER_FOLDER))
        + QStringLiteral("/tavrimolex-decoder");
    // This is the build output folder the two freshly built files are copied from.
    const QString built = qEnvironmentVariable("TAVRI_BIN_DIR") + u'/';
    for (const auto& [from, to] : { std::pair { built + QStringLiteral("libNViewLib.so"), library },
             std::pair { built + QStringLiteral("tavrimolex-decoder"), decoder } }) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(to).absolutePath()));
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
    ASSERT_TRUE(QDir().mkpath(bin));
    const QByteArray binDir = qgetenv("TAVRI_BIN_DIR");
    // The variable is saved before being unset and put back at the end. After this point only
    // EXPECT checks follow, so the restoring lines always run.
    qunsetenv("TAVRI_BIN_DIR");
    AppFolders::SetProgramFolderForTesting(bin);
    // Stopping the decoder makes its next use start the program from the installed tree rather
    // than reuse a running one.
    FreeImageDecoder().Stop();

    EXPECT_EQ(NViewLibFileName(), library);
    EXPECT_EQ(FreeImageDecoder().ProgramFileName(), decoder);
    QImage image;
    EXPECT_TRUE(LoadWithNViewLib(Write(QStringLiteral("a.tga"), Targa(pattern)), image));
    EXPECT_TRUE(SamePixels(image, pattern));
    EXPECT_TRUE(LoadWithFreeImage(Write(QStringLiteral("a.png"), Encoded(pattern, "PNG")), image));
    EXPECT_TRUE(SamePixels(image, pattern));

    // This stops the decoder started from the temporary tree before that tree is removed, then
    // clears the program folder override.
    FreeImageDecoder().Stop();
    AppFolders::SetProgramFolderForTesting(QString());
    qputenv("TAVRI_BIN_DIR", binDir);
}

// With no name set, the name comes from TAVRI_FREEIMAGE_LIBRARY, or else falls back to
// "libfreeimage.so.3". TearDown loads the default library again.
TEST_F(Chain, LibraryNameComesFromTheEnvironmentWhenNotSet)
{
    UnloadFreeImageLibrary();
    SetFreeImageLibraryName(QString());
    qputenv("TAVRI_FREEIMAGE_LIBRARY", "libfreeimage-from-env.so");
    EXPECT_EQ(FreeImageLibraryName(), QStringLiteral("libfreeimage-from-env.so"));
    qunsetenv("TAVRI_FREEIMAGE_LIBRARY");
    EXPECT_EQ(FreeImageLibraryName(), QStringLiteral("libfreeimage.so.3"));
}

// A load works between FreeImageInitialise and FreeImageDeInitialise while the library is loaded.
TEST_F(Chain, InitialiseAndDeInitialiseGoThroughTheBinding)
{
    ASSERT_TRUE(FreeImageDone());
    FreeImageInitialise(false);
    QImage image;
    EXPECT_TRUE(LoadImageFile(Write(QStringLiteral("a.png"), Encoded(pattern, "PNG")), image));
    FreeImageDeInitialise();
}

// Entry points are looked up by the names in EntryPointNames, in their order. A second load keeps
// the pointers it already has, and unloading sets them back to null. TearDown loads the library
// again afterwards.
TEST_F(Chain, BindingLooksUpTheEntryPointsInOrderOnce)
{
    EXPECT_STREQ(FreeImage::EntryPointNames[0], "FreeImage_GetVersion");
    EXPECT_STREQ(FreeImage::EntryPointNames[26], "FreeImage_SaveToHandle");
    ASSERT_TRUE(FreeImageDone());
    const auto load = FreeImageProcs.FreeImage_Load;
    LoadFreeImageLibrary(); // done already: nothing changes
    EXPECT_EQ(FreeImageProcs.FreeImage_Load, load);
    ASSERT_NE(FreeImageProcs.FreeImage_GetVersion, nullptr);
    EXPECT_STRNE(FreeImageProcs.FreeImage_GetVersion(), "");
    UnloadFreeImageLibrary();
    EXPECT_FALSE(FreeImageDone());
    EXPECT_EQ(FreeImageProcs.FreeImage_GetVersion, nullptr);
}

TEST_F(Chain, BoxLoadDecodesJpegAtReducedScale)
{
    const QImage big = Pattern(800, 600);
    const QString path = Write(QStringLiteral("big.jpg"), EncodeJpeg(big, 90));
    QImage image;
    ASSERT_TRUE(LoadImageFileForBox(path, image, 120, 90));
    // 800 x 600 at a quarter is 200 x 150. An eighth would give 100 x 75, which is smaller than
    // the 120 x 90 box, and that is not what comes back.
    EXPECT_EQ(image.size(), QSize(200, 150));
    ASSERT_TRUE(LoadImageFile(path, image));
    EXPECT_EQ(image.size(), QSize(800, 600));
    // Other formats arrive at full size.
    const QString png = Write(QStringLiteral("big.png"), Encoded(big, "PNG"));
    ASSERT_TRUE(LoadImageFileForBox(png, image, 120, 90));
    EXPECT_EQ(image.size(), QSize(800, 600));
}

// The first picture must keep its pixels after another NViewLib load and after that second picture
// is released.
TEST_F(Chain, NViewLibPictureOutlivesFurtherLoads)
{
    const QString path = Write(QStringLiteral("a.tga"), Targa(pattern));
    QImage first;
    ASSERT_TRUE(LoadWithNViewLib(path, first));
    QImage second;
    ASSERT_TRUE(LoadWithNViewLib(path, second));
    second = QImage();
    EXPECT_TRUE(SamePixels(first, pattern));
    QImage copy = first;
    copy.setPixel(0, 0, qRgb(1, 2, 3)); // writing to a shared picture detaches it
    EXPECT_TRUE(SamePixels(first, pattern));
}
