/*
 * Turns a lesson into JSON text and back, checking the fields it reads. Reading first settles that
 * the bytes are a lesson of a known version. It then takes the separator before the formulas and
 * box texts that depend on it, and the parameters before the slider, whose position is bounded by
 * its parameter's count. Fields the file leaves out keep the values of the starting lesson. The
 * work is done on a copy, so a fault ends in ELessonFile and the caller gets no half-read lesson.
 * Writing goes the other way and returns a stamp of what was saved.
 */
#include "document/lesson_file.h"

#include "document/display_options.h"
#include "formula/characters.h"
#include "formula/number_separators.h"
#include "numbers/numbers.h"
#include "platform/regular_file.h"
#include "platform/save_file.h"
#include "plot/formula_cost.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <charconv>
#include <cmath>
#include <limits>

// Numbers with a fraction are written as the shortest text that reads back as the same double
// (a sign of zero included), so a view or a parameter comes back bit for bit; whole numbers
// (pixels, counts) are JSON numbers. A reader takes either form for a number.
//
// Formulas and the parameters' box texts are written with the point as their decimal separator,
// which the file names, and read with the separator of the user's settings, so a lesson drawn
// where the separator is a comma draws where it is a point. A file that names no separator was
// written with the reader's own.

namespace {

constexpr char FileSeparator = '.';

std::string FormulaForFile(const std::string& formula) {
    return SwapNumberSeparators(formula, DecimalSeparator(), FileSeparator);
}

// A box holds a number's text only, so every separator in it is the number's.
std::string BoxTextBetween(std::string text, char from, char to) {
    // The two characters trade places, so different texts stay different and a second pass
    // restores the first. From comma to point, 1,5 becomes 1.5 and a stray 1.5 becomes 1,5. When
    // both are the same character nothing changes.
    for (char& c : text)
        if (c == from)
            c = to;
        else if (c == to)
            c = from;
    return text;
}

} // namespace

namespace {

std::string NameOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

QString RealText(double value) {
    char text[32];
    // Given no format or precision, to_chars writes the shortest text that from_chars turns back
    // into the same double. The 32 characters hold any double in that form, the longest taking 24,
    // so the error code is not looked at.
    const auto end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    return QString::fromLatin1(text, int(end - text));
}

QString ColorText(TColor color) {
    // The lowest byte of a TColor is red and the third is blue, the reverse of the order in the
    // text: 0x0000FF gives #ff0000. Bits above the third byte are dropped.
    return QString::asprintf("#%02x%02x%02x", unsigned(color & 0xFF), unsigned(color >> 8 & 0xFF),
                             unsigned(color >> 16 & 0xFF));
}

const char* XLabelsText(XScale labels) {
    switch (labels) {
    case XScale::PiFractions:
        return "pi";
    case XScale::None:
        return "none";
    case XScale::Numbers:
        break;
    }
    // Numbers leaves the switch by its break, so this return serves it and also a value that is
    // none of the three.
    return "numbers";
}

QString LetterText(char letter) {
    return QString(QChar::fromLatin1(letter));
}

QString BoxForFile(const std::string& text) {
    return QString::fromStdString(BoxTextBetween(text, DecimalSeparator(), FileSeparator));
}

QJsonObject ParamObject(const TParamRec& param) {
    // Each number goes out with the text of its box beside it, and ReadBoxes later demands that
    // the two agree. A change to how either is written must keep the text reading as the number.
    return {{"min", RealText(param.Min)},
            {"step", RealText(param.Step)},
            {"count", param.Count},
            {"value", RealText(param.Value)},
            {"boxes", QJsonObject{{"min", BoxForFile(param.MinBox())},
                                  {"step", BoxForFile(param.StepBox())},
                                  {"count", BoxForFile(param.CountBox())}}}};
}

// Checks the fields of one parsed file; the first bad one ends the reading with its message.
class LessonReader {
public:
    explicit LessonReader(const std::string& fileName) : fileName_(fileName) {}

