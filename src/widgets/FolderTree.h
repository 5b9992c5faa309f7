// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A tree of the file system's folders (no files), from the root down, with
// the home folder opened at first. Stands in for the shell folder trees. A
// tree reads the disk when it is first shown or given a folder: of the
// five trees of the main window, most sit on pages the user may never open.
// The selected folder is always the one whose content its page lists: the
// tree tells of the home folder it starts on as of any other choice.
// A folder's sub-folders are read when it is opened. The opened folders and
// the selected one are watched while the program runs, so that folders made
// or removed by other programs meanwhile show up or go without the user
// closing and opening them again.
#include <QFileSystemWatcher>
#include <QHash>
#include <QIcon>
#include <QPersistentModelIndex>
#include <QSet>
#include <QTimer>
#include <QTreeView>

class QStandardItem;
class QStandardItemModel;

// While one lives, the folder trees read each folder once between them: the
// main window makes five trees at start-up that show the same folders, and
// a folder of thousands of files took as long to read the fifth time.
class TSharedFolderReading {
public:
    TSharedFolderReading();
    ~TSharedFolderReading();
    TSharedFolderReading(const TSharedFolderReading&) = delete;
    TSharedFolderReading& operator=(const TSharedFolderReading&) = delete;
};

class TFolderTree : public QTreeView {
    Q_OBJECT
public:
    explicit TFolderTree(QWidget* parent = nullptr);

    // Selects and reveals an existing folder; false (selection unchanged) otherwise.
    bool SetFolder(const QString& folder);
    // The selected folder's full path, empty when none is selected.
    QString Folder() const;

    // Creates one sub-folder of the selected folder and selects it; the new
    // path is stored in createdPath also on failure.
    bool CreateSubfolder(const QString& name, QString* createdPath);

signals:
    // The folder to list: the selection changed, by the user or by SetFolder,
    // or the user clicked the selected folder.
    void FolderChanged(const QString& folder);
    // Files or folders were made or removed in the selected folder.
    void FolderContentsChanged(const QString& folder);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Reads the root's folders, the first time only.
    void FillOnce();
    // Selects the home folder when nothing was chosen before.
    void StartAtHome();
    QStandardItem* AddFolderItem(QStandardItem* parent, int row, const QString& name, const QString& path);
    // Reads the item's sub-folders again: new ones are added, vanished ones
    // removed, and those still there keep their own opened sub-trees; a closed
    // one shows again whether it can be opened when recheck is set.
    void Populate(QStandardItem* item, bool recheck = false);
    // Shows whether a closed folder can be opened, as it is now on the disk.
    void MarkSubfolders(QStandardItem* item);
    // The item of an existing folder, reading every folder on the way.
    QStandardItem* ItemFor(const QString& folder);
    void Watch(const QModelIndex& index);
    void Unwatch(const QModelIndex& index);
    // Reads the folders that changed, a moment after the last change: a
    // program writing many files at once costs one reading.
    void ReadChangedFolders();

    QStandardItemModel* m_model;
    QIcon m_folderIcon;
    QFileSystemWatcher m_watcher;
    QHash<QString, QPersistentModelIndex> m_watched;
    QSet<QString> m_changed;
    QTimer m_changeDelay;
    QString m_watchedSelection;
    bool m_filled = false;
    // A folder was chosen: the home folder at the first show, or one given.
    bool m_started = false;
    bool m_pressedOnSelected = false;
    bool m_shown = false;
};
