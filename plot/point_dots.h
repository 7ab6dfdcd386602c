#pragma once
// The points of the graphs as dots over the curves, each in its graph's colour: a filled dot for a
// zero, the crossing with the y axis or a crossing of two graphs (in the colour of the smaller
// slot), a ring for a maximum or a minimum.

struct Plot;

// Draws the dots of the plot's work (see work_points.h); a graph with more points than a view can
// show has none.
void DrawPointDots(const Plot& plot);
