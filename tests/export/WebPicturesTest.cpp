// SPDX-License-Identifier: GPL-2.0-or-later
// The pictures of both web sites are made on several threads: the sites come
// out byte for byte as from one thread, with their progress in photo order,
// and a stop leaves every photo with all of its pictures or none. A JPEG is
// decoded only as large as its pictures need, and they look as those made
// from the whole photo.
#include "export/HTMLGenerator.h"
#include "export/HTMLGeneratorSimple.h"

#include "ExportTestSupport.h"
#include "FakeExportReporter.h"
#include "imaging/ImageLoader.h"
#include "imaging/JpegCodec.h"
#include "imaging/PictureDrawing.h"
#include "support/ExifJpeg.h"
#include "support/ScopedWorkerThreads.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kind = TExportStepKind;

// Detail in every pixel, so that a picture of another photo or another
// scale differs in its bytes.
void WriteDetailedJpeg(const QString& fileName, int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed * 40) & 255, (y * 2 + x * seed) & 255, (x ^ y) & 255));
    ASSERT_TRUE(SaveJpegFile(image, fileName, 90));
}

// What a camera gives: soft light over the whole frame, texture, objects
// with sharp edges, and a mark in the top-left corner so that a picture
// turned the wrong way differs everywhere.
QImage PhotoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Twelve waves across the short side: detail a thumbnail still shows.
    const double k = 2 * 3.14159265 * 12 / std::min(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const int grain = int(30 * std::sin(x * k) * std::sin(y * k));
            row[x] = qRgb(qBound(0, int(60 + 150 * u) + grain, 255),
                qBound(0, int(90 + 120 * v) + grain, 255), qBound(0, int(200 - 120 * u * v) + grain, 255));
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 30));
    painter.drawEllipse(QRectF(width * 0.55, height * 0.2, width * 0.3, height * 0.35));
    painter.setBrush(QColor(20, 60, 20));
    painter.drawRect(QRectF(width * 0.1, height * 0.6, width * 0.35, height * 0.3));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawRect(QRectF(0, 0, width * 0.2, height * 0.15));
    return image;
}

// How unlike two pictures of one size look: the mean difference of their
// channels, and the largest one left after a 3 x 3 blur of the difference.
// An edge that lands half a pixel away, which no eye tells, stays far below
// what a picture turned, shifted or cut another way gives.
struct Unlikeness {
    double mean = 0;
    int local = 0;
};

Unlikeness Compare(const QImage& a, const QImage& b)
{
    Unlikeness result;
    const int w = a.width(), h = a.height();
    std::vector<int> diff(size_t(w) * size_t(h));
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q));
            diff[size_t(y) * size_t(w) + size_t(x)] = d;
            sum += d / 3.0;
        }
    result.mean = sum / (double(w) * h);
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            int around = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i)
                    around += diff[size_t(y + j) * size_t(w) + size_t(x + i)];
            result.local = std::max(result.local, around / 27);
        }
    return result;
}

struct SiteOutcome {
    QMap<QString, QByteArray> files;
    QStringList remarks;
    QStringList thumbnailProgress;
    QStringList copyProgress;
};

class WebPictures : public ExportSandbox {
protected:
    void SetUp() override
    {
        ExportSandbox::SetUp();
        options.OutputDir = Out();
        options.ResizePhotos = true;
        options.PhotoWidth = 120;
        options.PhotoHeight = 90;
        options.ThumbWidth = 40;
        options.ThumbHeight = 30;
        options.ThumbColumns = 3;
        options.ThumbRows = 2;
        options.JpegQuality = 80;
        options.Background.Image = Filled(8, 8, Qt::darkBlue);
        options.SlideShowImages = { Filled(10, 10, Qt::gray), Filled(10, 10, Qt::red) };
    }

    // Photos of several sizes, one of them too small to be shrunk, and one
    // that cannot be decoded.
    QString MixedAlbum()
    {
        std::vector<PhotoSpec> photos;
        for (int k = 0; k < 9; ++k) {
            const QString file = QStringLiteral("p%1.jpg").arg(k);
            WriteDetailedJpeg(
                Photos() + file, k == 4 ? 60 : 200 + 29 * k, k == 4 ? 50 : 150 + 41 * (k % 3), k);
            photos.push_back({ file });
        }
        QFile broken(Photos() + QStringLiteral("broken.jpg"));
        EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("\xFF\xD8\xFF\xE0 no picture here");
        broken.close();
        photos.insert(photos.begin() + 5, PhotoSpec(QStringLiteral("broken.jpg")));
        return Album(QStringLiteral("Mixed"), photos);
    }

