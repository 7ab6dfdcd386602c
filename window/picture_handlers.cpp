// The picture out of the window: the plot area's context menu, saving, copying and printing. The
// window has shown the messages of its last redraw already; drawing the picture again shows none.

#include "window/form1.h"
#include "window/picture_dialogs.h"
#include "window/window_picture.h"

#include <QMenu>
#include <QPrinter>

void TForm1::ravContextClick(int X, int Y) {
    ContextPoint = QPoint(X, Y);
    PopupMenu1->popup(rav->mapToGlobal(QPoint(X, Y)));
}

void TForm1::SavePictureItemClick() {
    PngUse use = PngUse::Screen;
    const std::optional<QString> path = AskPicturePath(this, &use);
    if (!path) return;
    if (use == PngUse::Print)
        SavePrintPicture(path->toStdString());
    else
        SavePicture(path->toStdString());
}

void TForm1::CopyPictureItemClick() {
    CopyPicture();
}

void TForm1::PrintItemClick() {
    QPrinter printer(QPrinter::HighResolution);
    if (AskPrinter(printer, this)) PrintPicture(printer);
}
