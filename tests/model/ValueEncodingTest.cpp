// SPDX-License-Identifier: GPL-2.0-or-later
#include "ModelTestUtil.h"

#include "model/Reader.h"
#include "model/StreamError.h"
#include "model/Writer.h"

#include <gtest/gtest.h>

namespace {

// Encodes one value with a fresh writer, so the bytes hold exactly one tag and its payload and
// nothing else.
QByteArray IntegerBytes(int v)
{
    TWriter w;
    w.WriteInteger(v);
    return w.Data();
}

QByteArray StringBytes(const QString& s)
{
    TWriter w;
    w.WriteString(s);
    return w.Data();
}

struct IntegerCase {
    int value;
    QByteArray bytes;
};

} // namespace

TEST(ValueEncoding, IntegersTakeTheSmallestForm)
{
    // Tag 02 carries one signed byte (-128..127), tag 03 two bytes and tag 04 four, both
    // little-endian. For example, 128 is past one byte and becomes 03 80 00, -129 is 0xFF7F and
    // becomes 03 7F FF, and 40000 is 0x9C40, past 32767, so it needs 04 40 9C 00 00.
    const IntegerCase cases[] = {
        { 0, Bytes({ 0x02, 0x00 }) },
        { 127, Bytes({ 0x02, 0x7F }) },
        { -1, Bytes({ 0x02, 0xFF }) },
        { -128, Bytes({ 0x02, 0x80 }) },
        { 128, Bytes({ 0x03, 0x80, 0x00 }) },
        { -129, Bytes({ 0x03, 0x7F, 0xFF }) },
        { 32767, Bytes({ 0x03, 0xFF, 0x7F }) },
        { 40000, Bytes({ 0x04, 0x40, 0x9C, 0x00, 0x00 }) },
        { -32769, Bytes({ 0x04, 0xFF, 0x7F, 0xFF, 0xFF }) },
        { INT_MIN, Bytes({ 0x04, 0x00, 0x00, 0x00, 0x80 }) },
    };
    for (const IntegerCase& c : cases) {
        // The bytes are compared as spaced hex so that a failure prints readable bytes, and the
        // value is streamed in to name the failing case.
        EXPECT_EQ(IntegerBytes(c.value).toHex(' '), c.bytes.toHex(' ')) << c.value;
        TReader r(c.bytes);
        EXPECT_EQ(r.ReadInteger(), c.value);
        // Nothing may be left over, so the reader must consume exactly the form that was written.
        EXPECT_EQ(r.Remaining(), 0);
    }
}

TEST(ValueEncoding, SevenBitTextsUseTags6And12)
{
    // An empty text is tag 06 with a length byte of zero and no characters.
    EXPECT_EQ(StringBytes(QString()), Bytes({ 0x06, 0x00 }));
    EXPECT_EQ(StringBytes(QStringLiteral("Beach")), Bytes({ 0x06, 0x05, 0x42, 0x65, 0x61, 0x63, 0x68 }));

    const QString s255(255, u'a');
    // 255 is the longest length that fits in the one length byte, so the whole value is 2 + 255 =
    // 257 bytes.
    EXPECT_EQ(StringBytes(s255).left(2), Bytes({ 0x06, 0xFF }));
    EXPECT_EQ(StringBytes(s255).size(), 257);

    const QString s300(300, u'z');
    const QByteArray long300 = StringBytes(s300);
    // 300 is 0x012C and does not fit in a byte, so tag 0C is used with a four-byte little-endian
    // length, 2C 01 00 00.
    EXPECT_EQ(long300.left(5), Bytes({ 0x0C, 0x2C, 0x01, 0x00, 0x00 }));
    EXPECT_EQ(long300.mid(5), QByteArray(300, 'z'));
}

TEST(ValueEncoding, OtherTextsAreUtf8UnderTag20)
{
    // é is the two UTF-8 bytes C3 A9, and the four-byte length counts bytes, not characters.
    EXPECT_EQ(StringBytes(QStringLiteral("\u00E9")), Bytes({ 0x14, 0x02, 0x00, 0x00, 0x00, 0xC3, 0xA9 }));
    const QString mixed = QStringLiteral("Zoë 東京 \U0001F600");
    TReader r(StringBytes(mixed));
    // The text mixes ASCII, Latin, CJK and a character outside the BMP, and it must come back
    // unchanged.
    EXPECT_EQ(r.ReadString(), mixed);
}

