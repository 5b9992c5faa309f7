// SPDX-License-Identifier: GPL-2.0-or-later
#include "widgets/TextRoom.h"

#include "widgets/ReaderNames.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

int FieldWidthFor(const QLineEdit* field, int textWidth)
{
    // A line edit's own width hint is 17 "x" wide, with its frame, margins
    // and cursor around them.
    const QFontMetrics fm = field->fontMetrics();
    return field->sizeHint().width() - 17 * fm.horizontalAdvance(u'x') + textWidth + 1;
}

int CaptionWidthFor(const QAbstractButton* button)
{
    const QStyle* style = button->style();
    return button->fontMetrics().horizontalAdvance(PlainCaption(button->text()))
        + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
        + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
}

int TitleBarWidth(const QWidget* window, const QString& title)
{
    QFont bold = window->font();
    bold.setBold(true);
    // Room for the icon, three buttons and the space around them.
    const int bar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QFontMetrics(bold).horizontalAdvance(title) + 5 * bar;
}
