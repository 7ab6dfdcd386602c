/*
 * Words a graph's points as one Bulgarian sentence. PointsInWords gathers the zeros into a single
 * phrase, has OnePoint word each other point, joins the parts with semicolons and ends with a
 * count of those left out. Each number goes through ValueInWords, so exact and rounded values are
 * marked the same way throughout.
 */
#include "plot/point_words.h"

#include "plot/work.h"

namespace {

std::string X(const CurvePoint& point) {
    return "x = " + ValueInWords(point.x, point.exactX);
}

std::string XY(const CurvePoint& point) {
    return X(point) + ", y = " + ValueInWords(point.y, point.exactY);
}

// "A", "A и B", "A, B и C".
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    // The last item is tested after the first, so a single item gets no separator before it.
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " и " : ", ") + items[i];
    return text;
}

std::string OnePoint(const CurvePoint& point) {
    switch (point.kind) {
    case PointKind::Maximum:
        return "максимум при " + XY(point);
    case PointKind::Minimum:
        return "минимум при " + XY(point);
    case PointKind::AxisY:
        return "пресича оста y при y = " + ValueInWords(point.y, point.exactY);
    case PointKind::Crossing:
        return "пресича " + GraphTable::Name(point.other) + " при " + XY(point);
    case PointKind::Zero:
        break;
    }
    // Reached by a zero, which leaves the switch through its break.
    return "нула при " + X(point);
}

} // namespace

std::string ValueInWords(Extended value, const std::string& exact) {
    // An empty exact text means that no exact form is known.
    return exact.empty() ? "≈" + FloatToStr(value) : exact;
}

std::string PointsInWords(const std::vector<CurvePoint>& points, std::size_t most) {
    // The limit counts zeros and other points together, in the order given, before they are
    // grouped.
    const std::size_t told = std::min(points.size(), most);
    std::vector<std::string> parts;
    std::vector<std::string> zeros;
    for (std::size_t i = 0; i < told; ++i)
        if (points[i].kind == PointKind::Zero) zeros.push_back(X(points[i]));
    // The zeros together, as a student says them; the other points one by one.
    if (zeros.size() > 1)
        parts.push_back("нули при " + Listed(zeros));
    else if (zeros.size() == 1)
        parts.push_back("нула при " + zeros.front());
    for (std::size_t i = 0; i < told; ++i)
        if (points[i].kind != PointKind::Zero) parts.push_back(OnePoint(points[i]));
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : "; ") + parts[i];
    // With 7 points and a limit of 5 this adds "; и още 2 точки"; a remainder of one takes the
    // singular.
    if (points.size() > told)
        text += "; и още " + std::to_string(points.size() - told) +
                (points.size() - told == 1 ? " точка" : " точки");
    return text;
}