TEST(ValueEncoding, ReadsWindows1252AndUtf16Texts)
{
    // Another writer's 8-bit text: "café" with the byte E9.
    TReader r1(Bytes({ 0x06, 0x04, 'c', 'a', 'f', 0xE9 }));
    EXPECT_EQ(r1.ReadString(), QStringLiteral("caf\u00E9"));
    // 0x80 is the euro sign in Windows-1252.
    TReader r2(Bytes({ 0x0C, 0x01, 0x00, 0x00, 0x00, 0x80 }));
    EXPECT_EQ(r2.ReadString(), QStringLiteral("\u20AC"));
    // Under tag 12 the length counts UTF-16 units. Two units fill four bytes: 4F 00 is 'O' and 1A
    // 6C is U+6C1A.
    TReader r3(Bytes({ 0x12, 0x02, 0x00, 0x00, 0x00, 'O', 0x00, 0x1A, 0x6C }));
    EXPECT_EQ(r3.ReadString(), QStringLiteral("O\u6C1A"));
}

TEST(ValueEncoding, RecurringShortTextsAreReadIntoOneShared)
{
    // Photos of two decades, their years taking turns, each with the same
    // file date: a large album holds each of these texts once.
    TWriter w;
    // 3 rounds of 20 years with 2 texts each give 120 texts, and one round is 40 texts.
    for (int round = 0; round < 3; ++round)
        for (int year = 1990; year < 2010; ++year) {
            w.WriteString(QString::number(year));
            w.WriteString(QStringLiteral("07/15/2004/13/45"));
        }
    TReader r(w.Data());
    QList<QString> first;
    for (int i = 0; i < 40; ++i)
        first << r.ReadString();
    for (int i = 0; i < 80; ++i) {
        const QString again = r.ReadString();
        ASSERT_EQ(again, first[i % 40]);
        // Equal data pointers show that the reader handed back the QString it already held,
        // sharing its data instead of building a new one.
        EXPECT_EQ(again.constData(), first[i % 40].constData()) << qPrintable(again);
    }
}

TEST(ValueEncoding, Booleans)
{
    TWriter w;
    w.WriteBoolean(false);
    w.WriteBoolean(true);
    // A Boolean is a bare tag: 08 is false and 09 is true, with no payload.
    EXPECT_EQ(w.Data(), Bytes({ 0x08, 0x09 }));

    // A Boolean position holding 02 reads as false; the next value starts right after it.
    const QByteArray data = Bytes({ 0x02, 0x02, 0x05 });
    TReader r(data);
    // The first 02 is taken as the whole Boolean, so the integer read that follows sees 02 05,
    // which is 5.
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInteger(), 5);
}

namespace {

// Returns the message of the EStreamError thrown by a single read, or "no error" when the read
// succeeds. Any other exception passes through.
QString ReadErrorOf(const QByteArray& data, bool asString)
{
    TReader r(data);
    try {
        if (asString)
            r.ReadString();
        else
            r.ReadInteger();
    } catch (const EStreamError& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(ValueEncoding, WrongTagsAndShortDataFailWithTheirMessages)
{
    const QString invalid = QStringLiteral("Invalid property value");
    const QString readError = QStringLiteral("Stream read error");
    // A tag of the wrong kind gives the invalid-value message, while running out of data gives the
    // read-error message.
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x06, 0x00 }), false), invalid);
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x02, 0x00 }), true), invalid);
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x09 }), true), invalid);
    EXPECT_EQ(ReadErrorOf(QByteArray(), false), readError);
    // Tag 04 needs four payload bytes, but only two follow.
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x04, 0x01, 0x02 }), false), readError);
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x06, 0x05, 'a' }), true), readError);
    // Lengths far beyond the data, or negative.
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x0C, 0xFF, 0xFF, 0xFF, 0x7F }), true), readError);
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x14, 0xFF, 0xFF, 0xFF, 0x7F }), true), readError);
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x12, 0xFF, 0xFF, 0xFF, 0x7F }), true), readError);
    // FF FF FF FF read as a signed 32-bit length is -1. A negative length is reported as invalid
    // rather than as short data, even though a byte follows.
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 'a' }), true), invalid);
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x14, 0x00, 0x00, 0x00, 0x80 }), true), invalid);
    // FE FF FF FF is -2, and 80 00 00 00 above it is INT_MIN.
    EXPECT_EQ(ReadErrorOf(Bytes({ 0x12, 0xFE, 0xFF, 0xFF, 0xFF }), true), invalid);
}
