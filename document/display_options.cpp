#include "document/display_options.h"

#include <QSettings>

namespace {

QSettings Settings() {
    return QSettings(QSettings::UserScope, QStringLiteral("grafiki"), QStringLiteral("grafiki"));
}

const char LinesKey[] = "display/lineWidth";
const char DashesKey[] = "display/dashes";
const char GridKey[] = "display/grid";
const char WhereDefinedKey[] = "display/whereDefined";
const char PointsKey[] = "display/points";

} // namespace

DisplayOptions KeptDisplayOptions() {
    const QSettings settings = Settings();
    DisplayOptions options;
    options.Lines = LineWidthNamed(settings.value(LinesKey).toString().toStdString())
                        .value_or(DisplayOptions::Width::Thin);
    options.Dashes = settings.value(DashesKey).toString() == QLatin1String("true");
    options.Grid = settings.value(GridKey).toString() == QLatin1String("true");
    options.WhereDefined = settings.value(WhereDefinedKey).toString() == QLatin1String("true");
    options.Points = settings.value(PointsKey).toString() == QLatin1String("true");
    return options;
}

void KeepDisplayOptions(const DisplayOptions& options) {
    if (options == KeptDisplayOptions()) return;
    QSettings settings = Settings();
    settings.setValue(LinesKey, QString::fromLatin1(LineWidthName(options.Lines)));
    settings.setValue(DashesKey, options.Dashes);
    settings.setValue(GridKey, options.Grid);
    settings.setValue(WhereDefinedKey, options.WhereDefined);
    settings.setValue(PointsKey, options.Points);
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
    options.Dashes = options.Dashes || dashes;
    options.Grid = options.Grid || grid;
    options.WhereDefined = options.WhereDefined || whereDefined;
}
