// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the focus is, it shows. The style's own views mark their current row
// with a focus frame; the program's own drawing does the same with the
// style's frame, on the colours it drew itself. A text box and a list with no
// row to mark get the frame too: Qt's would show nothing there.
#include <QColor>

class QAbstractScrollArea;
class QPainter;
class QRect;
class QStyleOption;
class QStyleOptionViewItem;
class QWidget;

// Draws the style's focus frame around rect, which the caller filled with
// background. from gives the state (keyboard focus change, active window)
// and the palette; widget is the one painted on.
void DrawFocusFrame(QPainter& painter, const QStyleOption& from, const QRect& rect, const QColor& background,
    const QWidget* widget);

// What a delegate that draws its rows itself adds: the current row (or cell)
// of the view that has the focus shows the frame, as the style's views draw
// it, also where the focus came by the mouse.
void DrawItemFocus(QPainter& painter, const QStyleOptionViewItem& option, const QColor& background);

// While area has the focus, a text box shows the frame inside its border,
// and a list shows it on its first row's place when it has no current row
// (it is empty, or its current row was taken away).
void ShowFocusOf(QAbstractScrollArea* area);

// ShowFocusOf for every text box and list below root.
void ShowFocusOfEveryField(QWidget* root);
