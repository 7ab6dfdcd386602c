#pragma once
// A work drawn afresh off screen, on a canvas and curves of its own, for a picture out of the
// program: the window's plot area keeps its picture and its curves.

#include "plot/picture.h"

#include <QSize>
#include <functional>
#include <optional>

// How the off-screen canvas is made.
struct OffScreenCanvas {
    // Whether it keeps pixels (for PNG); without them the picture is recorded as vectors alone.
    bool pixels = true;
    // Device pixels per logical pixel, when not the canvas's own.
    std::optional<double> ratio;
    // The exact device pixels of a size on paper, when not the view's size at the ratio.
    std::optional<QSize> devicePixels;
};

// Draws the work on a new canvas of its view's size (when it keeps pixels) and hands the picture to
// take, which saves it. The messages of the drawing and then those take returns are appended to
// messages as they come, so that an error thrown by take leaves the drawing's messages there.
void DrawOffScreen(const Work& work, const OffScreenCanvas& how,
                   const std::function<RedrawMessages(PlotPicture&)>& take,
                   RedrawMessages& messages);
