// The parameters k, l, m and n: the list that chooses one, the three boxes of its minimum, step
// and number of steps, the store button, and the slider that sets its value and redraws.

#include "numbers/numbers.h"
#include "window/form1.h"
#include "window/store_variable.h"
#include "window/window_plot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <string>

namespace {

std::string TextOf(const QLineEdit* box) {
    return box->text().toStdString();
}

void SetText(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

// These labels take the size of their text.
void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// A typed decimal digit.
bool IsDigitKey(char32_t key) {
    return key < 0x80 && IsDigit(char(key));
}

bool IsBackspace(char32_t key) {
    return key == U'\b';
}

enum class Minus { Passes, Refused };

// The filter of the minimum and step boxes: the set test, then "." and "," become the decimal
// separator, then a second separator is refused.
void FilterDecimal(const QLineEdit* box, char32_t& Key, Minus minus) {
    const bool passes = IsBackspace(Key) || IsDigitKey(Key) || Key == U',' || Key == U'.' ||
                        (minus == Minus::Passes && Key == U'-');
    if (!passes) {
        Key = 0;
        return;
    }
    const char separator = DecimalSeparator();
    if (Key == U',' || Key == U'.') Key = char32_t(separator);
    if (Key == char32_t(separator) && box->text().contains(QLatin1Char(separator))) Key = 0;
}

// A box left empty shows the value it would be read as.
void FillIfEmpty(QLineEdit* box, const char* text) {
    if (box->text().isEmpty()) box->setText(QString::fromLatin1(text));
}

} // namespace

void TForm1::ComboBox1Change() {
    StopPlay();
    WindowWork.Slider = ChosenLetter();
    SetCaption(Label6, ComboBox1->currentText());
    SetCaption(Label7, ComboBox1->currentText() + "=");
    SetText(Edit3, FloatToStr(Params[ChosenLetter()].Min));
    SetText(Edit4, IntToStr(Params[ChosenLetter()].Count));
    SetText(Edit5, FloatToStr(Params[ChosenLetter()].Step));
    SetCaption(Label8, QString::fromStdString(FloatToStr(Params[ChosenLetter()].Value)));
}

// The variable is chosen from the list, never typed into it.
void TForm1::ComboBox1KeyPress(char32_t& Key) {
    Key = 0;
}

void TForm1::Edit3KeyPress(char32_t& Key) {
    FilterDecimal(Edit3, Key, Minus::Passes);
}

// A step has no sign.
void TForm1::Edit5KeyPress(char32_t& Key) {
    FilterDecimal(Edit5, Key, Minus::Refused);
}

void TForm1::Edit4KeyPress(char32_t& Key) {
    if (!IsBackspace(Key) && !IsDigitKey(Key)) Key = 0;
}

void TForm1::Edit3Change() {
    FillIfEmpty(Edit3, "0");
}

void TForm1::Edit4Change() {
    FillIfEmpty(Edit4, "0");
}

// A step of exactly "0" would freeze the slider, so it becomes 1; other texts of value zero stay.
void TForm1::Edit5Change() {
    FillIfEmpty(Edit5, "1");
    if (Edit5->text() == QLatin1String("0")) Edit5->setText(QStringLiteral("1"));
}

void StoreVariable() {
    const char letter = Form1->ChosenLetter();
    WindowWork.Slider = letter;
    Params[letter].Min = ToDouble(StrToFloat(TextOf(Form1->Edit3)));
    Params[letter].MinText =
        TParamRec::StoredText(TextOf(Form1->Edit3), FloatToStr(Params[letter].Min));
    Params[letter].Count = StrToInt(TextOf(Form1->Edit4));
    Params[letter].CountText =
        TParamRec::StoredText(TextOf(Form1->Edit4), IntToStr(Params[letter].Count));
    Params[letter].Step = ToDouble(StrToFloat(TextOf(Form1->Edit5)));
    Params[letter].StepText =
        TParamRec::StoredText(TextOf(Form1->Edit5), FloatToStr(Params[letter].Step));
    Form1->TrackBar1->SetMin(0);
    // When the new range moves the slider, its value follows at once, before this returns.
    Form1->TrackBar1->SetMax(Params[letter].Count);
}

void TForm1::Button2Click() {
    StopPlay();
    StoreVariable();
    Redraw();
}

// The value follows the slider; the curves are redrawn before the new value is shown.
void TForm1::TrackBar1Change() {
    const int position = TrackBar1->Position();
    WindowWork.Slider = ChosenLetter();
    Params[ChosenLetter()].Value = ToDouble(Extended(Params[ChosenLetter()].Min) +
                                            Extended(Params[ChosenLetter()].Step) * position);
    Redraw();
    SetCaption(Label8, QString::fromStdString(FloatToStr(Params[ChosenLetter()].Value)));
}
