/*
 * Builds the readout text, with TwoDecimals formatting every coordinate alike.
 */
#include "window/readout.h"

std::string ReadoutText(Extended x, Extended y) {
    return "x=" + TwoDecimals(x) + ", y=" + TwoDecimals(y);
}

// Leaving out y is what selects "?".
std::string ReadoutText(Extended x) {
    return "x=" + TwoDecimals(x) + ", y=?";
}
