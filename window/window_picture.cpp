/*
 * Reads the plot area's size and ratio through WindowPicture, then hands the picture to the export
 * functions.
 */
#include "window/window_picture.h"

#include "document/off_screen_picture.h"
#include "document/picture_export.h"
#include "window/window_plot.h"

RedrawMessages SavePicture(const std::string& path) {
    PlotPicture picture = WindowPicture();
    // The extra argument picks the export's overload, so this is no call to itself.
    return SavePicture(path, picture);
}

RedrawMessages SavePrintPicture(const std::string& path) {
    OffScreenCanvas how;
    // Cast before dividing, so that whole-number resolutions would keep the ratio's fraction.
    how.ratio = double(PrintDotsPerInch) / ScreenDotsPerInch;
    RedrawMessages messages;
    DrawOffScreen(
        WindowPicture().WorkDrawn(), how,
        [&path](PlotPicture& picture) {
            return SavePicture(path, picture, std::nullopt, PrintDotsPerInch);
        },
        messages);
    return messages;
}

RedrawMessages CopyPicture() {
    PlotPicture picture = WindowPicture();
    return CopyPicture(picture);
}

RedrawMessages PrintPicture(QPrinter& printer) {
    PlotPicture picture = WindowPicture();
    return PrintPicture(printer, picture);
}
