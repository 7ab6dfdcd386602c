// The window's own events: the work the window starts with, the plot area following the window's
// size, and the redraw of every paint.
#include "document/display_options.h"
#include "document/undo_history.h"
#include "window/form1.h"
#include "window/lesson_window.h"
#include "window/window_plot.h"

#include <QComboBox>

void TForm1::FormCreate() {
    // The view comes from the plot area as laid out (705 x 473), before the size rule below.
    StartingWork = StartWork(rav->Width(), rav->Height());
    StartingWork.Display = KeptDisplayOptions();
    WindowWork = StartingWork;
    FormResize();
    Dragging = false;
    ComboBox2->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(0);
    history_->Reset(StoredPartOf(WindowLesson()));
    UndoItem->setEnabled(false);
    RedoItem->setEnabled(false);
    ShowDisplayItems();
    PlayChoice = KeptSliderPlay();
    ShowPlayItems();
}

// The plot area ends 20 pixels short of the window's outer right edge and 35 short of its outer
// bottom edge; the view is left as it is, so a larger window shows more of the plane.
void TForm1::FormResize() {
    rav->SetWidth(Width() - rav->Left() - 20);
    rav->SetHeight(Height() - 35);
}

void TForm1::FormPaint() {
    Redraw();
}
