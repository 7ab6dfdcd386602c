#pragma once
// A graph of the work heard: its curve across the view, as the window plays it and as the command
// line writes it to a WAV file.

#include "plot/curve_sound.h"
#include "plot/work.h"

#include <string>

// The sound of the slot's curve across the work's view. Throws EGraphFormula when its formula
// does not parse.
StereoSound GraphSound(const Work& work, int slot);
// Writes that sound to path as a WAV file, through a temporary file, so that a failure leaves
// what was there. Throws EGraphFormula, or ESaveFailed when the name does not end in ".wav" or
// the file can't be written ("Звукът не е записан в „…“: " and the reason). Returns the sound
// written.
StereoSound SaveGraphSound(const std::string& path, const Work& work, int slot);
