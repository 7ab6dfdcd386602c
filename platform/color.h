#pragma once
// The program's colour value: red in the low byte, then green, then blue; 0 is black.

#include <QColor>
#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGBToColor(int red, int green, int blue) {
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}
// The colour as Qt's opaque pixel value, and as its colour.
constexpr QRgb ToRgb(TColor color) {
    return qRgb(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}
inline QColor ToQColor(TColor color) {
    return QColor::fromRgb(ToRgb(color));
}
inline TColor FromQColor(const QColor& color) {
    return RGBToColor(color.red(), color.green(), color.blue());
}
