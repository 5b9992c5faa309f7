// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened. A missing file therefore
// compares equal to an empty one, so checks that expect content fail on contains or startsWith
// instead of on an error.
QByteArray ReadAll(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, so a test can seed a list or entry deep in the sandbox that
// SetUp never made. An ASSERT inside this void helper only leaves the helper, not the calling
// test.
void WriteAll(const QString& fileName, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every environment variable the fixture overrides. SetUp saves their values into m_old in this
// order and TearDown restores them by the same index, so the two must stay aligned.
const char* const Variables[] = { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
    "XDG_CURRENT_DESKTOP", "PATH" };

// The user's folders and the system's, all in a temporary folder.
class FileTypeRegistration : public ::testing::Test {
protected:
    // Points the per-user data and config homes and the system search folders into the temporary
    // folder, so registration reads and writes only there. The desktop name is cleared, so a
    // desktop-prefixed list comes into play only when a test sets one.
    void SetUp() override
    {
        // A failed ASSERT here skips the test body before any variable changes. TearDown still
        // runs, and with m_old empty it restores nothing.
        ASSERT_TRUE(m_dir.isValid());
        for (const char* variable : Variables)
            m_old << qgetenv(variable);
        m_data = m_dir.filePath(QStringLiteral("data"));
        m_config = m_dir.filePath(QStringLiteral("config"));
        m_system = m_dir.filePath(QStringLiteral("usr/share"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_system));
        // The system config folder is etc/xdg inside the sandbox; KeepsAnotherDefault seeds a list
        // there and removes the folder between cases.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir.filePath(QStringLiteral("etc/xdg"))));
        qunsetenv("XDG_CURRENT_DESKTOP");
        // The desktop's database tools run detached and would write into the
        // sandbox after it is gone: none is found here.
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("no-tools"))));
    }
    // A variable saved as an empty value is unset again rather than set to empty.
    void TearDown() override
    {
        for (qsizetype i = 0; i < m_old.size(); ++i) {
            if (m_old[i].isEmpty())
                qunsetenv(Variables[i]);
            else
                qputenv(Variables[i], m_old[i]);
        }
    }

    // The per-user desktop entry that registration writes, and that the packaged-program test
    // expects removed or kept.
    QString UserEntry() const { return m_data + QStringLiteral("/applications/tavrimolex.desktop"); }
    QString MimeApps() const { return m_config + QStringLiteral("/mimeapps.list"); }

    // Owns the sandbox and removes it with its contents when the fixture is destroyed, after
    // TearDown has restored the environment.
    QTemporaryDir m_dir;
    QString m_data;
    QString m_config;
    QString m_system;
    QList<QByteArray> m_old;
};

} // namespace

// A first registration writes the MIME package, the desktop entry, two icons and the default, and
// returns true because something changed.
TEST_F(FileTypeRegistration, WritesMimeTypeDesktopEntryIconsAndDefault)
{
    EXPECT_TRUE(RegisterFileTypeFor(QStringLiteral("/opt/tavri/bin/tavrimolex")));
    const QByteArray mime = ReadAll(m_data + QStringLiteral("/mime/packages/tavrimolex.xml"));
    EXPECT_TRUE(mime.contains("<mime-type type=\"application/x-tavrimolex-album\">"));
    // Only ".tvx" opens as an album, so "TRIP.TVX" must not claim to be one.
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.tvx\" case-sensitive=\"true\"/>"));
    // Each expected line is framed by newlines, so a key must be a whole line and not a prefix of
    // a longer key.
    const QByteArray desktop = ReadAll(UserEntry());
    for (const char* line :
        { "\nExec=/opt/tavri/bin/tavrimolex %f\n", "\nMimeType=application/x-tavrimolex-album;\n",
            "\nStartupWMClass=Tavrimolex 2005\n", "\nGenericName[nl]=Fotoalbumbeheer\n",
            "\nComment[es]=Encuentre sus fotos favoritas de forma rápida y sencilla\n",
            "\nKeywords[nl]=foto;album;fotoalbum;diavoorstelling;miniatuur;website;\n" })
        EXPECT_TRUE(desktop.contains(line)) << line;
    // The icons are checked only by the PNG signature at the start of the file.
    for (const char* icon : { "/icons/hicolor/64x64/apps/tavrimolex.png",
             "/icons/hicolor/64x64/mimetypes/application-x-tavrimolex-album.png" })
        EXPECT_TRUE(ReadAll(m_data + QLatin1String(icon)).startsWith("\x89PNG")) << icon;
    // With no earlier list, the file holds exactly one section with one key.
    EXPECT_EQ(ReadAll(MimeApps()),
        QByteArray("[Default Applications]\napplication/x-tavrimolex-album=tavrimolex.desktop;\n"));
}

