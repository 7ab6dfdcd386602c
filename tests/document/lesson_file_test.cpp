// The lesson file: what is written reads back as the same lesson, bit for bit; a bad file is
// refused whole with a message that names it.
#include "document/lesson_file.h"

#include "numbers/numbers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The lesson most tests start from, with the slider at step 0. Handed to ParseLesson or ReadLesson
// as the third or second argument, it supplies the value of each field the text leaves out.
Lesson StartLesson() {
    return Lesson{StartWork(705, 473), 0};
}

// Doubles are compared by their 64 bits because == takes -0.0 and 0.0 for equal, so a sign lost on
// the way through the file would go unnoticed.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A double of any kind a view or a box can hold: tiny, huge, negative zero, a typed decimal.
double RandomReal(std::mt19937_64& random) {
    // Each of the four kinds comes up about a quarter of the time.
    switch (random() % 4) {
    case 0: {
        double value;
        // Random bits with all exponent bits set are an infinity or a NaN, about one draw in 2048.
        // Those are drawn again, since the reader refuses such numbers.
        do {
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
    }
    case 1:
        return -0.0;
    case 2:
        // Thousandths from -1000 to 1000, e.g. a draw of 1002500 gives 2.5. The remainder is made
        // signed before the subtraction, which would wrap around in unsigned arithmetic.
        return double(std::int64_t(random() % 2000001) - 1000000) / 1000;
    default:
        // A whole number from 1 to 1000 times a power of two from -40 to 39, so this branch gives
        // neither zero nor a negative number.
        return std::ldexp(double(random() % 1000 + 1), int(random() % 80) - 40);
    }
}

// The result need not be a formula that can be drawn: the file has to keep whatever text stands in
// the box.
std::string RandomFormula(std::mt19937_64& random) {
    // The quote, the backslash and the newline need escaping in JSON, the emoji and the Cyrillic
    // take several bytes in UTF-8, and the empty piece lets a whole formula come out empty.
    static const std::vector<std::string> pieces = {"sin(x)", "2,5*x", "k*x^2",    "Графика", "х+у",
                                                    ",",      "((",    "abs(x-l)", "\"",      "\\",
                                                    "\n",     "😀",     ""};
    std::string formula;
    // The count starts at 0 to 4 and runs down through 0, so one to five pieces are joined.
    for (int i = int(random() % 5); i >= 0; --i)
        formula += pieces[random() % pieces.size()];
    return formula;
}

// A parameter's boxes as the user may have typed and stored them: a decimal the number's own text
// would write otherwise, or none, where the boxes show the number's own text.
void StoreRandomBoxes(std::mt19937_64& random, TParamRec& param) {
    // These are written with the comma, so they need ',' as the decimal separator in force when
    // StrToFloat reads them.
    static const std::vector<std::string> decimals = {"1,50", "-0", "007", "2,5e3", "0,10", "+2,0"};
    static const std::vector<std::string> counts = {"007", "00", "12"};
    // Half the calls return here and leave the parameter's numbers as the caller set them, with no
    // box text.
    if (random() % 2) return;
    const std::string min = decimals[random() % decimals.size()];
    // The number is taken from the text and replaces the caller's, because the two must agree: the
    // reader refuses a lesson whose box text is not the number stored beside it.
    param.Min = ToDouble(StrToFloat(min));
    param.MinText = TParamRec::StoredText(min, FloatToStr(param.Min));
    const std::string step = decimals[random() % decimals.size()];
    param.Step = ToDouble(StrToFloat(step));
    param.StepText = TParamRec::StoredText(step, FloatToStr(param.Step));
    const std::string count = counts[random() % counts.size()];
    param.Count = StrToInt(count);
    // "007" gives the count 7 with a text of its own, while "12" is just what IntToStr writes for
    // 12, so both kinds of box text are tried.
    param.CountText = TParamRec::StoredText(count, IntToStr(param.Count));
}

// Each field is random but stays within what the reader accepts unchanged; a value it would refuse
// or adjust would break the round trip through no fault of the file format.
Lesson RandomLesson(std::mt19937_64& random) {
    Lesson lesson = StartLesson();
    Work& work = lesson.work;
    // The low 32 bits taken as a signed number cover the whole range the reader allows for an
    // origin, -2147483648 to 2147483647.
    work.View.OriginX = std::int32_t(std::uint32_t(random()));
    work.View.OriginY = std::int32_t(std::uint32_t(random()));
    // The reader raises a zoom below 10 to 10, so a lesson with a zoom of 2.5 would not come back
    // the same. Smaller ones are drawn again.
    do
        work.View.PixelsPerUnit = std::abs(RandomReal(random));
    while (work.View.PixelsPerUnit < 10);
    work.Scale = random() % 2;
    work.XLabels = XScale(random() % 3);
    // One time in ten the box is empty, otherwise it holds a single digit from '1' to '9', the
    // digits the reader takes.
    work.PiDenominator = random() % 10 == 0 ? "" : std::string(1, char('1' + random() % 9));
    for (int slot = 1; slot <= SlotCount; ++slot) {
        work.Graphs[slot].Formula = RandomFormula(random);
        work.Graphs[slot].Color = TColor(random() & 0xFFFFFF);
        work.Graphs[slot].Visible = random() % 2;
    }
    for (char letter = 'k'; letter <= 'n'; ++letter) {
        TParamRec& param = work.Params[letter];
        param.Min = RandomReal(random);
        param.Step = RandomReal(random);
        param.Value = RandomReal(random);
        // Half the counts are 0 to 99, the others reach up to 2147483647: the shift drops one of
        // the 32 bits, so the result fits a signed number and is not negative.
        param.Count = std::int32_t(random() % 2 ? random() % 100 : std::uint32_t(random()) >> 1);
        // This must follow the random minimum, step and count above, since it may overwrite all
        // three together with their texts.
        StoreRandomBoxes(random, param);
    }
    work.Slider = char('k' + random() % 4);
    // The position lies between 0 and the count of the chosen parameter, both included, as the
    // reader refuses a slider past its steps. The slider's letter and the counts must be settled
    // by now. The sum is made in 64 bits because a count of 2147483647 plus one would overflow 32.
    lesson.SliderPosition =
        std::int32_t(random() % (std::uint64_t(work.Params[work.Slider].Count) + 1));
    work.Display = {DisplayOptions::Width(random() % 3 + 1), random() % 2 == 0, random() % 2 == 0,
                    random() % 2 == 0};
    return lesson;
}

// The fields are compared one by one so that a failure names the one that differs, with its slot
// or letter and the round.
void ExpectSameLesson(const Lesson& read, const Lesson& written, int round) {
    const Work& a = read.work;
    const Work& b = written.work;
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(a.View.OriginX, b.View.OriginX);
    EXPECT_EQ(a.View.OriginY, b.View.OriginY);
    EXPECT_EQ(Bits(a.View.PixelsPerUnit), Bits(b.View.PixelsPerUnit));
    EXPECT_EQ(a.Scale, b.Scale);
    EXPECT_EQ(a.XLabels, b.XLabels);
    EXPECT_EQ(a.PiDenominator, b.PiDenominator);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        EXPECT_EQ(a.Graphs[slot].Formula, b.Graphs[slot].Formula) << "slot " << slot;
        EXPECT_EQ(a.Graphs[slot].Color, b.Graphs[slot].Color) << "slot " << slot;
        EXPECT_EQ(a.Graphs[slot].Visible, b.Graphs[slot].Visible) << "slot " << slot;
    }
    for (char letter = 'k'; letter <= 'n'; ++letter) {
        EXPECT_EQ(Bits(a.Params[letter].Min), Bits(b.Params[letter].Min)) << letter;
        EXPECT_EQ(Bits(a.Params[letter].Step), Bits(b.Params[letter].Step)) << letter;
        EXPECT_EQ(Bits(a.Params[letter].Value), Bits(b.Params[letter].Value)) << letter;
        EXPECT_EQ(a.Params[letter].Count, b.Params[letter].Count) << letter;
        // The boxes are compared by the text they show, so a "1,50" that came back as "1,5" fails
        // here although the number is the same.
        EXPECT_EQ(a.Params[letter].MinBox(), b.Params[letter].MinBox()) << letter;
        EXPECT_EQ(a.Params[letter].StepBox(), b.Params[letter].StepBox()) << letter;
        EXPECT_EQ(a.Params[letter].CountBox(), b.Params[letter].CountBox()) << letter;
    }
    EXPECT_EQ(a.Slider, b.Slider);
    EXPECT_EQ(read.SliderPosition, written.SliderPosition);
    EXPECT_TRUE(a.Display == b.Display);
    // The comparison of whole lessons comes last and covers whatever the operator compares beyond
    // the fields listed above.
    EXPECT_TRUE(read == written);
}

