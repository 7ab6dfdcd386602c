#include "plot/picture.h"

#include "platform/canvas.h"
#include "platform/message_box.h"
#include "plot/curves.h"
#include "plot/redraw.h"

#include <stdexcept>

namespace {

// Runs draw with the messages it shows collected, and the error it ends with caught.
template <class Draw>
RedrawMessages Collect(const Draw& draw) {
    RedrawMessages messages;
    const ShowMessageFn collect = [&](const std::string& text) { messages.push_back(text); };
    try {
        draw(collect);
    } catch (const std::exception& failure) {
        messages.push_back(ErrorBoxText(failure.what()));
    } catch (...) {
        messages.push_back(ErrorBoxText("Unknown error"));
    }
    return messages;
}

} // namespace

// In the plot area's own units, whatever pixels its canvas holds (or none, for a recording alone).
QSize PlotPicture::Size() const {
    return QSize(canvas_.Width(), canvas_.Height());
}

const QImage& PlotPicture::Pixels() const {
    return canvas_.Image();
}

RedrawMessages PlotPicture::Draw() {
    return Collect([&](const ShowMessageFn& show) { Redraw(work_, canvas_, curves_, show); });
}

RedrawMessages PlotPicture::Record(QPainter& painter) {
    return Collect([&](const ShowMessageFn& show) {
        const CanvasRecording recording(canvas_, painter);
        Redraw(work_, canvas_, curves_, show);
    });
}
