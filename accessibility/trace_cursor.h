#pragma once
// The plot area from the keyboard: F6 moves the focus into it and back; there the arrow keys pan
// and "+" and "-" zoom as the buttons do, and a trace cursor walks along the graph the editor
// shows, one sample column at a time (Shift+Left, Shift+Right; Home goes to x = 0, or to the
// middle of the view when 0 is outside it; Page Down and Page Up go to the next and the previous
// point of the graph: a zero, an extremum, the y axis or a crossing). The readout shows the
// cursor's x and y (or the point in words) and a screen
// reader hears them. The cursor's mark is drawn over the plot area only while it has the focus:
// the picture itself never holds it.

#include "plot/point_snap.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

class QWidget;
class TForm1;

class TraceCursor : public QObject {
    Q_OBJECT
public:
    // Has the screen reader say a text where the focus is.
    using Announce = std::function<void(const std::string&)>;

    TraceCursor(TForm1& form, Announce announce);

    // F6: into the plot area, or back to the control that had the focus before.
    void ToggleFocus();
    // The cursor's moves, each shown in the readout and told to the screen reader.
    void Step(int columns);
    void Home();
    void StepToPoint(int direction);
    // After each redraw: the cursor keeps its x on the new view, and its mark follows the curve.
    void Redrawn();

    // For tests: where the cursor stands (unset until the plot area first had the focus), and what
    // it last told the screen reader.
    std::optional<double> X() const { return x_; }
    const std::string& Spoken() const { return spoken_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Key(int key, bool shift);
    // The arrow keys and "+" and "-": what their buttons do.
    bool MoveView(int key);
    // Puts the cursor on the sample nearest x and returns its column.
    std::size_t Place(double x);
    void Show(bool speak);
    void PlaceMark(std::optional<double> y);

    TForm1& form_;
    Announce announce_;
    QWidget* mark_;
    QPointer<QWidget> before_;
    std::optional<double> x_;
    std::string spoken_;
    NamedPoints points_;
    std::optional<CurvePoint> onPoint_; // the point the cursor was last moved to, if it stays there
};
