// SPDX-License-Identifier: GPL-2.0-or-later
// The decoder program: decodes pictures with the FreeImage library for the
// program, one request at a time, on the socket it inherits. FreeImage
// crashes, loops and asks for tens of gigabytes on some damaged files; here
// that costs this process and the one file, never the program and its
// unsaved work. Once the library is loaded the process is fenced in
// (SyscallFilter.h): it reads the pictures through the descriptors the
// program hands it and can do little else. The program gives the limits on
// the command line:
//
//   tavrimolex-decoder --library NAME --memory BYTES --pixels COUNT [--parent PID]
#include "SyscallFilter.h"
#include "imaging/DecoderProtocol.h"
#include "imaging/FreeImageBinding.h"
#include "imaging/FreeImageDecode.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#ifdef TAVRI_DECODER_ESCAPE_HOOK
#include <fcntl.h>
#include <sys/un.h>
#endif

#ifdef TAVRI_DECODER_SANITIZED
// AddressSanitizer reserves terabytes of address space, so an address-space
// limit cannot work under it; its own limits bound the memory instead, and a
// refused allocation reaches FreeImage as a null pointer, as it would here.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:detect_leaks=0:max_allocation_size_mb=1024:"
           "soft_rss_limit_mb=1024:hard_rss_limit_mb=1536";
}
#endif

