// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An up-down control: an up arrow over a down arrow, each half its height,
// that steps by mouse only. Unlike a scroll bar it has no thumb: it stands
// for no place in a list, only for a step up or down.
#include <QWidget>

class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The range and place the control keeps for its owner; nothing shows them.
    void SetRange(int min, int max);
    void SetPosition(int position);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }

    // What a screen reader calls each arrow.
    void SetReaderNames(const QString& up, const QString& down);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // An arrow was clicked, or held: -1 for the upper one, 1 for the lower.
    void Clicked(int step);

private:
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min = 0;
    int m_max = 0;
    int m_position = 0;
};
