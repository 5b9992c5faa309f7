// SPDX-License-Identifier: GPL-2.0-or-later
#include "imaging/FreeImageDecode.h"

#include "imaging/FreeImageBinding.h"
#include "imaging/PictureLimits.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// FREE_IMAGE_TYPE
enum : int {
    // The values compared against FreeImage_GetImageType's result; a type that neither
    // NeedsStandardType converts nor FreeImageRowReadable accepts ends the decode as Failed.
    TypeBitmap = 1,
    TypeUInt16 = 2,
    TypeInt16 = 3,
    TypeUInt32 = 4,
    TypeInt32 = 5,
    TypeFloat = 6,
    TypeDouble = 7,
    TypeComplex = 8,
    TypeRgb16 = 9,
    TypeRgba16 = 10,
    TypeRgbF = 11,
    TypeRgbaF = 12,
};

// Loading flags: the header alone; a JPEG turned by its Exif tag.
constexpr int LoadNoPixels = 0x8000;
constexpr int JpegExifRotate = 0x0008;
// Compared with the caller's formatCode; only for this format is the Exif rotation flag passed to
// the library.
constexpr int FormatJpeg = 2;

// FREE_IMAGE_COLOR_TYPE
constexpr int ColorTypeRgb = 2;
constexpr int ColorTypeCmyk = 5;

// Set on every pixel ConvertFreeImageRow writes, whatever the source held in that byte; alone it
// is opaque black.
constexpr quint32 Opaque = 0xFF000000u;

