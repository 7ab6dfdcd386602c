// Arbitrary bytes as a lesson file's text. The reader either hands back a lesson the window can
// hold or refuses the text with its message; a lesson it hands back is written again and must
// read back as the same lesson.
//
// Beyond the sanitizers' findings, a run aborts when
// - the reader fails with anything but its own refusal, or with an empty message;
// - a lesson it accepts holds a value the window could not: a zoom below the floor or not a
//   number, a slider past its parameter's steps, a π denominator that is not one digit;
// - writing an accepted lesson and reading it back gives another lesson.

#include "document/lesson_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool Holdable(const Lesson& lesson) {
    const Work& work = lesson.work;
    return work.View.PixelsPerUnit >= 10 && std::isfinite(work.View.PixelsPerUnit) &&
           ParamTable::IsParam(work.Slider) && lesson.SliderPosition >= 0 &&
           lesson.SliderPosition <= work.Params[work.Slider].Count &&
           work.PiDenominator.size() <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Lesson start{StartWork(705, 473), 0};
    Lesson lesson;
    try {
        lesson = ParseLesson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                             "урок.grafiki", start);
    } catch (const ELessonFile& refusal) {
        if (*refusal.what() == '\0') std::abort();
        return 0;
    }
    if (!Holdable(lesson)) std::abort();
    if (!(ParseLesson(LessonText(lesson), "урок.grafiki", start) == lesson)) std::abort();
    return 0;
}
