// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/html/HtmlBackground.h"

#include "app/html/HtmlPictures.h"
#include "common/DialogService.h"
#include "imaging/ImageLoader.h"
#include "imaging/JpegCodec.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "platform/TextUtil.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <array>

namespace {

// A background picture larger than this is no page background.
constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;

// A colour under its standard name. The value keeps red in the low byte, then green, then blue.
struct TNamedColour {
    const char* name;
    unsigned value; // $00BBGGRR
};

// The standard colours the colour dialog's basic palette shares with the
// settings files of earlier versions.
constexpr std::array<TNamedColour, 20> NamedColours { {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x000080 },
    { "clGreen", 0x008000 },
    { "clOlive", 0x008080 },
    { "clNavy", 0x800000 },
    { "clPurple", 0x800080 },
    { "clTeal", 0x808000 },
    { "clGray", 0x808080 },
    { "clSilver", 0xC0C0C0 },
    { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 },
    { "clYellow", 0x00FFFF },
    { "clBlue", 0xFF0000 },
    { "clFuchsia", 0xFF00FF },
    { "clAqua", 0xFFFF00 },
    { "clWhite", 0xFFFFFF },
    { "clMoneyGreen", 0xC0DCC0 },
    { "clSkyBlue", 0xF0CAA6 },
    { "clCream", 0xF0FBFF },
    { "clMedGray", 0xA4A0A0 },
} };

unsigned BgrValue(const QColor& colour)
{
    // Packs the colour with red lowest: QColor(255, 0, 0) gives 0x0000FF, which matches clRed in
    // the table.
    return unsigned(colour.red()) | unsigned(colour.green()) << 8 | unsigned(colour.blue()) << 16;
}

QColor FromBgr(unsigned value)
{
    // The inverse of BgrValue: 0x800000 gives red 0, green 0, blue 0x80, which matches clNavy.
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

} // namespace

THtmlBackground::THtmlBackground(const TControls& controls, QObject* parent)
    : QObject(parent)
    , ui(controls)
    , m_swatch(BackgroundColourSwatch())
{
    // Both labels get their first pictures here. Show is not called, so which label is visible
    // stays as the form set it until the first Show.
    ui.im_DefaultBackground->setPixmap(QPixmap::fromImage(DefaultBackgroundPicture()));
    ui.im_BackGroundColor->setPixmap(QPixmap::fromImage(m_swatch));
    connect(ui.bt_SelectBackGroundImage, &QPushButton::clicked, this,
        &THtmlBackground::bt_SelectBackGroundImageClick);
    connect(ui.bt_DefaultBackGroundImage, &QPushButton::clicked, this,
        &THtmlBackground::bt_DefaultBackGroundImageClick);
    connect(ui.bt_SelectBackGroundColor, &QPushButton::clicked, this,
        &THtmlBackground::bt_SelectBackGroundColorClick);
}

void THtmlBackground::Show(TChoice choice)
{
    m_choice = choice;
    // Exactly one of the three labels is visible afterwards, and m_choice decides what Current
    // exports.
    ui.im_BackGround->setVisible(choice == TChoice::Image);
    ui.im_DefaultBackground->setVisible(choice == TChoice::Default);
    ui.im_BackGroundColor->setVisible(choice == TChoice::Colour);
}

void THtmlBackground::PaintColour(const QColor& colour)
{
    // The whole swatch image is filled, keeping its size. That same image is what Current exports
    // for a colour.
    m_swatch.fill(colour);
    ui.im_BackGroundColor->setPixmap(QPixmap::fromImage(m_swatch));
}

bool THtmlBackground::LoadPicture(const QString& fileName, QImage& image, QByteArray& jpegData)
{
    // jpegData is cleared first, so a picture that turns out not to be a JPEG never carries the
    // bytes of an earlier one.
    jpegData.clear();
    QByteArray bytes;
    // ReadRegularFile gets MaxPictureBytes as its limit; when it reports failure, no decoding is
    // tried.
    if (!ReadRegularFile(fileName, MaxPictureBytes, bytes))
        return false;
    // A JPEG is decoded from the bytes already read and keeps those bytes. Anything else is loaded
    // again from the file by LoadImageFile, and a null image counts as failure.
    if (DecodeJpegData(bytes, image)) {
        jpegData = bytes;
        return true;
    }
    return LoadImageFile(fileName, image) && !image.isNull();
}

void THtmlBackground::bt_SelectBackGroundImageClick()
{
    TFileDialogOptions options;
    // The filter uses "name|patterns" pairs, with patterns separated by semicolons.
    options.Filter = QStringLiteral("Pictures|*.jpg;*.jpeg;*.bmp;*.gif;*.png;*.tif;*.tiff|All files|*");
    const QString current = ui.eb_BackGroundImagePath->text();
    // The dialog opens in the folder of the current path, with its file name filled in.
    options.InitialDir = Paths::ExtractFilePath(current);
    options.FileName = Paths::ExtractFileName(current);
    options.FileMustExist = true;
    const QStringList files = Dialogs().OpenFileDialog(options);
    if (files.isEmpty())
        return;
    // A file that does not read as a picture leaves the choice as it was.
    QImage image;
    QByteArray jpegData;
    // Loading goes into locals, so a failed load leaves m_image and m_jpegData as they were.
    if (!LoadPicture(files.first(), image, jpegData))
        return;
    m_image = image;
    m_jpegData = jpegData;
    ui.eb_BackGroundImagePath->setText(files.first());
    ui.im_BackGround->setPixmap(QPixmap::fromImage(m_image));
    Show(TChoice::Image);
    // The colour edit is cleared because ShowFromEdits prefers the colour. A leftover colour text
    // would otherwise win over this picture when a preset is restored.
    ui.eb_BackGroundColor->clear();
}

