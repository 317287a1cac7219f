// SPDX-License-Identifier: MIT
// Clicks and mouse moves at pixel positions of a window's client area, sent
// to whatever control the player would hit there.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace vaskel::test {

// The control under the point, as the mouse would find it (the window itself
// when no control is there).
inline QWidget* ControlAt(QWidget* form, int x, int y) {
    QWidget* hit = form->childAt(x, y);
    return hit ? hit : form;
}

// A left click (press and release) at (x, y) of the window.
inline void ClickAt(QWidget* form, int x, int y) {
    QWidget* hit = ControlAt(form, x, y);
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(form, QPoint(x, y)));
}

// The mouse moves to (x, y) of the window.
inline void MoveAt(QWidget* form, int x, int y) {
    QWidget* hit = ControlAt(form, x, y);
    const QPointF local = hit->mapFrom(form, QPoint(x, y));
    QMouseEvent move(QEvent::MouseMove, local, hit->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(hit, &move);
}

}  // namespace vaskel::test
