#include "bench/action_scene.h"

#include "accessibility/window_accessibility.h"
#include "bench/redraw_scene.h"
#include "window/window_plot.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QTest>
#include <QWindow>

namespace {

// The plot area's place in the window: the left column is 168 pixels wide, and the area ends 20
// pixels short of the window's right edge and 35 short of its bottom edge.
constexpr int LeftColumn = 168;
constexpr int RightMargin = 20;
constexpr int BottomMargin = 35;

std::int64_t AreaOf(const QRegion& region) {
    std::int64_t area = 0;
    for (const QRect& rect : region)
        area += std::int64_t(rect.width()) * rect.height();
    return area;
}

} // namespace

ActionScene::ActionScene(int width, int height) {
    SetDecimalSeparator(',');
    form_ = std::make_unique<TForm1>();
    MakeAccessible(*form_);
    PutBenchPlot(*form_);
    form_->show();
    // A window that never shows fails the check of the backing store at the end of the run.
    static_cast<void>(QTest::qWaitForWindowExposed(form_.get()));
    const QSize frame = form_->frameGeometry().size() - form_->size();
    form_->resize(QSize(LeftColumn + width + RightMargin, height + BottomMargin) - frame);
    QCoreApplication::processEvents();
    ShowOnScreen();
    qApp->installEventFilter(this);
}

ActionScene::~ActionScene() {
    qApp->removeEventFilter(this);
}

void ActionScene::ShowOnScreen() {
    QCoreApplication::sendPostedEvents();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(form_.get(), &request);
}

bool ActionScene::ScreenShowsCanvas() const {
    // A raster backing store paints into an image: what the window shows.
    const auto* screen = dynamic_cast<const QImage*>(form_->backingStore()->paintDevice());
    if (screen == nullptr) return false;
    const QImage& canvas = form_->rav->Canvas().Image();
    const QRect area = QRect(form_->rav->mapTo(form_.get(), QPoint(0, 0)), canvas.size());
    return screen->copy(area).convertToFormat(QImage::Format_RGB32) == canvas;
}

int ActionScene::PlotArea() const {
    return form_->rav->Width() * form_->rav->Height();
}

bool ActionScene::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType())
        painted_ += AreaOf(static_cast<QPaintEvent*>(event)->region());
    return false;
}
