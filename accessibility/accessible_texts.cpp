#include "accessibility/accessible_texts.h"

#include <array>
#include <cstdint>
#include <limits>

namespace AccessibleText {

const char* const Up = "Нагоре";
const char* const Down = "Надолу";
const char* const Left = "Наляво";
const char* const Right = "Надясно";
const char* const ZoomIn = "Увеличи";
const char* const ZoomOut = "Намали";
const char* const Scale = "Скала: деления и числа по осите";
const char* const PiDigits = "Точност на скалата по x: знаменател n на пи върху n";
const char* const Readout = "Координати";
const char* const SlotList = "Графика за редактиране";
const char* const ParamList = "Параметър за редактиране";
const char* const Plot = "Графики";

std::string FormulaBox(const std::string& slot) {
    return "Израз на " + slot;
}

std::string HiddenBox(const std::string& slot) {
    return "Скрита: " + slot;
}

std::string ColourButton(const std::string& slot, TColor color) {
    return "Цвят на " + slot + ": " + ColourName(color);
}

std::string MinimumBox(char letter) {
    return std::string("Минимум на ") + letter;
}

std::string StepBox(char letter) {
    return std::string("Стъпка на ") + letter;
}

std::string CountBox(char letter) {
    return std::string("Брой стъпки на ") + letter;
}

std::string Slider(char letter) {
    return std::string("Плъзгач на ") + letter;
}

std::string SliderValue(char letter, const std::string& value) {
    return std::string(1, letter) + " = " + value;
}

const char* const PlayStarted = "пуснат";

std::string PlayStopped(char letter, const std::string& value) {
    return "спрян, " + SliderValue(letter, value);
}

namespace {

struct NamedColour {
    int red, green, blue;
    const char* name;
};

// The colours a teacher and a student name in class, and the basic colours of the colour dialog.
constexpr std::array<NamedColour, 20> NamedColours{{
    {0, 0, 0, "черен"},           {255, 255, 255, "бял"},       {128, 128, 128, "сив"},
    {192, 192, 192, "светлосив"}, {255, 0, 0, "червен"},        {128, 0, 0, "тъмночервен"},
    {0, 255, 0, "светлозелен"},   {0, 128, 0, "зелен"},         {0, 0, 255, "син"},
    {0, 0, 128, "тъмносин"},      {135, 206, 250, "светлосин"}, {0, 255, 255, "тюркоазен"},
    {0, 128, 128, "синьозелен"},  {255, 255, 0, "жълт"},        {128, 128, 0, "маслинен"},
    {255, 165, 0, "оранжев"},     {150, 75, 0, "кафяв"},        {255, 192, 203, "розов"},
    {128, 0, 128, "лилав"},       {255, 0, 255, "пурпурен"},
}};

} // namespace

// Nearest by distance in red, green and blue: a colour between two names takes the closer one.
std::string ColourName(TColor color) {
    const int red = int(color & 0xFF), green = int(color >> 8 & 0xFF),
              blue = int(color >> 16 & 0xFF);
    const NamedColour* nearest = &NamedColours.front();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (const NamedColour& named : NamedColours) {
        const std::int64_t dr = red - named.red, dg = green - named.green, db = blue - named.blue;
        const std::int64_t distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            nearest = &named;
        }
    }
    return nearest->name;
}

std::string View(const std::string& minX, const std::string& maxX, const std::string& minY,
                 const std::string& maxY) {
    return "Изглед: x от " + minX + " до " + maxX + ", y от " + minY + " до " + maxY + ".";
}

std::string Formula(const std::string& formula) {
    return "f(x) = " + formula;
}

std::string ParameterValue(char letter, const std::string& value) {
    return SliderValue(letter, value);
}

std::string Colour(TColor color) {
    return ColourName(color) + " цвят";
}

const char* const InView = "цялата е в изгледа";
const char* const AboveView = "излиза над изгледа";
const char* const BelowView = "излиза под изгледа";
const char* const AboveBelow = "излиза над и под изгледа";
const char* const OutOfView = "не се вижда в изгледа";

std::string StopsAt(const std::string& x, const std::string& message) {
    return "спира при x = " + x + " с грешка: " + message;
}

const char* const Unreadable = "формулата не може да се прочете";
const char* const NotDrawn = "не е начертана";
const char* const Hidden = "скрита";
const char* const Empty = "празна";

std::string Undefined(const std::string& readout, const std::string& message) {
    return readout + ": няма стойност, " + message;
}

std::string NothingToTrace(const std::string& slot, const char* why) {
    return slot + ": " + why;
}

} // namespace AccessibleText
