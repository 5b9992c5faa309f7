// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines of a thumbnail index file as they are read: the size lines and
// the lines that may name a thumbnail, held together and each decoded when
// it is read, as UTF-8 or, when the file is not valid UTF-8, as the original
// program's code page. What the file holds besides (empty lines, lines too
// long to name any file, lines beyond a limit) is passed over as the file is
// read, so that a damaged index costs no more memory than its real lines.
#include <QByteArray>
#include <QString>

class TFolderListing;

class TIndexLines {
public:
    // Reads the index file, refused when larger than maxSize: its two size
    // lines, then at most limit lines that may name a thumbnail. folder: the
    // album's thumbnail folder, with its trailing separator. False when the
    // file cannot be read.
    bool Load(const QString& fileName, qint64 maxSize, const QString& folder, qint64 limit);

    // The lines kept after the size lines.
    qint64 Lines() const { return m_lines; }
    // A line was passed over: an empty one (but for an empty last line, which
    // is no line of its own) or one too long to name a file.
    bool Dropped() const { return m_dropped; }
    // Lines beyond the limit were left unread.
    bool Cut() const { return m_cut; }

    // Where the first line starts: past a UTF-8 byte-order mark.
    qsizetype Start() const;
    // The line at at, without its line break, as Text::SplitLines cuts lines;
    // at moves past it. False at the end.
    bool NextLine(qsizetype& at, QString& line) const;
    // The line at at split into its photo path (null without "=") and
    // thumbnail path; at moves past it. False at the end.
    bool NextEntry(qsizetype& at, QString& photo, QString& thumbnail) const;

    // Whether an index line's thumbnail file is there: a path that is not
    // absolute, as the original program may have written, counts from the
    // working folder. listing, when given, tells of the files in the
    // thumbnail folder.
    static bool ThumbnailExists(const QString& thumbnail, const TFolderListing* listing = nullptr);

private:
    QString Decode(qsizetype from, qsizetype to) const;
    // Past the line break of the line at at, or the end.
    qsizetype LineEnd(qsizetype at) const;
    // Where the line [from, to) ends without its line break.
    qsizetype LineStop(qsizetype from, qsizetype to) const;
    // Where the photo path of the line [from, to) ends, -1 without "=".
    qsizetype SplitAt(qsizetype from, qsizetype to) const;

    QByteArray m_bytes;
    bool m_cp1252 = false;
    // The thumbnail folder as the index writes it; empty when its encoding cannot.
    QByteArray m_folder;
    qint64 m_lines = 0;
    bool m_dropped = false;
    bool m_cut = false;
};
