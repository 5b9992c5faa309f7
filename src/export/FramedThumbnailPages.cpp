// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/FramedThumbnailPages.h"

#include "export/ExportText.h"
#include "export/FramedPage.h"
#include "export/HtmlEscape.h"
#include "language/LanguageSelector.h"

namespace Framed {

namespace {

    // Both paths climb three folders from the group's folder, as the image paths below do, to
    // reach the site root's css and index.
    const QString StyleLink
        = QStringLiteral("<LINK href=\"../../../css/tavrimolex.css\" type=text/css rel=stylesheet>");
    const QString IndexFromGroup = QStringLiteral("../../../index.htm");

    QString Num(int value)
    {
        return QString::number(value);
    }

    // A position past the group's last photo gives an empty cell of the thumbnail's width, so a
    // short last row keeps its columns. A photo's cell links both its thumbnail and a caption to
    // the same photo page. The caption is position + 1, the photo's place in the group, not its
    // number.
    void AddCell(TFramedPage& page, const TThumbnailGroup& group, const TThumbnailGrid& grid, int pageNumber,
        int position)
    {
        if (position >= group.Numbers.size()) {
            page.Add(24, QStringLiteral("<td width=") + Num(grid.ThumbWidth) + u'>');
            page.Add(24, QStringLiteral("</td>"));
            return;
        }
        // For number 17 on thumbnail page 3, the address is
        // ../../photos/PhotoContents17.htm?key=...&thumbnails=ThumbnailFrameContents3.htm and the
        // image is Thumbnail17.jpg.
        const int number = group.Numbers.at(position);
        // Keys hold only letters, digits, "_" and "-": the address needs no escaping.
        const QString address = QStringLiteral("../../photos/PhotoContents") + Num(number)
            + QStringLiteral(".htm") + PhotoPageQuery(group.Key, group.Path, pageNumber);
        page.Add(24, QStringLiteral("<td bgcolor=#0040AA width=") + Num(grid.ThumbWidth) + u'>');
        page.Add(28,
            QStringLiteral("<a href='") + address + QStringLiteral("'>")
                + QStringLiteral("<img src='../../../images/thumbnails/Thumbnail") + Num(number)
                + QStringLiteral(".jpg' border=0>") + QStringLiteral("</a>") + QStringLiteral("<br>"));
        page.Add(
            0, QStringLiteral("<center><a href='") + address + QStringLiteral("' class=phtext_photolink>"));
        page.Add(0, Num(position + 1) + QStringLiteral("</a></center>"));
        page.Add(24, QStringLiteral("</td>"));
    }

} // namespace

// Columns and rows below 1 count as 1, so the result is never 0, which PageCount relies on when it
// divides. A 4 by 3 grid gives 12.
int TThumbnailGrid::PerPage() const
{
    return qMax(1, Columns) * qMax(1, Rows);
}

// Ceiling division: with 12 per page, 24 photos give 23 / 12 + 1 = 2 pages and 25 give 3. No
// photos still make one page, matching the first contents page that ThumbnailFrame loads.
int TThumbnailGrid::PageCount(int photos) const
{
    return photos <= 0 ? 1 : (photos - 1) / PerPage() + 1;
}

// The 746-wide row, less ThumbWidth + 2 for each column, is shared among columns + 1 gaps. Only as
// many gap cells as columns are written, so the remainder falls to the row's closing width=* cell.
// With 5 columns of 120: (746 - 610) / 6 = 22.
int TThumbnailGrid::Gap() const
{
    // Truncating division, as the page was always laid out.
    const int columns = qMax(1, Columns);
    return (746 - columns * (ThumbWidth + 2)) / (columns + 1);
}

// Key and path go in as given. The thumbnails part names the contents page of the given number;
// for example, page 3 gives thumbnails=ThumbnailFrameContents3.htm.
QString PhotoPageQuery(const QString& key, const QString& path, int page)
{
    return QStringLiteral("?key=") + key + QStringLiteral("&path=") + path + QStringLiteral("&thumbnails=")
        + QStringLiteral("ThumbnailFrameContents") + Num(page) + QStringLiteral(".htm");
}

// Rows of 45 pixels, 450 pixels and the rest hold the top, contents and bottom pages. The bottom
// page's script reaches the contents frame as parent.thumbnail_contents, so that frame name and
// these file names must match the pages written for the group.
QStringList ThumbnailFrame()
{
    TFramedPage page;
    page.AddHead();
    page.AddFrameBuster(4, IndexFromGroup);
    page.Add({
        { 2, u"</head>" },
        { 2, u"<frameset rows=\"45,450,*\" border=0 framespacing=0 frameborder=0>" },
        // "thumnail_top" is the name the site always had; nothing addresses it.
        { 4,
            u"<frame name=\"thumnail_top\"  target=\"thumbnail_top\" scrolling=\"no\" noresize "
            u"src=\"ThumbnailFrameTop.htm\">" },
        // The photo pages open in this frame too, and a web photo may be
        // larger than the frame (up to 1000 x 1000): it scrolls where the
        // page does not fit.
        { 4,
            u"<frame name=\"thumbnail_contents\" target=\"thumbnail_contents\" scrolling=\"auto\" "
            u"src=\"ThumbnailFrameContents1.htm\">" },
        { 4,
            u"<frame name=\"thumbnail_bottom\" target=\"thumbnail_bottom\" scrolling=\"no\" "
            u"src=\"ThumbnailFrameBottom.htm\">" },
    });
    page.AddNoFrames();
    page.Add(0, QStringLiteral("</html>"));
    return page.Lines;
}

// position counts the groups from 0, while their folders are named prefix plus a count from 1, so
// the current group's folder is number position + 1. The links wrap around: with 5 groups,
// position 0 gives previous 5 and next 2, and position 4 gives previous 4 and next 1.
QStringList ThumbnailFrameTop(const QString& prefix, const QString& categoryWord, const QString& groupName,
    int photoCount, int position, int groupCount)
{
    const TLanguageSelector& lang = *Language();
    TFramedPage page;
    page.AddFrameHead(StyleLink, IndexFromGroup);
    page.Add({
        { 2, u"</head>" },
        { 2, u"<body bgcolor=#0040AA>" },
        { 5, u"<table cellpadding=0 cellspacing=0 border=0 width=750 bgcolor=#22007B>" },
        { 7, u"<tr height=10><td colspan=2></td></tr>" },
        { 7, u"<tr class=phtext_white height=35>" },
        { 9, u"<td>" },
    });
    if (groupCount > 1) {
        const int previous = position > 0 ? position : groupCount;
        const int next = position < groupCount - 1 ? position + 2 : 1;
        page.Add(0,
            QStringLiteral("[&nbsp;<a href='../") + prefix + Num(previous) + u'/'
                + QStringLiteral("ThumbnailFrame.htm' ") + QStringLiteral("target='webview_right' ")
                + QStringLiteral("class=small_white_link>") + QStringLiteral("&lt;&lt;</a>&nbsp;"));
        page.Add(0,
            QStringLiteral("<a href='../") + prefix + Num(next) + u'/'
                + QStringLiteral("ThumbnailFrame.htm' ") + QStringLiteral("target='webview_right' ")
                + QStringLiteral("class=small_white_link>") + QStringLiteral("&gt;&gt;</a>&nbsp;]&nbsp;"));
    }
    // The name is shortened before it is escaped, so the cut falls in the text itself and never
    // inside an entity that the escaping adds.
    page.Add(11,
        QStringLiteral("[&nbsp;") + Html::Text(categoryWord) + QStringLiteral(": ")
            + Html::Text(ShortenText(groupName, 60)) + QStringLiteral("&nbsp;]"));
    page.Add({
        { 9, u"</td>" },
        { 9, u"<td align=right>" },
    });
    page.Add(11, Html::Text(lang.HG[36]) + u' ' + Num(photoCount));
    page.Add({
        { 9, u"</td>" },
        { 7, u"</tr>" },
        { 5, u"</table>" },
        { 2, u"</body>" },
        { 0, u"</html>" },
    });
    return page.Lines;
}

// first is the index in group.Numbers of this page's first cell. stopped is a reference that is
// re-read after every cell, so a stop set in the meantime ends the page early, while the tags
// still open are closed.
QStringList ThumbnailFrameContents(
    const TThumbnailGroup& group, const TThumbnailGrid& grid, int pageNumber, int first, const bool& stopped)
{
    TFramedPage page;
    page.AddFrameHead(StyleLink, IndexFromGroup);
    page.Add({
        { 2, u"</head>" },
        { 2, u"<body class=thumbnailbody>" },
        { 3, u"<form>" },
        { 5, u"<table cellpadding=0 cellspacing=0 border=0 width=750>" },
        { 7, u"<tr height=450>" },
        { 10, u"<td background='../../../images/background.jpg'>" },
        { 12, u"<table cellpadding=0 cellspacing=0 border=0 width=700>" },
        { 14, u"<tr height=450 valign=top>" },
        { 16, u"<td width=1></td>" },
        { 16, u"<td width=748>" },
        { 18, u"<table cellpadding=0 cellspacing=0 border=0 width=748>" },
        { 20, u"<tr height=10><td></td></tr>" },
    });

    // Every row that is written gets all its columns; AddCell leaves the cells past the last photo
    // empty.
    const int columns = qMax(1, grid.Columns);
    const int rows = qMax(1, grid.Rows);
    const QString gapCell = QStringLiteral("<td width=") + Num(grid.Gap()) + QStringLiteral("></td>");
    int position = first;
    for (int row = 0; row < rows; ++row) {
        page.Add(18, QStringLiteral("<tr height=10><td></td></tr>"));
        page.Add(18,
            QStringLiteral("<tr height=") + Num(grid.ThumbHeight + 18)
                + QStringLiteral(" align=center><td>"));
        // A row that begins past the last photo gets no border and shows as empty space. A row
        // that begins before it is bordered, even when it ends in empty cells.
        if (position < group.Numbers.size())
            page.Add(20,
                QStringLiteral("<table cellpadding=0 cellspacing=0 ")
                    + QStringLiteral(" border=1 bordercolor=#0040AA") + QStringLiteral(" width=746>"));
        else
            page.Add(20,
                QStringLiteral("<table cellpadding=0 cellspacing=0 ") + QStringLiteral(" border=0 ")
                    + QStringLiteral(" width=746>"));
        page.Add(22, QStringLiteral("<tr height=3><td></td></tr>"));
        page.Add(22, QStringLiteral("<tr>"));
        // One gap goes before each column, and the row ends in a width=* cell that takes whatever
        // width the gaps leave.
        page.Add(24, gapCell);
        for (int column = 0; column < columns; ++column) {
            AddCell(page, group, grid, pageNumber, position);
            ++position;
            if (column < columns - 1)
                page.Add(24, gapCell);
            // This ends only the current row; the check after the row's closing tags ends the
            // remaining rows too.
            if (stopped)
                break;
        }
        page.Add(24, QStringLiteral("<td width=*></td>"));
        page.Add(22, QStringLiteral("</tr>"));
        page.Add(22, QStringLiteral("<tr height=3><td></td></tr>"));
        page.Add(20, QStringLiteral("</table>"));
        page.Add(18, QStringLiteral("</td></tr>"));
        if (stopped)
            break;
    }

    page.Add({
        { 18, u"</table>" },
        { 16, u"</td>" },
        { 16, u"<td width=1></td>" },
        { 14, u"</tr>" },
        { 12, u"</table>" },
        { 10, u"</td>" },
        { 7, u"</tr>" },
        { 5, u"</table>" },
        { 3, u"</form>" },
        { 2, u"</body>" },
        { 0, u"</html>" },
    });
    return page.Lines;
}

// With one page, no script and no links are written, only the box showing 1. lblCurrent holds the
// page shown. previous and next wrap around, from 1 to pages and from pages to 1, and display
// loads ThumbnailFrameContents plus that number into the contents frame.
QStringList ThumbnailFrameBottom(int pages)
{
    const TLanguageSelector& lang = *Language();
    TFramedPage page;
    page.AddFrameHead(StyleLink, IndexFromGroup);
    const bool series = pages > 1;
    if (series) {
        page.Add(4, QStringLiteral("<script>"));
        page.Add(7, QStringLiteral("nrofpages=") + Num(pages) + u';');
        page.Add({
            { 7, u"function previous()" },
            { 7, u"{" },
            { 9, u"current  = document.forms[0].lblCurrent.value;" },
            { 9, u"if (current == 1)" },
            { 11, u"current = nrofpages;" },
            { 9, u"else" },
            { 11, u"current--;" },
            { 9, u"display(current);" },
            { 7, u"}" },
            { 7, u"function next()" },
            { 7, u"{" },
            { 9, u"current  = document.forms[0].lblCurrent.value;" },
            { 9, u"if (current == nrofpages)" },
            { 11, u"current = 1;" },
            { 9, u"else" },
            { 11, u"current++;" },
            { 9, u"display(current);" },
            { 7, u"}" },
            { 7, u"function display(current)" },
            { 7, u"{" },
            { 9, u"document.forms[0].lblCurrent.value = current;" },
            { 9, u"parent.thumbnail_contents.location.href='ThumbnailFrameContents'+current+'.htm';" },
            { 7, u"}" },
            { 4, u"</script>" },
        });
    }
    page.Add({
        { 2, u"</head>" },
        { 2, u"<body class=thumbnailbody bgcolor=#0040AA>" },
        { 3, u"<form>" },
        { 5, u"<table cellpadding=0 cellspacing=0 border=0 width=750 bgcolor=#22007B>" },
        { 7, u"<tr class=phtext_white height=30>" },
        { 8, u"<td  width=100 align=left>&nbsp;" },
    });
    page.Add(0, Html::Text(lang.HG[37]));
    page.Add({
        { 0,
            u"&nbsp;&nbsp;<input type=text class=phtext_white "
            u"style=\"width:40;border=0;background-color:#22007B\"name=lblCurrent value=1>&nbsp;&nbsp;" },
        { 8, u"</td>" },
        { 8, u"<td width=2></td>" },
        { 9, u"<td width=648 align=right>" },
    });
    if (series) {
        page.Add(11, QString());
        page.Add(11,
            QStringLiteral("<a href='javascript:previous()' class=small_white_link>")
                + Html::Text(lang.HG[38]) + QStringLiteral("</a>"));
        page.Add(11, QStringLiteral("&nbsp;"));
        // One link per page, from 1 to pages, each loading that page directly.
        for (int i = 1; i <= pages; ++i) {
            page.Add(9,
                QStringLiteral("<a href='javascript:display(") + Num(i)
                    + QStringLiteral(")' class=small_white_link>") + Num(i) + QStringLiteral("</a>"));
            page.Add(11, QStringLiteral("&nbsp;"));
        }
        page.Add(11,
            QStringLiteral("<a href='javascript:next()' class=small_white_link>") + Html::Text(lang.HG[39])
                + QStringLiteral("</a>"));
    }
    page.Add({
        { 9, u"&nbsp;</td>" },
        { 7, u"</tr>" },
        { 5, u"</table>" },
        { 3, u"</form>" },
        { 2, u"</body>" },
        { 0, u"</html>" },
    });
    return page.Lines;
}

} // namespace Framed
