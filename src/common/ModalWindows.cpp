// SPDX-License-Identifier: GPL-2.0-or-later
#include "common/ModalWindows.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// The first walk looks for modal among window's ancestors, so the modal's own dialogs and menus
// stay usable. A window-modal one blocks only the windows its ancestors sit in. For example, a
// dialog parented to a widget inside the main window blocks the main window and no other top-level
// window. That walk starts above modal, so modal never blocks itself.
bool IsBlockedBy(const QWidget* window, const QWidget* modal)
{
    if (!window || !modal)
        return false;
    // The modal window's own windows (its dialogs, its menus) answer.
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == modal)
            return false;
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
        if (w->window() == window)
            return true;
    return false;
}

QMetaObject::Connection KeepKeyboardWithModalWindows()
{
    // Only the first top-level widget whose native window took the focus is examined. Activation
    // waits for the event loop. The QPointer, and the modal as the timer's context, mean a modal
    // that is hidden or deleted in the meantime is never touched.
    return QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](const QWindow* focused) {
        QWidget* const modal = QApplication::activeModalWidget();
        if (!focused || !modal || !modal->isVisible())
            return;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* window : windows) {
            if (window->windowHandle() != focused)
                continue;
            if (IsBlockedBy(window, modal)) {
                // Once the window system is done with this change.
                const QPointer<QWidget> target(modal);
                QTimer::singleShot(0, modal, [target] {
                    if (target && target->isVisible())
                        target->activateWindow();
                });
            }
            return;
        }
    });
}
