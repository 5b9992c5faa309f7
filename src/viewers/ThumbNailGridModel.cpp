// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewers/ThumbNailGridModel.h"

#include "viewers/Tfm_ThumbNailWindow.h"
#include "viewers/ThumbNailGrid.h"
#include "widgets/FocusFrame.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The window draws every cell itself.
class TThumbNailDelegate : public QStyledItemDelegate {
public:
    explicit TThumbNailDelegate(Tfm_ThumbNailWindow& window)
        : QStyledItemDelegate(&window)
        , m_window(window)
    {
    }
    // The window's PaintCell draws the thumbnail, then the focus frame goes on top, on the Base
    // colour the cell is drawn on.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_window.PaintCell(*painter, option.rect, index.column(), index.row());
        DrawItemFocus(*painter, option, option.palette.color(QPalette::Base));
    }

private:
    Tfm_ThumbNailWindow& m_window;
};

} // namespace

TThumbNailGridModel::TThumbNailGridModel(Tfm_ThumbNailWindow& window, QTableView& view)
    : QAbstractTableModel(&window)
    , m_window(window)
{
    // The delegate is owned by the window, not the view, so both live as long as the window.
    view.setModel(this);
    view.setItemDelegate(new TThumbNailDelegate(window));
}

int TThumbNailGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : m_window.Grid().Rows();
}

int TThumbNailGridModel::columnCount(const QModelIndex& parent) const
{
    // With no entries there are no columns either, so an empty grid shows no cells even when
    // Columns() is nonzero.
    return parent.isValid() || m_window.Grid().Count() == 0 ? 0 : m_window.Grid().Columns();
}

QVariant TThumbNailGridModel::data(const QModelIndex& index, int role) const
{
    const TThumbNailGrid& grid = m_window.Grid();
    if (role == Qt::DisplayRole)
        return grid.Mark(index.column(), index.row());
    if (role == Qt::ToolTipRole) {
        const QString path = m_window.PhotoOfEntry(grid.EntryAt(index.column(), index.row()));
        // A cell past the last entry has an empty path and so gets no tooltip.
        return path.isEmpty() ? QVariant() : QVariant(path);
    }
    return {};
}

void TThumbNailGridModel::Reset()
{
    // Nothing changes between the two calls: the views only query rows, columns and data anew
    // after the grid was laid out.
    beginResetModel();
    endResetModel();
}
