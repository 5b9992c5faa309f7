// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Enter presses the push button that has the focus, and no other. Qt makes
// every push button of a dialog a default button, and presses one of them
// when Enter goes to a list or a field of the dialog: the user finds a
// window he did not ask for.
class QWidget;

// No push button of window is pressed by Enter unless it has the focus.
// Call once its buttons are made.
void EnterPressesOnlyTheFocusedButton(QWidget* window);
