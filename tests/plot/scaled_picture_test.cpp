// The picture on a scaled screen: run with QT_SCALE_FACTOR set (2 and 1.5), so that the real
// window has that device pixel ratio. The image has the device's pixels; lines stand at their
// logical places, round(r) device pixels thick; curves take a sample per device column; text is
// rasterised at r; the view stays in logical pixels.
#include "plot/picture.h"
#include "plot/view.h"
#include "tests/plot/picture.h"
#include "tests/window/control_input.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr Extended Pi = 3.14159265358979323846264338327950288L;

double Ratio() {
    return Picture().devicePixelRatio();
}

int Thickness() {
    return int(std::lround(Ratio()));
}

// The device pixel where a whole logical position lands: Round(p x r), halves to even.
int Device(Extended logical) {
    return int(std::nearbyint(logical * Ratio()));
}

std::string Where(int x, int y) {
    return "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

class ScaledPictureTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        const char* factor = std::getenv("QT_SCALE_FACTOR");
        ASSERT_NE(factor, nullptr) << "run with QT_SCALE_FACTOR set";
        ASSERT_EQ(form->rav->devicePixelRatio(), std::atof(factor));
        ASSERT_GT(Ratio(), 1);
        Graphs[1].Visible = false;
    }
};

// What the window shows of the plot area, at the screen's own resolution.
QImage Shown(TForm1& form) {
    return form.rav->grab().toImage();
}

TEST_F(ScaledPictureTest, ImageHasTheDevicesPixelsAndTheRatio) {
    for (const QSize outer : {QSize(890, 656), QSize(901, 611)}) {
        form->resize(outer - (form->frameGeometry().size() - form->size()));
        QCoreApplication::processEvents();
        Redraw();
        const int width = form->rav->Width(), height = form->rav->Height();
        EXPECT_EQ(Picture().size(),
                  QSize(int(std::ceil(width * Ratio())), int(std::ceil(height * Ratio()))))
            << width << " x " << height;
        EXPECT_EQ(Picture().devicePixelRatio(), form->rav->devicePixelRatio());
        // The window copies the pixels as they are, neither scaled nor smoothed.
        const QImage shown = Shown(*form);
        ASSERT_GE(shown.width(), Picture().width() - 1);
        for (int y = 0; y < std::min(shown.height(), Picture().height()); ++y)
            for (int x = 0; x < std::min(shown.width(), Picture().width()); ++x)
                ASSERT_EQ(shown.pixel(x, y), Picture().pixel(x, y)) << Where(x, y);
    }
}

// A line at its logical place, covering the logical pixels [from, to) along it: the band of their
// device pixels, from Device(from) up to Device(to), Thickness() deep from Device(at) on, is black,
// and the device pixels just outside the band across it at its start, and just before its start
// along it, are white.
struct LogicalLine {
    const char* name;
    bool horizontal;
    Extended at, from, to;
};

void ExpectLine(const LogicalLine& line) {
    SCOPED_TRACE(line.name);
    const int first = Device(line.at), last = first + Thickness() - 1;
    const int start = std::max(0, Device(line.from));
    const int end =
        std::min(Device(line.to), line.horizontal ? Picture().width() : Picture().height());
    ASSERT_LT(start, end);
    const auto pixelAt = [&](int along, int across) {
        return line.horizontal ? PixelAt(along, across) : PixelAt(across, along);
    };
    const auto where = [&](int along, int across) {
        return line.horizontal ? Where(along, across) : Where(across, along);
    };
    for (int along = start; along < end; ++along)
        for (int across = first; across <= last; ++across)
            ASSERT_EQ(pixelAt(along, across), clBlack) << where(along, across);
    EXPECT_EQ(pixelAt(start, first - 1), clWhite) << where(start, first - 1);
    EXPECT_EQ(pixelAt(start, last + 1), clWhite) << where(start, last + 1);
    if (start > 0) {
        EXPECT_EQ(pixelAt(start - 1, first), clWhite) << where(start - 1, first);
    }
}

TEST_F(ScaledPictureTest, AxesTicksAndBarsStandAtTheirLogicalPlacesOneLogicalPixelThick) {
    Redraw();
    const Extended width = form->rav->Width() + 1, height = form->rav->Height() + 1;
    ExpectLine({"x axis", true, Extended(OriginY), 0, width});
    ExpectLine({"y axis", false, Extended(OriginX), 0, height});
    ExpectLine({"y tick at 1", true, ToPixelY(1), ToPixelX(-0.05), ToPixelX(0.06)});
    ExpectLine({"y tick at -2", true, ToPixelY(-2), ToPixelX(-0.05), ToPixelX(0.06)});
    // Drawn upwards, the upper end left out.
    ExpectLine({"x tick at 1", false, ToPixelX(1), ToPixelY(0.06) + 1, ToPixelY(-0.05) + 1});

    form->RadioButton2->setChecked(true);
    Redraw();
    // The bar of pi/4: the letter's width, centred on the tick, below the letter.
    const Extended tick = ToPixelX(double(Pi / 4));
    const int halfLetter = TextW("n") / 2;
    const Extended barRow = ToPixelY(0) + 5 + TextH();
    ExpectLine({"bar of n/4", true, barRow, tick - halfLetter, tick + halfLetter + 1});
    ExpectLine({"pi tick at n/4", false, tick, ToPixelY(0.06) + 1, ToPixelY(-0.05) + 1});
}