    template <class TGenerator> SiteOutcome MakeSite(const QString& album, int threads)
    {
        ScopedWorkerThreads scoped(threads);
        options.AlbumFiles = { album };
        FakeExportReporter reporter;
        TGenerator generator;
        generator.Initialize(options, reporter);
        EXPECT_TRUE(generator.Generate());
        SiteOutcome outcome;
        QDirIterator it(Out(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            outcome.files.insert(file.mid(Out().size()), f.readAll());
        }
        outcome.remarks = reporter.remarks;
        outcome.thumbnailProgress = reporter.View(Kind::ThumbnailCreation).history;
        outcome.copyProgress = reporter.View(Kind::PhotoCopying).history;
        // The next run starts from an empty output folder again.
        EXPECT_TRUE(QDir(Out()).removeRecursively());
        EXPECT_TRUE(QDir().mkpath(Out()));
        return outcome;
    }

    // The web copies' file names the copying step showed, in order.
    static QStringList ShownFiles(const QStringList& history)
    {
        QStringList files;
        for (const QString& line : history)
            if (line != QStringLiteral("step") && !line.startsWith(QStringLiteral("to go ")))
                files << line;
        return files;
    }

    QStringList PhotoPathsButBroken() const
    {
        QStringList paths;
        for (int k = 0; k < 9; ++k)
            paths << Photos() + QStringLiteral("p%1.jpg").arg(k);
        return paths;
    }

    TExportOptions options;
    ScopedExportTexts texts;
};

} // namespace

TEST_F(WebPictures, BothSitesAreTheSameWhateverTheThreadCount)
{
    const QString album = MixedAlbum();
    const SiteOutcome framedOne = MakeSite<THTMLGenerator>(album, 1);
    const SiteOutcome framedFour = MakeSite<THTMLGenerator>(album, 4);
    // Numbers 1 to 10, and no pictures for the broken photo, number 6.
    EXPECT_TRUE(framedOne.files.contains(QStringLiteral("images/thumbnails/Thumbnail10.jpg")));
    EXPECT_FALSE(framedOne.files.contains(QStringLiteral("images/photos/Photo6.jpg")));
    EXPECT_TRUE(framedOne.remarks.contains(T(21, Photos() + QStringLiteral("broken.jpg"))));
    EXPECT_EQ(framedFour.files, framedOne.files);
    EXPECT_EQ(framedFour.remarks, framedOne.remarks);
    EXPECT_EQ(framedFour.thumbnailProgress, framedOne.thumbnailProgress);
    EXPECT_EQ(framedFour.copyProgress, framedOne.copyProgress);
    EXPECT_EQ(ShownFiles(framedFour.copyProgress), PhotoPathsButBroken());
    EXPECT_EQ(framedFour.copyProgress.last(), QStringLiteral("to go 0"));

    const SiteOutcome simpleOne = MakeSite<THTMLGeneratorSimple>(album, 1);
    const SiteOutcome simpleThree = MakeSite<THTMLGeneratorSimple>(album, 3);
    EXPECT_TRUE(simpleOne.files.contains(QStringLiteral("photos/photo10.jpg")));
    EXPECT_FALSE(simpleOne.files.contains(QStringLiteral("photos/photo6.jpg")));
    EXPECT_EQ(simpleThree.files, simpleOne.files);
    EXPECT_EQ(simpleThree.remarks, simpleOne.remarks);
    EXPECT_EQ(simpleThree.copyProgress, simpleOne.copyProgress);
    EXPECT_EQ(ShownFiles(simpleThree.copyProgress), PhotoPathsButBroken());
}

