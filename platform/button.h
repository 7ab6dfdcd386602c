#pragma once
// A push button that keeps the picture of each look it has taken. A click repaints a button
// twice, pressed and released, and each time the style lays out and draws the caption anew:
// more work than the rest of the repaint. The style draws the picture on a transparent image just
// as it draws on the window, and the picture is laid over the window as the style's own cached
// panels are: over the window's background the pixels are the same. Where a neighbour lies under
// the button's rounded corners, those few pixels may round a few levels apart. A button under a
// style sheet, or at a device pixel ratio that is not whole (where its pixels need not start on
// the window's), is drawn by Qt as usual.

#include "platform/bounded_cache.h"

#include <QImage>
#include <QPushButton>

class QStyleOptionButton;

class TButton : public QPushButton {
    Q_OBJECT
public:
    TButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Everything the style draws the button from.
    struct Look {
        int state = 0;
        int features = 0;
        int direction = 0;
        QSize size;
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        qint64 palette = 0;
        QString font;
        int ratio = 1;
        bool operator==(const Look&) const = default;
    };
    struct LookHash {
        std::size_t operator()(const Look& look) const;
    };

    QImage Picture(const Look& look, const QStyleOptionButton& option) const;

    BoundedCache<Look, QImage, LookHash> pictures_{8};
};
