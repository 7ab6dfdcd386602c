// The window's own events: the start values of the plot state, the plot area following the
// window's size, and the redraw of every paint.
#include "plot/plot_state.h"
#include "plot/redraw.h"
#include "ui/form1.h"

#include <QComboBox>

void TForm1::FormCreate() {
    // The view comes from the plot area as laid out (705 x 473), before the size rule below.
    OriginX = std::int32_t(Round(Extended(rav->Width()) / 3));
    OriginY = std::int32_t(Round(Extended(2 * rav->Height()) / 3));
    PixelsPerUnit = double(2 * rav->Width() / Extended(21));
    FormResize();
    Dragging = false;
    for (const char letter : {'k', 'l', 'm', 'n'})
        Params[letter] = TParamRec{};
    for (int slot = 1; slot <= SlotCount; ++slot)
        Graphs[slot] = grafika{};
    Graphs[1].Visible = true;
    Graphs[1].Formula = "sin(x)";
    ComboBox2->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(0);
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
