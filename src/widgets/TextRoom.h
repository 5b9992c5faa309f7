// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How wide a control or a window must be for a text of its own to show
// whole, in the font and style the desktop gives it.
#include <QString>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The width at which field shows texts up to textWidth pixels wide whole.
int FieldWidthFor(const QLineEdit* field, int textWidth);

// The width at which button shows its caption whole between the margins
// and the frame its style draws.
int CaptionWidthFor(const QAbstractButton* button);

// The width at which a window manager shows title whole on window's title
// bar, beside the window's icon and the bar's buttons. The manager's font
// is not known: the window's own, bold, stands in for it.
int TitleBarWidth(const QWidget* window, const QString& title);
