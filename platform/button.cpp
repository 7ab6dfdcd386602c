/*
 * Paints a button by looking up its current look among the stored pictures, rendering one through
 * the style only on a miss, and copying it to the window; change events empty the store.
 */
#include "platform/button.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <cmath>

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

// Direction, icon, icon size and font are left out: looks differing only there share a hash, and
// operator== still tells them apart.
std::size_t TButton::LookHash::operator()(const Look& look) const {
    return qHashMulti(0, look.state, look.features, look.size.width(), look.size.height(),
                      look.text, look.palette, look.ratio);
}

QImage TButton::Picture(const Look& look, const QStyleOptionButton& option) const {
    QImage picture(look.size * look.ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(look.ratio);
    // A new QImage holds undefined pixels, which would show wherever the style paints nothing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font());
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    return picture;
}

void TButton::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatio();
    // A ratio of 1.5 floors to 1 and goes to Qt; 2 passes, so int(ratio) below loses nothing.
    if (std::floor(ratio) != ratio || testAttribute(Qt::WA_StyleSheet))
        return QPushButton::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    const Look look{int(option.state),     int(option.features),
                    int(option.direction), option.rect.size(),
                    option.text,           option.icon.cacheKey(),
                    option.iconSize,       qint64(option.palette.cacheKey()),
                    font().key(),          int(ratio)};
    const QImage* picture = pictures_.Find(look);
    // With eight looks stored, a ninth first drops the four least recently used.
    if (picture == nullptr) picture = &pictures_.Insert(look, Picture(look, option));
    QPainter(this).drawImage(0, 0, *picture);
}

// A new style, palette or font may draw every look anew.
void TButton::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        // Look has no field for the style, so an old picture would still match after a style
        // change.
        pictures_.Clear();
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}
