#include "accessibility/trace_cursor.h"

#include "accessibility/accessible_texts.h"
#include "accessibility/plot_description.h"
#include "platform/message_box.h"
#include "window/form1.h"
#include "window/readout.h"
#include "window/window_plot.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The cursor's mark: a small ring over the plot area, not part of its picture. Clicks go through
// it to the plot area.
class TraceMark : public QWidget {
public:
    static constexpr int Size = 11;

    explicit TraceMark(QWidget* plot) : QWidget(plot) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        resize(Size, Size);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawEllipse(ring);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawEllipse(ring);
    }
};

// The columns a curve is sampled at in the window's view, left to right.
std::vector<double> Columns() {
    return SamplePositions(WindowWork.View, WindowWork.View.Ratio);
}

std::size_t Nearest(const std::vector<double>& columns, double x) {
    const auto after = std::lower_bound(columns.begin(), columns.end(), x);
    if (after == columns.begin()) return 0;
    if (after == columns.end()) return columns.size() - 1;
    const auto before = after - 1;
    return std::size_t((x - *before <= *after - x ? before : after) - columns.begin());
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// What the cursor finds on the curve of a slot at a column: the readout's text, what the screen
// reader says, and the curve's value when it has one there.
struct Found {
    std::string readout;
    std::string spoken;
    std::optional<double> y;
};

Found FindOnCurve(int slot, std::size_t column, double x) {
    const grafika& graph = WindowWork.Graphs[slot];
    const CurveMemory::Slot& memory = WindowCurves.Of(slot);
    const std::string name = GraphTable::Name(slot);
    const std::string noValue = ReadoutText(x);
    const auto nothing = [&](const char* why) {
        return Found{noValue, AccessibleText::NothingToTrace(name, why), std::nullopt};
    };
    using Ending = CurveMemory::Slot::Outcome::Ending;
    if (!graph.Visible) return nothing(AccessibleText::Hidden);
    if (IsBlank(graph.Formula)) return nothing(AccessibleText::Empty);
    if (memory.outcome.ending == Ending::Unreadable) return nothing(AccessibleText::Unreadable);
    if (memory.outcome.ending == Ending::NotDrawn) return nothing(AccessibleText::NotDrawn);
    const std::vector<double>& samples = memory.samples.Values();
    if (column >= samples.size())
        return {noValue, name + ": " + AccessibleText::Undefined(noValue, memory.outcome.message),
                std::nullopt};
    const double y = samples[column];
    const std::string readout = ReadoutText(x, y);
    return {readout, name + ": " + readout, y};
}

// x = 0, or the middle of the view when 0 lies outside it.
double HomeX() {
    const PlotView& view = WindowWork.View;
    if (view.MinX() <= 0 && 0 <= view.MaxX()) return 0;
    return (view.MinX() + view.MaxX()) / 2;
}

} // namespace

TraceCursor::TraceCursor(TForm1& form, Announce announce)
    : QObject(&form), form_(form), announce_(std::move(announce)), mark_(new TraceMark(form.rav)) {
    form.rav->installEventFilter(this);
}

