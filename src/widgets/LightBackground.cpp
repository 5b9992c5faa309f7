// SPDX-License-Identifier: GPL-2.0-or-later
#include "widgets/LightBackground.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void PaintLightBackground(QWidget* widget, const QColor& background)
{
    QPalette palette = widget->palette();
    // Dark active window text (lightness below 128) means the desktop's colours are meant for a
    // light background.
    const bool lightDesktop = palette.color(QPalette::Active, QPalette::WindowText).lightness() < 128;
    for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::Base, Qt::white);
        // Window and Base are set in all three groups. Disabled texts keep the desktop's grey on a
        // light desktop and become gray otherwise.
        if (group == QPalette::Disabled) {
            if (!lightDesktop) {
                palette.setColor(group, QPalette::WindowText, Qt::gray);
                palette.setColor(group, QPalette::Text, Qt::gray);
            }
            continue;
        }
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    widget->setPalette(palette);
    // Makes the widget fill itself with the Window colour set above.
    widget->setAutoFillBackground(true);
}