namespace {

using namespace DecoderProtocol;

constexpr int Socket = SocketDescriptor;

bool ReadExactly(void* buffer, size_t size)
{
    auto* p = static_cast<char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::recv(Socket, p, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool WriteExactly(const void* buffer, size_t size)
{
    const auto* p = static_cast<const char*>(buffer);
    while (size > 0) {
        const ssize_t n = ::send(Socket, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

// Sends the replies and the rows through one buffer.
class SocketSink : public TFreeImageRowSink {
public:
    // The program waits for the header to know how long the decode may take.
    bool Header(int width, int height) override
    {
        const Reply reply { DecoderProtocol::Header, std::uint32_t(width), std::uint32_t(height) };
        m_failed = !Put(&reply, sizeof reply) || !Flush();
        return !m_failed;
    }
    bool Start(int width, int height) override
    {
        m_width = size_t(width);
        m_started = true;
        const Reply reply { Decoded, std::uint32_t(width), std::uint32_t(height) };
        return Put(&reply, sizeof reply);
    }
    bool Row(const quint32* pixels) override { return Put(pixels, m_width * 4); }
    bool Flush()
    {
        const bool ok = WriteExactly(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
        return ok;
    }
    bool Started() const { return m_started; }
    bool Failed() const { return m_failed; }

private:
    bool Put(const void* data, size_t size)
    {
        if (m_buffer.size() + size > BufferSize && !Flush()) {
            m_failed = true;
            return false;
        }
        if (size > BufferSize) {
            m_failed = !WriteExactly(data, size);
            return !m_failed;
        }
        const auto* bytes = static_cast<const char*>(data);
        m_buffer.insert(m_buffer.end(), bytes, bytes + size);
        return true;
    }

    static constexpr size_t BufferSize = 256 * 1024;
    std::vector<char> m_buffer;
    size_t m_width = 0;
    bool m_started = false;
    bool m_failed = false;
};

void Limit(int resource, rlim_t value)
{
    const rlimit limit { value, value };
    ::setrlimit(resource, &limit);
}

// Takes the next request and the descriptor that came with it (-1 when
// none did); false when the socket is closed or broken.
bool ReceiveRequest(Request& request, int& fd)
{
    fd = -1;
    iovec part { &request, sizeof request };
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    msghdr message {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t n;
    do
        n = ::recvmsg(Socket, &message, MSG_CMSG_CLOEXEC);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    // Descriptors beyond the one expected never arrive: the system closes
    // what does not fit.
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_RIGHTS && c->cmsg_len >= CMSG_LEN(sizeof(int))
            && fd < 0)
            std::memcpy(&fd, CMSG_DATA(c), sizeof fd);
    }
    return ReadExactly(reinterpret_cast<char*>(&request) + n, sizeof request - size_t(n));
}

#ifdef TAVRI_DECODER_ESCAPE_HOOK
// Only in the tests' build of this program: with each request, once fenced
// in, it tries what a picture that took the process over would try, as
// TAVRI_TEST_ESCAPE says ("open:FILE", "exec:FILE", "connect:SOCKET"), each
// leaving a mark where it succeeds, and then decodes as usual.
const char* g_escape = nullptr;

void TryToEscape()
{
    if (!g_escape)
        return;
    const char* target = std::strchr(g_escape, ':');
    if (!target)
        return;
    ++target;
    if (std::strncmp(g_escape, "open:", 5) == 0) {
        const int fd = ::open(target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            (void)!::write(fd, "escaped\n", 8);
            ::close(fd);
        }
    } else if (std::strncmp(g_escape, "exec:", 5) == 0) {
        ::execl("/bin/sh", "sh", "-c", "echo escaped >\"$0\"", target, static_cast<char*>(nullptr));
    } else if (std::strncmp(g_escape, "connect:", 8) == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, target, sizeof address.sun_path - 1);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            (void)!::write(fd, "escaped\n", 8);
        if (fd >= 0)
            ::close(fd);
    }
}
#endif

// One request: true while the socket still works.
bool Serve(long long maxPixels)
{
    Request request {};
    int fd = -1;
    if (!ReceiveRequest(request, fd)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
#ifdef TAVRI_DECODER_ESCAPE_HOOK
    TryToEscape();
#endif
    SocketSink sink;
    TFreeImageOutcome outcome = TFreeImageOutcome::Failed;
    if (fd >= 0) {
        const qint64 size = qint64(std::min<std::uint64_t>(request.fileSize, std::uint64_t(INT64_MAX)));
        outcome = DecodeWithFreeImage(int(request.formatCode), fd, size, maxPixels, sink);
        ::close(fd);
    }
    if (sink.Failed())
        return false;
    if (outcome == TFreeImageOutcome::Decoded)
        return sink.Flush();
    // Rows a stopped decode left in the buffer would read as the reply.
    if (sink.Started())
        return false;
    const Reply reply { outcome == TFreeImageOutcome::Refused ? Refused : Failed, 0, 0 };
    return WriteExactly(&reply, sizeof reply);
}

} // namespace

int main(int argc, char** argv)
{
    QString library = QStringLiteral("libfreeimage.so.3");
    long long memory = 0;
    long long pixels = 0;
    long long parent = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* key = argv[i];
        const char* value = argv[i + 1];
        if (std::strcmp(key, "--library") == 0)
            library = QString::fromLocal8Bit(value);
        else if (std::strcmp(key, "--memory") == 0)
            memory = std::atoll(value);
        else if (std::strcmp(key, "--pixels") == 0)
            pixels = std::atoll(value);
        else if (std::strcmp(key, "--parent") == 0)
            parent = std::atoll(value);
    }
    if (pixels <= 0) {
        std::fprintf(
            stderr, "usage: %s --library NAME --memory BYTES --pixels COUNT [--parent PID]\n", argv[0]);
        return 2;
    }
    // Never outlive the program, even when it is killed.
    if (parent > 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != pid_t(parent))
            return 0;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // A crash is an ordinary outcome here: no core files.
    Limit(RLIMIT_CORE, 0);
#ifndef TAVRI_DECODER_SANITIZED
    if (memory > 0)
        Limit(RLIMIT_AS, rlim_t(memory));
#else
    (void)memory;
#endif

    SetFreeImageLibraryName(library);
    LoadFreeImageLibrary();
    FreeImageInitialise(false);
#ifdef TAVRI_DECODER_ESCAPE_HOOK
    g_escape = std::getenv("TAVRI_TEST_ESCAPE");
#endif
    if (SyscallFilter::Built && !SyscallFilter::Install(Socket)) {
        std::fprintf(
            stderr, "%s: the system refuses the system-call filter; no picture is decoded\n", argv[0]);
        return 1;
    }
    while (Serve(pixels)) { }
    FreeImageDeInitialise();
    UnloadFreeImageLibrary();
    return 0;
}
