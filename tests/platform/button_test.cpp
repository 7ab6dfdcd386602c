#include "platform/button.h"

#include <QApplication>
#include <QBackingStore>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Two pictures of a button that are the same pixel for pixel, but for the pixels in `blended`,
// which may differ by a few levels in each channel.
testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected,
                                     const QRect& blended = {}) {
    if (actual.size() != expected.size()) return testing::AssertionFailure() << "sizes differ";
    const auto near = [](QRgb a, QRgb b) {
        for (const int shift : {0, 8, 16, 24})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
        return true;
    };
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (a == e || (blended.contains(x, y) && near(a, e))) continue;
            return testing::AssertionFailure()
                   << "(" << x << ", " << y << ") is " << std::hex << a << ", not " << e;
        }
    return testing::AssertionSuccess();
}

// Qt's own button and ours side by side in one window, with the same caption and size.
class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        window.resize(240, 80);
        window.setPalette(QColor(212, 208, 200));
        plain = new QPushButton("<", &window);
        ours = new TButton("<", &window);
        // Overlapping neighbours, as on the form: what lies under a button shows through.
        plain->setGeometry(20, 20, 27, 25);
        ours->setGeometry(120, 20, 27, 25);
        auto* under = new QPushButton("/\\", &window);
        under->setGeometry(0, 0, 25, 25);
        auto* underOurs = new QPushButton("/\\", &window);
        underOurs->setGeometry(100, 0, 25, 25);
        under->lower();
        underOurs->lower();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // What the window's image holds where the button is, in device pixels, as shown now.
    QImage Shown(QPushButton& button) {
        button.repaint();
        const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
        if (store == nullptr) return {};
        const qreal ratio = store->devicePixelRatio();
        const QRect area(button.geometry().topLeft() * ratio, button.size() * ratio);
        return store->copy(area).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    // The button's corner that its neighbour underneath shows through, in device pixels: the
    // blend of the picture there may round otherwise than drawing onto the neighbour does.
    QRect UnderNeighbour() const { return QRect(0, 0, 5, 5); }

    QWidget window;
    QPushButton* plain = nullptr;
    TButton* ours = nullptr;
};

// Each look is drawn once and then shown from its picture: every time it must be what Qt draws,
// pixel for pixel, in the window and when the button is grabbed.
TEST_F(ButtonTest, ShowsEveryLookAsQtDrawsIt) {
    struct Step {
        const char* name;
        std::function<void(QPushButton&)> change;
    };
    const Step steps[] = {
        {"as made", [](QPushButton&) {}},
        {"pressed", [](QPushButton& b) { b.setDown(true); }},
        {"released", [](QPushButton& b) { b.setDown(false); }},
        {"pressed again", [](QPushButton& b) { b.setDown(true); }},
        {"released again", [](QPushButton& b) { b.setDown(false); }},
        {"disabled", [](QPushButton& b) { b.setEnabled(false); }},
        {"enabled", [](QPushButton& b) { b.setEnabled(true); }},
        {"default", [](QPushButton& b) { b.setDefault(true); }},
        {"new caption", [](QPushButton& b) { b.setText("Помощ"); }},
        {"new font", [](QPushButton& b) { b.setFont(QFont("DejaVu Serif", 11)); }},
        {"new palette", [](QPushButton& b) { b.setPalette(QColor(160, 200, 160)); }},
        {"focused from the keyboard", [](QPushButton& b) { b.setFocus(Qt::TabFocusReason); }},
        {"resized", [](QPushButton& b) { b.resize(60, 30); }},
    };
    for (const Step& step : steps) {
        step.change(*plain);
        const QImage expected = Shown(*plain);
        const QImage grabbed = plain->grab().toImage();
        step.change(*ours);
        ASSERT_FALSE(expected.isNull());
        const QImage shown = Shown(*ours), oursGrabbed = ours->grab().toImage();
        EXPECT_TRUE(SamePicture(shown, expected, UnderNeighbour())) << step.name;
        EXPECT_TRUE(SamePicture(oursGrabbed, grabbed)) << step.name;
    }
}

} // namespace
