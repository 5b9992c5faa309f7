// SPDX-License-Identifier: GPL-2.0-or-later
// What the program puts in the trash, as the desktop's own tools read it back:
// gio (through GVfs, as the file managers do) and trash-cli restore every
// photo under its exact name, and a trash folder that is a link is not used.
#include "platform/TrashOrDelete.h"
#include "support/GlibFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const QByteArray& path)
{
    struct stat st { };
    return ::lstat(path.constData(), &st) == 0;
}

// Through the system's calls, since Qt cannot name a file that is not UTF-8.
void WriteFile(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, content.constData(), content.size()), content.size());
    ::close(fd);
}

QByteArray ReadFile(const QByteArray& path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(missing)";
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        content.append(buffer, n);
    ::close(fd);
    return content;
}

// gio's way of showing bytes outside printable ASCII, undone.
QByteArray Unescaped(const QByteArray& shown)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == '\\' && i + 3 < shown.size() && shown[i + 1] == 'x') {
            bytes.append(char(shown.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else {
            bytes.append(shown[i]);
        }
    }
    return bytes;
}

QList<QByteArray> Entries(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class TrashRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        oldHome = qgetenv("HOME");
        oldData = qgetenv("XDG_DATA_HOME");
        oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        root = QFile::encodeName(dir.path());
        // The program trashes with no session bus and no GVfs, as under a
        // desktop that has neither running.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root + "/no-bus");
        photos = root + "/photos";
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("photos/sub"))));
        UseDataFolder(root + "/home/.local/share");
    }

    void TearDown() override
    {
        // QTemporaryDir cannot name what is not UTF-8.
        ::nftw(
            root.constData(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); },
            16, FTW_DEPTH | FTW_PHYS);
        qputenv("HOME", oldHome);
        qputenv("XDG_DATA_HOME", oldData);
        if (oldBus.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);
        GlibFollowsEnvironment();
    }

    void UseDataFolder(const QByteArray& data)
    {
        qputenv("HOME", root + "/home");
        qputenv("XDG_DATA_HOME", data);
        GlibFollowsEnvironment();
        trash = data + "/Trash";
    }

    // The desktop's tools run with the sandbox's home and data folders, their
    // own session bus and a UTF-8 locale, as on a desktop.
    int Run(
        const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray()) const
    {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty()) {
            ADD_FAILURE() << program.toStdString() << " is missing (scripts/install-deps test installs it)";
            return -1;
        }
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(
            dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QFile::decodeName(qgetenv("HOME")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QFile::decodeName(qgetenv("XDG_DATA_HOME")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(found, arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        output = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The trash's note of every trashed file, by the file's name in files/:
    // exactly its three lines, the path percent-encoded as bytes, the date of
    // the deletion.
    QMap<QByteArray, QByteArray> Notes() const
    {
        static const QRegularExpression date(
            QStringLiteral("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
        QMap<QByteArray, QByteArray> notes;
        for (const QByteArray& name : Entries(trash + "/info")) {
            const QList<QByteArray> lines = ReadFile(trash + "/info/" + name).split('\n');
            EXPECT_EQ(lines.size(), 4) << name.toStdString();
            if (lines.size() != 4)
                continue;
            EXPECT_EQ(lines[0], "[Trash Info]");
            EXPECT_TRUE(lines[1].startsWith("Path=/")) << lines[1].toStdString();
            EXPECT_TRUE(date.match(QString::fromLatin1(lines[2])).hasMatch()) << lines[2].toStdString();
            EXPECT_EQ(lines[3], "");
            // Only unreserved characters and slashes stand for themselves.
            const QByteArray path = lines[1].mid(5);
            EXPECT_EQ(path, QByteArray::fromPercentEncoding(path).toPercentEncoding("/"))
                << path.toStdString();
            // The note names the file it belongs to.
            const QByteArray file = name.chopped(10);
            EXPECT_TRUE(name.endsWith(".trashinfo") && Exists(trash + "/files/" + file))
                << name.toStdString();
            notes.insert(file, QByteArray::fromPercentEncoding(path));
        }
        return notes;
    }

    static QList<QByteArray> Sorted(QList<QByteArray> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    QTemporaryDir dir;
    QByteArray oldHome;
    QByteArray oldData;
    QByteArray oldBus;
    QByteArray root;
    QByteArray photos;
    QByteArray trash;
    mutable QByteArray output;
};

} // namespace

TEST_F(TrashRoundTrip, EveryNameComesBackWithGioAndTrashCli)
{
    // Qt reads a name that is not UTF-8 as another name; the trash keeps its bytes.
    const QByteArray notUtf8 = photos + "/lat\xe9n.jpg";
    QList<QByteArray> paths;
    for (const char* name : { "two words.jpg", "a%41b.jpg", "ni\xc3\xb1o 100%.jpg", "line\nbreak.jpg",
             "q?#[]&=+;'.jpg", "dup.jpg", "sub/dup.jpg", "orphan.jpg" })
        paths.append(photos + '/' + name);
    std::sort(paths.begin(), paths.end());
    // A file left in the trash without its note is the user's, too.
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(trash + "/files")));
    WriteFile(trash + "/files/orphan.jpg", "left behind");

    for (const QByteArray& path : paths) {
        WriteFile(path, "photo " + path);
        EXPECT_TRUE(TrashOrDelete(QFile::decodeName(path))) << path.toStdString();
    }
    WriteFile(notUtf8, "photo " + notUtf8);
    EXPECT_TRUE(TrashOrDeleteNative(notUtf8));
    EXPECT_EQ(Entries(photos), QList<QByteArray> { "sub" });
    EXPECT_TRUE(Entries(photos + "/sub").isEmpty());
    QList<QByteArray> all = paths;
    all.append(notUtf8);
    std::sort(all.begin(), all.end());
    const QMap<QByteArray, QByteArray> notes = Notes();
    EXPECT_EQ(Sorted(notes.values()), all);
    EXPECT_EQ(ReadFile(trash + "/files/orphan.jpg"), "left behind");

    // What a file manager restores, through GVfs on a session bus of its own:
    // each file's original path as GVfs reads it from the note (gio shows the
    // bytes outside printable ASCII as \xNN), then the file moved back there.
    // gio 2.74's --restore carries those \xNN into the name it restores to, so
    // such names go back as the file managers move them.
    QStringList steps;
    for (auto note = notes.begin(); note != notes.end(); ++note) {
        const bool printable = std::all_of(note.value().begin(), note.value().end(),
            [](char c) { return c >= 32 && c <= 126 && c != '\\'; });
        steps << (printable ? QStringLiteral("restore") : QStringLiteral("move"))
              << QStringLiteral("trash:///") + QString::fromLatin1(note.key().toPercentEncoding())
              << QStringLiteral("file://") + QString::fromLatin1(note.value().toPercentEncoding("/"));
    }
    const QString script = QStringLiteral(
        "while [ $# -gt 0 ]; do"
        "  gio info -a trash::orig-path \"$2\" | sed -n 's/^  trash::orig-path: /read: /p';"
        "  if [ $1 = restore ]; then gio trash --restore \"$2\"; else gio move \"$2\" \"$3\"; fi || exit 1;"
        "  shift 3;"
        "done");
    EXPECT_EQ(Run(QStringLiteral("dbus-run-session"),
                  QStringList { QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                      QStringLiteral("sh") }
                      + steps),
        0)
        << output.toStdString();
    QList<QByteArray> read;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("read: "))
            read.append(Unescaped(line.mid(6)));
    }
    EXPECT_EQ(Sorted(read), all);
    for (const QByteArray& path : all)
        EXPECT_EQ(ReadFile(path), "photo " + path) << path.toStdString();
    EXPECT_TRUE(Entries(trash + "/info").isEmpty());
    EXPECT_EQ(Entries(trash + "/files"), QList<QByteArray> { "orphan.jpg" });

    // trash-cli (0.17 in Debian 12) decodes a path as UTF-8 whatever its bytes,
    // so the name that is not UTF-8 stays out of its round; GVfs brought it
    // back above.
    for (const QByteArray& path : paths)
        EXPECT_TRUE(TrashOrDelete(QFile::decodeName(path))) << path.toStdString();
    for (qsizetype i = 0; i < paths.size(); ++i)
        EXPECT_EQ(Run(QStringLiteral("trash-restore"), { QFile::decodeName(photos) }, "0\n"), 0)
            << output.toStdString();
    for (const QByteArray& path : paths)
        EXPECT_EQ(ReadFile(path), "photo " + path) << path.toStdString();
    EXPECT_TRUE(Entries(trash + "/info").isEmpty());
    EXPECT_EQ(ReadFile(trash + "/files/orphan.jpg"), "left behind");
}

TEST_F(TrashRoundTrip, TrashFoldersThatAreLinksAreNotUsed)
{
    for (const char* planted : { "Trash", "Trash/files", "Trash/info" }) {
        SCOPED_TRACE(planted);
        const QByteArray data = root + "/data-" + QByteArray(planted).replace('/', '-');
        UseDataFolder(data);
        const QByteArray elsewhere = data + "-elsewhere";
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(elsewhere)));
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(data + "/Trash")));
        const QByteArray link = data + '/' + planted;
        ::rmdir(link.constData());
        ASSERT_EQ(::symlink(elsewhere.constData(), link.constData()), 0);
        const QByteArray photo = photos + "/photo.jpg";
        WriteFile(photo, "photo");

        // No trash takes it, so it is deleted, as where no trash can be made.
        EXPECT_TRUE(TrashOrDelete(QFile::decodeName(photo)));
        EXPECT_FALSE(Exists(photo));
        EXPECT_TRUE(Entries(elsewhere).isEmpty());
        EXPECT_TRUE(Entries(data + "/Trash/files").isEmpty());
        EXPECT_TRUE(Entries(data + "/Trash/info").isEmpty());
    }
}

