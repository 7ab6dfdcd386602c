/*
 * Remembers the open lesson's path and content for later comparison, and keeps a short list of
 * recent files in the user's settings, read afresh at each call.
 */
#include "document/lesson_document.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char RecentKey[] = "recentLessons";

QSettings Settings() {
    return QSettings(QSettings::UserScope, QStringLiteral("grafiki"), QStringLiteral("grafiki"));
}

} // namespace

std::string LessonDocument::Name() const {
    return QFileInfo(QString::fromStdString(path_)).fileName().toStdString();
}

void LessonDocument::Keep(const std::string& path, const Lesson& lesson) {
    path_ = path;
    saved_ = lesson;
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    // The list holds absolute paths, so an entry still leads to its file when the next run starts
    // in another folder.
    QStringList recent = Recent();
    // The settings file is written only when the list changes: opening the newest file again
    // leaves it as it is.
    if (!recent.isEmpty() && recent.constFirst() == absolute) return;
    // Removing the older entry first moves a reopened file to the front instead of listing it
    // twice.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > RecentCount)
        recent.removeLast();
    Settings().setValue(RecentKey, recent);
}

QStringList LessonDocument::Recent() {
    QStringList recent = Settings().value(RecentKey).toStringList();
    while (recent.size() > RecentCount)
        recent.removeLast();
    return recent;
}