TEST(LessonFile, RandomLessonsComeBackFieldByFieldThroughAFile) {
    // The fixed seed gives the same lessons on every run, so a failing round can be repeated by
    // its number.
    std::mt19937_64 random(25);
    QTemporaryDir folder;
    const std::string path = folder.filePath("урок.grafiki").toStdString();
    // Every round writes to the same path, so from the second round on the save also replaces an
    // existing lesson.
    for (int round = 0; round < 300; ++round) {
        const Lesson written = RandomLesson(random);
        WriteLesson(path, written);
        // The reader starts from another lesson, so a field it skipped would show.
        ExpectSameLesson(ReadLesson(path, RandomLesson(random)), written, round);
    }
}

TEST(LessonFile, TheTextIsUtf8WithItsFormatFirst) {
    Lesson lesson = StartLesson();
    // The first letter is the Cyrillic one, and it must come out unescaped in the text while the
    // comma of the number turns into a point.
    lesson.work.Graphs[2].Formula = "х*2,5";
    const QByteArray text = LessonText(lesson);
    EXPECT_TRUE(text.startsWith("{\n    \"format\": \"grafiki-lesson\",\n"))
        << text.left(60).data();
    // The file's numbers have the point, whatever the separator of the settings.
    EXPECT_TRUE(text.contains("\"formula\": \"х*2.5\""));
}