    // The decimal separator of the file's formulas and box texts.
    char Separator() const { return separator_; }
    // Has to run before a formula or a box text is read, since both are converted from the
    // separator set here.
    void ReadSeparator(const QJsonValue& value) {
        // Another character would be exchanged for the reader's separator wherever it stands
        // between digits, an operator ("2*3") included.
        const std::string text = Text(value, "десетичният знак");
        if (text != "." && text != ",")
            Damaged("десетичният знак трябва да е точка (.) или запетая (,)");
        separator_ = text[0];
    }
    // A control character (a NUL, a line break) can't be typed into the formula box, and would
    // cut or garble what is shown and said of the formula.
    std::string Formula(const QJsonValue& value, const std::string& name) const {
        const std::string text = Text(value, name);
        // Where char is signed, the bytes of Cyrillic and other UTF-8 letters are negative; the
        // test for c >= 0 keeps them from being taken for control characters.
        for (const char c : text)
            if ((c >= 0 && c < ' ') || c == 127)
                Damaged(name + " съдържа управляващ знак (код " + std::to_string(int(c)) +
                        "), какъвто във формула няма");
        // Counted while reading, so a formula over the limit stops the lesson from opening instead
        // of reaching the drawing. A formula with exactly the maximum passes.
        if (const std::size_t operations = FormulaOperations(text);
            operations > MaxFormulaOperations)
            Damaged(name + " има " + std::to_string(operations) +
                    " действия, а урок може да има най-много " +
                    std::to_string(MaxFormulaOperations) + " във формула");
        return SwapNumberSeparators(text, separator_, DecimalSeparator());
    }

    // Because it does not return, callers can use a value right after its check, and a function
    // that yields a value may end with this call. The full stop is added here, so what is passed
    // without one.
    [[noreturn]] void Damaged(const std::string& what) const {
        throw ELessonFile("Урокът " + InQuotes(fileName_) + " е повреден: " + what + ".");
    }

    double Real(const QJsonValue& value, const std::string& name) const {
        double result = 0;
        if (value.isDouble()) {
            result = value.toDouble();
        } else if (value.isString()) {
            const std::string text = value.toString().toStdString();
            const char* end = text.data() + text.size();
            // Reads a point as the decimal sign whatever the locale, and must use up the whole
            // text: 1.5x stops at the x and is refused, as are an empty text and a leading space.
            // Out of range is told apart first, since 1e999 is a number, but not one a double can
            // hold.
            const auto [stop, error] = std::from_chars(text.data(), end, result);
            if (error == std::errc::result_out_of_range)
                Damaged(name + " е извън границите на числата, с които програмата смята");
            if (error != std::errc() || stop != end) Damaged(name + " не е число");
        } else {
            Damaged(name + " не е число");
        }
        // The texts inf and nan pass from_chars without an error, so they have to be caught here.
        if (!std::isfinite(result))
            Damaged(name + " е извън границите на числата, с които програмата смята");
        return result;
    }

    std::int64_t Whole(const QJsonValue& value, const std::string& name, std::int64_t low,
                       std::int64_t high) const {
        // Anything but a JSON number becomes NaN, and the range test is worded as "not within" so
        // that NaN fails it. Unlike in Real, a number given as text is refused. The range is
        // settled before the cast, because converting a double that does not fit the integer type
        // is undefined. Both limits are allowed: for 1 to 9, the values 9 and 3.0 pass, while 9.5
        // and 10 do not.
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value.isDouble() || !(number >= double(low) && number <= double(high)) ||
            number != std::floor(number))
            Damaged(name + " трябва да е цяло число от " + std::to_string(low) + " до " +
                    std::to_string(high));
        return std::int64_t(number);
    }

    bool Bool(const QJsonValue& value, const std::string& name) const {
        // Only the JSON words count; the numbers 0 and 1 are refused.
        if (!value.isBool()) Damaged(name + " трябва да е true (да) или false (не)");
        return value.toBool();
    }

    std::string Text(const QJsonValue& value, const std::string& name) const {
        if (!value.isString()) Damaged(name + " не е текст");
        return value.toString().toStdString();
    }

    QJsonObject Object(const QJsonValue& value, const std::string& name) const {
        if (!value.isObject()) Damaged(name + " не са записани както трябва");
        return value.toObject();
    }

