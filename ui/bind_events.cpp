#include "ui/form1.h"

// (The handlers' bindings are to be written.)
void TForm1::BindEvents() {}