quint32 Bgrx(unsigned red, unsigned green, unsigned blue)
{
    // Each channel is cut to a byte before shifting, so a larger value never spills into its
    // neighbour: red 0x1FF gives 0xFF in the red byte.
    return Opaque | (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
}

// No ink is white: each channel is what neither its ink nor black takes away.
quint32 FromCmyk(unsigned c, unsigned m, unsigned y, unsigned k, unsigned max)
{
    const auto channel = [k, max](unsigned ink) {
        // Inks and black above max are clamped first; quint64 holds the product for max 65535.
        // With max 255, ink 128 and black 64: 127 * 191 / 255 = 95, then 95 * 255 / 255 = 95.
        return unsigned((quint64(max - std::min(ink, max)) * (max - std::min(k, max)) / max) * 255 / max);
    };
    return Bgrx(channel(c), channel(m), channel(y));
}

// memcpy rather than a cast: row pointers fall on any byte, and the value is read in the machine's
// own order.
unsigned Load16(const unsigned char* p)
{
    quint16 v;
    std::memcpy(&v, p, 2);
    return v;
}

quint32 Load32(const unsigned char* p)
{
    quint32 v;
    std::memcpy(&v, p, 4);
    return v;
}

// Linear values of 0 to 1 (and anything outside, NaN too) to a byte.
unsigned FromFloat(const unsigned char* p)
{
    float v;
    std::memcpy(&v, p, 4);
    // NaN fails both comparisons, so the first test sends it to 0. Example: 0.5 gives 127.5 + 0.5,
    // which truncates to 128.
    if (!(v > 0.0f))
        return 0;
    if (!(v < 1.0f))
        return 255;
    return unsigned(v * 255.0f + 0.5f);
}

// A channel of a 16-bit bit-field pixel, scaled to 0..255.
unsigned MaskedChannel(unsigned pixel, unsigned mask)
{
    // A zero mask would never end the shift loop below and would divide by zero.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // Example: mask 0x7C00 gives shift 10 and max 31; a field of 16 becomes 16 * 255 / 31 = 131.
    const unsigned max = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / max;
}

// The types FreeImage can convert to an 8-bit grey picture itself, scaling
// their range linearly: measurements rather than photos.
bool NeedsStandardType(int type)
{
    // UInt16 is absent: ConvertFreeImageRow reads it itself as grey by its high byte, while Int16
    // goes through the library.
    return type == TypeInt16 || type == TypeUInt32 || type == TypeInt32 || type == TypeDouble
        || type == TypeComplex;
}

void FillGreyPalette(TFreeImageRowFormat& format)
{
    // One level per possible index: 1 bit gives 0 and 255, 4 bits give steps of 17; a bpp of 0
    // gives a single black entry.
    const unsigned levels = format.bpp >= 8 ? 256 : (1u << format.bpp);
    for (unsigned i = 0; i < levels; ++i) {
        const unsigned v = levels > 1 ? i * 255 / (levels - 1) : 0;
        format.palette[i] = Bgrx(v, v, v);
    }
}

// The file as FreeImage reads it through a handle: fread, fseek and ftell
// over pread on the descriptor, with a buffer, as the library's loaders read
// a few bytes at a time.
class TDescriptorReader {
public:
    TDescriptorReader(int fd, qint64 size)
        : m_fd(fd)
        , m_size(size)
        , m_buffer(BufferSize)
    {
    }

    FreeImageIO* Io() { return &m_io; }
    void Rewind() { m_position = 0; }

private:
    static constexpr size_t BufferSize = 64 * 1024;

    // Whole items only, as fread counts them: size 4, count 3 with 10 bytes left returns 2. A zero
    // size would divide by zero below.
    static unsigned Read(void* buffer, unsigned size, unsigned count, void* handle)
    {
        if (size == 0 || count == 0)
            return 0;
        return unsigned(
            static_cast<TDescriptorReader*>(handle)->Take(static_cast<char*>(buffer), size_t(size) * count)
            / size);
    }
    // The reader never writes; a library write gets 0 items back.
    static unsigned Write(void*, unsigned, unsigned, void*) { return 0; }
    static int Seek(void* handle, long offset, int origin)
    {
        auto* self = static_cast<TDescriptorReader*>(handle);
        // An unknown origin yields -1 and is refused below. SEEK_END counts from the size the
        // program found, not from the file as it is now.
        const qint64 base = origin == SEEK_SET ? 0
            : origin == SEEK_CUR               ? self->m_position
            : origin == SEEK_END               ? self->m_size
                                               : -1;
        // A position before the start, or one no offset can hold, is
        // refused as fseek refuses it; the position stays.
        if (base < 0 || (offset < 0 && offset < -base) || (offset > 0 && offset > LONG_MAX - base))
            return -1;
        // A position past the end is allowed; reads there return nothing.
        self->m_position = base + offset;
        return 0;
    }
    static long Tell(void* handle) { return long(static_cast<TDescriptorReader*>(handle)->m_position); }

    // Copies up to bytes from the position on; the bytes copied.
    size_t Take(char* to, size_t bytes)
    {
        size_t done = 0;
        while (done < bytes) {
            // The buffer holds m_bufferLength bytes from m_bufferStart; a position inside that
            // window is served by memcpy alone.
            const qint64 inBuffer = m_position - m_bufferStart;
            if (inBuffer >= 0 && inBuffer < qint64(m_bufferLength)) {
                const size_t n = std::min(bytes - done, m_bufferLength - size_t(inBuffer));
                std::memcpy(to + done, m_buffer.data() + inBuffer, n);
                done += n;
                m_position += qint64(n);
                continue;
            }
            // Large reads go straight to the library's memory.
            if (bytes - done >= BufferSize) {
                const ssize_t n = ReadAt(to + done, bytes - done, m_position);
                if (n <= 0)
                    break;
                done += size_t(n);
                m_position += n;
                continue;
            }
            // A refill starts at the position itself. On end of file or an error the window
            // empties and the loop stops, so the caller gets a short count.
            const ssize_t n = ReadAt(m_buffer.data(), BufferSize, m_position);
            m_bufferStart = m_position;
            m_bufferLength = n > 0 ? size_t(n) : 0;
            if (n <= 0)
                break;
        }
        return done;
    }

    // Nothing at or past the end the program found: a loader that loops
    // there costs no system call per turn.
    ssize_t ReadAt(char* to, size_t bytes, qint64 offset) const
    {
        if (offset >= m_size)
            return 0;
        for (;;) {
            const ssize_t n = ::pread(m_fd, to, bytes, off_t(offset));
            // A read cut by a signal is retried; any other error returns -1, which Take treats as
            // the end.
            if (n >= 0 || errno != EINTR)
                return n;
        }
    }

    int m_fd;
    qint64 m_size;
    qint64 m_position = 0;
    std::vector<char> m_buffer;
    qint64 m_bufferStart = 0;
    size_t m_bufferLength = 0;
    // The static callbacks find their reader through the handle argument, so each load passes
    // &reader beside Io().
    FreeImageIO m_io { &Read, &Write, &Seek, &Tell };
};

} // namespace

