#pragma once
// The window's plot: the work the window edits, the names the handlers know its parts by, the
// drag state, and the redraw of the plot area from the work.

#include "plot/curves.h"
#include "plot/picture.h"
#include "plot/work.h"

#include <cstdint>

// The work the window edits: the handlers read the controls into it at the moments the program
// reads them, and every redraw draws it. It lives as long as the program.
extern Work WindowWork;
// What the curves of the plot area keep from one redraw to the next.
extern CurveMemory WindowCurves;

// The parts of the work under the names the handlers know them by: views of WindowWork, not
// copies of it.
extern std::int32_t& OriginX;
extern std::int32_t& OriginY;
extern double& PixelsPerUnit;
extern ParamTable& Params;
extern GraphTable& Graphs;

// For tests: the value vector handed to the evaluator, as the window's last redraw left it: element
// 0 is the x of the last sample worked out, elements 1 to 4 the values of k, l, m and n in the
// work.
class ValueVector {
public:
    Extended operator[](int index) const;
};
extern const ValueVector Values;
// For tests: the value of the last sample drawn.
extern double& PrevY;

// The drag of the plane with the mouse: the window's own state, not part of the work.
extern std::int32_t DragX;
extern std::int32_t DragY;
extern bool Dragging;

// Reads the plot area's size and device pixel ratio into the work, then
// draws the work onto the plot area's canvas; a formula that does not parse shows its message in
// a box. The picture is shown when the redraw ends, also when it ends with an error, which it
// throws: what was drawn until then is what the user sees next to the error's message.
void Redraw();
// For tests: how many redraws have started since the program began.
std::uint64_t RedrawCount();
// The plot area's picture, with the plot area's size and ratio read into the work as a redraw
// reads them.
PlotPicture WindowPicture();