// A second call with the same path must return false and leave every written file byte for byte
// unchanged; only a different path counts as a change.
TEST_F(FileTypeRegistration, SecondStartChangesNothing)
{
    const QString exe = QStringLiteral("/opt/tavri/bin/tavrimolex");
    RegisterFileTypeFor(exe);
    const QStringList files = { m_data + QStringLiteral("/mime/packages/tavrimolex.xml"), UserEntry(),
        m_data + QStringLiteral("/icons/hicolor/64x64/apps/tavrimolex.png"), MimeApps() };
    QList<QByteArray> first;
    for (const QString& f : files)
        first << ReadAll(f);
    EXPECT_FALSE(RegisterFileTypeFor(exe));
    for (qsizetype i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadAll(files[i]), first[i]) << files[i].toStdString();
    // A moved program is registered anew.
    EXPECT_TRUE(RegisterFileTypeFor(QStringLiteral("/usr/local/bin/tavrimolex")));
}

// Another program chosen for albums stays the default, wherever the desktop
// keeps that choice; the user's own list is not touched.
TEST_F(FileTypeRegistration, KeepsAnotherDefault)
{
    // The user's own list already names another program for the album type, among unrelated
    // entries, and must come out byte for byte.
    const QByteArray userList = "[Added Associations]\nimage/png=gimp.desktop;\n\n[Default Applications]\n"
                                "text/plain=gedit.desktop;\napplication/x-tavrimolex-album=other.desktop;\n";
    const QByteArray choice = "[Default Applications]\napplication/x-tavrimolex-album=other.desktop;\n";
    struct Case {
        QString list;
        QByteArray content;
        const char* desktop;
    };
    // Each case seeds one place where another default may live. The desktop-prefixed list is the
    // only one paired with a desktop name in the environment.
    const Case cases[] = {
        { MimeApps(), userList, nullptr },
        { m_config + QStringLiteral("/xfce-mimeapps.list"), choice, "XFCE" },
        { m_dir.filePath(QStringLiteral("etc/xdg/mimeapps.list")), choice, nullptr },
        { m_system + QStringLiteral("/applications/mimeapps.list"), choice, nullptr },
    };
    // Each case starts with empty config, etc and usr trees, so a list left by the previous case
    // cannot be the one that keeps the default.
    for (const Case& c : cases) {
        QDir(m_config).removeRecursively();
        QDir(m_dir.filePath(QStringLiteral("etc"))).removeRecursively();
        QDir(m_dir.filePath(QStringLiteral("usr"))).removeRecursively();
        WriteAll(c.list, c.content);
        if (c.desktop)
            qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        RegisterFileTypeFor(QStringLiteral("/opt/tavri/bin/tavrimolex"));
        // Cleared right after the call, so the next case starts with no desktop name.
        qunsetenv("XDG_CURRENT_DESKTOP");
        EXPECT_EQ(ReadAll(c.list), c.content) << c.list.toStdString();
        // Whichever list held the other default, the user's list must not gain a line naming this
        // program.
        EXPECT_FALSE(ReadAll(MimeApps()).contains("=tavrimolex.desktop")) << c.list.toStdString();
    }
}

// The key goes at the end of the existing Default Applications section, before its blank line, and
// the following section stays as it was.
TEST_F(FileTypeRegistration, AddsTheKeyToAnExistingSection)
{
    WriteAll(MimeApps(),
        "[Default Applications]\ntext/plain=gedit.desktop;\n\n[Added "
        "Associations]\nimage/png=gimp.desktop;\n");
    RegisterFileTypeFor(QStringLiteral("/opt/tavri/bin/tavrimolex"));
    EXPECT_EQ(ReadAll(MimeApps()),
        QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\n"
                   "application/x-tavrimolex-album=tavrimolex.desktop;\n\n[Added "
                   "Associations]\nimage/png=gimp.desktop;\n"));
}

