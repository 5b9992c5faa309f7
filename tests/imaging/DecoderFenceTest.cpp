// SPDX-License-Identifier: GPL-2.0-or-later
// The decoder process is fenced in: a decoder that a picture took over and
// that tries to open a file, connect or start a program is ended there, the
// picture counts as undecodable and the program goes on. The tests' build of
// the decoder program tries each once it is fenced, as TAVRI_TEST_ESCAPE says.
#include "SyscallFilter.h"
#include "imaging/DecoderProcess.h"
#include "imaging/FreeImageBinding.h"
#include "imaging/ImageLoader.h"

#include "ImageTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace ImageTest;

TEST(DecoderFence, ADecoderThatOpensConnectsOrStartsAProgramIsEndedAndTheNextPictureDecodes)
{
    if (!SyscallFilter::Built)
        GTEST_SKIP() << "the sanitized decoder runs unfenced";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage pattern = Pattern(13, 7);
    const QString png = dir.filePath(QStringLiteral("good.png"));
    WriteFile(png, Png(pattern));
    const int code = FreeImageFormatCode(QStringLiteral(".png"));
    const QString escaping = QStringLiteral(TAVRI_ESCAPING_DECODER);
    QImage image;
    {
        // Asked for nothing more, the tests' build decodes as the program's does.
        TDecoderProcess decoder;
        decoder.SetProgramFileName(escaping);
        ASSERT_TRUE(decoder.Decode(png, code, FreeImageLibraryName(), image));
        EXPECT_TRUE(SamePixels(image, pattern));
    }

    // Where a connection would arrive.
    const QByteArray listening = QFile::encodeName(dir.filePath(QStringLiteral("listening")));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(listening.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, listening.constData(), size_t(listening.size()));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    for (const char* attempt : { "open", "exec", "connect" }) {
        const bool connecting = std::strcmp(attempt, "connect") == 0;
        const QString mark = dir.filePath(QLatin1String(attempt) + QStringLiteral(".mark"));
        const QByteArray target = connecting ? listening : QFile::encodeName(mark);
        qputenv("TAVRI_TEST_ESCAPE", QByteArray(attempt) + ':' + target);
        TDecoderProcess decoder;
        decoder.SetProgramFileName(escaping);
        // A decoder that only failed the attempt would go on and decode.
        EXPECT_FALSE(decoder.Decode(png, code, FreeImageLibraryName(), image)) << attempt;
        EXPECT_TRUE(image.isNull()) << attempt;
        decoder.Stop();
        qunsetenv("TAVRI_TEST_ESCAPE");
        EXPECT_FALSE(QFile::exists(mark)) << attempt;
        if (connecting) {
            EXPECT_LT(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC), 0);
            EXPECT_EQ(errno, EAGAIN);
        }
        // The program's own decoder, in a process of its own, still decodes.
        ASSERT_TRUE(LoadWithFreeImage(png, image)) << "after " << attempt;
        EXPECT_TRUE(SamePixels(image, pattern));
    }
    ::close(listener);
}
