// SPDX-License-Identifier: MIT
// The sizes the game is shown at, and the growing of a window built for the
// 640 x 480 picture to the scale of the game screen.
#include "ui/VaskelScale.h"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace vaskel {

// Works in device pixels: an area of 1500 x 1000 at ratio 1.5 is 2250 x 1500 pixels, which holds
// 3.5 pictures across and 3.1 down, so the result is 3. A ratio of zero or less counts as 1.
int WholeScaleThatFits(QSize area, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A hair of tolerance: 1280 / 640 must give 2 whatever the rounding of
    // the ratio did to the area.
    const qreal across = area.width() * ratio / PictureWidth + 1e-6;
    const qreal down = area.height() * ratio / PictureHeight + 1e-6;
    const int scale = static_cast<int>(std::floor(std::min(across, down)));
    // An area smaller than the picture floors to 0, which would leave nothing to show.
    return std::max(scale, 1);
}

QSize WindowSizeAtScale(int scale, qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int whole = std::max(scale, 1);
    // Dividing by the ratio turns device pixels back into window coordinates: scale 3 at ratio 1.5
    // gives 1280 x 960.
    return QSize(qRound(PictureWidth * whole / ratio), qRound(PictureHeight * whole / ratio));
}

QRect FullScreenPictureRect(QSize screen, qreal devicePixelRatio, bool fill) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const qreal deviceW = screen.width() * ratio;
    const qreal deviceH = screen.height() * ratio;
    qreal scale = std::min(deviceW / PictureWidth, deviceH / PictureHeight);
    // Below 1 the fraction is kept, since flooring it would give an empty rectangle. On 1920 x
    // 1080 at ratio 1 the scale is 2.25: without fill it becomes 2 and the picture is 1280 x 960
    // at (320, 60), with fill it is 1440 x 1080 at (240, 0).
    if (!fill && scale >= 1.0) {
        scale = std::floor(scale + 1e-6);
    }
    const qreal w = PictureWidth * scale / ratio;
    const qreal h = PictureHeight * scale / ratio;
    return QRect(qRound((screen.width() - w) / 2), qRound((screen.height() - h) / 2), qRound(w), qRound(h));
}

// Shared by the whole program. Setting it resizes nothing; a window changes only when
// ScaleWindowContents is called with a scale.
static qreal TheWindowScale = 1.0;

void SetWindowScale(qreal scale) {
    TheWindowScale = scale > 0 ? scale : 1.0;
}

qreal WindowScale() {
    return TheWindowScale;
}

QRect ScaledRect(const QRect& rect, qreal scale) {
    const int left = qRound(rect.left() * scale);
    const int top = qRound(rect.top() * scale);
    // Computed from left plus width because QRect::right() is one less than that. At 1.5, controls
    // of width 5 at 1 and at 6 become 2 to 9 and 9 to 17: the widths differ by one, but the edges
    // still meet.
    const int right = qRound((rect.left() + rect.width()) * scale);
    const int bottom = qRound((rect.top() + rect.height()) * scale);
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// The first layout of a control, kept on the control itself.
const char* const BaseRect = "vaskelBaseRect";
const char* const BaseFont = "vaskelBaseFont";
const char* const BasePixmap = "vaskelBasePixmap";
const char* const BaseSize = "vaskelBaseSize";
// Only read here: a container of another class that carries this property as true has its
// children's places scaled too.
const char* const PlacedByHand = "vaskelPlacedByHand";
const char* const Scale = "vaskelScale";
const char* const BaseStyle = "vaskelBaseStyle";

// Containers whose controls are placed by the window's own code. Controls
// inside anything else (a scrolled area, a list, a tab bar) are placed by
// that control and keep the places it gives them.
bool PlacesChildrenByHand(const QWidget* widget) {
    if (widget->layout() != nullptr || qobject_cast<const QAbstractScrollArea*>(widget) != nullptr) {
        return false;
    }
    // Compares the exact class name, as a qobject_cast to QWidget or QFrame would also accept
    // their subclasses, which may arrange their children themselves.
    const char* name = widget->metaObject()->className();
    return qstrcmp(name, "QWidget") == 0 || qstrcmp(name, "QFrame") == 0 || qstrcmp(name, "QLabel") == 0 ||
           qstrcmp(name, "QGroupBox") == 0 || widget->isWindow() ||
           widget->property(PlacedByHand).toBool();
}

void Remember(QWidget* widget, bool placedByHand) {
    // The stored font marks a control as already remembered, so a later call does not take scaled
    // values for the first ones. The walk below still goes on to the children, which picks up
    // controls added since.
    if (!widget->property(BaseFont).isValid()) {
        widget->setProperty(BaseFont, QVariant::fromValue(widget->font()));
        if (!widget->styleSheet().isEmpty()) {
            widget->setProperty(BaseStyle, widget->styleSheet());
        }
        // Without a stored rectangle Apply leaves the geometry alone, which is how controls placed
        // by a layout keep their places.
        if (placedByHand) {
            widget->setProperty(BaseRect, widget->geometry());
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QPixmap picture = label->pixmap();
            if (!picture.isNull()) {
                widget->setProperty(BasePixmap, QVariant::fromValue(picture));
            }
        }
    }
    const bool childrenByHand = PlacesChildrenByHand(widget);
    for (QObject* child : widget->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // A child that is a window of its own is left out, here and in Apply.
        if (control != nullptr && !control->isWindow()) {
            Remember(control, childrenByHand);
        }
    }
}

QFont ScaledFont(QFont font, qreal scale) {
    // A QFont has its size in either pixels or points, and the unused one reads -1.
    if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    } else if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    }
    return font;
}

