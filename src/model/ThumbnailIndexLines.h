// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lines of a thumbnail index file as they are read: the file's bytes,
// held whole, cut into lines and each line decoded when it is read, as UTF-8
// or, when the file is not valid UTF-8, as the original program's code page.
#include <QByteArray>
#include <QString>

class TFolderListing;

class TIndexLines {
public:
    TIndexLines() = default;
    // folder: the album's thumbnail folder, with its trailing separator.
    TIndexLines(const QByteArray& bytes, const QString& folder);

    qsizetype Size() const { return m_bytes.size(); }
    // Where the first line starts: past a UTF-8 byte-order mark.
    qsizetype Start() const;
    // The line at at, without its line break, as Text::SplitLines cuts lines;
    // at moves past it. False at the end.
    bool NextLine(qsizetype& at, QString& line) const;
    // Where the run of empty lines at at ends; lines receives their number.
    qsizetype BlankRunEnd(qsizetype at, qsizetype* lines) const;
    // Past the line break of the line at at, or the end.
    qsizetype LineEnd(qsizetype at) const;
    // The lines from at on that are not empty, at most limit + 1 of them.
    qint64 CountLines(qsizetype at, qint64 limit) const;
    // The next line from at that is not empty, split into its photo path
    // (null without "=") and thumbnail path; at moves past it, and blank
    // receives the number of empty lines passed over. False at the end.
    bool NextEntry(qsizetype& at, QString& photo, QString& thumbnail, qsizetype& blank) const;

    // Whether an index line's thumbnail file is there: a path that is not
    // absolute, as the original program may have written, counts from the
    // working folder. listing, when given, tells of the files in the
    // thumbnail folder.
    static bool ThumbnailExists(const QString& thumbnail, const TFolderListing* listing = nullptr);

private:
    QString Decode(qsizetype from, qsizetype to) const;
    // Where the photo path of the line [from, to) ends, -1 without "=".
    qsizetype SplitAt(qsizetype from, qsizetype to) const;

    QByteArray m_bytes;
    bool m_cp1252 = false;
    // The thumbnail folder as the index writes it; empty when its encoding cannot.
    QByteArray m_folder;
};
