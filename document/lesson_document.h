#pragma once
// The lesson file the window has open, if any: its path and the lesson as it was last opened or
// saved, which tells whether the window holds unsaved changes; and the files used last, which
// the program keeps in its settings from one run to the next.

#include "document/lesson_file.h"

#include <QStringList>
#include <string>

class LessonDocument {
public:
    // How many of the files used last the menu offers.
    static constexpr int RecentCount = 5;

    bool HasFile() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // The file's name as the title and the question show it.
    std::string Name() const;
    // The window now shows the lesson of this file, as it is on the disk (opened or just saved).
    void Keep(const std::string& path, const Lesson& lesson);
    // The window no longer shows a file's lesson.
    void Forget() { path_.clear(); }
    // Whether the lesson the window shows differs from its file.
    bool Modified(const Lesson& shown) const { return HasFile() && !(shown == saved_); }

    // The files opened or saved last, newest first, at most RecentCount.
    static QStringList Recent();

private:
    std::string path_;
    Lesson saved_;
};
