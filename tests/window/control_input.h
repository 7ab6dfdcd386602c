#pragma once
// Drives the window's controls as a person would: typed characters, list choices by keyboard,
// wheel turns, pointer moves without a button, and a look at the plot area's picture.

#include "platform/color.h"
#include "window/form1.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <ostream>

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Types each character of text into the control, one key each, a character beyond 16 bits whole
// as the window system sends it; '\b' is Backspace.
inline void Type(QWidget* control, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        Qt::Key key = Qt::Key_unknown;
        if (c == U'\b')
            key = Qt::Key_Backspace;
        else if (c >= 0x20 && c < 0x7F)
            key = Qt::Key(QChar::toUpper(c));
        QTest::sendKeyEvent(QTest::Click, control, key, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }
}

// Selects the whole text of the box and types over it.
inline void Retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    Type(box, text);
}

// Selects the whole text of the box and pastes text over it, past the key filters.
inline void PasteOver(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Chooses an item of the list with the arrow keys, one item at a time.
inline void Choose(QComboBox* list, int index) {
    for (int tries = 0; tries < list->count() && list->currentIndex() != index; ++tries)
        QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

// Turns the wheel over the control by delta eighths of a degree (120 is one notch; up is positive).
inline void Wheel(QWidget* control, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::Orientation orientation = Qt::Vertical) {
    const QPointF position = QRectF(control->rect()).center();
    const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
    QWheelEvent event(position, control->mapToGlobal(position), QPoint(), angle, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

// Moves the pointer over the control with no button held.
inline void Hover(QWidget* control, QPoint position) {
    QMouseEvent event(QEvent::MouseMove, QPointF(position), control->mapToGlobal(QPointF(position)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

// Mouse actions as the window system delivers them: to the window, which passes them on to the
// control under the pointer or to the one that holds the mouse, unless a modal box blocks it.
inline void WindowPress(QWidget* control, Qt::MouseButton button, QPoint at) {
    QTest::mousePress(control->window()->windowHandle(), button, {},
                      control->mapTo(control->window(), at));
}
inline void WindowMove(QWidget* control, QPoint at) {
    QTest::mouseMove(control->window()->windowHandle(), control->mapTo(control->window(), at));
}
inline void WindowRelease(QWidget* control, Qt::MouseButton button, QPoint at) {
    QTest::mouseRelease(control->window()->windowHandle(), button, {},
                        control->mapTo(control->window(), at));
}

inline bool PixelIs(const TForm1& form, int x, int y, TColor color) {
    const QImage& image = form.rav->Canvas().Image();
    return image.valid(x, y) &&
           (image.pixel(x, y) & 0xFFFFFF) == (ToQColor(color).rgb() & 0xFFFFFF);
}

// The first row of the column that holds the colour, or -1.
inline int RowOf(const TForm1& form, int x, TColor color) {
    for (int y = 0; y < form.rav->Canvas().Image().height(); ++y)
        if (PixelIs(form, x, y, color)) return y;
    return -1;
}

inline bool PictureHolds(const TForm1& form, TColor color) {
    for (int x = 0; x < form.rav->Canvas().Image().width(); ++x)
        if (RowOf(form, x, color) >= 0) return true;
    return false;
}
