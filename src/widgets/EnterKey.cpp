// SPDX-License-Identifier: GPL-2.0-or-later
#include "widgets/EnterKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// A button that is no default one ignores Enter: the one with the focus is
// pressed by it here, as Space presses it.
class TEnterOnFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled())
            button->click();
        return true;
    }
};

} // namespace

void EnterPressesOnlyTheFocusedButton(QWidget* window)
{
    auto* filter = new TEnterOnFocusedButton(window);
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->window() != window)
            continue;
        button->setDefault(false);
        button->setAutoDefault(false);
        button->installEventFilter(filter);
    }
}
