// SPDX-License-Identifier: GPL-2.0-or-later
// Makes a small framed web site for the browser test: photos, two albums and
// the site, with the program's own album model and generator. With
// --large-photo the site has one album of one photo of 1000 x 1000, the
// largest web photo the HTML tab offers.
//
//   framed_site_maker <work folder> [word between "i" and "n" | --large-photo]
//
// The site is written to <work folder>/site; the exit code is 0 when the
// generator reported success.
#include "export/HTMLGenerator.h"

#include "PrintingReporter.h"
#include "TestPictures.h"
#include "imaging/JpegCodec.h"
#include "language/LanguageSelector.h"
#include "model/Album.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <exception>

namespace {

bool WritePhoto(const QString& fileName, QColor colour, QSize size = QSize(64, 48))
{
    return SaveJpegFile(Filled(size.width(), size.height(), colour), fileName, 80);
}

// The options both sites share; photos of up to 580 x 360.
TExportOptions SiteOptions(const QStringList& albums, const QString& site)
{
    TExportOptions options;
    options.AlbumFiles = albums;
    options.OutputDir = site;
    options.ResizePhotos = true;
    options.PhotoWidth = 580;
    options.PhotoHeight = 360;
    options.ThumbWidth = 60;
    options.ThumbHeight = 45;
    options.ThumbColumns = 5;
    options.ThumbRows = 4;
    options.Title = QStringLiteral("Browser <test> & site");
    options.JpegQuality = 80;
    options.Background.Image = Filled(8, 8, QColor(34, 0, 123));
    return options;
}

int Generate(const TExportOptions& options)
{
    // Every question is answered with Yes.
    PrintingReporter reporter(true);
    THTMLGenerator generator;
    generator.Initialize(options, reporter);
    if (!generator.Generate())
        return 1;
    QTextStream(stdout) << generator.IndexFile << Qt::endl;
    return 0;
}

int MakeLargePhotoSite(const QString& work, const QString& photos, const QString& site)
{
    TAlbum large(work + QStringLiteral("Large.tvx"));
    const QString file = photos + QStringLiteral("large.jpg");
    if (!WritePhoto(file, QColor(90, 140, 60), QSize(1000, 1000)))
        return 2;
    large.GetPhotos().Add(NewPhoto(large, file));
    if (!large.SaveToFile())
        return 2;
    TExportOptions options = SiteOptions({ large.GetFileName() }, site);
    options.PhotoWidth = 1000;
    options.PhotoHeight = 1000;
    return Generate(options);
}

int Label(TEntityList& labels, const QString& name)
{
    if (labels.IdByName(name) < 0)
        labels.AddName(name);
    return labels.IdByName(name);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: framed_site_maker <work folder> [word | --large-photo]\n");
        return 2;
    }
    const QString work = QDir(args.at(1)).absolutePath() + u'/';
    const QString photos = work + QStringLiteral("photos/");
    const QString site = work + QStringLiteral("site/");
    if (!QDir().mkpath(photos) || !QDir().mkpath(site)) {
        std::fprintf(stderr, "cannot make the work folders\n");
        return 2;
    }
    const bool largePhoto = args.size() > 2 && args.at(2) == QLatin1String("--large-photo");
    if (args.size() > 2 && !largePhoto)
        Language()->HG[40] = args.at(2);

    try {
        if (largePhoto)
            return MakeLargePhotoSite(work, photos, site);
        // Holiday: three photos; the first carries a description that would
        // end the page's markup if it were written as it is.
        TAlbum holiday(work + QStringLiteral("Holiday.tvx"));
        holiday.SetDescription(QStringLiteral("Summer & sea"));
        const std::array<QColor, 3> colours { QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200) };
        for (int k = 1; k <= 3; ++k) {
            const QString file = photos + QStringLiteral("holiday-%1.jpg").arg(k);
            if (!WritePhoto(file, colours[size_t(k - 1)]))
                return 2;
            auto photo = NewPhoto(holiday, file);
            photo->SetYear(QStringLiteral("2004"));
            photo->GetObjectIds().Add(Label(holiday.GetObjects(), QStringLiteral("Anna")));
            if (k == 1) {
                photo->SetDescription(QStringLiteral(
                    "</select><script>top.pwned = 1;</script><b onmouseover=\"top.pwned=2\">x</b>"));
                photo->SetEventId(Label(holiday.GetEvents(), QStringLiteral("Trip")));
            }
            holiday.GetPhotos().Add(std::move(photo));
        }
        if (!holiday.SaveToFile())
            return 2;

        // Many: 22 photos, two pages of a 5 x 4 grid.
        TAlbum many(work + QStringLiteral("Many.tvx"));
        for (int k = 1; k <= 22; ++k) {
            const QString file = photos + QStringLiteral("many-%1.jpg").arg(k);
            if (!WritePhoto(file, QColor(10 * k, 100, 150)))
                return 2;
            many.GetPhotos().Add(NewPhoto(many, file));
        }
        if (!many.SaveToFile())
            return 2;

        return Generate(SiteOptions({ holiday.GetFileName(), many.GetFileName() }, site));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
