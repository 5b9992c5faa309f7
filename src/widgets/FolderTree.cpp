// SPDX-License-Identifier: GPL-2.0-or-later
#include "widgets/FolderTree.h"

#include "platform/FileRoutines.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <utility>

namespace {

// Full path of a folder item. The root and every folder row carry one; the empty placeholder rows
// that give a closed folder its expand arrow carry none, so an empty path is how Populate and
// Watch tell a placeholder apart.
constexpr int PathRole = Qt::UserRole + 1;

// The program's own pictures: looking icons up in the desktop's theme cost
// tens of thousands of file look-ups at every start.
QIcon FolderIcon()
{
    // Transparent first, so only the drawn outlines show. The constructor paints this icon once,
    // and each folder row of that tree shares it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(160, 120, 20));
    p.setBrush(QColor(250, 210, 90));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
    p.end();
    return QIcon(pixmap);
}

QIcon DriveIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(1, 5, 13, 6);
    p.setBrush(QColor(0, 160, 0));
    p.drawRect(11, 8, 1, 1);
    p.end();
    return QIcon(pixmap);
}

// A null item, as itemFromIndex gives for an invalid index, yields an empty path, so callers can
// test isEmpty instead of null.
QString ItemPath(const QStandardItem* item)
{
    return item ? item->data(PathRole).toString() : QString();
}

// What the trees read while a TSharedFolderReading lives.
int g_sharing = 0;
// Caches keyed by path. They are filled only while g_sharing is above zero and cleared when the
// last guard ends, so reading outside a guard always goes to the disk.
QHash<QString, QStringList> g_subfolderNames;
QHash<QString, bool> g_openable;

// Names come sorted case-insensitively; Populate walks its rows in this same order.
QStringList SubfolderNames(const QString& path)
{
    if (g_sharing > 0) {
        if (const auto it = g_subfolderNames.constFind(path); it != g_subfolderNames.cend())
            return *it;
    }
    const QStringList names
        = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    if (g_sharing > 0)
        g_subfolderNames.insert(path, names);
    return names;
}

bool Openable(const QString& path)
{
    if (g_sharing > 0) {
        if (const auto it = g_openable.constFind(path); it != g_openable.cend())
            return *it;
    }
    const bool openable = HasSubfolder(path);
    if (g_sharing > 0)
        g_openable.insert(path, openable);
    return openable;
}

} // namespace

TSharedFolderReading::TSharedFolderReading()
{
    // A counter rather than a flag: nested guards share one cache, and only the outermost one's
    // end clears it.
    ++g_sharing;
}

TSharedFolderReading::~TSharedFolderReading()
{
    if (--g_sharing == 0) {
        g_subfolderNames.clear();
        g_openable.clear();
    }
}

TFolderTree::TFolderTree(QWidget* parent)
    : QTreeView(parent)
    , m_model(new QStandardItemModel(this))
    , m_folderIcon(FolderIcon())
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->hide();
    setIndentation(19);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::PreventContextMenu);

    // A single-shot timer restarted by every change. A burst of changes, each less than 100 ms
    // after the last, ends in one ReadChangedFolders over all paths gathered in m_changed, and the
    // set drops repeats.
    m_changeDelay.setSingleShot(true);
    m_changeDelay.setInterval(100);
    connect(&m_changeDelay, &QTimer::timeout, this, &TFolderTree::ReadChangedFolders);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString& path) {
        m_changed.insert(path);
        m_changeDelay.start();
    });

    // The row so far held only a placeholder. Its real sub-folders are read first, and then the
    // folder is watched.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        Populate(m_model->itemFromIndex(index));
        Watch(index);
    });
    connect(this, &QTreeView::collapsed, this, &TFolderTree::Unwatch);
    // m_watchedSelection is updated before Unwatch(previous), so the old folder is dropped only if
    // it is neither expanded nor the new selection. An invalid current index still emits, with an
    // empty path.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current, const QModelIndex& previous) {
            QStandardItem* item = m_model->itemFromIndex(current);
            m_watchedSelection = ItemPath(item);
            Unwatch(previous);
            if (item) {
                MarkSubfolders(item);
                Watch(current);
            }
            emit FolderChanged(m_watchedSelection);
        });
    // A click on the selected folder lists it again: its list may show
    // something else meanwhile, such as an album search's finds.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // exchange clears the flag on every click, so only the press just before this click
        // counts.
        if (std::exchange(m_pressedOnSelected, false) && index == currentIndex())
            emit FolderChanged(Folder());
    });
}

