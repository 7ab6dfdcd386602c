#pragma once
// The points of the picture a work draws: the points (curve_points.h) of its visible graphs over
// the view's width, at the samples the curves take, kept where they lie inside the view.

#include "plot/curve_points.h"
#include "plot/work.h"

// The points of the visible slots whose formulas parse, at a device pixel ratio. Where the work
// draws curves only where they are defined, a curve goes on past a failing sample; otherwise it
// ends there as the drawing does, and so do its points.
ViewPoints PointsOfWork(const Work& work, double ratio, Naming naming = Naming::ExactForms);
