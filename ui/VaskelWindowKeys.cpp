// SPDX-License-Identifier: MIT
// The keys that work the game's windows without a mouse, and the way a
// controller's presses reach the window in front as those keys.
#include "ui/VaskelWindowKeys.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "ui/VaskelWindow.h"

namespace vaskel {

namespace {

// The shown buttons of a window, in reading order: row by row, left to right.
std::vector<PaintBox*> ShownButtons(QWidget* window) {
    std::vector<PaintBox*> boxes;
    for (PaintBox* box : window->findChildren<PaintBox*>()) {
        if (box->isVisibleTo(window) && box->isEnabled()) {
            boxes.push_back(box);
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const PaintBox* a, const PaintBox* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
        const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
        // Buttons less than half a button apart in height share a row.
        if (std::abs(pa.y() - pb.y()) > a->height() / 2) {
            return pa.y() < pb.y();
        }
        return pa.x() < pb.x();
    });
    return boxes;
}

bool TakesEveryKey(const QWidget* window) { return window->property(TakesEveryKeyProperty).toBool(); }

QPoint Centre(const PaintBox* box) { return box->mapTo(box->window(), box->rect().center()); }

// The window of the game a key press is for: a dialog of the game's own skin
// in front, with buttons.
SkinnedDialog* GameWindowOf(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) {
        return nullptr;
    }
    auto* dialog = qobject_cast<SkinnedDialog*>(widget->window());
    if (!dialog || !dialog->buttons || !dialog->isVisible() || TakesEveryKey(dialog)) {
        return nullptr;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != dialog) {
        return nullptr;
    }
    return dialog;
}

}  // namespace

PaintBox* LitButton(QWidget* window) {
    auto* dialog = qobject_cast<SkinnedDialog*>(window);
    if (!dialog || !dialog->buttons) {
        return nullptr;
    }
    for (PaintBox* box : ShownButtons(window)) {
        const QLabel* light = dialog->buttons->Highlight(box);
        if (light && light->isVisibleTo(window)) {
            return box;
        }
    }
    return nullptr;
}

PaintBox* NextButton(QWidget* window, PaintBox* lit, int qtKey) {
    const std::vector<PaintBox*> boxes = ShownButtons(window);
    if (boxes.empty()) {
        return nullptr;
    }
    const auto at = std::find(boxes.begin(), boxes.end(), lit);
    if (at == boxes.end()) {
        return boxes.front();  // the first key lights the first button
    }
    const int index = static_cast<int>(at - boxes.begin());
    const int count = static_cast<int>(boxes.size());
    if (qtKey == Qt::Key_Tab) {
        return boxes[static_cast<size_t>((index + 1) % count)];
    }
    if (qtKey == Qt::Key_Backtab) {
        return boxes[static_cast<size_t>((index + count - 1) % count)];
    }
    // The nearest button whose middle lies that way, more along the arrow
    // than across it.
    const QPoint from = Centre(lit);
    PaintBox* best = nullptr;
    long long bestDistance = std::numeric_limits<long long>::max();
    for (PaintBox* box : boxes) {
        if (box == lit) {
            continue;
        }
        const QPoint d = Centre(box) - from;
        int along = 0;
        int across = 0;
        switch (qtKey) {
            case Qt::Key_Left: along = -d.x(); across = d.y(); break;
            case Qt::Key_Right: along = d.x(); across = d.y(); break;
            case Qt::Key_Up: along = -d.y(); across = d.x(); break;
            case Qt::Key_Down: along = d.y(); across = d.x(); break;
            default: return nullptr;
        }
        if (along <= 0 || std::abs(across) > along * 2) {
            continue;
        }
        // Straight on counts more than sideways.
        const long long distance = static_cast<long long>(along) * along + 4LL * across * across;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = box;
        }
    }
    return best;
}

WindowKeys::WindowKeys(QObject* parent) : QObject(parent) {}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    SkinnedDialog* dialog = GameWindowOf(watched);
    if (!dialog) {
        return QObject::eventFilter(watched, event);
    }
    // The widget the press is for: a box or a list keeps its own keys.
    auto* focus = static_cast<QWidget*>(watched);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        return QObject::eventFilter(watched, event);
    }
    const bool textBox = qobject_cast<QLineEdit*>(focus) != nullptr;
    bool list = false;
    for (QWidget* w = focus; w && w != dialog; w = w->parentWidget()) {
        list = list || qobject_cast<QAbstractItemView*>(w) != nullptr;
    }
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            if (textBox) {
                return false;  // the cursor of the box
            }
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (list) {
                return false;  // the rows of the list
            }
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            if (key == Qt::Key_Space && textBox) {
                return false;  // a space of the name
            }
            PaintBox* lit = LitButton(dialog);
            if (!lit) {
                return false;
            }
            if (keyEvent->isAutoRepeat()) {
                return true;
            }
            // As a click: the button's action, once.
            emit lit->clicked();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
    if (PaintBox* next = NextButton(dialog, LitButton(dialog), key)) {
        dialog->buttons->Light(next);
    }
    return true;
}

bool SendKeyToActiveWindow(int qtKey) {
    QWidget* window = QApplication::activeModalWidget();
    if (!window) {
        window = QApplication::activeWindow();
    }
    if (!window) {
        return false;
    }
    if (TakesEveryKey(window)) {
        // A window where every key means itself (the keys being defined)
        // is only left, with the controller's back button.
        if (qtKey == Qt::Key_Escape) {
            window->close();
        }
        return true;
    }
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) {
        target = window;
    }
    QPointer<QWidget> receiver(target);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QApplication::sendEvent(receiver, &release);
    }
    return true;
}

}  // namespace vaskel
