// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/TrashOrDelete.h"

#include "platform/NativePath.h"

#include <QList>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <list>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Qt's "signals" keyword would rename a member of GIO's structures.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace {

// Nothing is left under the name; a name that cannot be looked at is not gone.
bool Gone(const QByteArray& path)
{
    struct stat st { };
    return ::lstat(path.constData(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The paths here are absolute and clean, so they hold a slash.
QByteArray Folder(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray BaseName(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// GIO makes a missing trash folder itself, but follows one that is a link: the
// file would land wherever the link points.
bool FolderOrAbsent(const QByteArray& path)
{
    struct stat st { };
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISDIR(st.st_mode);
}

bool Usable(const QByteArray& trash)
{
    return FolderOrAbsent(trash) && FolderOrAbsent(trash + "/files") && FolderOrAbsent(trash + "/info");
}

// The top folder of the volume that holds folder, found as GIO finds it: the
// real path, walked up while the device stays the same.
QByteArray VolumeTop(const QByteArray& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(folder.constData(), nullptr), &std::free);
    struct stat st { };
    if (!real || ::lstat(real.get(), &st) != 0)
        return QByteArray();
    QByteArray top(real.get());
    while (top != "/") {
        const QByteArray up = Folder(top);
        struct stat above { };
        if (::lstat(up.constData(), &above) != 0)
            return QByteArray();
        if (above.st_dev != st.st_dev)
            break;
        top = up;
    }
    return top;
}

// The trash folders GIO may choose on another volume: $top/.Trash/$uid where
// $top/.Trash is a shared folder with the sticky bit and the user's folder in
// it is the user's own or still to be made, else $top/.Trash-$uid.
QList<QByteArray> VolumeTrashes(const QByteArray& top)
{
    const uid_t user = ::geteuid();
    const QByteArray number = QByteArray::number(user);
    QList<QByteArray> trashes;
    const QByteArray shared = top + "/.Trash";
    struct stat st { };
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) != 0) {
        const QByteArray own = shared + '/' + number;
        if (::lstat(own.constData(), &st) != 0)
            trashes.append(own); // GIO makes it, or takes the next one when it cannot
        else if (S_ISDIR(st.st_mode) && st.st_uid == user)
            return { own };
    }
    trashes.append(top + "/.Trash-" + number);
    return trashes;
}

// GIO names the trashed file after the first note free in info/ ("a.jpg",
// "a.2.jpg", ...) and renames it to that name in files/, over a file left
// there without its note. Such names get a note of ours while GIO runs, so
// that it passes them by; the notes go again afterwards.
class OrphanGuard {
public:
    OrphanGuard(const QByteArray& trash, const QByteArray& name)
    {
        const QByteArray info = trash + "/info/";
        const QByteArray files = trash + "/files/";
        struct stat st { };
        if (::lstat(files.constData(), &st) != 0)
            return; // a new trash holds nothing
        ::mkdir(info.constData(), 0700);
        for (int n = 1;; ++n) {
            const QByteArray candidate = TrashName(name, n);
            const QByteArray note = info + candidate + ".trashinfo";
            if (::lstat(note.constData(), &st) == 0)
                continue;
            if (::lstat((files + candidate).constData(), &st) != 0)
                return;
            const int fd
                = ::open(note.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                m_held = false;
                return;
            }
            ::close(fd);
            m_notes.append(note);
        }
    }

    ~OrphanGuard()
    {
        for (const QByteArray& note : m_notes)
            ::unlink(note.constData());
    }

    OrphanGuard(const OrphanGuard&) = delete;
    OrphanGuard& operator=(const OrphanGuard&) = delete;

    bool Held() const { return m_held; }

private:
    static QByteArray TrashName(const QByteArray& name, int n)
    {
        if (n == 1)
            return name;
        const QByteArray number = '.' + QByteArray::number(n);
        const qsizetype dot = name.indexOf('.');
        return dot < 0 ? name + number : name.left(dot) + number + name.mid(dot);
    }

    QList<QByteArray> m_notes;
    bool m_held = true;
};

// GIO writes the note (the path percent-encoded, the deletion date) before
// the file moves, takes a name free in info/, and on another volume follows
// the rules of $top/.Trash and $top/.Trash-$uid. It works on local files by
// itself, with no session bus and no GVfs (only where GTK_USE_PORTAL or a
// Flatpak sends it to the desktop's portal does it need one). What it lacks
// is checked here first.
bool MoveToTrash(const QByteArray& path)
{
    // The trash is where GIO puts it: GLib's home and data folders, which it
    // reads once for the process.
    const char* homeFolder = g_get_home_dir();
    struct stat folder { };
    struct stat home { };
    if (!homeFolder || ::stat(Folder(path).constData(), &folder) != 0 || ::stat(homeFolder, &home) != 0)
        return false;
    QList<QByteArray> trashes;
    if (folder.st_dev == home.st_dev) {
        trashes.append(QByteArray(g_get_user_data_dir()) + "/Trash");
    } else {
        const QByteArray top = VolumeTop(Folder(path));
        // GIO keeps no trash on the system's own volume.
        if (top.isEmpty() || top == "/")
            return false;
        trashes = VolumeTrashes(top);
    }
    std::list<OrphanGuard> guards;
    for (const QByteArray& trash : trashes) {
        if (!Usable(trash) || !guards.emplace_back(trash, BaseName(path)).Held())
            return false;
    }

    // The local file system directly: the default one may be GVfs, loaded as
    // a module to talk to its daemons, which local files need not.
    GFile* file = g_vfs_get_file_for_path(g_vfs_get_local(), path.constData());
    GError* error = nullptr;
    const bool moved = g_file_trash(file, nullptr, &error);
    g_clear_error(&error);
    g_object_unref(file);
    return moved;
}

} // namespace

bool TrashOrDeleteNative(const QByteArray& given)
{
    if (given.isEmpty() || given.contains('\0'))
        return false;
    // GIO makes the path absolute and clean; the deletion takes the same path,
    // so that both act on one file.
    const std::unique_ptr<char, decltype(&g_free)> clean(
        g_canonicalize_filename(given.constData(), nullptr), &g_free);
    const QByteArray path(clean.get());
    if (Gone(path))
        return true;
    struct stat st { };
    if (::lstat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    if (MoveToTrash(path))
        return true;
    // unlink takes a link itself, never what it points to.
    ::unlink(path.constData());
    return Gone(path);
}

bool TrashOrDelete(const QString& fileName)
{
    QByteArray native;
    return NativePath(fileName, native) && TrashOrDeleteNative(native);
}
