// What the window shows: after every action the window's backing store holds the canvas's picture,
// though only the part of it that changed is painted. Run at ratios 1, 2 and 1.5.

#include "control_input.h"
#include "window_fixture.h"

#include <QBackingStore>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <functional>

namespace {

// Sums the areas that paint events ask the plot area to paint.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
    std::int64_t Pixels() const { return pixels_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels_ += std::int64_t(rect.width()) * rect.height();
        return false;
    }

private:
    std::int64_t pixels_ = 0;
};

class ScreenTest : public WindowFixture {
protected:
    // The plot area's part of the window's backing store, in device pixels: what the screen shows
    // of it. At a fractional ratio the canvas reaches past the area's last device pixel by part
    // of one; only the whole pixels are compared.
    QImage Screen() const {
        const auto* store = dynamic_cast<const QImage*>(form->backingStore()->paintDevice());
        if (store == nullptr) return {};
        const QImage screen = store->copy(DeviceArea(store->devicePixelRatio()));
        return screen.convertToFormat(QImage::Format_RGB32);
    }
    QImage Canvas() const {
        const QImage& canvas = form->rav->Canvas().Image();
        QImage whole =
            canvas.copy(QRect(QPoint(0, 0), DeviceArea(canvas.devicePixelRatio()).size()));
        whole.setDevicePixelRatio(1);
        return whole;
    }
    QRect DeviceArea(qreal ratio) const {
        const QPointF at = QPointF(form->rav->mapTo(form.get(), QPoint(0, 0))) * ratio;
        return {at.toPoint(),
                QSize(int(form->rav->width() * ratio), int(form->rav->height() * ratio))};
    }

    // Three curves, two of them using k; k runs from 1 in steps of 0.5.
    void ThreeCurves() {
        Graphs[2] = grafika{true, RGBToColor(200, 0, 0), "k*sin(x)+1"};
        Graphs[3] = grafika{true, RGBToColor(0, 0, 200), "x^2/k-2"};
        form->Edit3->setText("1");
        form->Edit4->setText("8");
        form->Edit5->setText("0,5");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

TEST_F(ScreenTest, ShowsTheCanvasAfterEveryAction) {
    ThreeCurves();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {">", [&] { QTest::mouseClick(form->Button6, Qt::LeftButton); }},
        {"/\\", [&] { QTest::mouseClick(form->Button3, Qt::LeftButton); }},
        {"slider right", [&] { QTest::keyClick(form->TrackBar1, Qt::Key_Right); }},
        {"+", [&] { QTest::mousePress(form->Button7, Qt::LeftButton); }},
        {"release +", [&] { QTest::mouseRelease(form->Button7, Qt::LeftButton); }},
        {"slider to 6", [&] { form->TrackBar1->setValue(6); }},
        {"wheel down", [&] { Wheel(form->rav, -120); }},
        {"<", [&] { QTest::mouseClick(form->Button5, Qt::LeftButton); }},
        {"drag",
         [&] {
             QTest::mousePress(form->rav, Qt::LeftButton, {}, QPoint(300, 300));
             QTest::mouseMove(form->rav, QPoint(240, 330));
             QTest::mouseRelease(form->rav, Qt::LeftButton, {}, QPoint(240, 330));
         }},
        {"-", [&] { QTest::mouseClick(form->Button8, Qt::LeftButton); }},
        {"slider left", [&] { QTest::keyClick(form->TrackBar1, Qt::Key_Left); }},
        {"wheel up twice", [&] { Wheel(form->rav, 240); }},
        {"\\/", [&] { QTest::mouseClick(form->Button4, Qt::LeftButton); }},
    };
    for (const Step& step : steps) {
        step.act();
        QCoreApplication::processEvents();
        ASSERT_FALSE(Screen().isNull());
        EXPECT_EQ(Screen(), Canvas()) << "after " << step.name;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// A pan changes the tiles that the curve and the axes cross, a small part of the area: only
// those are painted.
TEST_F(ScreenTest, APanPaintsOnlyWhatThePicturesDrewOn) {
    const PaintedArea painted(form->rav);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_GT(painted.Pixels(), 0);
    EXPECT_LT(painted.Pixels(), form->rav->Width() * form->rav->Height() / 4);
    EXPECT_EQ(Screen(), Canvas());
}

} // namespace
