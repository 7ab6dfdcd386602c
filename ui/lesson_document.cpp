#include "ui/lesson_document.h"

#include "ui/program_settings.h"

#include <QFileInfo>

namespace {

const char RecentKey[] = "recentLessons";

} // namespace

std::string LessonDocument::Name() const {
    return QFileInfo(QString::fromStdString(path_)).fileName().toStdString();
}

void LessonDocument::Keep(const std::string& path, const Lesson& lesson, const FileStamp& stamp) {
    path_ = path;
    saved_ = lesson;
    stamp_ = stamp;
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    QStringList recent = Recent();
    // The settings file is written only when the list changes: opening the newest file again
    // leaves it as it is.
    if (!recent.isEmpty() && recent.constFirst() == absolute) return;
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > RecentCount)
        recent.removeLast();
    KeepSetting(RecentKey, recent);
}

QStringList LessonDocument::Recent() {
    QStringList recent = SettingValue(RecentKey).toStringList();
    while (recent.size() > RecentCount)
        recent.removeLast();
    return recent;
}
