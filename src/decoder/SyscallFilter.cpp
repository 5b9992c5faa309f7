// SPDX-License-Identifier: GPL-2.0-or-later
#include "SyscallFilter.h"

#include <initializer_list>
#include <memory>

#include <linux/futex.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <unistd.h>

namespace SyscallFilter {

bool Install(int socket)
{
    // Anything not named below ends the whole process, not just the thread.
    const std::unique_ptr<void, void (*)(scmp_filter_ctx)> filter(
        seccomp_init(SCMP_ACT_KILL_PROCESS), seccomp_release);
    if (!filter)
        return false;
    bool ok = true;
    const auto allow = [&](int call, std::initializer_list<scmp_arg_cmp> conditions = {}) {
        ok = ok
            && seccomp_rule_add_array(
                   filter.get(), SCMP_ACT_ALLOW, call, unsigned(conditions.size()), conditions.begin())
                == 0;
    };
    const auto argumentIs = [](unsigned argument, scmp_datum_t value) {
        return scmp_arg_cmp { argument, SCMP_CMP_EQ, value, 0 };
    };
    // Memory may be mapped and protected, never made executable: no code
    // the picture brings may run.
    const auto notExecutable = [](unsigned argument) {
        return scmp_arg_cmp { argument, SCMP_CMP_MASKED_EQ, PROT_EXEC, 0 };
    };
    const scmp_datum_t fd = scmp_datum_t(socket);

    // The requests with the pictures' descriptors, and the replies.
    allow(SCMP_SYS(recvmsg), { argumentIs(0, fd) });
    allow(SCMP_SYS(recvfrom), { argumentIs(0, fd) });
    allow(SCMP_SYS(sendto), { argumentIs(0, fd) });
    // The picture, read at an offset through the descriptor it came with,
    // closed when answered.
    allow(SCMP_SYS(pread64));
    allow(SCMP_SYS(close));
    // The error output: libtiff's warnings, and what the C library says of a
    // damaged heap before it aborts.
    allow(SCMP_SYS(write), { argumentIs(0, STDERR_FILENO) });
    allow(SCMP_SYS(writev), { argumentIs(0, STDERR_FILENO) });
    // Once-only initialisations (the unwinder's, on a library's first
    // exception) wake their waiters; only plain waits and wakes, none of the
    // priority-inheriting or requeueing operations.
    for (const int operation : { FUTEX_WAIT, FUTEX_WAKE, FUTEX_WAIT_BITSET, FUTEX_WAKE_BITSET })
        allow(SCMP_SYS(futex),
            { scmp_arg_cmp { 1, SCMP_CMP_MASKED_EQ,
                scmp_datum_t(~(FUTEX_PRIVATE_FLAG | FUTEX_CLOCK_REALTIME)) & 0xFFFFFFFFu,
                scmp_datum_t(operation) } });
    // The C library's qsort asks how much memory the machine has before it
    // sorts a large array (libtiff sorts its tag table so).
    allow(SCMP_SYS(sysinfo));
    allow(SCMP_SYS(brk));
    allow(SCMP_SYS(mmap), { notExecutable(2) });
    allow(SCMP_SYS(mprotect), { notExecutable(2) });
    allow(SCMP_SYS(mremap));
    allow(SCMP_SYS(munmap));
    allow(SCMP_SYS(madvise));
    // Ending, by abort too: it blocks signals and sends one to this very
    // process.
    allow(SCMP_SYS(exit));
    allow(SCMP_SYS(exit_group));
    allow(SCMP_SYS(rt_sigprocmask));
    allow(SCMP_SYS(getpid));
    allow(SCMP_SYS(gettid));
    allow(SCMP_SYS(tgkill), { argumentIs(0, scmp_datum_t(::getpid())) });
    return ok && seccomp_load(filter.get()) == 0;
}

} // namespace SyscallFilter