// A lesson saved where the separator is "," opens where it is "." with its formulas and boxes in
// that separator, and back; each formula means the same (tests/formula covers the meaning).
TEST(LessonFile, FormulasAndBoxesComeWithTheSeparatorOfTheSettings) {
    // One formula as it reads under each of the two separators.
    struct Row {
        std::string comma;
        std::string point;
    };
    // One row for each slot, taken by slot - 1. The third is no formula and shows which commas
    // count: the one in 1,5 changes, the one between x and y stays.
    const std::vector<Row> formulas = {{"k*x^2+0,5", "k*x^2+0.5"},
                                       {"sin(2,5*x)+cos(0,5*l)", "sin(2.5*x)+cos(0.5*l)"},
                                       {"Графика 1,5 и x, y", "Графика 1.5 и x, y"},
                                       {"2,5e-3*x", "2.5e-3*x"}};
    Lesson comma = StartLesson();
    for (int slot = 1; slot <= SlotCount; ++slot)
        comma.work.Graphs[slot].Formula = formulas[std::size_t(slot - 1)].comma;
    // The numbers are the value 0, the minimum 1.5, the step 0.25 and the count 7, followed by the
    // box texts of the last three. Each text has a zero the number itself would not show, so a box
    // rebuilt from its number would be noticed.
    comma.work.Params['m'] = {0, 1.5, 0.25, 7, "1,50", "0,250", "007"};
    // A copy, so the two lessons differ in their formulas and in the texts of the boxes with
    // decimals and in nothing else.
    Lesson point = comma;
    for (int slot = 1; slot <= SlotCount; ++slot)
        point.work.Graphs[slot].Formula = formulas[std::size_t(slot - 1)].point;
    point.work.Params['m'] = {0, 1.5, 0.25, 7, "1.50", "0.250", "007"};

    // The separator is a setting of the whole process that LessonText and ParseLesson go by when
    // called, so each call below depends on the latest setting before it. Leaving the test early
    // would keep '.' for the tests that run after it.
    SetDecimalSeparator(',');
    const QByteArray fromComma = LessonText(comma);
    SetDecimalSeparator('.');
    const Lesson read = ParseLesson(fromComma, "a", StartLesson());
    EXPECT_TRUE(read == point);
    for (int slot = 1; slot <= SlotCount; ++slot)
        EXPECT_EQ(read.work.Graphs[slot].Formula, point.work.Graphs[slot].Formula);
    EXPECT_EQ(read.work.Params['m'].MinBox(), "1.50");
    EXPECT_EQ(read.work.Params['m'].StepBox(), "0.250");
    // The lesson read under '.' is written under '.' too, and must still give the bytes written
    // under ','.
    const QByteArray fromPoint = LessonText(read);
    EXPECT_EQ(fromPoint, fromComma) << "the same file from either setting";
    // This serves the two checks that follow and also leaves ',' in force for later tests, whose
    // formulas and boxes are written with it.
    SetDecimalSeparator(',');
    EXPECT_TRUE(ParseLesson(fromPoint, "a", StartLesson()) == comma);

    // A file that names no separator was written by an earlier version with the reader's own.
    const QByteArray earlier = R"({"format": "grafiki-lesson", "version": 1,
        "graphs": [{"formula": "x+0,5"}]})";
    EXPECT_EQ(ParseLesson(earlier, "a", StartLesson()).work.Graphs[1].Formula, "x+0,5");
}

