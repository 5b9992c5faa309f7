// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Tells whether photo files exist, for many paths at once. Looking up each of
// thousands of files costs a system call each; when many of the paths share a
// folder, reading that folder's names once is cheaper. The answers are those
// of PhotoFileExists at the time of the look-up.
#include "platform/FileStamp.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <string>
#include <vector>

class TFileProbe {
public:
    TFileProbe() = default;

    // Announces a path that Exists will be asked about; a folder announced
    // often enough for its size is read whole at its first look-up. The
    // path's text must outlive the probe.
    void Expect(QStringView path);
    bool Exists(const QString& path);

private:
    // What a folder's listing says of a name announced in it.
    enum class TAnswer : unsigned char { Absent, File, AskSystem };

    struct TFolder {
        std::vector<QStringView> names;
        bool looked = false;
        bool listed = false;
        QHash<QStringView, TAnswer> answers;
    };

    // The folder part of an absolute path naming a file, or a null view;
    // name receives the file name.
    static QStringView FolderOf(QStringView path, QStringView* name);
    static void List(QStringView folder, TFolder& entry);
    // The entry of the folder, or null; paths of one folder mostly follow each other.
    TFolder* Entry(QStringView folder);

    QHash<QStringView, TFolder> m_folders;
    QStringView m_lastFolder;
    TFolder* m_lastEntry = nullptr;
};

// The regular files of one folder, read once for a long run of look-ups
// there whose names are not known beforehand (a large thumbnail index is read
// a batch at a time). A file the listing shows is there; anything else (a
// name it lacks, a link, a file system that does not tell the kind) is asked
// of the system, so the answers are those of PhotoFileExists as long as the
// folder stays as it was read. Once it changes, or while it changed too
// recently for its time to tell, every file is looked up by itself.
class TFolderListing {
public:
    TFolderListing() = default;

    // Reads folder (an absolute path, without a trailing separator) when
    // looking up lookups files there one by one would cost more.
    void Read(const QString& folder, qint64 lookups);
    // Whether the listing still tells how the folder is; one system call.
    bool Current();
    bool Exists(const QString& path) const;

private:
    // A name of the listing, most names held in the slot itself, a longer
    // one in m_names; bits of its hash spare most comparisons. Length 0
    // marks a free slot.
    static constexpr int InlineBytes = 24;
    struct TSlot {
        quint16 Length = 0;
        quint16 Tag = 0;
        quint32 Start = 0;
        char Inline[InlineBytes] {};
    };

    // A name looked up: as the system would be given it, which for a name
    // of plain ASCII is its text as it stands.
    struct TName {
        QStringView Ascii;
        QByteArray Bytes;
        quint64 Hash = 0;
        qsizetype Size() const { return Ascii.isNull() ? Bytes.size() : Ascii.size(); }
    };
    // The name of path when it lies in the folder listed; false otherwise.
    bool NameOf(const QString& path, TName& name) const;
    bool Lists(const TName& name) const;
    void Forget();

    QString m_folder;
    TFileStamp m_stamp;
    bool m_listed = false;
    std::string m_names;
    // Open addressing on the names' hashes.
    std::vector<TSlot> m_slots;
};