// A style sheet's sizes in pixels (borders, padding, text) at the scale.
QString ScaledStyle(const QString& style, qreal scale) {
    static const QRegularExpression Pixels(QStringLiteral("(\\d+)px"));
    QString scaled;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : Pixels.globalMatch(style)) {
        scaled += style.mid(from, match.capturedStart() - from);
        const int size = match.captured(1).toInt();
        // A size above zero never drops below 1px, so thin borders survive shrinking, while 0px
        // stays 0. At 1.5, "3px 0px" becomes "5px 0px".
        scaled += QString::number(size > 0 ? std::max(1, qRound(size * scale)) : 0) + QStringLiteral("px");
        from = match.capturedEnd();
    }
    return scaled + style.mid(from);
}

void Apply(QWidget* widget, qreal scale) {
    const QVariant style = widget->property(BaseStyle);
    if (style.isValid()) {
        widget->setStyleSheet(ScaledStyle(style.toString(), scale));
    }
    const QVariant font = widget->property(BaseFont);
    if (font.isValid()) {
        widget->setFont(ScaledFont(font.value<QFont>(), scale));
    }
    const QVariant rect = widget->property(BaseRect);
    if (rect.isValid()) {
        widget->setGeometry(ScaledRect(rect.toRect(), scale));
    }
    const QVariant picture = widget->property(BasePixmap);
    // Only labels are ever given this property, by Remember and SetScaledPicture, which is what
    // the cast below relies on.
    if (picture.isValid()) {
        const QPixmap base = picture.value<QPixmap>();
        const QSize size = ScaledRect(QRect(QPoint(0, 0), base.size()), scale).size();
        // Pixel by pixel: the pictures stay sharp.
        static_cast<QLabel*>(widget)->setPixmap(
            size == base.size() ? base : base.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    for (QObject* child : widget->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isWindow()) {
            Apply(control, scale);
        }
    }
}

}  // namespace

void ScaleWindowContents(QWidget* form, qreal scale) {
    if (form == nullptr || scale <= 0) {
        return;
    }
    if (!form->property(BaseSize).isValid()) {
        // Equal minimum and maximum mean a fixed-size window. For others an empty QSize is stored,
        // so the question is settled once and only their contents are scaled.
        const bool fixed = form->minimumSize() == form->maximumSize();
        form->setProperty(BaseSize, fixed ? form->minimumSize() : QSize());
    }
    // Has to come before the resizing and Apply, while the controls still have their first layout.
    Remember(form, false);
    const QSize base = form->property(BaseSize).toSize();
    if (base.isValid() && !base.isEmpty()) {
        form->setFixedSize(ScaledRect(QRect(QPoint(0, 0), base), scale).size());
    }
    Apply(form, scale);
    form->setProperty(Scale, scale);
}

qreal ShownScale(const QWidget* form) {
    const QVariant scale = form != nullptr ? form->property(Scale) : QVariant();
    return scale.isValid() ? scale.toReal() : 1.0;
}

void SetScaledPicture(QLabel* label, const QPixmap& pictureAt1x) {
    // Replaces the remembered picture, so that the next Apply enlarges this one and does not bring
    // back the old.
    label->setProperty(BasePixmap, QVariant::fromValue(pictureAt1x));
    const QSize size = ScaledRect(QRect(QPoint(0, 0), pictureAt1x.size()), ShownScale(label->window())).size();
    label->setPixmap(size == pictureAt1x.size()
                         ? pictureAt1x
                         : pictureAt1x.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void PlaceScaled(QWidget* control, const QRect& rectAt1x) {
    // Stored at 1x; the scaled rectangle would be multiplied again at the next scaling.
    control->setProperty(BaseRect, rectAt1x);
    control->setGeometry(ScaledRect(rectAt1x, ShownScale(control->window())));
}

}  // namespace vaskel
