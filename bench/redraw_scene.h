#pragma once
// The scene of the redraw benchmarks: the real window, not shown, with its plot area resized to
// the size asked for (in logical pixels), the four benchmark formulas in the four slots (all
// visible), k = 2 and l = 3, the pi scale with N = 4 and the scale on, and the view of start-up.
// Message boxes are recorded, so that nothing modal can stop a run.

#include "platform/message_box.h"
#include "window/form1.h"

#include <memory>

// The plot every scene draws: the four benchmark formulas in the four slots, all visible, k = 2
// and l = 3, the pi scale with N = 4 and the scale on (the view stays as the window has it).
void PutBenchPlot(TForm1& form);

class RedrawScene {
public:
    // The plot area's canvas at the given device pixel ratio, whatever the screen's.
    RedrawScene(int width, int height, double ratio = 1);
    ~RedrawScene();
    RedrawScene(const RedrawScene&) = delete;
    RedrawScene& operator=(const RedrawScene&) = delete;

    TForm1& Form() { return *form_; }
    // Messages shown since the scene was set up: a benchmark that meets one is broken.
    const std::vector<ShownMessage>& Messages() const { return messages_.Messages(); }

private:
    MessageRecorder messages_;
    std::unique_ptr<TForm1> form_;
};
