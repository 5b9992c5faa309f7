// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The fence around the decoder process. FreeImage crashes, overruns buffers
// and loops on damaged files; a file crafted to take the process over would
// otherwise run with everything the user may do. Once the library is loaded,
// the process keeps only the system calls that decoding and answering need:
// taking a request and the picture's descriptor from its socket, reading that
// descriptor, writing on the socket and to its error output, memory, ending.
// Any other call (opening a file, connecting, starting a program) ends the
// process at once, which the program takes as an undecodable picture.

#if defined(__SANITIZE_ADDRESS__)
#define TAVRI_DECODER_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRI_DECODER_SANITIZED 1
#endif
#endif

namespace SyscallFilter {

// A sanitizer's run-time opens files, reads /proc and starts its symbolizer
// from inside the process when it reports, so the fence would end the
// process before the report that the sanitized builds exist for: there the
// decoder runs unfenced, contained by its limits alone.
#ifdef TAVRI_DECODER_SANITIZED
inline constexpr bool Built = false;
#else
inline constexpr bool Built = true;
#endif

// Fences this process for good: socket is the request socket. False (with
// nothing installed) where the system refuses the filter.
bool Install(int socket);

} // namespace SyscallFilter
