/*
 * Lays a curve point out as text fields for a table. The heading and the fields are separate lists
 * matched only by position, so a column added to one must be added at the same place in the other.
 */
#include "plot/points_table.h"

#include <charconv>

PointRow PointsHeading() {
    return {"графика", "вид", "x", "y", "x точно", "y точно"};
}

std::string FullDigits(Extended x) {
    if (x == 0) return "0"; // no "-0"
    // Ample for a sign, 21 digits, a point and an exponent, so the conversion's error code is not
    // looked at.
    char text[64];
    // Independent of the C locale, which a toolkit may have set.
    const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::general, 21).ptr;
    std::string digits(text, end);
    for (char& c : digits)
        if (c == '.') c = DecimalSeparator();
    return digits;
}

PointRow PointFields(const CurvePoint& point) {
    return {std::to_string(point.slot), KindWord(point), FullDigits(point.x),
            FullDigits(point.y),        point.exactX,    point.exactY};
}
