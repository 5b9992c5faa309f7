// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/SectionList.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// DecodeStrings appends to the list it is given, so starting from an empty list leaves only the
// decoded items.
QStringList Decode(const QString& value)
{
    QStringList items;
    TSectionList::DecodeStrings(value, items);
    return items;
}

class SectionListTest : public ::testing::Test {
protected:
    QString IniPath() const { return dir.filePath(QStringLiteral("tavrimolex.Ini")); }

    QTemporaryDir dir;
    // ini reads dir through IniPath. Members are built in declaration order, so dir must stay
    // declared above ini, and ini above list.
    IniFile ini { IniPath() };
    // Records live in sections named "HtmlSettings-N", and the counter NrOfHtmlSettings lives in
    // the "HtmlSettings" section itself.
    TSectionList list { ini, QStringLiteral("HtmlSettings") };
};

} // namespace

TEST(SectionListEncoding, ListsAsOneValue)
{
    // The format is "#count" followed by "#length#text" for each item: "ab" becomes #2#ab and "c"
    // becomes #1#c.
    EXPECT_EQ(TSectionList::EncodeStrings({ QStringLiteral("ab"), QStringLiteral("c") }),
        QStringLiteral("#2#2#ab#1#c"));
    EXPECT_EQ(TSectionList::EncodeStrings({}), QStringLiteral("#0"));
    EXPECT_EQ(TSectionList::EncodeStrings({ QString() }), QStringLiteral("#1#0#"));
    // The length prefix lets a '#' inside an item survive. "a#b" is written as #3#a#b, and "#" as
    // #1##.
    EXPECT_EQ(TSectionList::EncodeStrings({ QStringLiteral("a#b"), QStringLiteral("#") }),
        QStringLiteral("#2#3#a#b#1##"));
}

