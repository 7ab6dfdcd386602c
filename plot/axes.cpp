#include "plot/axes.h"

#include "plot/drawing_context.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Pi to the precision of Extended.
constexpr Extended Pi = 3.14159265358979323846264338327950288L;

enum class Side { Right, Left };

// A tick is 0.11 units long: it reaches TickBack units to one side of its axis (left of the y
// axis, below the x axis) and TickFront to the other, so it grows and shrinks with the zoom. The
// y axis's numbers start LabelGap units right of it.
constexpr double TickBack = 0.05;
constexpr double TickFront = 0.06;
constexpr double LabelGap = 0.07;
// In pixels: the "0" stands this far right of and below the origin; the x axis's labels hang this
// far below the axis; a fraction's bar lies a text's height below that, its denominator BarGap
// below the bar, and a minus sign BarGap left of what it stands before.
constexpr int OriginLabelGap = 3;
constexpr int LabelDrop = 5;
constexpr int BarGap = 2;
// A label is made of digits, "-" and "n", at most twelve to a line ("-2147483647n"); a fraction
// sets the letter beside a numerator of up to ten digits: no part of one reaches further from its
// tick than this many of the widest character and a few pixels more.
constexpr int LabelReachCharacters = 24;
constexpr int LabelReachSlack = 16;

// Across the whole area and one pixel past its far edges, the end point being left out: on a
// scaled screen the image may reach part of a logical pixel beyond the area (see TCanvas).
void DrawAxisLines(const Plot& plot) {
    const int width = plot.View().Width;
    const int height = plot.View().Height;
    plot.canvas.MoveTo(plot.View().OriginX, 0);
    plot.canvas.LineTo(plot.View().OriginX, Extended(height) + 1);
    plot.canvas.MoveTo(0, plot.View().OriginY);
    plot.canvas.LineTo(Extended(width) + 1, plot.View().OriginY);
}

// A fraction bar from left up to, not including, right.
void DrawBar(const Plot& plot, Extended left, Extended right, Extended row) {
    plot.canvas.MoveTo(left, row);
    plot.canvas.LineTo(right, row);
}

// A y tick with its number just right of the axis, centred on the tick's row.
void DrawYTick(const Plot& plot, std::int32_t i) {
    plot.DrawLine(-TickBack, i, TickFront, i);
    const std::string text = IntToStr(i);
    plot.canvas.TextOut(plot.View().ToPixelX(LabelGap), plot.View().ToPixelY(i) - plot.TextH() / 2,
                        text);
}

// An x tick with its number centred under it.
void DrawWholeXTick(const Plot& plot, std::int32_t i) {
    plot.DrawLine(i, -TickBack, i, TickFront);
    const std::string text = IntToStr(i);
    plot.canvas.TextOut(plot.View().ToPixelX(i) - plot.TextW(text) / 2,
                        plot.View().ToPixelY(0) + LabelDrop, text);
}

// The most that any part of a tick's label reaches from the tick, in pixels.
Extended LabelReach(const Plot& plot) {
    int widest = 0;
    for (const char c : std::string_view("0123456789-n"))
        widest = std::max(widest, plot.TextW(std::string(1, c)));
    return LabelReachCharacters * Extended(widest) + LabelReachSlack;
}

