/*
 * Draws on a private copy of the work with a canvas and curve memory made for this one call.
 */
#include "document/off_screen_picture.h"

#include "platform/canvas.h"
#include "plot/curves.h"
#include "plot/plot_canvas.h"

void DrawOffScreen(const Work& work, const OffScreenCanvas& how,
                   const std::function<RedrawMessages(PlotPicture&)>& take,
                   RedrawMessages& messages) {
    // The caller's work is const; whatever the drawing changes stays in this copy.
    Work drawn = work;
    RegisterFontSubstitutes();
    TCanvas canvas;
    SetUpPlotCanvas(canvas);
    canvas.KeepPixels(how.pixels);
    if (how.ratio) canvas.SetDevicePixelRatio(*how.ratio);
    // Exact device pixels are applied after the ratio; the logical size is the view's in both
    // branches.
    if (how.devicePixels)
        canvas.ResizeExactly(drawn.View.Width, drawn.View.Height, how.devicePixels->width(),
                             how.devicePixels->height());
    else
        canvas.Resize(drawn.View.Width, drawn.View.Height);
    CurveMemory curves;
    PlotPicture picture(drawn, canvas, curves);
    const auto append = [&messages](const RedrawMessages& more) {
        messages.insert(messages.end(), more.begin(), more.end());
    };
    if (how.pixels) append(picture.Draw());
    append(take(picture));
}