void TFolderTree::FillOnce()
{
    if (m_filled)
        return;
    m_filled = true;
    // The root row shows the root path as its text and also stores it as its path.
    auto* root = new QStandardItem(DriveIcon(), QDir::rootPath());
    root->setData(QDir::rootPath(), PathRole);
    root->setEditable(false);
    m_model->appendRow(root);
    Populate(root);
}

void TFolderTree::StartAtHome()
{
    FillOnce();
    // SetFolder also sets m_started, so a folder chosen before the first show is not replaced by
    // home.
    if (m_started)
        return;
    // Told like any other choice: the page lists the folder the tree shows.
    SetFolder(QDir::homePath());
    m_started = true;
}

void TFolderTree::showEvent(QShowEvent* event)
{
    // Runs before the base show, so the tree holds its rows and selection when it first paints.
    StartAtHome();
    QTreeView::showEvent(event);
    // The page lays the tree out once it shows: the highlighted folder is
    // brought into view then, wherever it was chosen before.
    if (!std::exchange(m_shown, true))
        QTimer::singleShot(0, this, [this] { scrollTo(currentIndex()); });
}

void TFolderTree::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex before = currentIndex();
    QTreeView::mousePressEvent(event);
    // True only when there was a current row, the press left it current, and the pointer is on
    // that same row.
    m_pressedOnSelected
        = before.isValid() && currentIndex() == before && indexAt(event->position().toPoint()) == before;
}

void TFolderTree::Watch(const QModelIndex& index)
{
    const QString path = ItemPath(m_model->itemFromIndex(index));
    // Placeholders and invalid indexes give no path. A folder already watched is not added to the
    // watcher again.
    if (path.isEmpty() || m_watched.contains(path))
        return;
    m_watched.insert(path, QPersistentModelIndex(index));
    m_watcher.addPath(path);
}

void TFolderTree::Unwatch(const QModelIndex& index)
{
    const QString path = ItemPath(m_model->itemFromIndex(index));
    // Called on collapse and on a selection change alike: a folder stays watched while it is
    // expanded or selected, and is dropped only when neither holds.
    if (path.isEmpty() || isExpanded(index) || path == m_watchedSelection || !m_watched.contains(path))
        return;
    m_watched.remove(path);
    m_watcher.removePath(path);
}

void TFolderTree::ReadChangedFolders()
{
    // Takes the pending set and leaves m_changed empty, so changes that arrive during this reading
    // form the next batch.
    const QSet<QString> changed = std::exchange(m_changed, {});
    // A folder made or removed above the rows in view would move them under
    // the pointer, and a click meant for one folder would land on its
    // neighbour: the first row in view stays where it is.
    const QPersistentModelIndex anchor(indexAt(QPoint(0, 0)));
    const int anchorTop = anchor.isValid() ? visualRect(anchor).top() : 0;
    for (const QString& path : changed) {
        const QPersistentModelIndex index = m_watched.value(path);
        // An invalid persistent index means its row was already removed, for example by its
        // parent's re-read.
        if (!index.isValid() || !QFileInfo(path).isDir()) {
            // Gone: its parent, watched while it shows it, takes the row away.
            m_watched.remove(path);
            m_watcher.removePath(path);
            continue;
        }
        QStandardItem* item = m_model->itemFromIndex(index);
        // An open folder is read in full, and its closed children's expand arrows are checked
        // again. A closed folder only gets its own arrow checked.
        if (isExpanded(index))
            Populate(item, true);
        else
            MarkSubfolders(item);
    }
    if (anchor.isValid()) {
        // Example: a folder is made above the anchor and the anchor drops 20 px on 20-px rows.
        // Per-pixel scrolling adds 20, per-item scrolling adds 20 / 20 = 1 row.
        const int moved = visualRect(anchor).top() - anchorTop;
        if (moved != 0) {
            QScrollBar* bar = verticalScrollBar();
            // At least 1, so an empty rectangle cannot divide by zero.
            const int rowHeight = std::max(1, visualRect(anchor).height());
            bar->setValue(
                bar->value() + (verticalScrollMode() == ScrollPerPixel ? moved : moved / rowHeight));
        }
    }
    const QString selected = Folder();
    if (changed.contains(selected))
        emit FolderContentsChanged(selected);
}

void TFolderTree::MarkSubfolders(QStandardItem* item)
{
    // An expanded folder's children are real rows. Clearing them here would throw away its opened
    // sub-tree.
    if (!item || isExpanded(item->index()))
        return;
    const bool subfolders = Openable(ItemPath(item));
    // One empty child row gives the expand arrow; with no sub-folders left, every child row goes.
    if (subfolders && item->rowCount() == 0)
        item->appendRow(new QStandardItem);
    else if (!subfolders && item->rowCount() > 0)
        item->removeRows(0, item->rowCount());
}