// y = x/3 at a zoom where its values, rounded to three decimals, step by a few logical pixels at
// places that fall between logical columns: every device column holds its own sample, at the
// device row of that sample's rounded value, and where the curve runs flat it is Thickness()
// pixels deep.
TEST_F(ScaledPictureTest, CurveTakesASamplePerDeviceColumnAtItsOwnDeviceRow) {
    form->CheckBox1->setChecked(false);
    Graphs[1] = grafika{true, Red, "x/3"};
    PixelsPerUnit = 2048;
    Redraw();
    const Extended ratio = Ratio();
    const Extended step = 1 / (Extended(PixelsPerUnit) * ratio);
    const auto rowOf = [&](double x) {
        const double y = double(std::nearbyint(Extended(x) / 3 * 1000) / 1000);
        return int(std::nearbyint((OriginY - Extended(y) * PixelsPerUnit) * ratio));
    };
    // Left of the label, which covers the curve from its column on.
    const int columns = Device((form->rav->Width() / 3) * 2 - 100) - 1;
    std::vector<int> rows;
    for (double x = MinX(); int(rows.size()) < columns; x = double(x + step))
        rows.push_back(rowOf(x));
    int steps = 0;
    for (int column = 0; column + 1 < columns; ++column) {
        const int row = rows[std::size_t(column)];
        ASSERT_EQ(PixelAt(column, row), Red) << Where(column, row);
        steps += rows[std::size_t(column) + 1] != row;
        const bool flat = column >= 2 && rows[std::size_t(column) - 2] == row &&
                          rows[std::size_t(column) - 1] == row &&
                          rows[std::size_t(column) + 1] == row;
        if (!flat) continue;
        for (int depth = 1; depth < Thickness(); ++depth)
            ASSERT_EQ(PixelAt(column, row + depth), Red) << Where(column, row + depth);
        for (const int outside : {row - 1, row + Thickness()})
            ASSERT_NE(PixelAt(column, outside), Red) << Where(column, outside);
    }
    EXPECT_GT(steps, 30) << "the view should show many steps of the rounded values";
}

// The label's glyphs are drawn at the device's resolution: many of the logical pixels it covers
// hold more than one shade, which a logical rendering blown up could not.
TEST_F(ScaledPictureTest, LabelGlyphsHaveInkFinerThanALogicalPixel) {
    form->CheckBox1->setChecked(false);
    Graphs[1] = grafika{true, clBlack, "0*(sin(x)+cos(x))"};
    Redraw();
    const int column = (form->rav->Width() / 3) * 2 - 100;
    const std::string label = "f(x)=0*(sin(x)+cos(x))";
    // The label hangs from the axis row, which the curve runs along; below it, only the label.
    const int top = OriginY + 1, bottom = OriginY + TextH();
    int finer = 0, inked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = column; x < column + TextW(label); ++x) {
            const QRgb corner = Picture().pixel(Device(x), Device(y));
            bool uniform = true;
            for (int dy = Device(y); dy < Device(y + 1); ++dy)
                for (int dx = Device(x); dx < Device(x + 1); ++dx)
                    uniform = uniform && Picture().pixel(dx, dy) == corner;
            finer += !uniform;
            inked += corner != qRgb(255, 255, 255);
        }
    EXPECT_GT(inked, 20);
    EXPECT_GT(finer, 20);
}

// Vectors (SVG, PDF, print) are drawn in logical pixels: the recorded picture is the one a screen
// of ratio 1 gives, while the shown one has the device's pixels.
TEST_F(ScaledPictureTest, RecordedPictureIsThatOfARatioOfOne) {
    Graphs[1].Visible = true;
    form->RadioButton2->setChecked(true);
    Redraw();
    EXPECT_EQ(WindowPicture().Size(), QSize(form->rav->Width(), form->rav->Height()));
    EXPECT_EQ(WindowPicture().Pixels().devicePixelRatio(), Ratio());
    const auto record = [] {
        QImage image(WindowPicture().Size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_TRUE(WindowPicture().Record(painter).empty());
        return image;
    };
    const QImage scaled = record();
    form->rav->Canvas().SetDevicePixelRatio(1);
    EXPECT_EQ(scaled, record());
}

// Pan steps, the drag and the readout count logical pixels, as at a ratio of 1.
TEST_F(ScaledPictureTest, ViewStaysInLogicalPixels) {
    PixelsPerUnit = 16;
    Hover(form->rav, QPoint(OriginX + 20, OriginY + 8));
    EXPECT_EQ(form->Label10->text(), "x=1,25, y=-0,5");
    const std::int32_t x = OriginX, y = OriginY;
    form->Button6->click();
    EXPECT_EQ(OriginX, x - 10);
    const QPoint grab(300, 200), drop = grab + QPoint(40, -20);
    QTest::mousePress(form->rav, Qt::LeftButton, {}, grab);
    QTest::mouseMove(form->rav, drop);
    QTest::mouseRelease(form->rav, Qt::LeftButton, {}, drop);
    EXPECT_EQ(OriginX, x - 10 + 40);
    EXPECT_EQ(OriginY, y - 20);
    EXPECT_EQ(PixelsPerUnit, 16);
}

} // namespace
