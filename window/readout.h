#pragma once
// The readout over the controls: the point under the pointer or at the trace cursor, each
// coordinate to two decimals ("x=1,25, y=-0,5"), and "y=?" where the point has no value.

#include "numbers/numbers.h"

#include <string>

std::string ReadoutText(Extended x, Extended y);
std::string ReadoutText(Extended x);
