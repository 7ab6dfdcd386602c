#include "window/window_picture.h"

#include "document/picture_export.h"
#include "platform/canvas.h"
#include "plot/curves.h"
#include "plot/plot_canvas.h"
#include "window/window_plot.h"

RedrawMessages SavePicture(const std::string& path) {
    PlotPicture picture = WindowPicture();
    return SavePicture(path, picture);
}

RedrawMessages SavePrintPicture(const std::string& path) {
    Work work = WindowPicture().WorkDrawn();
    TCanvas canvas;
    SetUpPlotCanvas(canvas);
    canvas.SetDevicePixelRatio(double(PrintDotsPerInch) / ScreenDotsPerInch);
    canvas.Resize(work.View.Width, work.View.Height);
    CurveMemory curves;
    PlotPicture picture(work, canvas, curves);
    RedrawMessages messages = picture.Draw();
    const RedrawMessages saved = SavePicture(path, picture, std::nullopt, PrintDotsPerInch);
    messages.insert(messages.end(), saved.begin(), saved.end());
    return messages;
}

RedrawMessages CopyPicture() {
    PlotPicture picture = WindowPicture();
    return CopyPicture(picture);
}

RedrawMessages PrintPicture(QPrinter& printer) {
    PlotPicture picture = WindowPicture();
    return PrintPicture(printer, picture);
}