// Where a package installed the program, its MIME type and desktop entry are
// the registration: nothing is written into the user's folders, where a
// per-user entry would hide the packaged one and a default would outlive the
// package. An entry an earlier start wrote goes; one the user wrote stays.
TEST_F(FileTypeRegistration, PackagedProgramWritesNothingForTheUser)
{
    // A system-wide desktop entry marks the program as installed by a package.
    WriteAll(m_system + QStringLiteral("/applications/tavrimolex.desktop"),
        DesktopEntry(QStringLiteral("tavrimolex %f")));
    // Reports no change and does not even create the user's data or config home.
    EXPECT_FALSE(RegisterFileTypeFor(QStringLiteral("/usr/bin/tavrimolex")));
    EXPECT_FALSE(QFile::exists(m_data));
    EXPECT_FALSE(QFile::exists(m_config));

    // Three entries that registration could have written: a shorter layout with a quoted Exec and
    // no translations, the current entry without its Keywords lines, and the current entry. Each
    // is removed, and the call reports a change.
    const QByteArray earliest
        = "[Desktop Entry]\nType=Application\nName=Tavrimolex 2005\nComment=Photo albums\n"
          "Exec=\"/home/u/build/bin/tavrimolex\" %f\nIcon=tavrimolex\n"
          "MimeType=application/x-tavrimolex-album;\nTerminal=false\n"
          "Categories=Graphics;Photography;\n";
    const QByteArray current = DesktopEntry(DesktopExecLine(QStringLiteral("/home/u/build/bin/tavrimolex")));
    QByteArray withoutKeywords;
    // Drops every Keywords line, translated or not, and the empty piece after the final newline.
    for (const QByteArray& line : current.split('\n')) {
        if (!line.startsWith("Keywords") && !line.isEmpty())
            withoutKeywords += line + '\n';
    }
    // Each entry is written anew because the previous pass removed it.
    for (const QByteArray& entry : { earliest, withoutKeywords, current }) {
        WriteAll(UserEntry(), entry);
        EXPECT_TRUE(RegisterFileTypeFor(QStringLiteral("/usr/bin/tavrimolex")));
        EXPECT_FALSE(QFile::exists(UserEntry()));
    }
    // One extra key makes the entry differ from anything registration writes, so it is left
    // exactly as it is.
    const QByteArray own = current + "X-Mine=true\n";
    WriteAll(UserEntry(), own);
    RegisterFileTypeFor(QStringLiteral("/usr/bin/tavrimolex"));
    EXPECT_EQ(ReadAll(UserEntry()), own);
    // Even while the user's entry is kept, no MIME package, icons or config folder appear.
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("/mime")));
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("/icons")));
    EXPECT_FALSE(QFile::exists(m_config));
}

// Paths that cannot be created make registration report no change instead of failing.
TEST_F(FileTypeRegistration, UnwritableFolderIsNoError)
{
    qputenv("XDG_DATA_HOME", "/proc/no-such-place");
    qputenv("XDG_CONFIG_HOME", "/proc/no-such-place");
    EXPECT_FALSE(RegisterFileTypeFor(QStringLiteral("/opt/tavri/bin/tavrimolex")));
}

// Plain xdg-open runs the first word of Exec as it stands, so a path is quoted
// only when the desktop-entry rules ask for it; "%" is doubled either way, and
// no character of the path can end the line.
TEST(DesktopExecLine, QuotesOnlyWhatNeedsQuoting)
{
    // A plain path stays unquoted, and a percent sign is only doubled. A space or apostrophe
    // forces quotes. Inside quotes, dollar, double quote, backquote and backslash each get a
    // backslash, and the entry's string escaping then doubles every backslash; a path backslash
    // ends up as four. A newline becomes backslash-n, so it cannot start a new key.
    const std::pair<const char*, const char*> cases[] = {
        { "/opt/tavri/bin/tavrimolex", "/opt/tavri/bin/tavrimolex %f" },
        { "/home/u/100%/tavrimolex", "/home/u/100%%/tavrimolex %f" },
        { "/home/a b/tavrimolex", "\"/home/a b/tavrimolex\" %f" },
        { "/home/it's/tavrimolex", "\"/home/it's/tavrimolex\" %f" },
        { "/x/$y\"z`%/p\\q", "\"/x/\\\\$y\\\\\"z\\\\`%%/p\\\\\\\\q\" %f" },
        { "/x/a\nExec=evil", "\"/x/a\\nExec=evil\" %f" },
    };
    for (const auto& [path, line] : cases)
        EXPECT_EQ(DesktopExecLine(QString::fromUtf8(path)), QString::fromUtf8(line)) << path;
}
