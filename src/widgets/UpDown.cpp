// SPDX-License-Identifier: GPL-2.0-or-later
#include "widgets/UpDown.h"

#include "widgets/ReaderNames.h"

#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Stacks the two arrows with no margins or spacing. Clicking an arrow only emits Clicked with -1
// or 1 and never moves m_position, so the owner decides what a step does and calls SetPosition
// itself.
TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : { m_up, m_down }) {
        arrow->setArrowType(arrow == m_up ? Qt::UpArrow : Qt::DownArrow);
        // Holding an arrow keeps emitting clicked, so Clicked(step) repeats as long as the arrow
        // is held.
        arrow->setAutoRepeat(true);
        // The keys belong to the list beside it.
        arrow->setFocusPolicy(Qt::NoFocus);
        // Both arrows expand, so they share whatever height the control gets.
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
    }
    setFocusPolicy(Qt::NoFocus);
    // The width stays at sizeHint's scroll bar extent, while the height follows the list beside
    // it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(m_up, &QToolButton::clicked, this, [this] { emit Clicked(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit Clicked(1); });
}

void TUpDown::SetRange(int min, int max)
{
    m_min = min;
    // A max below min is raised to min, so SetRange(5, 2) keeps 5..5 and std::clamp always gets lo
    // <= hi. The old position is clamped into the new range: 7 under SetRange(0, 3) becomes 3.
    m_max = std::max(min, max);
    m_position = std::clamp(m_position, m_min, m_max);
}

void TUpDown::SetPosition(int position)
{
    // SetPosition(-4) with a range of 0..10 stores 0.
    m_position = std::clamp(position, m_min, m_max);
}

void TUpDown::SetReaderNames(const QString& up, const QString& down)
{
    SetReaderName(m_up, up);
    SetReaderName(m_down, down);
}

QSize TUpDown::sizeHint() const
{
    // As wide as the list's own scroll bar beside it.
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Twice as tall as wide: with an extent of 16 the hint is 16 by 32, about one square per
    // arrow.
    return QSize(width, 2 * width);
}

QSize TUpDown::minimumSizeHint() const
{
    // A layout never shrinks the control below its hint.
    return sizeHint();
}
