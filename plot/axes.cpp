#include "plot/axes.h"

#include "plot/plot_state.h"
#include "plot/view.h"
#include "ui/form1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Pi to the precision of Extended.
constexpr Extended Pi = 3.14159265358979323846264338327950288L;

enum class Side { Right, Left };

void RaiseZoomToFloor() {
    // Written so that a zoom that is not a number is raised too.
    if (!(PixelsPerUnit >= 10.0)) PixelsPerUnit = 10.0;
}

// Across the whole area and one pixel past its far edges, the end point being left out: on a
// scaled screen the image may reach part of a logical pixel beyond the area (see TCanvas).
void DrawAxisLines() {
    const int width = Form1->rav->Width();
    const int height = Form1->rav->Height();
    Canvas().MoveTo(OriginX, 0);
    Canvas().LineTo(OriginX, Extended(height) + 1);
    Canvas().MoveTo(0, OriginY);
    Canvas().LineTo(Extended(width) + 1, OriginY);
}

// A fraction bar from left up to, not including, right.
void DrawBar(Extended left, Extended right, Extended row) {
    Canvas().MoveTo(left, row);
    Canvas().LineTo(right, row);
}

// A y tick with its number just right of the axis, centred on the tick's row.
void DrawYTick(std::int32_t i) {
    DrawLine(-0.05, i, 0.06, i);
    const std::string text = IntToStr(i);
    Canvas().TextOut(ToPixelX(0.07), ToPixelY(i) - TextH(text) / 2, text);
}

// An x tick with its number centred under it.
void DrawWholeXTick(std::int32_t i) {
    DrawLine(i, -0.05, i, 0.06);
    const std::string text = IntToStr(i);
    Canvas().TextOut(ToPixelX(i) - TextW(text) / 2, ToPixelY(0) + 5, text);
}

// The most that any part of a tick's label reaches from the tick, in pixels. A label is made of
// digits, "-" and "n", at most twelve to a line ("-2147483647n"); a fraction sets the letter
// beside a numerator of up to ten digits.
Extended LabelReach() {
    int widest = 0;
    for (const char c : std::string_view("0123456789-n"))
        widest = std::max(widest, TextW(std::string(1, c)));
    return 24 * Extended(widest) + 16;
}

// Whether anything drawn within the box [left, right] x [top, bottom] of pixels can land in the
// area. Ticks and labels that cannot are skipped: no one could see them, and drawing them raises
// no error.
bool MayShow(Extended left, Extended top, Extended right, Extended bottom) {
    return right >= 0 && left < Form1->rav->Width() && bottom >= 0 && top < Form1->rav->Height();
}

// The last tick of a walk out from the origin. Rightwards (upwards) the ticks are 1, 2, ... while
// the previous one lies below the bound, so the last is the least whole number not below it;
// leftwards (downwards) the greatest not above it.
std::int32_t LastTick(double bound, Side side) {
    return std::int32_t(side == Side::Right ? std::ceil(bound) : std::floor(bound));
}

// Walks the ticks of one side in their order, from 1 (or -1) to last, but only those whose value
// lies in [low, high]: a range of units that holds every tick that can be seen.
template <class DrawTick>
void WalkTicks(std::int32_t last, Side side, double low, double high, const DrawTick& drawTick) {
    if (side == Side::Right) {
        const std::int64_t from = std::max<std::int64_t>(1, std::int64_t(std::floor(low)));
        const std::int64_t to = std::min<std::int64_t>(last, std::int64_t(std::ceil(high)));
        for (std::int64_t i = from; i <= to; ++i)
            drawTick(std::int32_t(i));
    } else {
        const std::int64_t from = std::min<std::int64_t>(-1, std::int64_t(std::ceil(high)));
        const std::int64_t to = std::max<std::int64_t>(last, std::int64_t(std::floor(low)));
        for (std::int64_t i = from; i >= to; --i)
            drawTick(std::int32_t(i));
    }
}

// The ticks walk out from the origin until they pass the edge, which does not move while the axes
// are drawn. Those more than a label away from the area are passed over: a far origin costs no
// more than a near one.
void DrawYScale() {
    const Extended reach = LabelReach();
    const int height = TextH("0");
    const double margin = (height + 2) / PixelsPerUnit;
    const double low = MinY() - margin, high = MaxY() + margin;
    const auto drawTick = [&](std::int32_t i) {
        const Extended row = ToPixelY(i);
        if (MayShow(ToPixelX(-0.05), row - height, ToPixelX(0.07) + reach, row + height))
            DrawYTick(i);
    };
    if (MaxY() > 0) WalkTicks(LastTick(MaxY(), Side::Right), Side::Right, low, high, drawTick);
    if (MinY() < 0) WalkTicks(LastTick(MinY(), Side::Left), Side::Left, low, high, drawTick);
}

void DrawWholeXScale() {
    const Extended reach = LabelReach();
    const Extended labelBottom = ToPixelY(0) + 5 + TextH("0");
    const double margin = double((reach + 2) / PixelsPerUnit);
    const double low = MinX() - margin, high = MaxX() + margin;
    const auto drawTick = [&](std::int32_t i) {
        const Extended column = ToPixelX(i);
        if (MayShow(column - reach, ToPixelY(0.06), column + reach,
                    std::max(ToPixelY(-0.05), labelBottom)))
            DrawWholeXTick(i);
    };
    if (MaxX() > 0) WalkTicks(LastTick(MaxX(), Side::Right), Side::Right, low, high, drawTick);
    if (MinX() < 0) WalkTicks(LastTick(MinX(), Side::Left), Side::Left, low, high, drawTick);
}