// Each type is paired with the one depth ConvertFreeImageRow has a branch for, so every accepted
// layout matches the row width the conversion steps through.
bool FreeImageRowReadable(const TFreeImageRowFormat& f)
{
    switch (f.type) {
    case TypeBitmap:
        return f.bpp == 1 || f.bpp == 4 || f.bpp == 8 || f.bpp == 16 || f.bpp == 24 || f.bpp == 32;
    case TypeUInt16:
        return f.bpp == 16;
    case TypeFloat:
        return f.bpp == 32;
    case TypeRgb16:
        return f.bpp == 48;
    case TypeRgba16:
        return f.bpp == 64;
    case TypeRgbF:
        return f.bpp == 96;
    case TypeRgbaF:
        return f.bpp == 128;
    default:
        return false;
    }
}

void ConvertFreeImageRow(const TFreeImageRowFormat& f, const unsigned char* from, quint32* to, unsigned width)
{
    // CMYK changes only 32-bit bitmaps and four-word 16-bit pixels; other layouts ignore the
    // colour type.
    const bool cmyk = f.colorType == ColorTypeCmyk;
    switch (f.type) {
    case TypeBitmap:
        switch (f.bpp) {
        case 1:
            for (unsigned x = 0; x < width; ++x)
                to[x] = f.palette[(from[x >> 3] >> (7 - (x & 7))) & 1] | Opaque;
            return;
        case 4:
            for (unsigned x = 0; x < width; ++x)
                to[x] = f.palette[(x & 1) ? from[x >> 1] & 0x0F : from[x >> 1] >> 4] | Opaque;
            return;
        case 8:
            for (unsigned x = 0; x < width; ++x)
                to[x] = f.palette[from[x]] | Opaque;
            return;
        case 16: {
            // Without masks the library's default layout, 5 bits each.
            const bool masked = f.redMask || f.greenMask || f.blueMask;
            const unsigned r = masked ? f.redMask : 0x7C00, g = masked ? f.greenMask : 0x03E0,
                           b = masked ? f.blueMask : 0x001F;
            for (unsigned x = 0; x < width; ++x) {
                const unsigned v = Load16(from + 2 * x);
                to[x] = Bgrx(MaskedChannel(v, r), MaskedChannel(v, g), MaskedChannel(v, b));
            }
            return;
        }
        case 24:
            for (unsigned x = 0; x < width; ++x) {
                const unsigned char* p = from + 3 * x;
                to[x] = Bgrx(p[2], p[1], p[0]);
            }
            return;
        case 32:
            for (unsigned x = 0; x < width; ++x) {
                const unsigned char* p = from + 4 * x;
                // Otherwise only the top byte of the loaded value is replaced by 0xFF; the other
                // three bytes pass unchanged.
                to[x] = cmyk ? FromCmyk(p[0], p[1], p[2], p[3], 255) : (Load32(p) | Opaque);
            }
            return;
        }
        break;
    case TypeUInt16:
        for (unsigned x = 0; x < width; ++x) {
            // The high byte alone: 0xABCD becomes 0xAB.
            const unsigned v = Load16(from + 2 * x) >> 8;
            to[x] = Bgrx(v, v, v);
        }
        return;
    case TypeFloat:
        for (unsigned x = 0; x < width; ++x) {
            const unsigned v = FromFloat(from + 4 * x);
            to[x] = Bgrx(v, v, v);
        }
        return;
    case TypeRgb16:
    case TypeRgba16: {
        // Red, green, blue (and alpha or black) words, in this order.
        const unsigned step = f.type == TypeRgb16 ? 6 : 8;
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* p = from + step * x;
            // For RGBA16 the fourth word is black when CMYK and is dropped otherwise.
            if (cmyk && f.type == TypeRgba16)
                to[x] = FromCmyk(Load16(p), Load16(p + 2), Load16(p + 4), Load16(p + 6), 65535);
            else
                to[x] = Bgrx(Load16(p) >> 8, Load16(p + 2) >> 8, Load16(p + 4) >> 8);
        }
        return;
    }
    case TypeRgbF:
    case TypeRgbaF: {
        const unsigned step = f.type == TypeRgbF ? 12 : 16;
        for (unsigned x = 0; x < width; ++x) {
            const unsigned char* p = from + step * x;
            to[x] = Bgrx(FromFloat(p), FromFloat(p + 4), FromFloat(p + 8));
        }
        return;
    }
    }
    // Reached for a bitmap depth without a branch or a type without a case: the row becomes opaque
    // black.
    std::fill(to, to + width, Opaque);
}

