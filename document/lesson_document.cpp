#include "document/lesson_document.h"

#include "document/program_settings.h"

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
    changedElsewhere_ = false;
    Watch();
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

void LessonDocument::Forget() {
    path_.clear();
    changedElsewhere_ = false;
    Watch();
}

void LessonDocument::WatchChanges(std::function<void()> changed) {
    changed_ = std::move(changed);
    watcher_ = std::make_unique<QFileSystemWatcher>();
    QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, [this] { FileChanged(); });
    Watch();
}

void LessonDocument::Watch() {
    if (!watcher_) return;
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (HasFile() && QFileInfo::exists(QString::fromStdString(path_)))
        watcher_->addPath(QString::fromStdString(path_));
}

// A file replaced by a rename (as every save here and most editors do) is no longer watched: it
// is watched anew. The window's own saves leave the stamp as the file is, and are no change.
void LessonDocument::FileChanged() {
    Watch();
    if (!ChangedOnDisk()) return;
    changedElsewhere_ = true;
    if (changed_) changed_();
}

QStringList LessonDocument::Recent() {
    QStringList recent = SettingValue(RecentKey).toStringList();
    while (recent.size() > RecentCount)
        recent.removeLast();
    return recent;
}
