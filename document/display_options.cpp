/*
 * Turns display options into settings entries and back, and lays the command line's requests over
 * them. The settings hold words: a line width's name, or true and false. A choice is kept by
 * comparing three states, the options shown before, those chosen now and those already kept, so
 * one menu choice leaves the other kept entries alone.
 */
#include "document/display_options.h"

#include "document/program_settings.h"

namespace {

const char LinesKey[] = "display/lineWidth";
const char DashesKey[] = "display/dashes";
const char GridKey[] = "display/grid";
const char WhereDefinedKey[] = "display/whereDefined";
const char PointsKey[] = "display/points";

} // namespace

DisplayOptions KeptDisplayOptions() {
    DisplayOptions options;
    options.Lines = LineWidthNamed(SettingValue(LinesKey).toString().toStdString())
                        .value_or(DisplayOptions::Width::Thin);
    // Only the exact text true switches an option on; a missing entry reads as an empty string and
    // so as off.
    options.Dashes = SettingValue(DashesKey).toString() == QLatin1String("true");
    options.Grid = SettingValue(GridKey).toString() == QLatin1String("true");
    options.WhereDefined = SettingValue(WhereDefinedKey).toString() == QLatin1String("true");
    options.Points = SettingValue(PointsKey).toString() == QLatin1String("true");
    return options;
}

void KeepDisplayChoice(const DisplayOptions& shown, const DisplayOptions& chosen) {
    const DisplayOptions kept = KeptDisplayOptions();
    const auto keep = [](const char* key, bool on) {
        KeepSetting(key, QLatin1String(on ? "true" : "false"));
    };
    // Suppose the grid is shown because the command line asked for it, while false is kept.
    // Choosing thick lines then writes the width alone, as the grid is the same in shown and
    // chosen.
    if (chosen.Lines != shown.Lines && chosen.Lines != kept.Lines)
        KeepSetting(LinesKey, QString::fromLatin1(LineWidthName(chosen.Lines)));
    if (chosen.Dashes != shown.Dashes && chosen.Dashes != kept.Dashes)
        keep(DashesKey, chosen.Dashes);
    if (chosen.Grid != shown.Grid && chosen.Grid != kept.Grid) keep(GridKey, chosen.Grid);
    if (chosen.WhereDefined != shown.WhereDefined && chosen.WhereDefined != kept.WhereDefined)
        keep(WhereDefinedKey, chosen.WhereDefined);
    if (chosen.Points != shown.Points && chosen.Points != kept.Points)
        keep(PointsKey, chosen.Points);
}

std::optional<DisplayOptions::Width> LineWidthNamed(std::string_view text) {
    using Width = DisplayOptions::Width;
    if (text == "thin" || text == "1") return Width::Thin;
    if (text == "medium" || text == "2") return Width::Medium;
    if (text == "thick" || text == "3") return Width::Thick;
    return std::nullopt;
}

const char* LineWidthName(DisplayOptions::Width width) {
    switch (width) {
    case DisplayOptions::Width::Medium:
        return "medium";
    case DisplayOptions::Width::Thick:
        return "thick";
    case DisplayOptions::Width::Thin:
        break;
    }
    return "thin";
}

void DisplayRequest::ApplyTo(DisplayOptions& options) const {
    if (lines) options.Lines = *lines;
    // Joined by or, a request can switch an option on but never off.
    options.Dashes = options.Dashes || dashes;
    options.Grid = options.Grid || grid;
    options.WhereDefined = options.WhereDefined || whereDefined;
}
