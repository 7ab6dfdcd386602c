// The display options in the window: "Оформление" in the plot area's menu. A choice there redraws
// once, becomes an undo step as other stored changes do, and is kept for the next run.

#include "document/display_options.h"
#include "document/undo_history.h"
#include "window/form1.h"
#include "window/lesson_window.h"
#include "window/window_plot.h"

#include <QAction>

void TForm1::ChangeDisplay(const DisplayOptions& options) {
    KeepDisplayChoice(WindowWork.Display, options);
    WindowWork.Display = options;
    Redraw();
}

void TForm1::LineWidthItemClick(DisplayOptions::Width width) {
    DisplayOptions options = WindowWork.Display;
    options.Lines = width;
    ChangeDisplay(options);
}

void TForm1::DashesItemClick() {
    DisplayOptions options = WindowWork.Display;
    options.Dashes = DashesItem->isChecked();
    ChangeDisplay(options);
}

void TForm1::GridItemClick() {
    DisplayOptions options = WindowWork.Display;
    options.Grid = GridItem->isChecked();
    ChangeDisplay(options);
}

void TForm1::WhereDefinedItemClick() {
    DisplayOptions options = WindowWork.Display;
    options.WhereDefined = WhereDefinedItem->isChecked();
    ChangeDisplay(options);
}

void TForm1::PointsItemClick() {
    DisplayOptions options = WindowWork.Display;
    options.Points = PointsItem->isChecked();
    ChangeDisplay(options);
}

// The command line's options start the window as a lesson of their own: they are no undo step.
void TForm1::ShowDisplayRequest(const DisplayRequest& request) {
    Lesson lesson = WindowLesson();
    request.ApplyTo(lesson.work.Display);
    StartLesson(lesson);
    // The window starts so: no step back to options it never showed.
    history_->Reset(PartShown());
    WorkRedrawn();
}

void TForm1::ShowDisplayItems() {
    const DisplayOptions& options = WindowWork.Display;
    LineWidthItems.at(std::size_t(options.Lines) - 1)->setChecked(true);
    DashesItem->setChecked(options.Dashes);
    GridItem->setChecked(options.Grid);
    WhereDefinedItem->setChecked(options.WhereDefined);
    PointsItem->setChecked(options.Points);
}