TEST(LessonFile, UnknownFieldsAreSkippedAndMissingOnesKeepTheStartValues) {
    const Lesson start = StartLesson();
    // The unknown names stand at several depths: "comment" at the top, "tilt" in the view, "shade"
    // in a graph and "q" among the parameters. The zoom is a quoted number and the value of l a
    // bare one, and both are read.
    const Lesson read = ParseLesson(R"({"format": "grafiki-lesson", "version": 1,
        "comment": "за утре", "view": {"zoom": "40", "tilt": 3},
        "graphs": [{"formula": "x^2"}, {"visible": true, "shade": "#000000"}],
        "parameters": {"l": {"value": 2.5}, "q": {}}})",
                                    "a.grafiki", start);
    // Only what the text names is changed here. The second graph has no "formula", so it keeps the
    // starting one and merely becomes visible.
    Lesson expected = start;
    expected.work.View.PixelsPerUnit = 40;
    expected.work.Graphs[1].Formula = "x^2";
    expected.work.Graphs[2].Visible = true;
    expected.work.Params['l'].Value = 2.5;
    EXPECT_TRUE(read == expected);
    // Display options the file lacks keep theirs; one it has is read.
    Lesson optioned = start;
    // The starting lesson has a thick line and every option on, so the options missing from the
    // text must come from the lesson handed in and not from values fixed in the reader. Only the
    // grid may change.
    optioned.work.Display = {DisplayOptions::Width::Thick, true, true, true};
    Lesson gridless = optioned;
    gridless.work.Display.Grid = false;
    EXPECT_TRUE(ParseLesson(R"({"format": "grafiki-lesson", "version": 1,
        "options": {"grid": false, "shading": true}})",
                            "a", optioned) == gridless);
    EXPECT_TRUE(ParseLesson(R"({"format": "grafiki-lesson", "version": 1})", "a", start) == start);
}

TEST(LessonFile, AZoomBelowTheFloorIsRaisedToIt) {
    // A zoom of 0.5 is positive and so is raised to 10, whereas zero and negative zooms are
    // refused, as the table of bad texts below shows.
    const Lesson read = ParseLesson(R"({"format": "grafiki-lesson", "version": 1,
        "view": {"zoom": 0.5}})",
                                    "a", StartLesson());
    EXPECT_EQ(read.work.View.PixelsPerUnit, 10.0);
}

// A valid lesson with one field's text replaced.
std::string WithField(const std::string& field, const std::string& value) {
    // The field must be one this text holds. The value is put in as raw JSON, so a text needs its
    // own quotes, and a value may carry more fields after it, as "scale" does to bring in
    // "numberSeparator".
    std::string text = R"json({"format": "grafiki-lesson", "version": 1,
        "view": {"originX": 1, "originY": 2, "zoom": "50"},
        "scale": true, "xLabels": "pi", "piDenominator": "4",
        "graphs": [{"formula": "sin(x)", "color": "#ff0000", "visible": true}],
        "parameters": {"k": {"min": "0", "step": "1", "count": 5, "value": "0"}},
        "slider": {"parameter": "k", "position": 0}})json";
    // The closing quote is part of the key, which keeps "parameter" from matching "parameters".
    const std::string key = "\"" + field + "\": ";
    const std::size_t at = text.find(key) + key.size();
    std::size_t end = at;
    int depth = 0;
    // The old value ends at the first comma or closing brace outside any nested list or object.
    // For "graphs" the depth goes to 1 at '[' and 2 at '{', so the commas inside are passed over,
    // and the scan stops at the comma after ']'. Strings are not treated apart, so no value in the
    // text above may contain a comma or a bracket of these kinds.
    while (depth > 0 || (text[end] != ',' && text[end] != '}')) {
        if (text[end] == '{' || text[end] == '[') ++depth;
        if (text[end] == '}' || text[end] == ']') --depth;
        ++end;
    }
    return text.replace(at, end - at, value);
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The message takes three forms: a whole message beginning with "Урокът" or "Файлът", the part
// that follows the common "damaged" opening, or an empty one, where just the opening words with
// the file's name are checked.
struct BadCase {
    const char* what;
    std::string text;
    const char* message;
};

