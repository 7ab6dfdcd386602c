#pragma once
// The display options as the user keeps them from one run to the next, and as the command line
// asks for them. The window starts with those kept; a lesson file shows its own.

#include "plot/work.h"

#include <optional>
#include <string_view>

// The options last chosen in the window's menu; each off when none were ever chosen (or the
// settings hold something else), as at a new installation.
DisplayOptions KeptDisplayOptions();
// Keeps the options for the next run; the settings are written only when they change.
void KeepDisplayOptions(const DisplayOptions& options);

// The line width a text names: thin, medium or thick, or 1, 2 or 3; none for another text.
std::optional<DisplayOptions::Width> LineWidthNamed(std::string_view text);
// The name of a line width as the command line and the lesson file write it.
const char* LineWidthName(DisplayOptions::Width width);

// The options named on the command line: each switches its option on, over the options the
// picture or the window has otherwise; a line width replaces theirs.
struct DisplayRequest {
    std::optional<DisplayOptions::Width> lines;
    bool dashes = false;
    bool grid = false;
    bool whereDefined = false;

    bool Any() const { return lines || dashes || grid || whereDefined; }
    void ApplyTo(DisplayOptions& options) const;
};
