#pragma once
// The lesson file (".grafiki"): the user's work kept on the disk as UTF-8 JSON, to be opened
// again, mailed or handed to students. It keeps what the user set: the slots, the parameters,
// the slider, the view's origin and zoom and the scale options; not the plot area's size nor the
// screen, which belong to the window that opens it. The display options came later, in the same
// version: a file without them shows each off, as the window showed it then.
//
// Reading checks the whole file before anything is handed back, so a bad file changes nothing.
// Every failure is an ELessonFile whose message names the file and says in the user's words what
// is wrong with it.

#include "platform/regular_file.h"
#include "document/slider_play.h"
#include "plot/work.h"

#include <QByteArray>
#include <cstdint>
#include <stdexcept>
#include <string>

// A lesson file that could not be read or written.
class ELessonFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a lesson file keeps: the work (its view's Width, Height and Ratio are the window's, not
// the file's), where the slider stands and how it plays.
struct Lesson {
    Work work;
    std::int32_t SliderPosition = 0;
    SliderPlay Play{};
    bool operator==(const Lesson&) const = default;
};

// The format's name and version as the file carries them. A file of a higher version is refused:
// a change that older readers can skip (a new field) keeps the version.
inline constexpr char LessonFormatName[] = "grafiki-lesson";
inline constexpr int LessonFormatVersion = 1;
// A lesson is a few kilobytes; a larger file is refused before it is read.
inline constexpr std::int64_t LessonSizeLimit = 1 << 20;
// The extension of lesson files, with its dot.
inline constexpr char LessonExtension[] = ".grafiki";

// Whether a command-line argument names a lesson file rather than a formula: a name ending in
// ".grafiki" in any case, or any file that exists, whose content then decides (the file manager
// tells lessons by it too); a pipe or a text that is no lesson is refused by name.
bool NamesLessonFile(const std::string& argument);

// The file's text for a lesson.
QByteArray LessonText(const Lesson& lesson);
// The lesson a file's text holds. A field the file lacks keeps its value in `start`; a field it
// does not know is skipped. fileName names the file in the messages.
Lesson ParseLesson(const QByteArray& text, const std::string& fileName, const Lesson& start);

// Reads the lesson at path (UTF-8), as ParseLesson does. Only a regular file is read: a named
// pipe, a socket or a device is refused by name before a byte is read from it.
Lesson ReadLesson(const std::string& path, const Lesson& start);
// The lesson and the stamp of the file it was read from.
struct LessonRead {
    Lesson lesson;
    FileStamp stamp;
};
LessonRead ReadLessonFile(const std::string& path, const Lesson& start);
// Writes the lesson to path through a temporary file, so a failed save leaves the old file as it
// was. The stamp of the file written.
FileStamp WriteLesson(const std::string& path, const Lesson& lesson);