TEST(LessonFile, EachBadTextIsRefusedWithItsMessage) {
    const std::string damaged = "Урокът „урок.grafiki“ е повреден: ";
    // 9999 entries with a comma after each and one without make 10000 in a valid JSON list, so it
    // is refused for its length and not for its syntax.
    const std::string slotList =
        "[" + Repeated(R"({"formula": "x"},)", 9999) + R"({"formula": "x"}])";
    // "truncated" puts the format's own value back, which changes nothing, and cuts the text after
    // 150 bytes, inside the name "piDenominator". "damaged" lacks the comma after the version on
    // its second line, hence the line number 2 in its message. "step with comma" is refused
    // because numbers in a file have the point under any setting.
    const std::vector<BadCase> cases = {
        {"empty", "", "Файлът „урок.grafiki“ е празен."},
        {"blank", " \n\t", "Файлът „урок.grafiki“ е празен."},
        {"a picture", "\x89PNG\r\n\x1a\n",
         "Файлът „урок.grafiki“ не е урок на „Графиките на Тилмо“."},
        {"JSON of another program", R"({"name": "x"})",
         "Файлът „урок.grafiki“ не е урок на „Графиките на Тилмо“."},
        {"an array", "[1, 2]", "Файлът „урок.grafiki“ не е урок на „Графиките на Тилмо“."},
        {"truncated", WithField("format", "\"grafiki-lesson\"").substr(0, 150),
         "Урокът „урок.grafiki“ е непълен: краят му липсва, може би не е записан докрай."},
        {"damaged", "{\"format\": \"grafiki-lesson\",\n \"version\": 1 \"view\": {}}",
         "Урокът „урок.grafiki“ е повреден: на ред 2 има нещо, което не е на мястото си."},
        {"newer version", WithField("version", "2"),
         "Урокът „урок.grafiki“ е записан от по-нова версия на програмата, която пази уроците "
         "по друг начин. Тази версия не може да го отвори."},
        {"no version", R"({"format": "grafiki-lesson"})",
         "номерът на версията на формата трябва да е цяло число от 1 до 2147483647."},
        {"NaN origin", WithField("originX", "\"NaN\""),
         "началото на координатите (x) трябва да е цяло число от -2147483648 до 2147483647."},
        {"1e4000 origin", WithField("originY", "1e4000"), ""},
        {"fractional origin", WithField("originX", "1.5"),
         "началото на координатите (x) трябва да е цяло число от -2147483648 до 2147483647."},
        {"origin beyond 32 bits", WithField("originX", "2147483648"),
         "началото на координатите (x) трябва да е цяло число от -2147483648 до 2147483647."},
        {"zoom 0", WithField("zoom", "0"), "мащабът трябва да е положително число."},
        {"negative zoom", WithField("zoom", "\"-3\""), "мащабът трябва да е положително число."},
        {"zoom 1e4000", WithField("zoom", "\"1e4000\""),
         "мащабът е извън границите на числата, с които програмата смята."},
        {"zoom NaN", WithField("zoom", "\"nan\""),
         "мащабът е извън границите на числата, с които програмата смята."},
        {"zoom text", WithField("zoom", "\"голям\""), "мащабът не е число."},
        {"zoom true", WithField("zoom", "true"), "мащабът не е число."},
        {"10,000 slots", WithField("graphs", slotList),
         "в него има 10000 графики, а програмата чертае най-много 4."},
        {"slots not a list", WithField("graphs", "{}"), "графиките не са записани както трябва."},
        {"slot not an object", WithField("graphs", "[1]"),
         "данните на Графика 1 не са записани както трябва."},
        {"formula a number", WithField("formula", "5"), "формулата на Графика 1 не е текст."},
        {"colour a name", WithField("color", "\"червен\""),
         "цветът на Графика 1 не е цвят (пример за цвят: #ff0000 е червено)."},
        {"colour too long", WithField("color", "\"#ff00000\""),
         "цветът на Графика 1 не е цвят (пример за цвят: #ff0000 е червено)."},
        {"visible a text", WithField("visible", "\"да\""),
         "дали Графика 1 се вижда трябва да е true (да) или false (не)."},
        {"scale a number", WithField("scale", "1"),
         "дали има скала трябва да е true (да) или false (не)."},
        {"x labels unknown", WithField("xLabels", "\"roman\""),
         "надписите на оста x трябва да са numbers (числа), pi (дроби на π) или none."},
        {"pi denominator 0", WithField("piDenominator", "\"0\""),
         "знаменателят на π трябва да е цифра от 1 до 9."},
        {"pi denominator 12", WithField("piDenominator", "\"12\""),
         "знаменателят на π трябва да е цифра от 1 до 9."},
        {"negative count", WithField("count", "-1"),
         "броят стъпки на k трябва да е цяло число от 0 до 2147483647."},
        {"min infinite", WithField("min", "\"inf\""),
         "минимумът на k е извън границите на числата, с които програмата смята."},
        {"step with comma", WithField("step", "\"0,5\""), "стъпката на k не е число."},
        {"value a list", WithField("value", "[]"), "стойността на k не е число."},
        {"parameters a list", WithField("parameters", "[]"),
         "параметрите не са записани както трябва."},
        {"slider letter x", WithField("parameter", "\"x\""),
         "параметърът на плъзгача трябва да е k, l, m или n."},
        {"box text not the number",
         WithField("parameters", R"({"k": {"min": "2", "boxes": {"min": "2.50"}}})"),
         "текстът в полето за минимума на k не е числото, което е записано за него."},
        {"box text no number",
         WithField("parameters", R"({"k": {"count": 5, "boxes": {"count": "пет"}}})"),
         "текстът в полето за броя стъпки на k не е числото, което е записано за него."},
        {"separator a letter", WithField("scale", R"(true, "numberSeparator": "e")"),
         "десетичният знак трябва да е един знак като точка или запетая."},
        {"slider past its steps", WithField("position", "6"),
         "плъзгачът стои на 6, а параметърът му има само 5 стъпки."},
        {"display a list", R"({"format": "grafiki-lesson", "version": 1, "options": []})",
         "настройките на чертежа не са записани както трябва."},
        {"line width a number",
         R"({"format": "grafiki-lesson", "version": 1, "options": {"lineWidth": 2}})",
         "дебелината на линиите не е текст."},
        {"line width unknown",
         R"({"format": "grafiki-lesson", "version": 1, "options": {"lineWidth": "2"}})",
         "дебелината на линиите трябва да е thin (тънки), medium (средни) или thick (дебели)."},
        {"grid a text", R"({"format": "grafiki-lesson", "version": 1, "options": {"grid": "да"}})",
         "дали има мрежа трябва да е true (да) или false (не)."},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        try {
            ParseLesson(QByteArray::fromStdString(bad.text), "урок.grafiki", StartLesson());
            // Reached only if the text was accepted. An exception of another type is not caught
            // here, so it fails the test as well.
            ADD_FAILURE() << "read without a message";
        } catch (const ELessonFile& refusal) {
            const std::string message = refusal.what();
            const std::string expected = bad.message;
            // rfind with position 0 looks at the very start of the string alone, so these
            // comparisons test for a prefix.
            if (expected.empty())
                EXPECT_EQ(message.rfind("Урокът „урок.grafiki“ ", 0), 0u) << message;
            else if (expected.rfind("Урокът", 0) == 0 || expected.rfind("Файлът", 0) == 0)
                EXPECT_EQ(message, expected);
            else
                EXPECT_EQ(message, damaged + expected);
        }
    }
}

