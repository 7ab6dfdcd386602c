#include "plot/axes.h"

#include "plot/plot_state.h"
#include "plot/view.h"
#include "ui/form1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <numeric>
#include <string>

namespace {

// Pi to the precision of Extended.
constexpr Extended Pi = 3.14159265358979323846264338327950288L;

enum class Side { Right, Left };

TCanvas& Canvas() {
    return Form1->rav->Canvas();
}

void RaiseZoomToFloor() {
    // Written so that a zoom that is not a number is raised too.
    if (!(PixelsPerUnit >= 10.0)) PixelsPerUnit = 10.0;
}

void DrawAxisLines() {
    const int width = Form1->rav->Width();
    const int height = Form1->rav->Height();
    Canvas().MoveTo(OriginX, 0);
    Canvas().LineTo(OriginX, height);
    Canvas().MoveTo(0, OriginY);
    Canvas().LineTo(width, OriginY);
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

// Every loop walks out from the origin until it passes the edge; the edge is fetched anew at every
// test because the loops compare an integer against the current view.
void DrawYScale() {
    for (std::int32_t i = 0; i < MaxY();)
        DrawYTick(++i);
    for (std::int32_t i = 0; i > MinY();)
        DrawYTick(--i);
}

void DrawWholeXScale() {
    for (std::int32_t i = 0; i < MaxX();)
        DrawWholeXTick(++i);
    for (std::int32_t i = 0; i > MinX();)
        DrawWholeXTick(--i);
}

// N of the pi scale, read from its box every time it is needed.
std::int32_t PiDenominator() {
    return StrToInt(Form1->Edit1->text().toStdString());
}

// One step of pi/N from s, in extended, stored as a double.
double PiStep(double s, Side side) {
    const std::int32_t n = PiDenominator();
    if (n == 0) throw EZeroDivide();
    const Extended step = Pi / n;
    return ToDouble(side == Side::Right ? s + step : s - step);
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

// The tick positions are running sums of pi/N; the labels come from the tick counter k.
void DrawPiXScale(Side side) {
    double s = 0;
    std::int32_t k = 0;
    const auto inView = [&] { return side == Side::Right ? s < MaxX() : s > MinX(); };
    while (inView()) {
        s = PiStep(s, side);
        k += side == Side::Right ? 1 : -1;
        DrawLine(s, -0.05, s, 0.06);
        std::int32_t den = PiDenominator();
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
        DrawPiXScale(Side::Right);
        DrawPiXScale(Side::Left);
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
