#pragma once
// `grafiki --points`: the points of the picture that --export would draw, as CSV on standard
// output.

#include "plot/work.h"

// Prints a heading and one row per point of the work's picture at a device pixel ratio; a slot
// whose formula does not parse, and one with more points than a view can show, are named on
// standard error. Returns the exit status: 1 when a formula does not parse or output fails.
int PrintPoints(const Work& work, double ratio);