TEST_F(WebPictures, AStopLeavesEveryPhotoWithAllItsPicturesOrNone)
{
    ScopedWorkerThreads scoped(4);
    std::vector<PhotoSpec> photos;
    for (int k = 0; k < 16; ++k) {
        const QString file = QStringLiteral("big%1.jpg").arg(k);
        // Photo 3 takes longest, so that the stop mostly finds it unmade.
        WriteDetailedJpeg(Photos() + file, k == 2 ? 3000 : 600, k == 2 ? 2000 : 400, k);
        photos.push_back({ file });
    }
    options.AlbumFiles = { Album(QStringLiteral("Big"), photos) };
    FakeExportReporter reporter;
    THTMLGenerator generator;
    generator.Initialize(options, reporter);
    // Stop comes after photo 2, while photo 3 is awaited or written.
    int pumpsAfterTwo = 0;
    reporter.onPump = [&](int) {
        if (reporter.View(Kind::PhotoCopying).position == 2 && ++pumpsAfterTwo == 2)
            generator.Stopped = true;
    };
    EXPECT_TRUE(generator.Generate());
    WaitForWorkers();

    // The loop ended after photo 3, which has both pictures or neither.
    QList<int> numbers;
    for (int i = 0; i < generator.Albums[0]->GetPhotos().Count(); ++i)
        numbers << generator.Albums[0]->GetPhotos().PhotoAt(i)->GetHtmlNumber();
    EXPECT_EQ(numbers.mid(0, 4), QList<int>({ 1, 2, 3, -1 }));
    const QStringList thumbnails
        = QDir(Out() + QStringLiteral("images/thumbnails")).entryList(QDir::Files | QDir::Hidden);
    const QStringList copies
        = QDir(Out() + QStringLiteral("images/photos")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(thumbnails.size() == 2 || thumbnails.size() == 3) << thumbnails.join(u' ').toStdString();
    EXPECT_EQ(copies.size(), thumbnails.size()) << copies.join(u' ').toStdString();
    for (int n = 1; n <= thumbnails.size(); ++n) {
        EXPECT_TRUE(thumbnails.contains(QStringLiteral("Thumbnail%1.jpg").arg(n)));
        EXPECT_TRUE(copies.contains(QStringLiteral("Photo%1.jpg").arg(n)));
    }
    // The later steps still run.
    EXPECT_TRUE(Exists(Out() + QStringLiteral("index.htm")));
}

TEST_F(WebPictures, PicturesOfAJpegLookAsThoseMadeFromTheWholePhoto)
{
    options.PhotoWidth = 480;
    options.PhotoHeight = 360;
    options.ThumbWidth = 100;
    options.ThumbHeight = 75;
    options.JpegQuality = 90;
    // Landscape and portrait photos decoded at a quarter or an eighth, a
    // panorama whose thumbnail needs more of it than its web copy does, and
    // a photo smaller than the box, which is never enlarged.
    struct Case {
        QString file;
        int width, height, orientation;
        QSize webCopy;
    };
    const std::vector<Case> cases = {
        { QStringLiteral("landscape.jpg"), 2000, 1500, 1, QSize(480, 360) },
        { QStringLiteral("camera.jpg"), 4000, 3000, 1, QSize(480, 360) },
        { QStringLiteral("portrait.jpg"), 2400, 1800, 6, QSize(270, 360) },
        { QStringLiteral("panorama.jpg"), 4000, 400, 1, QSize(480, 48) },
        { QStringLiteral("small.jpg"), 300, 200, 1, QSize(300, 200) },
        { QStringLiteral("small-turned.jpg"), 300, 200, 8, QSize(200, 300) },
    };
    std::vector<PhotoSpec> photos;
    for (const Case& c : cases) {
        const QByteArray jpeg = EncodeJpeg(PhotoLike(c.width, c.height), 92);
        QFile file(Photos() + c.file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.orientation == 1 ? jpeg : TestExif::WithOrientation(jpeg, c.orientation));
        file.close();
        photos.push_back({ c.file });
    }
    const SiteOutcome site = MakeSite<THTMLGenerator>(Album(QStringLiteral("Sizes"), photos), 2);

    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].file.toStdString());
        // The pictures as they were made from the photo decoded whole.
        QImage whole;
        ASSERT_TRUE(LoadImageFile(Photos() + cases[k].file, whole));
        QImage expectedPhoto, expectedThumbnail, photo, thumbnail;
        ScaleImageToFit(whole, expectedPhoto, options.PhotoWidth, options.PhotoHeight);
        MakeThumbnail(whole, expectedThumbnail, 0, 0, 0, 0, options.ThumbWidth, options.ThumbHeight);
        ASSERT_TRUE(DecodeJpegData(EncodeJpeg(expectedPhoto, options.JpegQuality), expectedPhoto));
        ASSERT_TRUE(DecodeJpegData(EncodeJpeg(expectedThumbnail, options.JpegQuality), expectedThumbnail));
        const QString n = QString::number(k + 1);
        ASSERT_TRUE(
            DecodeJpegData(site.files.value(QStringLiteral("images/photos/Photo") + n + ".jpg"), photo));
        ASSERT_TRUE(DecodeJpegData(
            site.files.value(QStringLiteral("images/thumbnails/Thumbnail") + n + ".jpg"), thumbnail));

        ASSERT_EQ(expectedPhoto.size(), cases[k].webCopy);
        ASSERT_EQ(photo.size(), expectedPhoto.size());
        ASSERT_EQ(thumbnail.size(), expectedThumbnail.size());
        const Unlikeness photoUnlike = Compare(photo, expectedPhoto);
        const Unlikeness thumbnailUnlike = Compare(thumbnail, expectedThumbnail);
        EXPECT_LT(photoUnlike.mean, 2.0);
        EXPECT_LT(photoUnlike.local, 32);
        EXPECT_LT(thumbnailUnlike.mean, 2.0);
        EXPECT_LT(thumbnailUnlike.local, 32);
    }
}
