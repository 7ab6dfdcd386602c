#pragma once
// The lesson file the window has open, if any: its path and the lesson as it was last opened or
// saved, which tells whether the window holds unsaved changes; and the files used last, which
// the program keeps in its settings from one run to the next.

#include "document/lesson_file.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class LessonDocument {
public:
    // How many of the files used last the menu offers.
    static constexpr int RecentCount = 5;

    bool HasFile() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // The file's name as the title and the question show it.
    std::string Name() const;
    // The window now shows the lesson of this file, as it is on the disk (opened or just saved);
    // the stamp is the file's as it was read or written.
    void Keep(const std::string& path, const Lesson& lesson, const FileStamp& stamp);
    // Whether someone else (another window, an editor, a copy) wrote the file since.
    bool ChangedOnDisk() const { return HasFile() && ChangedSince(path_, stamp_); }
    // Whether that was seen while the file is open, for the title to say so.
    bool ChangedElsewhereSeen() const { return changedElsewhere_; }
    // changed runs when someone else writes the open file.
    void WatchChanges(std::function<void()> changed);
    // The window no longer shows a file's lesson.
    void Forget();
    // Whether the lesson the window shows differs from its file.
    bool Modified(const Lesson& shown) const { return HasFile() && !(shown == saved_); }

    // The files opened or saved last, newest first, at most RecentCount.
    static QStringList Recent();

private:
    std::string path_;
    void Watch();
    void FileChanged();

    Lesson saved_;
    FileStamp stamp_;
    bool changedElsewhere_ = false;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::function<void()> changed_;
};
