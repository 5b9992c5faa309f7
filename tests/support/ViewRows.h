// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The rows of a list as a test reads and uses them: their texts as the
// view's model gives them, the current and the selected rows, and a click
// on a row. Any item view serves, whatever kind of model lies behind it.
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QList>
#include <QStringList>
#include <QTest>

inline QModelIndex RowIndex(const QAbstractItemView* view, int row)
{
    return view->model()->index(row, 0, view->rootIndex());
}

inline int RowCount(const QAbstractItemView* view)
{
    return view->model()->rowCount(view->rootIndex());
}

inline QString RowText(const QAbstractItemView* view, int row)
{
    return RowIndex(view, row).data(Qt::DisplayRole).toString();
}

inline QStringList RowTexts(const QAbstractItemView* view)
{
    QStringList texts;
    for (int row = 0; row < RowCount(view); ++row)
        texts.append(RowText(view, row));
    return texts;
}

// -1 when no row is current.
inline int CurrentRow(const QAbstractItemView* view)
{
    return view->currentIndex().row();
}

inline void SetCurrentRow(QAbstractItemView* view, int row,
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect)
{
    view->selectionModel()->setCurrentIndex(RowIndex(view, row), flags);
}

inline bool RowSelected(const QAbstractItemView* view, int row)
{
    return view->selectionModel()->isSelected(RowIndex(view, row));
}

inline void SelectRow(QAbstractItemView* view, int row, bool selected = true)
{
    view->selectionModel()->select(
        RowIndex(view, row), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// The selected rows, top to bottom.
inline QList<int> SelectedRowNumbers(const QAbstractItemView* view)
{
    QList<int> rows;
    for (int row = 0; row < RowCount(view); ++row)
        if (RowSelected(view, row))
            rows.append(row);
    return rows;
}

// Where the row lies in the view's viewport, brought into view first.
inline QRect RowRect(QAbstractItemView* view, int row)
{
    view->scrollTo(RowIndex(view, row));
    return view->visualRect(RowIndex(view, row));
}

// A click on a row, as the user makes it.
inline void ClickRowOf(QAbstractItemView* view, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, RowRect(view, row).center());
}
