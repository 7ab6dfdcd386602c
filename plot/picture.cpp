#include "plot/picture.h"

#include "platform/message_box.h"
#include "plot/redraw.h"
#include "ui/form1.h"

#include <stdexcept>

namespace {

// Runs draw with the boxes it asks for recorded, and the error it ends with caught.
template <class Draw>
RedrawMessages Collect(const Draw& draw) {
    MessageRecorder recorder;
    std::string error;
    try {
        draw();
    } catch (const std::exception& failure) {
        error = ErrorBoxText(failure.what());
    } catch (...) {
        error = ErrorBoxText("Unknown error");
    }
    RedrawMessages messages;
    for (const ShownMessage& message : recorder.Messages())
        messages.push_back(message.Text);
    if (!error.empty()) messages.push_back(error);
    return messages;
}

} // namespace

// In the plot area's own units, whatever pixels its image holds (or none, for a recording alone).
QSize PictureSize() {
    const TCanvas& canvas = Form1->rav->Canvas();
    return QSize(canvas.Width(), canvas.Height());
}

const QImage& ShownPicture() {
    return Form1->rav->Canvas().Image();
}

RedrawMessages RedrawQuietly() {
    return Collect([] { Redraw(); });
}

RedrawMessages RecordPicture(QPainter& painter) {
    return Collect([&] {
        const CanvasRecording recording(Form1->rav->Canvas(), painter);
        DrawPlot();
    });
}
