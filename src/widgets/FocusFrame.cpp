// SPDX-License-Identifier: GPL-2.0-or-later
#include "widgets/FocusFrame.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>
#include <QTextEdit>

void DrawFocusFrame(QPainter& painter, const QStyleOption& from, const QRect& rect, const QColor& background,
    const QWidget* widget)
{
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(from);
    focus.rect = rect;
    focus.backgroundColor = background;
    focus.state |= QStyle::State_HasFocus;
    // A style that draws the frame in a shade of the highlight colour, as
    // Fusion does, draws it faintly: on a dark or strong colour of the
    // program's own, which the desktop's colours were not chosen for, it
    // would not be seen. There it is drawn in white or in black.
    const QPalette& desktop = focus.palette;
    if (background != desktop.color(QPalette::Base) && background != desktop.color(QPalette::Window)) {
        if (background.value() < 140)
            focus.palette.setColor(QPalette::Highlight, Qt::white);
        else if (background.saturation() > 128)
            focus.palette.setColor(QPalette::Highlight, Qt::black);
    }
    QStyle* style = widget ? widget->style() : nullptr;
    if (!style)
        return;
    painter.save();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
    painter.restore();
}

void DrawItemFocus(QPainter& painter, const QStyleOptionViewItem& option, const QColor& background)
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    QStyleOption from(option);
    from.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    DrawFocusFrame(painter, from, option.rect, background, option.widget);
}

namespace {

// Paints after the area has painted its viewport.
class TFocusShower : public QObject {
public:
    explicit TFocusShower(QAbstractScrollArea* area)
        : QObject(area)
        , m_area(area)
        , m_viewport(area->viewport())
    {
        area->installEventFilter(this);
        m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The area may be part torn down when its focus goes: only the
        // viewport, a widget of its own, is asked then.
        if (watched == m_area) {
            if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && m_viewport)
                m_viewport->update();
            return false;
        }
        if (event->type() != QEvent::Paint || m_painting || watched != m_viewport || !m_area->hasFocus())
            return false;
        // The area draws its viewport as ever, then the frame goes on top.
        m_painting = true;
        QCoreApplication::sendEvent(watched, event);
        m_painting = false;
        FollowCurrentRow();
        const QRect place = Place();
        if (!place.isEmpty()) {
            QWidget* viewport = m_viewport;
            QPainter painter(viewport);
            QStyleOption from;
            from.initFrom(m_area);
            // As a view marks its current row: also when the focus came by the mouse.
            from.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            DrawFocusFrame(
                painter, from, place, viewport->palette().color(viewport->backgroundRole()), viewport);
        }
        return true;
    }

private:
    // Where the frame goes: inside a text box's border; on a list's first
    // row, or where it would be, when no row is current.
    QRect Place() const
    {
        const QRect whole = m_viewport->rect();
        auto* view = qobject_cast<QAbstractItemView*>(m_area);
        if (!view)
            return whole;
        if (view->currentIndex().isValid() || !view->model())
            return QRect();
        const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
        if (first.isValid())
            return view->visualRect(first).intersected(whole);
        // An empty list: a row as high as the list's rows are drawn.
        QStyleOptionViewItem row;
        row.initFrom(view);
        row.font = view->font();
        const int height = qMax(
            view->itemDelegate()->sizeHint(row, QModelIndex()).height(), view->fontMetrics().height() + 4);
        return QRect(whole.left(), whole.top(), whole.width(), height);
    }

    // The frame on the first row goes when a row becomes current: the view
    // itself only draws the rows of the current row before and after.
    void FollowCurrentRow()
    {
        auto* view = qobject_cast<QAbstractItemView*>(m_area);
        QItemSelectionModel* rows = view ? view->selectionModel() : nullptr;
        if (!rows || rows == m_rows)
            return;
        m_rows = rows;
        QWidget* viewport = view->viewport();
        connect(rows, &QItemSelectionModel::currentChanged, this,
            [viewport](const QModelIndex&, const QModelIndex& previous) {
                if (!previous.isValid())
                    viewport->update();
            });
    }

    QAbstractScrollArea* m_area;
    QPointer<QWidget> m_viewport;
    QPointer<QItemSelectionModel> m_rows;
    bool m_painting = false;
};

const char* const FocusShownProperty = "tavriFocusShown";

} // namespace

void ShowFocusOf(QAbstractScrollArea* area)
{
    if (area->property(FocusShownProperty).toBool())
        return;
    area->setProperty(FocusShownProperty, true);
    new TFocusShower(area);
}

void ShowFocusOfEveryField(QWidget* root)
{
    for (QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
        if (qobject_cast<QAbstractItemView*>(area) || qobject_cast<QTextEdit*>(area)
            || qobject_cast<QPlainTextEdit*>(area))
            ShowFocusOf(area);
    }
}