// N of the pi scale and the gap pi/N between ticks. The box cannot change while the axes are drawn,
// so it is read once, when the first pi tick needs it: a text that is no whole number, or 0, fails
// there, as every read would.
class PiDenominator {
public:
    std::int32_t Value() {
        if (!value_) value_ = StrToInt(Form1->Edit1->text().toStdString());
        return *value_;
    }

    Extended TickGap() {
        if (!gap_) {
            const std::int32_t n = Value();
            if (n == 0) throw EZeroDivide();
            gap_ = Pi / n;
        }
        return *gap_;
    }

private:
    std::optional<std::int32_t> value_;
    std::optional<Extended> gap_;
};

// The next tick, pi/N on from s, in extended, stored as a double.
double NextPiTick(double s, Side side, PiDenominator& denominator) {
    const Extended gap = denominator.TickGap();
    return ToDouble(side == Side::Right ? s + gap : s - gap);
}

// a/b with b > 1: the numerator (or the letter, when the numerator is 1) over a bar over the
// denominator; on the left a minus sign 2 pixels before the numerator, half a line down.
void DrawPiFraction(Extended P, Extended B, std::int32_t a, std::int32_t b, Side side) {
    const std::string A = IntToStr(a);
    const std::string D = IntToStr(b);
    const Extended barRow = B + 5 + TextH("n");
    Extended numeratorLeft;
    Extended barRight;
    if (a == 1) {
        const int halfLetter = TextW("n") / 2;
        numeratorLeft = P - halfLetter;
        Canvas().TextOut(numeratorLeft, B + 5, "n");
        Canvas().TextOut(P - TextW(D) / 2, B + 7 + TextH("n"), D);
        barRight = P + halfLetter + 1;
    } else {
        numeratorLeft = P - TextW(A + "n") / 2;
        const Extended denominatorLeft = P - TextW(D + "n") / 2;
        Canvas().TextOut(numeratorLeft, B + 5, A);
        Canvas().TextOut(denominatorLeft, B + 7 + TextH(A), D);
        Canvas().TextOut(denominatorLeft + (3 * TextW(A)) / 2, B + 5 + TextH(A) / 2, "n");
        barRight = numeratorLeft + TextW(A) + 1;
    }
    if (side == Side::Left)
        Canvas().TextOut(numeratorLeft - TextW("-") - 2, B + 5 + TextH(A) / 2, "-");
    DrawBar(numeratorLeft, barRight, barRow);
}

// The label of a/b times pi ("n" stands for pi) under the tick at s; a and b are in lowest terms.
void DrawPiLabel(double s, std::int32_t a, std::int32_t b, Side side) {
    const Extended P = ToPixelX(s);
    const Extended B = ToPixelY(0);
    if (b != 1) {
        DrawPiFraction(P, B, a, b, side);
        return;
    }
    // A whole multiple is one line: n, 3n, -n, -3n.
    const std::string text =
        std::string(side == Side::Left ? "-" : "") + (a == 1 ? "" : IntToStr(a)) + "n";
    Canvas().TextOut(P - TextW(text) / 2, B + 5, text);
}

// The tick positions are running sums of pi/N, each formed as always, also for the ticks too far
// from the area to be drawn; the labels come from the tick counter k. Only the ticks between near
// and far, the units a label's reach (and a pixel) beyond the area's edges, are looked at closer.
void DrawPiXScale(Side side, PiDenominator& denominator) {
    const Extended reach = LabelReach();
    const Extended bottom = std::max(ToPixelY(-0.05), ToPixelY(0) + 7 + 2 * TextH("0"));
    const double margin = double((reach + 2) / PixelsPerUnit);
    const double near = MinX() - margin, far = MaxX() + margin;
    const double edge = side == Side::Right ? MaxX() : MinX();
    double s = 0;
    std::int32_t k = 0;
    while (side == Side::Right ? s < edge : s > edge) {
        s = NextPiTick(s, side, denominator);
        k += side == Side::Right ? 1 : -1;
        if (s < near || s > far) continue;
        const Extended P = ToPixelX(s);
        if (!MayShow(P - reach, ToPixelY(0.06), P + reach, bottom)) continue;
        DrawLine(s, -0.05, s, 0.06);
        std::int32_t den = denominator.Value();
        std::int32_t num = side == Side::Right ? k : -k;
        ReduceFraction(num, den);
        DrawPiLabel(s, num, den, side);
    }
}

} // namespace

void DrawAxes() {
    RaiseZoomToFloor();
    Canvas().SetPenColor(clBlack);
    DrawAxisLines();
    if (!Form1->CheckBox1->isChecked()) return;
    Canvas().TextOut(ToPixelX(0) + 3, ToPixelY(0) + 3, "0");
    DrawYScale();
    if (Form1->RadioButton1->isChecked()) DrawWholeXScale();
    if (Form1->RadioButton2->isChecked()) {
        PiDenominator denominator;
        DrawPiXScale(Side::Right, denominator);
        DrawPiXScale(Side::Left, denominator);
    }
}

// Dividing by the greatest common divisor gives the lowest terms that trying every divisor from
// Num down to 2 would give, without costing Num steps per tick far from the origin.
void ReduceFraction(std::int32_t& Num, std::int32_t& Den) {
    if (Num < 2) return;
    const std::int32_t divisor = std::gcd(Num, Den);
    if (divisor < 2) return;
    Num /= divisor;
    Den /= divisor;
}
