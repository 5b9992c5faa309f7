// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A photo chosen in a list opens in a photo window, which comes to the front
// and takes the keyboard. The list takes it back, so that the arrow keys go
// on stepping through the photos; the photo window's own keys act once the
// user clicks into it.
class QWidget;

// Gives the keyboard to list and activates its window; when shown (the photo
// window) is not on the screen yet, again once the window system has
// activated it, which happens only after this returns.
void TakeKeyboardBack(QWidget* list, QWidget* shown);