// Whether anything drawn within the box [left, right] x [top, bottom] of pixels can land in the
// area. Ticks and labels that cannot are skipped: no one could see them, and drawing them raises
// no error.
bool MayShow(const Plot& plot, Extended left, Extended top, Extended right, Extended bottom) {
    return right >= 0 && left < plot.View().Width && bottom >= 0 && top < plot.View().Height;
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
void DrawYScale(const Plot& plot) {
    const Extended reach = LabelReach(plot);
    const int height = plot.TextH();
    const double margin = (height + 2) / plot.View().PixelsPerUnit;
    const double low = plot.View().MinY() - margin, high = plot.View().MaxY() + margin;
    const auto drawTick = [&](std::int32_t i) {
        const Extended row = plot.View().ToPixelY(i);
        if (MayShow(plot, plot.View().ToPixelX(-TickBack), row - height,
                    plot.View().ToPixelX(LabelGap) + reach, row + height))
            DrawYTick(plot, i);
    };
    if (plot.View().MaxY() > 0)
        WalkTicks(LastTick(plot.View().MaxY(), Side::Right), Side::Right, low, high, drawTick);
    if (plot.View().MinY() < 0)
        WalkTicks(LastTick(plot.View().MinY(), Side::Left), Side::Left, low, high, drawTick);
}

void DrawWholeXScale(const Plot& plot) {
    const Extended reach = LabelReach(plot);
    const Extended labelBottom = plot.View().ToPixelY(0) + LabelDrop + plot.TextH();
    const double margin = double((reach + 2) / plot.View().PixelsPerUnit);
    const double low = plot.View().MinX() - margin, high = plot.View().MaxX() + margin;
    const auto drawTick = [&](std::int32_t i) {
        const Extended column = plot.View().ToPixelX(i);
        if (MayShow(plot, column - reach, plot.View().ToPixelY(TickFront), column + reach,
                    std::max(plot.View().ToPixelY(-TickBack), labelBottom)))
            DrawWholeXTick(plot, i);
    };
    if (plot.View().MaxX() > 0)
        WalkTicks(LastTick(plot.View().MaxX(), Side::Right), Side::Right, low, high, drawTick);
    if (plot.View().MinX() < 0)
        WalkTicks(LastTick(plot.View().MinX(), Side::Left), Side::Left, low, high, drawTick);
}

// N of the pi scale and the gap pi/N between ticks. The box cannot change while the axes are drawn,
// so it is read once, when the first pi tick needs it: a text that is no whole number, or 0, fails
// there, as every read would.
class PiDenominator {
public:
    explicit PiDenominator(const std::string& text) : text_(text) {}

    std::int32_t Value() {
        if (!value_) value_ = StrToInt(text_);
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
    const std::string& text_;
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
void DrawPiFraction(const Plot& plot, Extended P, Extended B, std::int32_t a, std::int32_t b,
                    Side side) {
    const std::string A = IntToStr(a);
    const std::string D = IntToStr(b);
    const Extended barRow = B + LabelDrop + plot.TextH();
    Extended numeratorLeft;
    Extended barRight;
    if (a == 1) {
        const int halfLetter = plot.TextW("n") / 2;
        numeratorLeft = P - halfLetter;
        plot.canvas.TextOut(numeratorLeft, B + LabelDrop, "n");
        plot.canvas.TextOut(P - plot.TextW(D) / 2, B + LabelDrop + BarGap + plot.TextH(), D);
        barRight = P + halfLetter + 1;
    } else {
        numeratorLeft = P - plot.TextW(A + "n") / 2;
        const Extended denominatorLeft = P - plot.TextW(D + "n") / 2;
        plot.canvas.TextOut(numeratorLeft, B + LabelDrop, A);
        plot.canvas.TextOut(denominatorLeft, B + LabelDrop + BarGap + plot.TextH(), D);
        plot.canvas.TextOut(denominatorLeft + (3 * plot.TextW(A)) / 2,
                            B + LabelDrop + plot.TextH() / 2, "n");
        barRight = numeratorLeft + plot.TextW(A) + 1;
    }
    if (side == Side::Left)
        plot.canvas.TextOut(numeratorLeft - plot.TextW("-") - BarGap,
                            B + LabelDrop + plot.TextH() / 2, "-");
    DrawBar(plot, numeratorLeft, barRight, barRow);
}

// The label of a/b times pi ("n" stands for pi) under the tick at s; a and b are in lowest terms.
void DrawPiLabel(const Plot& plot, double s, std::int32_t a, std::int32_t b, Side side) {
    const Extended P = plot.View().ToPixelX(s);
    const Extended B = plot.View().ToPixelY(0);
    if (b != 1) {
        DrawPiFraction(plot, P, B, a, b, side);
        return;
    }
    // A whole multiple is one line: n, 3n, -n, -3n.
    const std::string text =
        std::string(side == Side::Left ? "-" : "") + (a == 1 ? "" : IntToStr(a)) + "n";
    plot.canvas.TextOut(P - plot.TextW(text) / 2, B + LabelDrop, text);
}

// The tick positions are running sums of pi/N, each formed as always, also for the ticks too far
// from the area to be drawn; the tick counter k counts them. Only the ticks between near and far
// are handed to atTick.
template <class AtTick>
void WalkPiTicks(const Plot& plot, Side side, PiDenominator& denominator, double near, double far,
                 const AtTick& atTick) {
    const double edge = side == Side::Right ? plot.View().MaxX() : plot.View().MinX();
    double s = 0;
    std::int32_t k = 0;
    while (side == Side::Right ? s < edge : s > edge) {
        s = NextPiTick(s, side, denominator);
        k += side == Side::Right ? 1 : -1;
        if (s >= near && s <= far) atTick(s, k);
    }
}

// The labels come from the tick counter. Only the ticks a label's reach (and a pixel) beyond the
// area's edges are looked at closer.
void DrawPiXScale(const Plot& plot, Side side, PiDenominator& denominator) {
    const Extended reach = LabelReach(plot);
    const Extended bottom =
        std::max(plot.View().ToPixelY(-TickBack),
                 plot.View().ToPixelY(0) + LabelDrop + BarGap + 2 * plot.TextH());
    const double margin = double((reach + 2) / plot.View().PixelsPerUnit);
    const double near = plot.View().MinX() - margin, far = plot.View().MaxX() + margin;
    WalkPiTicks(plot, side, denominator, near, far, [&](double s, std::int32_t k) {
        const Extended P = plot.View().ToPixelX(s);
        if (!MayShow(plot, P - reach, plot.View().ToPixelY(TickFront), P + reach, bottom)) return;
        plot.DrawLine(s, -TickBack, s, TickFront);
        std::int32_t den = denominator.Value();
        std::int32_t num = side == Side::Right ? k : -k;
        ReduceFraction(num, den);
        DrawPiLabel(plot, s, num, den, side);
    });
}

// The grid's lines are the ticks' lines drawn across the whole area, before the axes so that the
// axes and the curves lie over them.
void DrawGridColumn(const Plot& plot, Extended column) {
    if (column < 0 || column > plot.View().Width) return;
    plot.canvas.MoveTo(column, 0);
    plot.canvas.LineTo(column, Extended(plot.View().Height) + 1);
}

void DrawGridRow(const Plot& plot, Extended row) {
    if (row < 0 || row > plot.View().Height) return;
    plot.canvas.MoveTo(0, row);
    plot.canvas.LineTo(Extended(plot.View().Width) + 1, row);
}

// Columns at the x ticks as the scale places them. A π box that holds no whole number leaves out
// the columns: the scale meets that error itself, right after, with its usual message.
void DrawGridColumns(const Plot& plot) {
    const double low = plot.View().MinX() - 1, high = plot.View().MaxX() + 1;
    const auto column = [&](double x) { DrawGridColumn(plot, plot.View().ToPixelX(x)); };
    if (plot.work.XLabels == XScale::Numbers) {
        const auto whole = [&](std::int32_t i) { column(i); };
        if (plot.View().MaxX() > 0)
            WalkTicks(LastTick(plot.View().MaxX(), Side::Right), Side::Right, low, high, whole);
        if (plot.View().MinX() < 0)
            WalkTicks(LastTick(plot.View().MinX(), Side::Left), Side::Left, low, high, whole);
    }
    if (plot.work.XLabels != XScale::PiFractions) return;
    PiDenominator denominator(plot.work.PiDenominator);
    try {
        denominator.TickGap();
    } catch (const std::runtime_error&) {
        return;
    }
    for (const Side side : {Side::Right, Side::Left})
        WalkPiTicks(plot, side, denominator, low, high, [&](double s, std::int32_t) { column(s); });
}

void DrawGridRows(const Plot& plot) {
    const double low = plot.View().MinY() - 1, high = plot.View().MaxY() + 1;
    const auto row = [&](std::int32_t i) { DrawGridRow(plot, plot.View().ToPixelY(i)); };
    if (plot.View().MaxY() > 0)
        WalkTicks(LastTick(plot.View().MaxY(), Side::Right), Side::Right, low, high, row);
    if (plot.View().MinY() < 0)
        WalkTicks(LastTick(plot.View().MinY(), Side::Left), Side::Left, low, high, row);
}

} // namespace

// The grid follows the scale: without "Скала" there are no ticks, and so no grid.
void DrawGrid(const Plot& plot) {
    if (!plot.work.Display.Grid || !plot.work.Scale) return;
    plot.canvas.SetPenColor(GridColor);
    plot.canvas.SetLineStyle(1, Dash::Solid); // whatever the curves of the last redraw left
    DrawGridColumns(plot);
    DrawGridRows(plot);
}

// The zoom is at its floor already (see Redraw).
void DrawAxes(const Plot& plot) {
    plot.canvas.SetPenColor(clBlack);
    plot.canvas.SetLineStyle(int(plot.work.Display.Lines), Dash::Solid);
    DrawAxisLines(plot);
    // Ticks and fraction bars stay thin at any width.
    plot.canvas.SetLineStyle(1, Dash::Solid);
    if (!plot.work.Scale) return;
    plot.canvas.TextOut(plot.View().ToPixelX(0) + OriginLabelGap,
                        plot.View().ToPixelY(0) + OriginLabelGap, "0");
    DrawYScale(plot);
    if (plot.work.XLabels == XScale::Numbers) DrawWholeXScale(plot);
    if (plot.work.XLabels == XScale::PiFractions) {
        PiDenominator denominator(plot.work.PiDenominator);
        DrawPiXScale(plot, Side::Right, denominator);
        DrawPiXScale(plot, Side::Left, denominator);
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