QStandardItem* TFolderTree::AddFolderItem(
    QStandardItem* parent, int row, const QString& name, const QString& path)
{
    auto* item = new QStandardItem(m_folderIcon, name);
    item->setData(path, PathRole);
    item->setEditable(false);
    // A folder with sub-folders shows that it can be opened before it is read.
    if (Openable(path))
        item->appendRow(new QStandardItem);
    // Inserted at row, so the children keep the order of SubfolderNames.
    parent->insertRow(row, item);
    return item;
}

void TFolderTree::Populate(QStandardItem* item, bool recheck)
{
    if (!item)
        return;
    const QString path = ItemPath(item);
    const QStringList names = SubfolderNames(path);
    const QSet<QString> present(names.cbegin(), names.cend());

    // The rows stay sorted like names: walk both together.
    int row = 0;
    for (const QString& name : names) {
        // Drops, at position row, placeholders and folders whose names vanished, until a kept row
        // comes. Example: rows [a, b, d] and names [a, c, d]. At c, b is removed, d is kept but
        // differs, so c is inserted before d; then d matches.
        while (row < item->rowCount()) {
            QStandardItem* child = item->child(row);
            const QString childPath = ItemPath(child);
            if (childPath.isEmpty() || !present.contains(child->text())) {
                item->removeRow(row);
                continue;
            }
            break;
        }
        QStandardItem* child = row < item->rowCount() ? item->child(row) : nullptr;
        if (child && child->text() == name) {
            if (recheck)
                MarkSubfolders(child);
            ++row;
            continue;
        }
        // Folders that sort before the next kept one are new.
        AddFolderItem(item, row, name, Paths::IncludeTrailingSeparator(path) + name);
        ++row;
    }
    // Whatever rows remain past the last name are vanished folders or a placeholder.
    while (item->rowCount() > row)
        item->removeRow(row);
}

QStandardItem* TFolderTree::ItemFor(const QString& folder)
{
    // Absolute and cleaned, so relative paths and ".." steps resolve before the path is split into
    // names.
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStandardItem* item = m_model->item(0);
    if (clean == QDir::rootPath())
        return item;
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Each level is read first, so its child rows exist; under a TSharedFolderReading the
        // reading comes from the cache.
        Populate(item);
        QStandardItem* next = nullptr;
        for (int r = 0; r < item->rowCount() && !next; ++r) {
            // Names are compared exactly, case included.
            if (item->child(r)->text() == part)
                next = item->child(r);
        }
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

bool TFolderTree::SetFolder(const QString& folder)
{
    FillOnce();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QStandardItem* item = ItemFor(folder);
    if (!item)
        return false;
    const QModelIndex index = item->index();
    // Each ancestor is expanded, so the row is visible; an expansion that fires the expanded
    // handler also reads and watches that ancestor.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
    // Set before setCurrentIndex: the FolderChanged emitted from currentChanged calls Folder(),
    // which must read the current row and not the home folder.
    m_started = true;
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

QString TFolderTree::Folder() const
{
    // A tree not shown yet holds the home folder it will open: saving where
    // every tree stands at start-up reads no disk for the hidden ones.
    if (!m_started) {
        const QFileInfo home(QDir::homePath());
        return home.isDir() ? QDir::cleanPath(home.absoluteFilePath()) : QString();
    }
    return ItemPath(m_model->itemFromIndex(currentIndex()));
}

bool TFolderTree::CreateSubfolder(const QString& name, QString* createdPath)
{
    // Ensures a folder is selected to create under.
    StartAtHome();
    const QString parentPath = Folder();
    *createdPath = Paths::IncludeTrailingSeparator(parentPath) + name;
    QStandardItem* parent = m_model->itemFromIndex(currentIndex());
    // Rejects empty names, names with a separator, and the dot entries, so the new folder is
    // always a direct child.
    if (!parent || name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".")
        || name == QStringLiteral(".."))
        return false;
    // Fails when any file or folder of that name already exists, or when mkdir fails.
    if (QFileInfo::exists(*createdPath) || !QDir(parentPath).mkdir(name))
        return false;
    // The new row is added at once, without waiting for the watcher's delayed reading.
    Populate(parent);
    expand(parent->index());
    for (int r = 0; r < parent->rowCount(); ++r) {
        if (parent->child(r)->text() == name) {
            setCurrentIndex(parent->child(r)->index());
            scrollTo(parent->child(r)->index());
            return true;
        }
    }
    return false;
}
