// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The light backgrounds some windows paint behind their controls, with the
// texts that go with them: the desktop's own text colours may be light ones
// meant for a dark background.
class QColor;
class QWidget;

// Fills widget with background and gives it and the controls on it dark
// texts, and white fields and check boxes with dark texts. Disabled texts
// keep the desktop's colour where that is meant for a light background, and
// are grey where it is not.
void PaintLightBackground(QWidget* widget, const QColor& background);