void THtmlBackground::bt_DefaultBackGroundImageClick()
{
    Show(TChoice::Default);
    // With both edits empty, a preset saved now stores two empty texts, and ShowFromEdits falls
    // through to the default picture.
    ui.eb_BackGroundImagePath->clear();
    ui.eb_BackGroundColor->clear();
}

void THtmlBackground::bt_SelectBackGroundColorClick()
{
    // The dialog starts from the swatch's top-left pixel, unless the colour edit holds a text
    // TextToColour can read.
    QColor initial = m_swatch.pixelColor(0, 0);
    if (const std::optional<QColor> named = TextToColour(ui.eb_BackGroundColor->text()))
        initial = *named;
    const std::optional<QColor> chosen = Dialogs().SelectColor(initial);
    // A cancelled dialog returns nothing, and the choice and edits stay unchanged.
    if (!chosen)
        return;
    Show(TChoice::Colour);
    ui.eb_BackGroundImagePath->clear();
    PaintColour(*chosen);
    // The edit receives the text form (a standard name or "$00BBGGRR"), and that is what a preset
    // stores.
    ui.eb_BackGroundColor->setText(ColourToText(*chosen));
}

QString THtmlBackground::ImagePathText() const
{
    return ui.eb_BackGroundImagePath->text();
}

QString THtmlBackground::ColourText() const
{
    return ui.eb_BackGroundColor->text();
}

void THtmlBackground::SetStoredTexts(const QString& imagePath, const QString& colour)
{
    // Only the texts change here; nothing is shown or loaded until ShowFromEdits runs.
    ui.eb_BackGroundImagePath->setText(imagePath);
    ui.eb_BackGroundColor->setText(colour);
}

bool THtmlBackground::ShowFromEdits(QString& error)
{
    // The colour is checked first: with both "clRed" and a picture path set, the colour shows and
    // the path is ignored.
    const QString colourText = ui.eb_BackGroundColor->text();
    const QString imagePath = ui.eb_BackGroundImagePath->text();
    if (!colourText.isEmpty()) {
        const std::optional<QColor> colour = TextToColour(colourText);
        if (!colour) {
            error = Text::Format(QStringLiteral("'%s' is not a valid color value"), { colourText });
            Show(TChoice::Default);
            return false;
        }
        PaintColour(*colour);
        Show(TChoice::Colour);
        return true;
    }
    if (!imagePath.isEmpty()) {
        // The picture loads straight into the members. On failure the default shows, so whatever
        // the members hold is not exported.
        if (!LoadPicture(imagePath, m_image, m_jpegData)) {
            error = Text::Format(QStringLiteral("Cannot open file \"%s\"."), { imagePath });
            Show(TChoice::Default);
            return false;
        }
        ui.im_BackGround->setPixmap(QPixmap::fromImage(m_image));
        Show(TChoice::Image);
        return true;
    }
    // Both edits are empty, so the default handler runs; it also clears the already empty edits.
    bt_DefaultBackGroundImageClick();
    return true;
}

TExportBackground THtmlBackground::Current() const
{
    TExportBackground background;
    switch (m_choice) {
    case TChoice::Image:
        // Only a picture file can carry JPEG bytes. For the default or a colour, JpegData stays
        // empty.
        background.Image = m_image;
        background.JpegData = m_jpegData;
        break;
    case TChoice::Default:
        background.Image = DefaultBackgroundPicture();
        break;
    case TChoice::Colour:
        background.Image = m_swatch;
        break;
    }
    return background;
}

QString THtmlBackground::ColourToText(const QColor& colour)
{
    // A matching standard name is preferred: QColor(255, 0, 0) gives "clRed".
    const unsigned value = BgrValue(colour);
    for (const TNamedColour& named : NamedColours)
        if (named.value == value)
            return QString::fromLatin1(named.name);
    // Otherwise the result is 8 zero-padded hex digits in upper case: QColor(1, 2, 3) packs to
    // 0x030201 and gives "$00030201".
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> THtmlBackground::TextToColour(const QString& text)
{
    // Names match after trimming and without regard to case, so " CLRED " reads as red.
    const QString trimmed = Text::Trim(text);
    for (const TNamedColour& named : NamedColours)
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return FromBgr(named.value);
    bool ok = false;
    qint64 value = -1;
    if (trimmed.startsWith(u'$'))
        value = trimmed.mid(1).toLongLong(&ok, 16);
    else if (trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = trimmed.mid(2).toLongLong(&ok, 16);
    else
        value = trimmed.toLongLong(&ok, 10);
    // System colours (negative, or above $00FFFFFF) have no fixed value to paint.
    if (!ok || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    // Only values from 0 to 0xFFFFFF get this far: "$01000000" is above the range and gives
    // nothing.
    return FromBgr(unsigned(value));
}
