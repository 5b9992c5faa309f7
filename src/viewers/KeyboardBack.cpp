// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewers/KeyboardBack.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Should the window system not activate the new window at all, a later
// click on it is the user's and keeps the keyboard there.
constexpr int ActivationWaitMs = 1000;

} // namespace

void TakeKeyboardBack(QWidget* list, QWidget* shown)
{
    if (!list)
        return;
    list->window()->activateWindow();
    list->setFocus();
    const QWindow* window = shown ? shown->windowHandle() : nullptr;
    if (!window || window->isExposed())
        return;
    auto* watch = new QObject(list);
    const QPointer<QWidget> target(list);
    // Other windows may have the keyboard meanwhile: the menu the photo was
    // chosen from gives it back to its window as it closes.
    QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, watch, [watch, window, target](const QWindow* focused) {
            if (focused != window)
                return;
            QObject::disconnect(qApp, nullptr, watch, nullptr);
            watch->deleteLater();
            if (target) {
                target->window()->activateWindow();
                target->setFocus();
            }
        });
    QTimer::singleShot(ActivationWaitMs, watch, &QObject::deleteLater);
}
