// The redraw recorded as vectors: the same picture as on screen, one path per curve, the labels as
// text, the same end at an error, and no box shown a second time.
#include "plot/picture.h"
#include "tests/platform/recorded_svg.h"
#include "tests/plot/picture.h"
#include "tests/window/window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace {

class RecordedPictureTest : public WindowFixture {
protected:
    // The picture recorded to an SVG of the plot area's size, and the messages handed back.
    RecordedSvg Record() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(WindowPicture().Size());
        generator.setViewBox(QRect(QPoint(0, 0), WindowPicture().Size()));
        QPainter painter(&generator);
        returned = WindowPicture().Record(painter);
        painter.end();
        return ReadSvg(buffer.data());
    }

    static bool HasText(const RecordedSvg& svg, const std::string& text) {
        return std::find(svg.texts.begin(), svg.texts.end(), text) != svg.texts.end();
    }

    RedrawMessages returned;
};

TEST_F(RecordedPictureTest, SameLinesAsOnScreenWithOnePathPerCurveAndTheLabelsAsText) {
    form->RadioButton2->setChecked(true); // the π scale, N = 4
    Graphs[1] = {true, Red, "sin(x)"};
    Graphs[3] = {true, Blue, "x^2/4-2"};
    ASSERT_EQ(RedrawError(), "");
    const QImage screen = Picture().copy();
    const RecordedSvg svg = Record();
    EXPECT_EQ(returned, RedrawMessages{});
    EXPECT_EQ(Picture(), screen) << "the window's picture stays";

    ASSERT_EQ(svg.paths.size(), 3u) << "axes, ticks and bars; then each curve";
    EXPECT_EQ(svg.paths[0].stroke, "#000000");
    EXPECT_EQ(svg.paths[1].stroke, ToQColor(Red).name());
    EXPECT_EQ(svg.paths[2].stroke, ToQColor(Blue).name());
    EXPECT_EQ(svg.paths[1].subpaths.size(), 1u) << "the sine never leaves the area";
    for (const std::string label : {"f(x)=sin(x)", "f(x)=x^2/4-2", "0", "1", "-2", "n", "2n", "3"})
        EXPECT_TRUE(HasText(svg, label)) << label;

    const QImage rendered = RenderSvg(svg.bytes, WindowPicture().Size());
    const QRect area(QPoint(0, 0), WindowPicture().Size());
    for (const TColor color : {Red, Blue})
        EXPECT_EQ(SameLinesWithinAPixel(screen, rendered, ToQColor(color), area), "")
            << ToQColor(color).name().toStdString();
    // The axes, away from the labels.
    for (const int y : {10, 100, 200})
        EXPECT_TRUE(InkedNear(rendered, OriginX, y, Qt::black)) << "y axis at row " << y;
    for (const int x : {20, 150, 600})
        EXPECT_TRUE(InkedNear(rendered, x, OriginY, Qt::black)) << "x axis at column " << x;
}

// sqrt(-x) fails at the first sample right of the origin: the recorded curve ends where the
// screen's does, the messages come back once each, and no box opens.
TEST_F(RecordedPictureTest, StopsWhereTheRedrawStopsAndShowsNoBox) {
    form->CheckBox1->setChecked(false);
    Graphs[1] = {true, Blue, "2x"};
    Graphs[2] = {true, Red, "sqrt(-x)"};
    Graphs[3] = {true, Blue, "1"};
    ASSERT_EQ(RedrawError(), "Invalid floating point operation");
    messages.Clear();
    const QImage screen = Picture().copy();

    const RecordedSvg svg = Record();
    EXPECT_EQ(returned, (RedrawMessages{"Грешка във формулата на Графика 1",
                                        "Invalid floating point operation."}));
    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(svg.paths.size(), 2u) << "the axes and the one curve drawn";
    int lastColumn = 0;
    for (int x = 0; x < screen.width(); ++x)
        for (int y = 0; y < screen.height(); ++y)
            if (FromQColor(screen.pixelColor(x, y)) == Red) lastColumn = x;
    const QPointF end = svg.paths[1].subpaths.back().back();
    EXPECT_NEAR(end.x(), lastColumn + 1, 1.0);
}

} // namespace
