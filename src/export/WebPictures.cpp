// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/WebPictures.h"

#include "imaging/ImageLoader.h"
#include "imaging/JpegCodec.h"
#include "imaging/PictureDrawing.h"
#include "model/Photo.h"

#include <QImage>

namespace {

// How large a decoded picture the recipe needs of a photo whose upright size
// is given: both pictures take their sizes from the whole photo, so the
// decoded picture must be at least as large as the fitted web copy and as
// the thumbnail before its box is cut. Empty when the web copy is the photo
// as it stands.
QSize NeededSize(const TWebPictureRecipe& recipe, QSize upright)
{
    const QSize fitted = FittedSize(upright, recipe.PhotoWidth, recipe.PhotoHeight);
    const bool wholePhoto = !recipe.Fit || (fitted.isEmpty() && recipe.KeepUnfitted);
    if (wholePhoto)
        return QSize();
    QSize needed = fitted.isEmpty() ? QSize(1, 1) : fitted;
    if (recipe.Thumbnail) {
        const QSize covering = ThumbnailScaledSize(upright, recipe.ThumbWidth, recipe.ThumbHeight);
        if (!covering.isEmpty())
            needed = needed.expandedTo(covering);
    }
    return needed;
}

// The photo decoded once for all its pictures; upright receives its size at
// full scale. libjpeg-turbo scales a JPEG by n/8 while it decodes, at a
// fraction of the work and the memory of a full decode: a 12-megapixel photo
// for a web copy of 480 x 360 costs an eighth of each side. A photo libjpeg
// refuses, and every other picture, goes through the whole chain of decoders
// at full size.
bool DecodePhoto(const TWebPictureRecipe& recipe, const QString& path, QImage& picture, QSize& upright)
{
    if (ImageExtension(path) == QLatin1String(".jpg")) {
        const auto scaleFor = [&recipe](QSize size) {
            const QSize needed = NeededSize(recipe, size);
            return needed.isEmpty()
                ? 8
                : JpegScaleNumerator(size.width(), size.height(), needed.width(), needed.height());
        };
        if (DecodeJpegFileScaled(path, picture, scaleFor, &upright) && !picture.isNull())
            return true;
    }
    if (!LoadImageFile(path, picture) || picture.isNull())
        return false;
    upright = picture.size();
    return true;
}

} // namespace

TWebPictures TWebPictures::Make(const TWebPictureRecipe& recipe, const QString& path)
{
    TWebPictures pictures;
    if (!PhotoFileExists(path)) {
        pictures.State = Missing;
        return pictures;
    }
    QImage picture;
    QSize upright;
    if (!DecodePhoto(recipe, path, picture, upright)) {
        pictures.State = Unreadable;
        return pictures;
    }
    pictures.State = Made;
    if (recipe.Thumbnail) {
        // The box is cut from the top-left corner, which the smaller picture
        // shows as the whole one does.
        QImage thumbnail;
        MakeThumbnail(picture, thumbnail, 0, 0, 0, 0, recipe.ThumbWidth, recipe.ThumbHeight);
        pictures.Thumbnail = EncodeJpeg(thumbnail, recipe.JpegQuality);
    }
    if (recipe.Fit) {
        // Sized from the whole photo, so that the web copy has the size a
        // full decode would give it.
        const QImage fitted
            = StretchedImage(picture, FittedSize(upright, recipe.PhotoWidth, recipe.PhotoHeight));
        if (!fitted.isNull() || !recipe.KeepUnfitted)
            picture = fitted;
    }
    pictures.Photo = EncodeJpeg(picture, recipe.JpegQuality);
    return pictures;
}