TEST(SectionListEncoding, Decoding)
{
    struct Case {
        const char* value;
        QStringList items;
    };
    // Decoding stops at the first malformed part and keeps what it has read so far. A value
    // without a leading '#', a non-numeric or negative length, or a length past the rest of the
    // value yields no further items.
    const Case cases[] = {
        { "#2#2#ab#1#c", { QStringLiteral("ab"), QStringLiteral("c") } },
        { "#0", {} },
        { "", {} },
        { "2#2#ab", {} },
        { "#3#1#a", { QStringLiteral("a") } }, // the count is not enforced
        { "#x#1#a", {} },
        { "#1#5#ab", {} }, // the length exceeds the rest
        { "#1#0#", { QString() } },
        { "#2#3#a#b#1##", { QStringLiteral("a#b"), QStringLiteral("#") } },
        { "#2#1#a#y#b", { QStringLiteral("a") } }, // a bad length stops, keeping what was read
        { "#1#-1#a", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(QString::fromUtf8(c.value)), c.items) << c.value;
}

TEST(SectionListEncoding, DecodingAppends)
{
    // Items already in the list are kept, and the decoded ones are added after them.
    QStringList items { QStringLiteral("kept") };
    TSectionList::DecodeStrings(QStringLiteral("#1#3#new"), items);
    EXPECT_EQ(items, (QStringList { QStringLiteral("kept"), QStringLiteral("new") }));
}

TEST_F(SectionListTest, NoHeaderMeansNoRecords)
{
    // A new file has no counter, so the count is 0, and a section written by hand without one is
    // not found as a record.
    EXPECT_EQ(list.GetCount(), 0);
    ini.WriteString(QStringLiteral("HtmlSettings-1"), QStringLiteral("Name"), QStringLiteral("orphan"));
    EXPECT_EQ(list.Find(QStringLiteral("Name"), QStringLiteral("orphan")), -1);
}

TEST_F(SectionListTest, FindIgnoresAsciiCase)
{
    // Numbers start at 1 and increase by one with each added section.
    const int first = list.AddSection();
    const int second = list.AddSection();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    list.WriteValue(1, QStringLiteral("Name"), QStringLiteral("Summer"));
    list.WriteValue(2, QStringLiteral("Name"), QStringLiteral("HOLIDAY"));
    // "HOLIDAY" is matched by "Holiday", and the record's number is returned.
    EXPECT_EQ(list.Find(QStringLiteral("Name"), QStringLiteral("Holiday")), 2);
    EXPECT_EQ(list.Find(QStringLiteral("Name"), QStringLiteral("Winter")), -1);
}

TEST_F(SectionListTest, LayoutInTheSettingsFile)
{
    const int n = list.AddSection();
    list.WriteValue(n, QStringLiteral("eb_HTMLTitle"), QStringLiteral("Trip"));
    list.WriteStrings(n, QStringLiteral("lb_Albums"), { QStringLiteral("ab"), QStringLiteral("c") });

    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file is written with CRLF line endings. The header section holds only the counter, and
    // each record has a section of its own.
    EXPECT_TRUE(text.contains("[HtmlSettings]\r\nNrOfHtmlSettings=1\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("[HtmlSettings-1]\r\neb_HTMLTitle=Trip\r\nlb_Albums=#2#2#ab#1#c\r\n"))
        << text.constData();

    // A second IniFile on the same path proves that the values reached the disk.
    IniFile again(IniPath());
    TSectionList reread(again, QStringLiteral("HtmlSettings"));
    QStringList items;
    reread.ReadStrings(1, QStringLiteral("lb_Albums"), items);
    EXPECT_EQ(items, (QStringList { QStringLiteral("ab"), QStringLiteral("c") }));
    EXPECT_EQ(reread.ReadValue(1, QStringLiteral("missing"), QStringLiteral("def")), QStringLiteral("def"));
}

TEST_F(SectionListTest, EmptyItemRoundTrips)
{
    const int n = list.AddSection();
    list.WriteStrings(n, QStringLiteral("Items"), { QString() });
    // One empty item is stored as "#1#0#", which keeps it apart from an empty list, stored as
    // "#0".
    EXPECT_EQ(list.ReadValue(n, QStringLiteral("Items"), QString()), QStringLiteral("#1#0#"));
    QStringList items;
    list.ReadStrings(n, QStringLiteral("Items"), items);
    EXPECT_EQ(items, QStringList { QString() });
}

TEST_F(SectionListTest, LongListsAreNotCut)
{
    const int n = list.AddSection();
    QStringList long_items;
    // 100 items of 50 characters make a value of over 5000 characters.
    for (int i = 0; i < 100; ++i)
        long_items.append(QString(50, QChar(u'a' + i % 26)));
    list.WriteStrings(n, QStringLiteral("Items"), long_items);

    IniFile again(IniPath());
    QStringList items;
    TSectionList(again, QStringLiteral("HtmlSettings")).ReadStrings(n, QStringLiteral("Items"), items);
    EXPECT_EQ(items, long_items);
}

TEST_F(SectionListTest, DeleteMovesLaterRecordsDown)
{
    // Each record also gets a key of its own, Extra1 to Extra4, so a move can be seen to carry the
    // whole section.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(list.AddSection(), n);
        list.WriteValue(n, QStringLiteral("Name"), QStringLiteral("record %1").arg(n));
        list.WriteValue(n, QStringLiteral("Extra%1").arg(n), QStringLiteral("x"));
    }
    // Deleting record 2 moves 3 to 2 and 4 to 3, removes the section of the old record 4, and
    // leaves a count of 3.
    list.DeleteSection(2);

    IniFile again(IniPath());
    TSectionList reread(again, QStringLiteral("HtmlSettings"));
    EXPECT_EQ(reread.GetCount(), 3);
    EXPECT_EQ(reread.ReadValue(1, QStringLiteral("Name"), QString()), QStringLiteral("record 1"));
    EXPECT_EQ(reread.ReadValue(2, QStringLiteral("Name"), QString()), QStringLiteral("record 3"));
    EXPECT_EQ(reread.ReadValue(3, QStringLiteral("Name"), QString()), QStringLiteral("record 4"));
    // The moved section holds only record 3's keys, with nothing left over from record 2.
    EXPECT_EQ(again.ReadSection(QStringLiteral("HtmlSettings-2")),
        (QStringList { QStringLiteral("Name"), QStringLiteral("Extra3") }));
    EXPECT_FALSE(again.SectionExists(QStringLiteral("HtmlSettings-4")));
}

TEST_F(SectionListTest, DeleteOutsideTheRecordsChangesNothing)
{
    for (int n = 1; n <= 2; ++n) {
        list.AddSection();
        list.WriteValue(n, QStringLiteral("Name"), QStringLiteral("record %1").arg(n));
    }
    // Numbers outside 1..count are ignored.
    list.DeleteSection(3);
    list.DeleteSection(0);
    list.DeleteSection(-1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.ReadValue(2, QStringLiteral("Name"), QString()), QStringLiteral("record 2"));
}

// The counter of a damaged or hand-edited file says more than the file holds,
// or records are missing in the middle: the records are the sections there,
// and the next write numbers them 1, 2, ... again.
TEST_F(SectionListTest, ADamagedCounterCountsOnlyTheSectionsThere)
{
    // The raw writes are grouped between BeginUpdate and EndUpdate.
    ini.BeginUpdate();
    ini.WriteString(
        QStringLiteral("HtmlSettings"), QStringLiteral("NrOfHtmlSettings"), QStringLiteral("2147483647"));
    for (const char* name : { "HtmlSettings-2147483647", "HtmlSettings-7", "HtmlSettings-2" })
        ini.WriteString(QString::fromLatin1(name), QStringLiteral("Name"), QString::fromLatin1(name));
    // Not written by the list: no record.
    ini.WriteString(QStringLiteral("HtmlSettings-07"), QStringLiteral("Name"), QStringLiteral("stray"));
    ini.EndUpdate();

    // The records are the "HtmlSettings-N" sections that exist, in ascending order, whatever the
    // counter says. "HtmlSettings-07" is not among them.
    EXPECT_EQ(list.Numbers(), (std::vector<int> { 2, 7, 2147483647 }));
    EXPECT_EQ(list.GetCount(), 3);
    // Find matches case-insensitively and returns the section's number, not its position in the
    // list.
    EXPECT_EQ(list.Find(QStringLiteral("Name"), QStringLiteral("htmlsettings-2147483647")), 2147483647);
    EXPECT_EQ(list.Find(QStringLiteral("Name"), QStringLiteral("stray")), -1);

    // The next number is the count plus one, 4, not the counter's value plus one.
    EXPECT_EQ(list.AddSection(), 4);
    list.WriteValue(4, QStringLiteral("Name"), QStringLiteral("added"));
    // Record 1 is the section that held "HtmlSettings-2". After the delete, the rest are
    // renumbered 1, 2, 3 in their order, and the counter is rewritten to 3.
    list.DeleteSection(1);
    IniFile again(IniPath());
    TSectionList reread(again, QStringLiteral("HtmlSettings"));
    EXPECT_EQ(reread.Numbers(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("HtmlSettings"), QStringLiteral("NrOfHtmlSettings"), 0), 3);
    QStringList names;
    for (const int n : reread.Numbers())
        names << reread.ReadValue(n, QStringLiteral("Name"), QString());
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("HtmlSettings-7"), QStringLiteral("HtmlSettings-2147483647"),
            QStringLiteral("added") }));
    // A section that is not a record is left untouched by the renumbering.
    EXPECT_EQ(again.ReadString(QStringLiteral("HtmlSettings-07"), QStringLiteral("Name"), QString()),
        QStringLiteral("stray"));
}
