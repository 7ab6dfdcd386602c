#pragma once
// The lesson the window shows: read from the work and the controls, and shown in them.

#include "document/lesson_file.h"

// The lesson as the window shows it now: the work and the slider's position. The plot area's size
// and the screen's ratio are left at 0: they are the window's, not the lesson's.
Lesson WindowLesson();
// Puts a lesson into the work and every control that shows it (the slot editor on editorSlot, the
// parameter boxes on the slider's parameter), then redraws once. The plot area keeps its size.
void ShowLesson(const Lesson& lesson, int editorSlot = 1);
