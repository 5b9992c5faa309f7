// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The trash lies where GLib says, and GLib reads HOME and XDG_DATA_HOME once
// for the process. A test that moves them tells GLib as well, through the
// hook GLib keeps for tests (exported since GLib 2.60, in no installed header).
#include <QByteArray>
#include <QtGlobal>
#include <glib.h>

#if defined(__SANITIZE_ADDRESS__)
#define TAVRI_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRI_LEAK_CHECKS 1
#endif
#endif
#ifdef TAVRI_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

extern "C" void g_set_user_dirs(const gchar* firstDirType, ...) G_GNUC_NULL_TERMINATED;

inline void GlibFollowsEnvironment()
{
    const QByteArray home = qgetenv("HOME");
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (data.isEmpty())
        data = home + "/.local/share";
#ifdef TAVRI_LEAK_CHECKS
    // GLib keeps the folders it gives up, for whoever still holds them.
    __lsan_ignore_object(g_get_home_dir());
    __lsan_ignore_object(g_get_user_data_dir());
#endif
    g_set_user_dirs("HOME", home.constData(), "XDG_DATA_HOME", data.constData(), nullptr);
}