// A failed ASSERT leaves this helper but not the test that called it. The file is closed as the
// function returns, so the bytes are written out before the caller goes on to read them.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(LessonFile, FilesThatCannotBeLessonsAreRefusedByName) {
    QTemporaryDir folder;
    const QString big = folder.filePath("голям.grafiki");
    // A megabyte formula makes a file past the size limit.
    Lesson lesson = StartLesson();
    // Two characters 2^19 times are 1048576 bytes for the formula alone, and the rest of the
    // lesson comes on top.
    lesson.work.Graphs[1].Formula = Repeated("x+", 1 << 19);
    WriteBytes(big, LessonText(lesson));
    const QString locked = folder.filePath("заключен.grafiki");
    WriteBytes(locked, LessonText(StartLesson()));
    // The lesson is written first and then left without read permission even for its owner, so its
    // content is valid and opening it is what has to fail.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    struct FileCase {
        std::string path;
        std::string message;
    };
    // The messages name the last part of the path, hence "zero" for /dev/zero. That device never
    // comes to an end, so the reader has to stop at the size limit instead of reading to the end.
    const std::vector<FileCase> cases = {
        {big.toStdString(),
         "Файлът „голям.grafiki“ е твърде голям, за да е урок: уроците са под 1 MB."},
        {folder.filePath("няма.grafiki").toStdString(), "Файлът „няма.grafiki“ не съществува."},
        {folder.path().toStdString(),
         "„" + QDir(folder.path()).dirName().toStdString() + "“ е папка, а не урок."},
        {"/dev/zero", "Файлът „zero“ е твърде голям, за да е урок: уроците са под 1 MB."},
    };
    for (const FileCase& bad : cases) {
        SCOPED_TRACE(bad.path);
        try {
            ReadLesson(bad.path, StartLesson());
            ADD_FAILURE() << "read without a message";
        } catch (const ELessonFile& refusal) {
            EXPECT_EQ(refusal.what(), bad.message);
        }
    }
    // Root reads files whatever their permissions, so the locked file is tried only under another
    // user.
    if (::geteuid() != 0) {
        EXPECT_THROW(ReadLesson(locked.toStdString(), StartLesson()), ELessonFile);
    }
}

