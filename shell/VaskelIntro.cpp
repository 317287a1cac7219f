#include "shell/VaskelIntro.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell/VaskelCore.h"
#include "shell/VaskelMain.h"
#include "shell/VaskelWindow.h"

namespace vaskel {

TfrmIntro::TfrmIntro(GameState& g_, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), g(g_) {
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(QStringLiteral("Intro Screen"));
    setFixedSize(350, 300);
    imgBackground = MakeBackground(this, LoadPicture(QStringLiteral("TfrmIntro"), QStringLiteral("imgBackground"),
                                                     350, 300));
    buttons = new HoverButtons(this);
    pbPlay = buttons->Add(QStringLiteral("TfrmIntro"), QStringLiteral("imgPlay"), 20, 180, 35, 34);
    pbExit = buttons->Add(QStringLiteral("TfrmIntro"), QStringLiteral("imgExit"), 20, 240, 35, 34);
    buttons->WatchBackground(imgBackground);

    // The two display-mode boxes: a check mark shows the choice.
    auto checkMark = [this](const QString& name, int x, int y) {
        QLabel* img = new QLabel(this);
        img->setObjectName(name);
        img->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("TfrmIntro"), name, 23, 23)));
        img->setGeometry(x, y, 23, 23);
        img->hide();
        return img;
    };
    imgFullScreen = checkMark(QStringLiteral("imgFullScreen"), 81, 73);
    imgWindowed = checkMark(QStringLiteral("imgWindowed"), 81, 106);
    pbFullScreen = new PaintBox(this);
    pbFullScreen->setObjectName(QStringLiteral("pbFullScreen"));
    pbFullScreen->setGeometry(81, 73, 23, 23);
    pbWindowed = new PaintBox(this);
    pbWindowed->setObjectName(QStringLiteral("pbWindowed"));
    pbWindowed->setGeometry(81, 106, 23, 23);

    connect(pbPlay, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbPlayClick(); }); });
    connect(pbExit, &PaintBox::clicked, this, [this]() { pbExitClick(); });
    connect(pbFullScreen, &PaintBox::clicked, this,
            [this]() { RunGuarded(this, [this]() { pbFullScreenClick(); }); });
    connect(pbWindowed, &PaintBox::clicked, this, [this]() { RunGuarded(this, [this]() { pbWindowedClick(); }); });

    // FormCreate: the options are read once, here.
    RunGuarded(this, [this]() { LoadOptions(g); });
    imgFullScreen->setVisible(g.Options.FullScreen);
    imgWindowed->setVisible(!g.Options.FullScreen);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmIntro::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShapeWindow(this);
}

void TfrmIntro::pbFullScreenClick() {
    if (!imgFullScreen->isHidden()) {
        return;
    }
    imgFullScreen->show();
    imgWindowed->hide();
    g.Options.FullScreen = true;
    SaveOptions(g);
}

void TfrmIntro::pbWindowedClick() {
    if (!imgWindowed->isHidden()) {
        return;
    }
    imgWindowed->show();
    imgFullScreen->hide();
    g.Options.FullScreen = false;
    SaveOptions(g);
}

void TfrmIntro::pbPlayClick() {
    if (gameScreen) {
        return;
    }
    TfrmMain* screen = new TfrmMain(g, !imgFullScreen->isHidden());
    gameScreen = screen;
    screen->SetFrameInterval(FrameInterval(g));
    connect(screen, &TfrmMain::quitToIntro, this, [this]() { show(); });
    hide();
    screen->ShowScreen();
}

void TfrmIntro::pbExitClick() {
    close();
}

}  // namespace vaskel