    TColor Color(const QJsonValue& value, const std::string& name) const {
        const std::string text = Text(value, name);
        unsigned rgb = 0;
        const char* end = text.data() + text.size();
        // With the length fixed at seven, the text needs exactly six hexadecimal digits and rgb
        // stays within 24 bits. The pointer test refuses a text such as #ff00zz, where reading
        // stops at the first z.
        if (text.size() != 7 || text[0] != '#' ||
            std::from_chars(text.data() + 1, end, rgb, 16).ptr != end)
            Damaged(name + " не е цвят (пример за цвят: #ff0000 е червено)");
        return RGBToColor(int(rgb >> 16), int(rgb >> 8), int(rgb));
    }

private:
    std::string fileName_;
    // Starts as the reader's own separator, so for a file that names none the exchange in a box
    // text changes nothing.
    char separator_ = DecimalSeparator();
};

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// Takes only the origin and the zoom. The plot area's width and height stay those of the starting
// lesson, since a lesson file holds no size.
void ReadView(const LessonReader& reader, const QJsonObject& view, PlotView& into) {
    if (view.contains("originX"))
        into.OriginX = std::int32_t(
            reader.Whole(view["originX"], "началото на координатите (x)", Int32Min, Int32Max));
    if (view.contains("originY"))
        into.OriginY = std::int32_t(
            reader.Whole(view["originY"], "началото на координатите (y)", Int32Min, Int32Max));
    if (view.contains("zoom")) {
        const double zoom = reader.Real(view["zoom"], "мащабът");
        // Zero and negative values end the reading, while a positive zoom that is merely too small
        // is accepted and then raised.
        if (!(zoom > 0)) reader.Damaged("мащабът трябва да е положително число");
        into.PixelsPerUnit = zoom;
        // The window never holds a zoom below its floor.
        into.RaiseZoomToFloor();
    }
}

void ReadSlots(const LessonReader& reader, const QJsonValue& value, GraphTable& into) {
    if (!value.isArray()) reader.Damaged("графиките не са записани както трябва");
    const QJsonArray graphs = value.toArray();
    // Too many graphs are refused rather than cut off, so none is lost without a word.
    if (graphs.size() > SlotCount)
        reader.Damaged("в него има " + std::to_string(graphs.size()) +
                       " графики, а програмата чертае най-много " + std::to_string(SlotCount));
    // A graph's place in the array is its slot: element 0 fills slot 1. When the array is shorter
    // than the table, the later slots keep what the starting lesson has in them.
    for (int slot = 1; slot <= int(graphs.size()); ++slot) {
        const std::string name = GraphTable::Name(slot);
        const QJsonObject fields = reader.Object(graphs[slot - 1], "данните на " + name);
        grafika& graph = into[slot];
        if (fields.contains("formula"))
            graph.Formula = reader.Formula(fields["formula"], "формулата на " + name);
        if (fields.contains("color"))
            graph.Color = reader.Color(fields["color"], "цветът на " + name);
        if (fields.contains("visible"))
            graph.Visible = reader.Bool(fields["visible"], "дали " + name + " се вижда");
    }
}