TEST(LessonFile, AFailedSaveLeavesTheOldFileByteForByte) {
    QTemporaryDir folder;
    const QString path = folder.filePath("урок.grafiki");
    WriteLesson(path.toStdString(), StartLesson());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // The same QFile is opened again below, and open fails on one that is still open.
    file.close();
    // Without write permission on the folder no file can be created or renamed in it, though the
    // lesson itself stays writable. A save that wrote straight over the old file would therefore
    // succeed and be reported below.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Lesson changed = StartLesson();
    changed.work.Graphs[1].Formula = "cos(x)";
    // Root could write into the folder all the same, so for root the save is left out and the
    // comparison below finds an untouched file.
    if (::geteuid() != 0) {
        try {
            WriteLesson(path.toStdString(), changed);
            ADD_FAILURE() << "saved into a folder that can't be written";
        } catch (const ELessonFile& failure) {
            // Only the opening of the message is fixed, with the full path this time; the reason
            // after the colon is left open.
            EXPECT_EQ(std::string(failure.what())
                          .rfind("Урокът не е записан в „" + path.toStdString() + "“: ", 0),
                      0u)
                << failure.what();
        }
    }
    // The permission is given back before the folder goes out of scope, because QTemporaryDir
    // needs it to delete the files inside.
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // A folder that does not exist fails the same way, naming the file.
    EXPECT_THROW(WriteLesson(folder.filePath("няма/урок.grafiki").toStdString(), changed),
                 ELessonFile);
}

// The fuzzing starts from these files, so each must be a lesson the reader takes.
TEST(LessonFile, TheFuzzCorpusHoldsLessons) {
    const QDir corpus(GRAFIKI_LESSON_CORPUS);
    const QStringList names = corpus.entryList({"*.grafiki"}, QDir::Files);
    // With no files found the loop below would check nothing and pass, so an empty or misplaced
    // folder has to fail here.
    EXPECT_FALSE(names.isEmpty());
    for (const QString& name : names)
        EXPECT_NO_THROW(ReadLesson(corpus.filePath(name).toStdString(), StartLesson()))
            << name.toStdString();
}

} // namespace
