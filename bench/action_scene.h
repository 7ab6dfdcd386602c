#pragma once
// The scene of the action benchmarks: the real window, shown (under the off-screen platform unless
// another is asked for), sized so that its plot area is the size asked for, with the scene of the
// redraw benchmarks in it. An action is measured from its input event to the window's backing
// store holding the new picture; the scene counts the pixels painted into the backing store.

#include "platform/message_box.h"
#include "window/form1.h"

#include <QObject>
#include <cstdint>
#include <memory>

class ActionScene : public QObject {
public:
    ActionScene(int width, int height);
    ~ActionScene() override;

    TForm1& Form() { return *form_; }
    const std::vector<ShownMessage>& Messages() const { return messages_.Messages(); }

    // Delivers what the action left queued and paints and flushes what it marked for repainting,
    // as the event loop does once the action's events are handled.
    void ShowOnScreen();
    // Whether the plot area's part of the backing store shows the canvas's picture.
    bool ScreenShowsCanvas() const;
    // Pixels painted into the backing store since the scene was set up, by every widget.
    std::int64_t PaintedArea() const { return painted_; }
    int PlotArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MessageRecorder messages_;
    std::unique_ptr<TForm1> form_;
    std::int64_t painted_ = 0;
};
