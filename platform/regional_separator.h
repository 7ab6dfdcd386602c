#pragma once
// The decimal separator of the user's regional settings, for the window and the command line alike.

// Makes the separator of the system locale the one in force, when it is one plain character;
// otherwise the point.
void UseRegionalDecimalSeparator();