// Plain equality takes 0 and -0 for the same number, so the sign is compared as well, in keeping
// with a file that preserves it. For example, a box text of 0 does not match a stored -0.
bool SameReal(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// The text of a box as the reader's separator writes it.
std::string BoxText(const LessonReader& reader, const QJsonValue& value, const std::string& name) {
    return BoxTextBetween(reader.Text(value, name), reader.Separator(), DecimalSeparator());
}

[[noreturn]] void NotItsNumber(const LessonReader& reader, const std::string& name) {
    reader.Damaged(name + " не е числото, което е записано за него");
}

// The text to keep for a box of a decimal number: the number's own text, which need not read back
// as it (it has 15 digits at most), or a text that reads as that number.
std::string RealBoxText(const LessonReader& reader, const QJsonValue& value,
                        const std::string& name, double number) {
    const std::string text = BoxText(reader, value, name);
    // This comes before reading the text back, because the number's own text may be rounded. The
    // double 0.30000000000000004 is shown with 15 digits as 0.3, which reads back as another
    // double; without this return a lesson could be refused for the very text written into it. The
    // empty result is the state that clear() leaves in ReadParam, a box without a text of its own.
    if (text == FloatToStr(number)) return std::string();
    try {
        // The text is brought down to a double before comparing, because the stored number is one.
        // Without that step, extra digits of a wider type could make a matching text look
        // different.
        if (!SameReal(ToDouble(StrToFloat(text)), number)) NotItsNumber(reader, name);
    } catch (const EConvertError&) {
        NotItsNumber(reader, name);
    } catch (const EMathError&) {
        NotItsNumber(reader, name);
    }
    return TParamRec::StoredText(text, FloatToStr(number));
}

std::string WholeBoxText(const LessonReader& reader, const QJsonValue& value,
                         const std::string& name, std::int32_t number) {
    // Needs no early return like the one in RealBoxText, since a whole number's own text reads
    // back as exactly that number.
    const std::string text = BoxText(reader, value, name);
    try {
        if (StrToInt(text) != number) NotItsNumber(reader, name);
    } catch (const EConvertError&) {
        NotItsNumber(reader, name);
    }
    return TParamRec::StoredText(text, IntToStr(number));
}

// The texts of a parameter's boxes; each must read as the number stored from it.
void ReadBoxes(const LessonReader& reader, const QJsonObject& boxes, const std::string& of,
               TParamRec& into) {
    // Each text is held against the number now in the parameter, whether the file gave it or the
    // starting lesson did. A box that comes without its number must therefore match the starting
    // one.
    if (boxes.contains("min"))
        into.MinText =
            RealBoxText(reader, boxes["min"], "текстът в полето за минимума" + of, into.Min);
    if (boxes.contains("step"))
        into.StepText =
            RealBoxText(reader, boxes["step"], "текстът в полето за стъпката" + of, into.Step);
    if (boxes.contains("count"))
        into.CountText = WholeBoxText(reader, boxes["count"],
                                      "текстът в полето за броя стъпки" + of, into.Count);
}

void ReadParam(const LessonReader& reader, const QJsonObject& fields, char letter,
               TParamRec& into) {
    const std::string of = std::string(" на ") + letter;
    // A number read anew drops the text its box was stored from, unless the file gives it.
    if (fields.contains("min")) {
        into.Min = reader.Real(fields["min"], "минимумът" + of);
        into.MinText.clear();
    }
    if (fields.contains("step")) {
        into.Step = reader.Real(fields["step"], "стъпката" + of);
        into.StepText.clear();
    }
    if (fields.contains("count")) {
        into.Count = std::int32_t(reader.Whole(fields["count"], "броят стъпки" + of, 0, Int32Max));
        into.CountText.clear();
    }
    if (fields.contains("value")) into.Value = reader.Real(fields["value"], "стойността" + of);
    // The boxes come after the numbers, which they are checked against: with a minimum of 2 just
    // read, the text 2.0 passes and 3 ends the reading. In the other order the texts would meet
    // the starting lesson's numbers, and the clear() calls would wipe them.
    if (fields.contains("boxes"))
        ReadBoxes(reader, reader.Object(fields["boxes"], "полетата" + of), of, into);
}

void ReadParams(const LessonReader& reader, const QJsonObject& params, ParamTable& into) {
    // The letters k, l, m and n follow one another, so the loop asks for each key by name. A
    // parameter missing from the file keeps its starting values, and keys with other names are
    // passed over.
    for (char letter = 'k'; letter <= 'n'; ++letter) {
        const QString key = LetterText(letter);
        if (params.contains(key))
            ReadParam(reader,
                      reader.Object(params[key], std::string("данните на параметъра ") + letter),
                      letter, into[letter]);
    }
}

void ReadSlider(const LessonReader& reader, const QJsonObject& slider, Lesson& into) {
    if (slider.contains("parameter")) {
        const std::string letter = reader.Text(slider["parameter"], "параметърът на плъзгача");
        if (letter.size() != 1 || !ParamTable::IsParam(letter[0]))
            reader.Damaged("параметърът на плъзгача трябва да е k, l, m или n");
        into.work.Slider = letter[0];
    }
    if (slider.contains("position"))
        into.SliderPosition =
            std::int32_t(reader.Whole(slider["position"], "положението на плъзгача", 0, Int32Max));
    // The count is looked up only once the slider's letter is settled, since another letter means
    // another count. The position counts steps from 0 and may equal the count: with 10 steps it
    // runs from 0 to 10, and 11 is refused. The check stands outside the tests for fields, because
    // a new letter or count can also put an unchanged position out of range.
    const std::int32_t count = into.work.Params[into.work.Slider].Count;
    if (into.SliderPosition > count)
        reader.Damaged("плъзгачът стои на " + std::to_string(into.SliderPosition) +
                       ", а параметърът му има само " + std::to_string(count) + " стъпки");
    if (slider.contains("speed"))
        into.Play.Speed = int(reader.Whole(slider["speed"], "скоростта на плъзгача",
                                           SliderPlay::SlowestSpeed, SliderPlay::FastestSpeed));
    if (slider.contains("loop")) {
        const std::string loop = reader.Text(slider["loop"], "ходът на плъзгача");
        const std::optional<PlayLoop> known = PlayLoopNamed(loop);
        if (!known)
            reader.Damaged("ходът на плъзгача трябва да е bounce (напред и назад), repeat "
                           "(отначало) или once (веднъж)");
        into.Play.Loop = *known;
    }
}

XScale XLabelsOf(const LessonReader& reader, const QJsonValue& value) {
    const std::string text = reader.Text(value, "надписите на оста x");
    if (text == "numbers") return XScale::Numbers;
    if (text == "pi") return XScale::PiFractions;
    if (text == "none") return XScale::None;
    reader.Damaged("надписите на оста x трябва да са numbers (числа), pi (дроби на π) или none");
}

void ReadScale(const LessonReader& reader, const QJsonObject& fields, Work& into) {
    if (fields.contains("scale")) into.Scale = reader.Bool(fields["scale"], "дали има скала");
    if (fields.contains("xLabels")) into.XLabels = XLabelsOf(reader, fields["xLabels"]);
    if (fields.contains("piDenominator")) {
        // The box takes one digit from 1 to 9, and may be left empty.
        const std::string text = reader.Text(fields["piDenominator"], "знаменателят на π");
        // The length is looked at first, so the digit test applies to a text of exactly one
        // character.
        if (text.size() > 1 || (text.size() == 1 && (text[0] < '1' || text[0] > '9')))
            reader.Damaged("знаменателят на π трябва да е цифра от 1 до 9");
        into.PiDenominator = text;
    }
}

QJsonObject DisplayObject(const DisplayOptions& display) {
    QJsonObject options{{"lineWidth", LineWidthName(display.Lines)},
                        {"dashes", display.Dashes},
                        {"grid", display.Grid},
                        {"whereDefined", display.WhereDefined}};
    // Written only when on: a lesson without the points reads as it always has.
    if (display.Points) options.insert("points", true);
    return options;
}

void ReadDisplay(const LessonReader& reader, const QJsonObject& fields, DisplayOptions& into) {
    if (fields.contains("lineWidth")) {
        const std::string text = reader.Text(fields["lineWidth"], "дебелината на линиите");
        const std::optional<DisplayOptions::Width> width = LineWidthNamed(text);
        // LineWidthNamed also takes 1, 2 and 3, as the command line allows. Comparing the text
        // with the width's own name leaves a file just the three words: medium passes and 2 is
        // refused.
        if (!width || text != LineWidthName(*width))
            reader.Damaged("дебелината на линиите трябва да е thin (тънки), medium (средни) или "
                           "thick (дебели)");
        into.Lines = *width;
    }
    if (fields.contains("dashes")) into.Dashes = reader.Bool(fields["dashes"], "дали има пунктир");
    if (fields.contains("grid")) into.Grid = reader.Bool(fields["grid"], "дали има мрежа");
    if (fields.contains("whereDefined"))
        into.WhereDefined = reader.Bool(fields["whereDefined"],
                                        "дали графиките се чертаят само в дефиниционната област");
    if (fields.contains("points"))
        into.Points = reader.Bool(fields["points"], "дали се показват особените точки");
}

// The place of a byte offset for the user: its line, counted from 1.
int LineAt(const QByteArray& text, qsizetype offset) {
    return int(text.left(offset).count('\n')) + 1;
}

QJsonObject ParsedObject(const QByteArray& file, const std::string& fileName) {
    // A UTF-8 byte-order mark, as some editors write it, is no part of the text.
    const QByteArray text = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    const QByteArray trimmed = text.trimmed();
    if (trimmed.isEmpty()) throw ELessonFile("Файлът " + InQuotes(fileName) + " е празен.");
    const std::string notLesson =
        "Файлът " + InQuotes(fileName) + " не е урок на „Графиките на Тилмо“.";
    // A file that does not begin with a brace is called no lesson rather than a damaged one, which
    // suits a picture or a plain text opened by mistake.
    if (!trimmed.startsWith('{')) throw ELessonFile(notLesson);
    QJsonParseError error;
    // The text is parsed untrimmed, so the error's offset includes blank lines at the top and
    // LineAt gives the line an editor would show.
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // Qt names a missing comma an unterminated object too: a text cut short is one whose fault
    // lies at its end.
    if (error.error != QJsonParseError::NoError && error.offset >= trimmed.size())
        throw ELessonFile("Урокът " + InQuotes(fileName) +
                          " е непълен: краят му липсва, може би не е записан докрай.");
    if (error.error != QJsonParseError::NoError)
        throw ELessonFile("Урокът " + InQuotes(fileName) + " е повреден: на ред " +
                          std::to_string(LineAt(text, error.offset)) +
                          " има нещо, което не е на мястото си.");
    const QJsonObject root = document.object();
    // A missing format field yields an undefined value, which differs from the name, so JSON of
    // another kind is turned away here too.
    if (root["format"] != QLatin1String(LessonFormatName)) throw ELessonFile(notLesson);
    return root;
}

void CheckVersion(const LessonReader& reader, const QJsonValue& version,
                  const std::string& fileName) {
    // A missing version arrives as an undefined value and is refused by Whole. Numbers from 1 up
    // to the current version are all read by the same code, so a change of format must keep the
    // older files readable.
    const std::int64_t number =
        reader.Whole(version, "номерът на версията на формата", 1, Int32Max);
    if (number > LessonFormatVersion)
        throw ELessonFile("Урокът " + InQuotes(fileName) +
                          " е записан от по-нова версия на програмата, която пази уроците по "
                          "друг начин. Тази версия не може да го отвори.");
}

} // namespace