TFreeImageOutcome DecodeWithFreeImage(
    int formatCode, int fd, qint64 fileSize, qint64 maxPixels, TFreeImageRowSink& sink)
{
    using Outcome = TFreeImageOutcome;
    const FreeImage::TProcs& fi = FreeImageProcs;
    // Only these slots are required; each optional slot is checked where it is used and has a
    // fallback or a failure there.
    if (!fi.FreeImage_LoadFromHandle || !fi.FreeImage_Unload || !fi.FreeImage_GetBits || !fi.FreeImage_GetBPP
        || !fi.FreeImage_GetWidth || !fi.FreeImage_GetHeight || !fi.FreeImage_GetPitch)
        return Outcome::Failed;
    const int flags = formatCode == FormatJpeg ? JpegExifRotate : 0;
    // The product is taken in 64 bits so two large sides cannot wrap round an unsigned
    // multiplication and slip under the budget.
    const auto overBudget = [maxPixels](unsigned width, unsigned height) {
        return width > unsigned(PictureLimits::MaxSide) || height > unsigned(PictureLimits::MaxSide)
            || qint64(width) * height > maxPixels;
    };
    // Unloads whatever dib holds on every return, early Failed and Refused ones too; each explicit
    // Unload below is followed by a reassignment so nothing is freed twice.
    struct Holder {
        FIBITMAP* dib = nullptr;
        ~Holder()
        {
            if (dib)
                FreeImageProcs.FreeImage_Unload(dib);
        }
    } holder;
    TDescriptorReader reader(fd, fileSize);

    // Header-first needs both optional slots and a format that supports loading without pixels.
    const bool headerFirst = fi.FreeImage_FIFSupportsNoPixels && fi.FreeImage_HasPixels
        && fi.FreeImage_FIFSupportsNoPixels(formatCode);
    if (headerFirst) {
        holder.dib = fi.FreeImage_LoadFromHandle(formatCode, reader.Io(), &reader, flags | LoadNoPixels);
        if (!holder.dib)
            return Outcome::Failed;
        const unsigned width = fi.FreeImage_GetWidth(holder.dib);
        const unsigned height = fi.FreeImage_GetHeight(holder.dib);
        if (width == 0 || height == 0)
            return Outcome::Failed;
        if (overBudget(width, height))
            return Outcome::Refused;
        // The sink learns the claimed size before any pixel is decoded.
        if (!sink.Header(int(width), int(height)))
            return Outcome::Failed;
        // A plugin may ignore the request and decode the whole picture.
        if (!fi.FreeImage_HasPixels(holder.dib)) {
            fi.FreeImage_Unload(holder.dib);
            holder.dib = nullptr;
        }
    } else if (!sink.Header(0, 0)) {
        return Outcome::Failed;
    }
    // Still set only when the plugin decoded the pixels during the header pass.
    if (!holder.dib) {
        // The header pass moved the position; the full load must read from byte 0 again. The
        // buffered window stays valid, as it is keyed by its own start.
        reader.Rewind();
        holder.dib = fi.FreeImage_LoadFromHandle(formatCode, reader.Io(), &reader, flags);
    }
    FIBITMAP* dib = holder.dib;
    if (!dib)
        return Outcome::Failed;

    const unsigned width = fi.FreeImage_GetWidth(dib);
    const unsigned height = fi.FreeImage_GetHeight(dib);
    // Checked again: without a header pass this is the first check, and a full decode may report a
    // different size.
    if (width == 0 || height == 0)
        return Outcome::Failed;
    if (overBudget(width, height))
        return Outcome::Refused;

    TFreeImageRowFormat format;
    format.type = fi.FreeImage_GetImageType ? fi.FreeImage_GetImageType(dib) : TypeBitmap;
    if (NeedsStandardType(format.type)) {
        FIBITMAP* standard
            = fi.FreeImage_ConvertToStandardType ? fi.FreeImage_ConvertToStandardType(dib, 1) : nullptr;
        if (!standard)
            return Outcome::Failed;
        fi.FreeImage_Unload(dib);
        holder.dib = dib = standard;
        // The converted bitmap has a type of its own, re-read so the checks below see it.
        format.type = fi.FreeImage_GetImageType ? fi.FreeImage_GetImageType(dib) : TypeBitmap;
    }
    format.bpp = fi.FreeImage_GetBPP(dib);
    format.colorType = fi.FreeImage_GetColorType ? fi.FreeImage_GetColorType(dib) : ColorTypeRgb;
    if (format.type == TypeBitmap && format.bpp <= 8) {
        // Grey first, so indices past the palette's used entries still map: a 4-bit picture with
        // 10 colours used keeps grey in entries 10 to 15.
        FillGreyPalette(format);
        const FreeImage::FreeImageRgbQuad* palette
            = fi.FreeImage_GetPalette ? fi.FreeImage_GetPalette(dib) : nullptr;
        const unsigned used = fi.FreeImage_GetColorsUsed ? fi.FreeImage_GetColorsUsed(dib) : 0;
        const unsigned levels = format.bpp >= 8 ? 256u : (1u << format.bpp);
        if (palette) {
            for (unsigned i = 0; i < std::min(used, levels); ++i)
                format.palette[i] = Bgrx(palette[i].red, palette[i].green, palette[i].blue);
        }
    }
    if (format.type == TypeBitmap && format.bpp == 16 && fi.FreeImage_GetRedMask && fi.FreeImage_GetGreenMask
        && fi.FreeImage_GetBlueMask) {
        // Only the low 16 bits can hold fields of a 16-bit pixel.
        format.redMask = fi.FreeImage_GetRedMask(dib) & 0xFFFF;
        format.greenMask = fi.FreeImage_GetGreenMask(dib) & 0xFFFF;
        format.blueMask = fi.FreeImage_GetBlueMask(dib) & 0xFFFF;
    }
    if (!FreeImageRowReadable(format))
        return Outcome::Failed;

    const unsigned char* bits = fi.FreeImage_GetBits(dib);
    const qsizetype pitch = qsizetype(fi.FreeImage_GetPitch(dib));
    // Bytes one row needs: width 10 at 1 bit gives (10 + 7) / 8 = 2. A pitch below this would read
    // past each row.
    const qsizetype rowBytes = (qsizetype(width) * format.bpp + 7) / 8;
    if (!bits || pitch < rowBytes || !sink.Start(int(width), int(height)))
        return Outcome::Failed;
    // FreeImage keeps the bottom row first.
    std::vector<quint32> row(width);
    for (unsigned y = 0; y < height; ++y) {
        // Output row y reads stored row height - 1 - y: with height 3, row 0 comes from stored row
        // 2.
        ConvertFreeImageRow(format, bits + qsizetype(height - 1 - y) * pitch, row.data(), width);
        if (!sink.Row(row.data()))
            return Outcome::Failed;
    }
    return Outcome::Decoded;
}
