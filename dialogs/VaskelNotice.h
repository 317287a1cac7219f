// SPDX-License-Identifier: MIT
// The notice: one line of text on the panel colour, sized to the text,
// centred over the game screen; it closes itself after two seconds.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "ui/VaskelWindow.h"

namespace vaskel {

class NoticeWindow : public SkinnedDialog {
    Q_OBJECT
public:
    explicit NoticeWindow(const QString& noticeText, QWidget* parent = nullptr);

    QLabel* captionLabel;
    QTimer visibleTimer;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onVisibleTimer();
    bool timeUp = false;
};

// Shows a notice and returns when it has closed itself.
void ShowNoticeWindow(const QString& text, QWidget* parent = nullptr);

}  // namespace vaskel