QByteArray LessonText(const Lesson& lesson) {
    const Work& work = lesson.work;
    QJsonArray graphs;
    // All slots are written, empty ones included, because ReadSlots knows a slot by its place in
    // the array; skipping one would move the later graphs up.
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const grafika& graph = work.Graphs[slot];
        graphs.append(
            QJsonObject{{"formula", QString::fromStdString(FormulaForFile(graph.Formula))},
                        {"color", ColorText(graph.Color)},
                        {"visible", graph.Visible}});
    }
    QJsonObject params;
    for (char letter = 'k'; letter <= 'n'; ++letter)
        params[LetterText(letter)] = ParamObject(work.Params[letter]);
    // QJsonObject keeps its keys sorted, so the file's order is not the one listed here. A field
    // added here needs its counterpart in ParseLesson, or it is lost on opening.
    const QJsonObject root{{"format", LessonFormatName},
                           {"version", LessonFormatVersion},
                           {"numberSeparator", LetterText(FileSeparator)},
                           {"view", QJsonObject{{"originX", work.View.OriginX},
                                                {"originY", work.View.OriginY},
                                                {"zoom", RealText(work.View.PixelsPerUnit)}}},
                           {"scale", work.Scale},
                           {"xLabels", XLabelsText(work.XLabels)},
                           {"piDenominator", QString::fromStdString(work.PiDenominator)},
                           {"graphs", graphs},
                           {"parameters", params},
                           {"slider", QJsonObject{{"parameter", LetterText(work.Slider)},
                                                  {"position", lesson.SliderPosition},
                                                  {"speed", lesson.Play.Speed},
                                                  {"loop", PlayLoopName(lesson.Play.Loop)}}},
                           {"options", DisplayObject(work.Display)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Lesson ParseLesson(const QByteArray& text, const std::string& fileName, const Lesson& start) {
    const QJsonObject root = ParsedObject(text, fileName);
    // Checked before the other fields, so a file of a newer format is reported as newer and not as
    // damaged when one of its fields looks strange.
    CheckVersion(LessonReader(fileName), root["version"], fileName);
    Lesson lesson = start;
    LessonReader reader(fileName);
    if (root.contains("numberSeparator")) reader.ReadSeparator(root["numberSeparator"]);
    if (root.contains("view"))
        ReadView(reader, reader.Object(root["view"], "изгледът"), lesson.work.View);
    // The scale, the axis labels and the denominator lie at the top level of the file, so the root
    // itself is handed over.
    ReadScale(reader, root, lesson.work);
    if (root.contains("graphs")) ReadSlots(reader, root["graphs"], lesson.work.Graphs);
    if (root.contains("parameters"))
        ReadParams(reader, reader.Object(root["parameters"], "параметрите"), lesson.work.Params);
    // A file without a slider still goes through ReadSlider, with an empty object: the starting
    // lesson's position has to fit the counts just read from the file.
    const QJsonObject slider = root.contains("slider")
                                   ? reader.Object(root["slider"], "данните на плъзгача")
                                   : QJsonObject{};
    ReadSlider(reader, slider, lesson);
    if (root.contains("options"))
        ReadDisplay(reader, reader.Object(root["options"], "настройките на чертежа"),
                    lesson.work.Display);
    return lesson;
}

bool NamesLessonFile(const std::string& argument) {
    // The extension is enough even when no such file exists, which leaves it to the reading to
    // report a missing lesson.
    if (QString::fromStdString(argument).endsWith(QLatin1String(LessonExtension),
                                                  Qt::CaseInsensitive))
        return true;
    const QFileInfo info(QString::fromStdString(argument));
    // For a link, exists() looks at its target and is false when that is gone, so isSymLink() lets
    // a broken link count as well. Folders are left out here, but one whose name has the lesson
    // extension was already accepted above.
    return !argument.empty() && (info.exists() || info.isSymLink()) && !info.isDir();
}

Lesson ReadLesson(const std::string& path, const Lesson& start) {
    return ReadLessonFile(path, start).lesson;
}

LessonRead ReadLessonFile(const std::string& path, const Lesson& start) {
    const std::string name = NameOf(path);
    try {
        const FileContent content = ReadRegularFile(path, LessonSizeLimit);
        // The stamp comes from the same FileContent as the bytes parsed, so it belongs to the
        // lesson returned with it.
        return {ParseLesson(content.bytes, name, start), content.stamp};
    } catch (const EReadFailed& failure) {
        switch (failure.What()) {
        case EReadFailed::Kind::Missing:
            throw ELessonFile("Файлът " + InQuotes(name) + " не съществува.");
        case EReadFailed::Kind::Folder:
            throw ELessonFile(InQuotes(name) + " е папка, а не урок.");
        case EReadFailed::Kind::Special:
            // The failure's own text is set in the middle of the sentence, so it has to be a
            // phrase that names the kind of file.
            throw ELessonFile(InQuotes(name) + " е " + failure.what() +
                              ", а не обикновен файл: урок се чете само от обикновен файл.");
        case EReadFailed::Kind::TooLarge:
            throw ELessonFile("Файлът " + InQuotes(name) +
                              " е твърде голям, за да е урок: уроците са под " +
                              std::to_string(LessonSizeLimit / 1024 / 1024) + " MB.");
        // Leaves the switch for the throw after it, which also serves a kind that has no case, so
        // no failure ends without a message.
        case EReadFailed::Kind::NoPermission:
            break;
        case EReadFailed::Kind::Unreadable:
            throw ELessonFile("Файлът " + InQuotes(name) + " не може да бъде прочетен докрай.");
        }
        throw ELessonFile("Файлът " + InQuotes(name) +
                          " не може да бъде прочетен: няма право за четене или е недостъпен.");
    }
}

FileStamp WriteLesson(const std::string& path, const Lesson& lesson) {
    // The whole text is built before the file is touched.
    const QByteArray text = LessonText(lesson);
    try {
        SaveFile(path, text);
        // Taken after the save and from the same bytes, so it describes the file just written.
        return StampOf(path, text);
    } catch (const ESaveFailed& failure) {
        // Shows the path as it was given, where the reading errors show only the file's name.
        throw ELessonFile("Урокът не е записан в " + InQuotes(path) + ": " + failure.Reason());
    }
}
