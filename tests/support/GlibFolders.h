// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The trash lies where GLib says, and GLib reads HOME and XDG_DATA_HOME once
// for the process. A test that moves them tells GLib as well, through the
// hook GLib keeps for tests (exported since GLib 2.60, in no installed header).
#include <QByteArray>
#include <QtGlobal>

extern "C" void g_set_user_dirs(const char* firstDirType, ...);

inline void GlibFollowsEnvironment()
{
    const QByteArray home = qgetenv("HOME");
    QByteArray data = qgetenv("XDG_DATA_HOME");
    if (data.isEmpty())
        data = home + "/.local/share";
    g_set_user_dirs("HOME", home.constData(), "XDG_DATA_HOME", data.constData(), nullptr);
}
