// The editor of the four graph slots, the scale options, the draw button and the help message.
// The editor works on a copy: choosing a slot loads it, only "Съхрани графиката" writes it back.

#include "numbers/numbers.h"
#include "platform/message_box.h"
#include "window/form1.h"
#include "window/window_plot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <string>
#include <utility>

namespace {

// Lines of the help message are broken by LF followed by CR.
const std::string HelpLineBreak = "\n\r";
const std::string HelpCredit1 = "Графиките на Тилмо, версия 1.0";
const std::string HelpCredit2 = "Създадена от екипа на проекта, подробности в README.md";
const std::string HelpDescription =
    "Чертае графиката на зададена функция. Поддържа cos, sin, tan, cotan, abs и други. "
    "Използвайте ^ за степен. Променливите може да ги променяте чрез слайдера.";

// The Cyrillic letters that look the same as a Latin letter of the formula language: "х" for x,
// "к" for k, "е" for the exponent, the letters of the function names. A capital becomes the Latin
// capital, which the formula reads as the small letter.
char32_t LatinLookAlike(char32_t key) {
    constexpr std::pair<char32_t, char32_t> twins[] = {
        {U'а', U'a'}, {U'с', U'c'}, {U'е', U'e'}, {U'о', U'o'}, {U'р', U'p'}, {U'х', U'x'},
        {U'у', U'y'}, {U'к', U'k'}, {U'А', U'A'}, {U'С', U'C'}, {U'Е', U'E'}, {U'О', U'O'},
        {U'Р', U'P'}, {U'Х', U'X'}, {U'У', U'Y'}, {U'К', U'K'}};
    for (const auto& [cyrillic, latin] : twins)
        if (key == cyrillic) return latin;
    return key;
}

} // namespace

void TForm1::ComboBox2Change() {
    Shape1->SetBrushColor(Graphs[ChosenSlot()].Color);
    CheckBox2->setChecked(!Graphs[ChosenSlot()].Visible);
    Edit2->setText(QString::fromStdString(Graphs[ChosenSlot()].Formula));
}

// The slot is chosen from the list, never typed into it.
void TForm1::ComboBox2KeyPress(char32_t& Key) {
    Key = 0;
}

// The colour reaches the slot only when the slot is stored.
void TForm1::Shape1MouseDown(Qt::MouseButton, int, int) {
    if (ColorDialog1.Execute(this)) Shape1->SetBrushColor(ColorDialog1.Color());
}

// A number typed with a point reaches the formula with the separator the scanner reads, and a
// Cyrillic letter typed on a Bulgarian layout reaches it as the Latin letter it looks like.
void TForm1::Edit2KeyPress(char32_t& Key) {
    if (Key == U'.') Key = char32_t(DecimalSeparator());
    Key = LatinLookAlike(Key);
}

// The formula is stored as typed; one the engine can't read is reported by the redraw.
void TForm1::Button9Click() {
    StopPlay();
    Graphs[ChosenSlot()].Color = Shape1->BrushColor();
    Graphs[ChosenSlot()].Visible = !CheckBox2->isChecked();
    Graphs[ChosenSlot()].Formula = Edit2->text().toStdString();
    Redraw();
}

// Draws the slots as stored: edits not yet stored don't show.
void TForm1::Button1Click() {
    Redraw();
}

// The box is written into the work whenever it changes; a click also redraws.
void TForm1::CheckBox1Change() {
    WindowWork.Scale = CheckBox1->isChecked();
}

void TForm1::CheckBox1Click() {
    Redraw();
}

// The π denominator is only asked for while the π scale is chosen. Neither choice redraws: the
// labels change at the next redraw.
void TForm1::RadioButton2Click() {
    if (RadioButton2->isChecked()) {
        WindowWork.XLabels = XScale::PiFractions;
        Label1->setEnabled(true);
        Edit1->setEnabled(true);
    }
}

void TForm1::RadioButton1Click() {
    if (RadioButton1->isChecked()) WindowWork.XLabels = XScale::Numbers;
    if (!RadioButton2->isChecked()) {
        Label1->setEnabled(false);
        Edit1->setEnabled(false);
    }
}

// The denominator is one digit from 1 to 9; it is changed by selecting it and typing another.
void TForm1::Edit1KeyPress(char32_t& Key) {
    if (Key < U'1' || Key > U'9') Key = 0;
}

// The box's text is the work's, also while it reads as no digit; only a digit redraws.
void TForm1::Edit1Change() {
    WindowWork.PiDenominator = Edit1->text().toStdString();
    if (StrToInt(WindowWork.PiDenominator) != 0) Redraw();
}

void TForm1::Button10Click() {
    ShowMessage(HelpCredit1 + HelpLineBreak + HelpCredit2 + HelpLineBreak + HelpLineBreak +
                HelpDescription);
}
