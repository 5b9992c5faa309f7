// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop's font at a size of points while one lives (0: as it is), for
// the tests that try every window in a larger font as well.
#include <QApplication>
#include <QFont>

class TDesktopFont {
public:
    explicit TDesktopFont(int points)
        : m_desktop(QApplication::font())
    {
        QFont font = m_desktop;
        if (points > 0)
            font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~TDesktopFont() { QApplication::setFont(m_desktop); }
    TDesktopFont(const TDesktopFont&) = delete;
    TDesktopFont& operator=(const TDesktopFont&) = delete;

private:
    QFont m_desktop;
};
