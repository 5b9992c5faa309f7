// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which windows a modal window blocks, and the keyboard while it shows. A
// window manager may give the keyboard to a window that a modal window
// blocks, when the user clicks it: its keys would then reach no window at
// all, and the program would seem not to answer.
#include <QMetaObject>

class QWidget;

// Whether modal, shown modally, keeps the user out of window: every window
// but its own for an application-modal one, the windows it stands over
// otherwise.
bool IsBlockedBy(const QWidget* window, const QWidget* modal);

// From now on, a window that a modal window blocks hands the keyboard on to
// that modal window as it gets it, as the owner of a modal dialog does on
// Windows when it is clicked. Disconnecting the result ends it.
QMetaObject::Connection KeepKeyboardWithModalWindows();
