#pragma once
// The plot area's picture taken out of the window: the pixels as shown, and the same redraw
// recorded to a painter as vectors. No box opens while the picture is drawn again: the messages
// the redraw would show are handed back, so that the window shows none a second time and the
// command line prints them.

#include <QImage>
#include <string>
#include <vector>

class QPainter;

// What a redraw would have shown, in order, worded as its boxes show it: the message of each
// formula that does not parse, then the error the redraw ended with, if any. The picture is drawn
// up to where that error stopped it.
using RedrawMessages = std::vector<std::string>;

// The plot area's size in logical pixels (zero when the window has shrunk it away): the size of
// the recorded picture. On a scaled screen the shown picture has the device's pixels.
QSize PictureSize();
// The pixels of the plot area as the window shows them, with the screen's device pixel ratio; a
// null image when there was no memory for them, or the canvas keeps none.
const QImage& ShownPicture();
// Redraws the plot area's picture as Redraw does, with its messages handed back instead of shown.
RedrawMessages RedrawQuietly();
// Draws the picture the plot area would show to painter, as vectors in the plot area's coordinates
// (pixel (x, y) is the unit square at (x, y)); the plot area's own picture stays as it is.
RedrawMessages RecordPicture(QPainter& painter);
