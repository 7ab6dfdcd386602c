/*
 * Both ends go through the work's view before the canvas draws.
 */
#include "plot/drawing_context.h"

void Plot::DrawLine(double x1, double y1, double x2, double y2) const {
    canvas.DrawLine(View().ToPixelX(x1), View().ToPixelY(y1), View().ToPixelX(x2),
                    View().ToPixelY(y2));
}