void TraceCursor::ToggleFocus() {
    if (form_.rav->hasFocus()) {
        QWidget* back = before_ ? before_.data() : static_cast<QWidget*>(form_.Button1);
        back->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    before_ = QApplication::focusWidget();
    form_.rav->setFocus(Qt::ShortcutFocusReason);
}

void TraceCursor::Step(int columns) {
    onPoint_.reset();
    if (!x_) return Home();
    const std::vector<double> all = Columns();
    const std::ptrdiff_t at = std::ptrdiff_t(Nearest(all, *x_)) + columns;
    x_ = all[std::size_t(std::clamp<std::ptrdiff_t>(at, 0, std::ptrdiff_t(all.size()) - 1))];
    Show(true);
}

void TraceCursor::Home() {
    onPoint_.reset();
    Place(HomeX());
    Show(true);
}

// The points of the edited graph, its crossings with the others included, in order of x.
static std::vector<CurvePoint> PointsOfSlot(const ViewPoints& found, int slot) {
    std::vector<CurvePoint> own;
    for (const CurvePoint& point : found.points)
        if (point.slot == slot || point.other == slot) own.push_back(point);
    std::stable_sort(own.begin(), own.end(),
                     [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    return own;
}

// The next point right of the cursor (direction 1) or left of it (-1); from a point, the next in
// the list, so that points at one x are each visited.
void TraceCursor::StepToPoint(int direction) {
    if (!x_) Place(HomeX());
    const std::vector<CurvePoint> all = PointsOfSlot(points_.Of(WindowWork), form_.ChosenSlot());
    std::optional<std::size_t> next;
    const auto same = [&](const CurvePoint& point) {
        return onPoint_ && point.x == onPoint_->x && point.kind == onPoint_->kind &&
               point.slot == onPoint_->slot && point.other == onPoint_->other;
    };
    const auto at = std::find_if(all.begin(), all.end(), same);
    if (at != all.end()) {
        const std::ptrdiff_t index = (at - all.begin()) + direction;
        if (index >= 0 && index < std::ptrdiff_t(all.size())) next = std::size_t(index);
    } else {
        // A point within half a column of the cursor is where it stands: the next lies beyond.
        const double half = 0.5 / (WindowWork.View.PixelsPerUnit * WindowWork.View.Ratio);
        if (direction > 0) {
            for (std::size_t i = 0; i < all.size() && !next; ++i)
                if (all[i].x > *x_ + half) next = i;
        } else {
            for (std::size_t i = all.size(); i > 0 && !next; --i)
                if (all[i - 1].x < *x_ - half) next = i - 1;
        }
    }
    if (!next) {
        announce_(spoken_ = direction > 0 ? "Няма точка вдясно" : "Няма точка вляво");
        return;
    }
    const CurvePoint& point = all[*next];
    onPoint_ = point;
    Place(double(point.x));
    const std::string text = PointText(point);
    form_.Label10->setText(QString::fromStdString(text));
    spoken_ = text;
    PlaceMark(double(point.y));
    announce_(spoken_);
}

std::size_t TraceCursor::Place(double x) {
    const std::vector<double> all = Columns();
    const std::size_t column = Nearest(all, x);
    x_ = all[column];
    return column;
}

void TraceCursor::Redrawn() {
    if (!x_) return;
    try {
        const std::size_t column = Place(*x_);
        PlaceMark(FindOnCurve(form_.ChosenSlot(), column, *x_).y);
    } catch (...) {
        // A view whose columns cannot be worked out shows no mark; the next key tries again.
        mark_->hide();
    }
}

void TraceCursor::Show(bool speak) {
    const std::size_t column = Place(*x_);
    const Found found = FindOnCurve(form_.ChosenSlot(), column, *x_);
    form_.Label10->setText(QString::fromStdString(found.readout));
    spoken_ = found.spoken;
    PlaceMark(found.y);
    if (speak) announce_(spoken_);
}

// The mark stands on the curve where it has a value within the plot area.
void TraceCursor::PlaceMark(std::optional<double> y) {
    if (!form_.rav->hasFocus() || !y) return mark_->hide();
    const PlotView& view = WindowWork.View;
    const Extended px = view.ToPixelX(*x_), py = view.ToPixelY(*y);
    if (px < 0 || px >= view.Width || py < 0 || py >= view.Height) return mark_->hide();
    mark_->move(int(px) - TraceMark::Size / 2, int(py) - TraceMark::Size / 2);
    mark_->show();
}

// Shift with Left or Right walks the cursor; a move of the view says the view anew.
bool TraceCursor::Key(int key, bool shift) {
    if (shift && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        Step(key == Qt::Key_Left ? -1 : 1);
        return true;
    }
    if (key == Qt::Key_Home) {
        Home();
        return true;
    }
    if (!shift && (key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        StepToPoint(key == Qt::Key_PageDown ? 1 : -1);
        return true;
    }
    if (!MoveView(key)) return false;
    announce_(DescribePlot(WindowWork, WindowCurves));
    return true;
}

bool TraceCursor::MoveView(int key) {
    switch (key) {
    case Qt::Key_Left:
        form_.Button5Click();
        return true;
    case Qt::Key_Right:
        form_.Button6Click();
        return true;
    case Qt::Key_Up:
        form_.Button3Click();
        return true;
    case Qt::Key_Down:
        form_.Button4Click();
        return true;
    case Qt::Key_Plus:
        form_.Button7MouseDown(Qt::NoButton);
        return true;
    case Qt::Key_Minus:
        form_.Button8Click();
        return true;
    default:
        return false;
    }
}

// The keys of the plot area act only while it has the focus; every other key, Tab among them,
// goes on as before.
bool TraceCursor::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        bool handled = false;
        RunHandler(
            [&] { handled = Key(key->key(), key->modifiers().testFlag(Qt::ShiftModifier)); });
        return handled;
    }
    case QEvent::FocusIn:
        // The screen reader tells the plot area itself as the focus arrives; the cursor's place is
        // shown in the readout and heard with the first key.
        RunHandler([this] {
            if (!x_) Place(HomeX());
            Show(false);
        });
        return false;
    case QEvent::FocusOut:
        mark_->hide();
        return false;
    default:
        return false;
    }
}