// Runs inside the user namespace of TrashOnAnotherVolume, where a ramfs is
// mounted as a volume apart from the home's.
TEST_F(TrashRoundTrip, OnAnotherVolumeInsideANamespace)
{
    const QByteArray volume = qgetenv("TAVRI_TRASH_VOLUME");
    if (volume.isEmpty())
        GTEST_SKIP() << "runs in the volume that TrashOnAnotherVolume mounts";
    const QByteArray user = QByteArray::number(::geteuid());
    const QByteArray volumeTrash = volume + "/.Trash-" + user;
    ASSERT_EQ(::mkdir(volume + "/photos", 0755), 0);
    ASSERT_EQ(::mkdir(volume + "/elsewhere", 0755), 0);

    // A link is trashed on its own volume, whatever volume it points to.
    WriteFile(volume + "/far.jpg", "far");
    ASSERT_EQ(::symlink(volume + "/far.jpg", photos + "/far.jpg"), 0);
    EXPECT_TRUE(TrashOrDelete(QFile::decodeName(photos + "/far.jpg")));
    struct stat st { };
    EXPECT_TRUE(::lstat(trash + "/files/far.jpg", &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(volume + "/far.jpg"), "far");
    EXPECT_FALSE(Exists(volumeTrash));

    // A photo there goes to the volume's own trash, its path noted from the volume's top.
    const QByteArray photo = volume + "/photos/two words%41.jpg";
    WriteFile(photo, "photo");
    EXPECT_TRUE(TrashOrDelete(QFile::decodeName(photo)));
    EXPECT_EQ(ReadFile(volumeTrash + "/files/two words%41.jpg"), "photo");
    const QList<QByteArray> note = ReadFile(volumeTrash + "/info/two words%41.jpg.trashinfo").split('\n');
    ASSERT_EQ(note.size(), 4);
    EXPECT_EQ(note[1], "Path=photos/two%20words%2541.jpg");
    EXPECT_TRUE(note[2].startsWith("DeletionDate="));

    // trash-cli finds it there and puts it back.
    EXPECT_EQ(Run(QStringLiteral("trash-restore"), { QFile::decodeName(volume + "/photos") }, "0\n"), 0)
        << output.toStdString();
    EXPECT_EQ(ReadFile(photo), "photo");
    EXPECT_TRUE(Entries(volumeTrash + "/info").isEmpty());

    // A shared trash folder with the sticky bit holds the user's trash, and a
    // link planted in it is not followed: no trash takes the photo then.
    ASSERT_EQ(::mkdir(volume + "/.Trash", 0777), 0);
    ASSERT_EQ(::chmod(volume + "/.Trash", 01777), 0);
    EXPECT_TRUE(TrashOrDelete(QFile::decodeName(photo)));
    EXPECT_EQ(ReadFile(volume + "/.Trash/" + user + "/files/two words%41.jpg"), "photo");
    ASSERT_EQ(::rename(volume + "/.Trash/" + user + "/info", volume + "/info-aside"), 0);
    ASSERT_EQ(::symlink(volume + "/elsewhere", volume + "/.Trash/" + user + "/info"), 0);
    WriteFile(photo, "second");
    EXPECT_TRUE(TrashOrDelete(QFile::decodeName(photo)));
    EXPECT_FALSE(Exists(photo));
    EXPECT_TRUE(Entries(volume + "/elsewhere").isEmpty());
    EXPECT_EQ(Entries(volume + "/.Trash/" + user + "/files"), QList<QByteArray> { "two words%41.jpg" });

    // A volume GIO keeps no trash on (tmpfs, as /tmp and /dev/shm often are)
    // gets none: the photo is deleted and nothing is left there.
    const QByteArray memory = volume + "/memory";
    ASSERT_EQ(::mkdir(memory, 0755), 0);
    ASSERT_EQ(::mount("tmpfs", memory, "tmpfs", 0, nullptr), 0) << std::strerror(errno);
    WriteFile(memory + "/photo.jpg", "photo");
    EXPECT_TRUE(TrashOrDelete(QFile::decodeName(memory + "/photo.jpg")));
    EXPECT_TRUE(Entries(memory).isEmpty());
    ::umount(memory);
}

// A volume apart from the home's, without touching the machine's: a ramfs
// (GIO keeps no trash on tmpfs) mounted in a user namespace, where the test
// program runs again to trash files on it. The mount ends with the namespace.
TEST(TrashOnAnotherVolume, VolumesKeepTheirOwnTrash)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const auto inNamespace = [&](const QString& script, const QStringList& arguments, QByteArray* output) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVRI_TRASH_VOLUME"), mountPoint.path());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(unshare,
            QStringList { QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("mount -t ramfs ramfs \"$1\" || exit 97; ") + script, QStringLiteral("sh"),
                mountPoint.path() }
                + arguments);
        if (!process.waitForFinished(120000))
            process.kill();
        process.waitForFinished();
        if (output)
            *output = process.readAll();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    };
    if (unshare.isEmpty() || inNamespace(QStringLiteral("true"), {}, nullptr) != 0)
        GTEST_SKIP() << "this system lets no user namespace mount a volume";

    QByteArray output;
    EXPECT_EQ(inNamespace(
                  QStringLiteral("exec \"$2\" --gtest_filter=TrashRoundTrip.OnAnotherVolumeInsideANamespace"),
                  { QCoreApplication::applicationFilePath() }, &output),
        0)
        << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_TRUE(QDir(mountPoint.path()).isEmpty());
}
