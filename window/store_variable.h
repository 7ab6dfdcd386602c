#pragma once
// Writes the three parameter boxes into the chosen variable's record and gives the slider the
// stored number of steps as its range. Reaches the controls through Form1.

// Each field is written as soon as its own box has been read, so a box that does not read as a
// number leaves the fields before it stored and the ones after it, and the slider, as they were.
void StoreVariable();
