// A few thousand random user actions on the real window: clicks on every control, typed and pasted
// text in every box, wheel turns, drags with any button, slider moves, slots and variables stored
// with formulas and numbers from a generator of valid and invalid ones, resizes. Two runs: in the
// first, modal boxes are recorded and answered at once, and while one is "open" the window is
// repainted, as a modal loop would do; in the second, the boxes are real: they open, run their own
// modal loop, block the window and take the mouse as they do for a person, who lets go of the
// button and presses OK. That run drags, turns the wheel and moves the slider through failing
// formulas, so that boxes open in the middle of a drag.
//
// After every action: the window is alive; the zoom is at least 10 if anything was redrawn; the
// editors agree with the slot or variable just stored or chosen; Params and Values agree; no box
// was opened inside another; every message shown is one the program means to show; a plain pointer
// move with no button held changes no view and opens no box.
//
// The seed is fixed; GRAFIKI_RANDOM_SEED=n runs another sequence.

#include "control_input.h"
#include "window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr std::uint32_t DefaultSeed = 20240611;
constexpr int ActionCount = 3000;
constexpr int RealBoxActionCount = 1500;

std::uint32_t Seed() {
    const char* text = std::getenv("GRAFIKI_RANDOM_SEED");
    return text ? std::uint32_t(std::strtoul(text, nullptr, 10)) : DefaultSeed;
}

// Draws from a fixed sequence; the same seed gives the same actions on every machine.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    int Below(int n) { return int(engine_() % std::uint32_t(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool OneIn(int n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[std::size_t(Below(int(items.size())))];
    }

private:
    std::mt19937 engine_;
};

// Formulas: mostly well formed, in every construct of the language, then sometimes broken.
class FormulaGenerator {
public:
    explicit FormulaGenerator(Random& random) : random_(random) {}

    std::string Next() {
        std::string formula = Expression(random_.Between(0, 4));
        if (random_.OneIn(3)) formula = Broken(formula);
        return formula;
    }

private:
    std::string Number() {
        static const std::vector<std::string> numbers = {
            "0",    "1",       "2",     "10",     "0,5",      "3.25",       "1e3",
            "2E-3", "1,5e+10", "1e400", "1e5000", "0,000001", "2147483647", "9223372036854775807",
            "-7"};
        return random_.Pick(numbers);
    }

    std::string Leaf() {
        static const std::vector<std::string> names = {"x", "x", "x", "k", "l",
                                                       "m", "n", "X", "pi"};
        return random_.OneIn(3) ? Number() : random_.Pick(names);
    }

    std::string Expression(int depth) {
        if (depth == 0) return Leaf();
        static const std::vector<std::string> functions = {
            "cos",  "sin", "tg",   "tan",    "cotg",   "cotan",  "abs",    "sgn",       "sign",
            "sqrt", "ln",  "exp",  "arcsin", "arccos", "arcotg", "arctan", "arccotg",   "sh",
            "sinh", "ch",  "cosh", "th",     "tanh",   "cth",    "coth",   "heaviside", "h"};
        static const std::vector<std::string> operators = {"+", "-", "*", "/", "^"};
        switch (random_.Below(4)) {
        case 0:
            return random_.Pick(functions) + "(" + Expression(depth - 1) + ")";
        case 1:
            return "-" + Expression(depth - 1);
        case 2:
            return "(" + Expression(depth - 1) + ")";
        default:
            return Expression(depth - 1) + random_.Pick(operators) + Expression(depth - 1);
        }
    }

    std::string Broken(std::string formula) {
        static const std::string junk = "()+-*/^.,e xq_9\t";
        const std::size_t at = std::size_t(random_.Below(int(formula.size()) + 1));
        switch (random_.Below(4)) {
        case 0:
            if (at < formula.size()) formula.erase(at, 1);
            return formula;
        case 1:
            return formula.insert(at, 1, junk[std::size_t(random_.Below(int(junk.size())))]);
        case 2:
            return formula + "(";
        default:
            return formula.insert(at, "ж"); // a letter outside the formula language
        }
    }

    Random& random_;
};

// Texts for the number boxes: numbers of every form and many that are no numbers at all.
std::string NumberText(Random& random) {
    static const std::vector<std::string> texts = {"0",
                                                   "1",
                                                   "-2",
                                                   "0,5",
                                                   "1.5",
                                                   "-0,25",
                                                   "3e2",
                                                   "1e400",
                                                   "",
                                                   "-",
                                                   ",",
                                                   "1-2",
                                                   "2147483648",
                                                   "-1",
                                                   "99999999",
                                                   "1e-400",
                                                   "0,0",
                                                   "abc",
                                                   " 4 ",
                                                   "5,,1",
                                                   "1e308",
                                                   "-1e308",
                                                   "12345678901234567890",
                                                   "7",
                                                   "2",
                                                   "3",
                                                   "100"};
    std::string text = random.Pick(texts);
    if (random.OneIn(4)) text += random.Pick(texts);
    return text;
}

// Any text a person might paste: formulas, numbers, and stray characters of every kind.
QString RandomText(Random& random, FormulaGenerator& formulas) {
    static const std::vector<QString> pieces = {"x",
                                                "1",
                                                "0",
                                                "9",
                                                ",",
                                                ".",
                                                "-",
                                                "+",
                                                "e",
                                                " ",
                                                "(",
                                                ")",
                                                "\t",
                                                "ж",
                                                "€",
                                                QString(QChar(0)),
                                                QString(QChar(0x7F)),
                                                QString(QChar(8)),
                                                "\n",
                                                "sin"};
    switch (random.Below(3)) {
    case 0:
        return QString::fromStdString(formulas.Next());
    case 1:
        return QString::fromStdString(NumberText(random));
    default: {
        QString text;
        for (int n = random.Between(0, 12); n > 0; --n)
            text += random.Pick(pieces);
        return text;
    }
    }
}

// What the store will read from a box, or nothing when the box does not read as a number.
std::optional<double> ReadDecimal(const QLineEdit* box) {
    try {
        return ToDouble(StrToFloat(box->text().toStdString()));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<int> ReadWhole(const QLineEdit* box) {
    try {
        return StrToInt(box->text().toStdString());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool IsMeantMessage(const ShownMessage& message) {
    const std::string& text = message.Text;
    if (message.Kind == MessageKind::Plain) {
        for (const char* slot : {"1", "2", "3", "4"})
            if (text == std::string("Грешка във формулата на Графика ") + slot) return true;
        return text.find("Чертае графиката на зададена функция.") != std::string::npos;
    }
    for (const char* fault :
         {"Invalid floating point operation.", "Floating point division by zero.",
          "Floating point overflow.", "Непозната променлива във формулата."})
        if (text == fault) return true;
    return text.starts_with("'") && (text.ends_with("' is not a valid integer value.") ||
                                     text.ends_with("' is not a valid floating point value."));
}

// Formulas whose every redraw over the start view fails: with an error box, with the formula
// error, and one of each kind.
const std::vector<std::string> FailingFormulas = {"sqrt(x)", "ln(x)", "2x", "sin(x"};

enum class Boxes { Recorded, Real };

class RandomInputTest : public WindowSetup {
protected:
    void TearDown() override {
        TColorDialog::SetTestAnswer({});
        WindowSetup::TearDown();
    }

    void Run(Boxes how, int actionCount) {
        Answer(how);
        const std::uint32_t seed = Seed();
        for (int index = 0; index < actionCount; ++index) {
            const std::uint64_t redrawsBefore = RedrawCount();
            const std::string action = Act();
            Settle();
            CheckInvariants("seed " + std::to_string(seed) + ", action " + std::to_string(index) +
                                " (" + action + ")",
                            redrawsBefore);
            if (HasFailure()) return;
        }
    }

    // Lets the action's consequences happen: the paints it caused, and the boxes those paints
    // asked for, which open once the paint is over.
    static void Settle() {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    void Answer(Boxes how) {
        boxes_ = how;
        if (how == Boxes::Recorded) {
            recorder_.emplace();
            recorder_->SetWhileOpen([this] { InsideBox(); });
            TColorDialog::SetTestAnswer([this](TColor) -> std::optional<TColor> {
                InsideBox();
                return AnyColor();
            });
            return;
        }
        answerer_.emplace();
        answerer_->SetColorAnswer([this]() -> std::optional<QColor> {
            const std::optional<TColor> color = AnyColor();
            if (!color) return std::nullopt;
            return ToQColor(*color);
        });
        answerer_->SetBeforeAnswer([this] { LetGo(); });
    }

    std::optional<TColor> AnyColor() {
        if (random_.OneIn(3)) return std::nullopt;
        return RGBToColor(random_.Below(256), random_.Below(256), random_.Below(256));
    }

    const std::vector<ShownMessage>& Messages() const {
        return recorder_ ? recorder_->Messages() : answerer_->Boxes();
    }
    int BoxesOpened() const {
        return int(Messages().size()) + (answerer_ ? answerer_->ColorDialogs() : 0);
    }
    void ClearMessages() {
        if (recorder_) recorder_->Clear();
        if (answerer_) answerer_->Clear();
    }

    // While a box is open the window is still painted, and a redraw may want a box of its own.
    void InsideBox() {
        if (boxesOpen_ > 0) nestedBoxes_ = true;
        ++boxesOpen_;
        RunHandler([this] { form->FormPaint(); });
        --boxesOpen_;
    }

    // One random action; returns what it did, for the failure message.
    std::string Act() {
        using Step = std::string (RandomInputTest::*)();
        static const std::vector<Step> steps = {
            &RandomInputTest::ClickControl,  &RandomInputTest::ClickControl,
            &RandomInputTest::TypeInto,      &RandomInputTest::TypeInto,
            &RandomInputTest::PasteInto,     &RandomInputTest::EditingKey,
            &RandomInputTest::TurnWheel,     &RandomInputTest::Drag,
            &RandomInputTest::Drag,          &RandomInputTest::Hover,
            &RandomInputTest::MoveSlider,    &RandomInputTest::MoveSlider,
            &RandomInputTest::ChooseSlot,    &RandomInputTest::StoreSlot,
            &RandomInputTest::StoreSlot,     &RandomInputTest::ChooseVariable,
            &RandomInputTest::StoreVariable, &RandomInputTest::StoreVariable,
            &RandomInputTest::Resize};
        // Drags, wheel turns and slider moves, through formulas that fail, with the other actions
        // between them.
        static const std::vector<Step> realBoxSteps = {
            &RandomInputTest::ClickControl,     &RandomInputTest::TypeInto,
            &RandomInputTest::PasteInto,        &RandomInputTest::EditingKey,
            &RandomInputTest::TurnWheel,        &RandomInputTest::TurnWheel,
            &RandomInputTest::WindowDrag,       &RandomInputTest::WindowDrag,
            &RandomInputTest::WindowDrag,       &RandomInputTest::Hover,
            &RandomInputTest::MoveSlider,       &RandomInputTest::DragSlider,
            &RandomInputTest::DragSlider,       &RandomInputTest::ChooseSlot,
            &RandomInputTest::StoreSlot,        &RandomInputTest::StoreFailingSlot,
            &RandomInputTest::StoreFailingSlot, &RandomInputTest::ChooseVariable,
            &RandomInputTest::StoreVariable,    &RandomInputTest::Resize};
        return (this->*random_.Pick(boxes_ == Boxes::Real ? realBoxSteps : steps))();
    }

    // A control by its kind and place, for the failure message.
    static std::string Name(const QWidget* control) {
        return std::string(control->metaObject()->className()) + " at " +
               std::to_string(control->x()) + "," + std::to_string(control->y());
    }

    QWidget* AnyControl() {
        const std::vector<QWidget*> controls = {
            form->Panel1,       form->Label10, form->Button3, form->Button7,   form->Button5,
            form->Button6,      form->Button4, form->Button8, form->CheckBox1, form->RadioButton1,
            form->RadioButton2, form->Edit1,   form->Label1,  form->ComboBox2, form->Shape1,
            form->CheckBox2,    form->Label2,  form->Edit2,   form->Button9,   form->ComboBox1,
            form->Label3,       form->Edit3,   form->Label6,  form->Label4,    form->Edit5,
            form->Label5,       form->Edit4,   form->Label9,  form->Button2,   form->TrackBar1,
            form->Label7,       form->Label8,  form->Button1, form->Button10,  form->rav,
            form.get()};
        return random_.Pick(controls);
    }

    QLineEdit* AnyBox() {
        const std::vector<QLineEdit*> boxes = {form->Edit1, form->Edit2, form->Edit3, form->Edit4,
                                               form->Edit5};
        return random_.Pick(boxes);
    }

    Qt::MouseButton AnyButton() {
        static const std::vector<Qt::MouseButton> buttons = {Qt::LeftButton, Qt::LeftButton,
                                                             Qt::RightButton, Qt::MiddleButton};
        return random_.Pick(buttons);
    }

    QPoint AnyPointNear(const QWidget* control) {
        const int spread = random_.OneIn(4) ? 400 : 0;
        return {random_.Between(-spread, control->width() + spread),
                random_.Between(-spread, control->height() + spread)};
    }

    std::string ClickControl() {
        QWidget* control = AnyControl();
        const Qt::MouseButton button = AnyButton();
        QTest::mouseClick(control, button, {}, QRect(QPoint(), control->size()).center());
        // A list opened by the click is closed again, as a person would close it.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return "click " + Name(control) + " with button " + std::to_string(button);
    }

    std::string TypeInto() {
        QWidget* control = random_.OneIn(5) ? AnyControl() : AnyBox();
        QString text = RandomText(random_, formulas_);
        Type(control, text);
        return "type \"" + text.toStdString() + "\" into " + Name(control);
    }

    std::string PasteInto() {
        QLineEdit* box = AnyBox();
        const QString text = RandomText(random_, formulas_);
        PasteOver(box, text);
        return "paste \"" + text.toStdString() + "\" into " + Name(box);
    }

    // Keys that produce no character, and the editing shortcuts: they pass no key filter.
    std::string EditingKey() {
        static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_Delete, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Y, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_Return, {}},
            {Qt::Key_Escape, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Tab, {}}};
        QWidget* control = random_.OneIn(3) ? AnyControl() : AnyBox();
        const auto& [key, modifiers] = random_.Pick(keys);
        QTest::keyClick(control, key, modifiers);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return "key " + std::to_string(key) + " on " + Name(control);
    }

    std::string TurnWheel() {
        static const std::vector<int> deltas = {120, -120, 240, -240, 30, -30, 360, -600};
        QWidget* control = AnyControl();
        const int delta = random_.Pick(deltas);
        Wheel(control, delta);
        return "wheel " + std::to_string(delta) + " over " + Name(control);
    }

    // Press, a few moves (anywhere, also far outside the plot area), and mostly a release.
    std::string Drag() {
        const Qt::MouseButton button = AnyButton();
        QPoint at = AnyPointNear(form->rav);
        std::string what = "drag with button " + std::to_string(button);
        QTest::mousePress(form->rav, button, {}, at);
        for (int moves = random_.Between(0, 4); moves > 0; --moves) {
            at = AnyPointNear(form->rav);
            QTest::mouseMove(form->rav, at);
            what += " to " + std::to_string(at.x()) + "," + std::to_string(at.y());
        }
        buttonLeftHeld_ = random_.OneIn(5);
        if (!buttonLeftHeld_) QTest::mouseRelease(form->rav, button, {}, at);
        return what;
    }

    // Press, moves and release through the window, as the window system delivers them: a box that
    // opens on the way blocks the window, and the person lets go of the button while it is open.
    std::string WindowDrag() {
        const Qt::MouseButton button = AnyButton();
        return "window drag with button " + std::to_string(button) +
               WindowDragOver(form->rav, button, AnyPointIn(form->rav));
    }

    // Grabs the slider where it is pressed (the middle button takes the handle there at once, the
    // left one pages towards the pointer) and drags it.
    std::string DragSlider() {
        const Qt::MouseButton button = random_.OneIn(2) ? Qt::MiddleButton : Qt::LeftButton;
        return "slider drag with button " + std::to_string(button) +
               WindowDragOver(form->TrackBar1, button, AnyPointIn(form->TrackBar1));
    }

    std::string WindowDragOver(QWidget* control, Qt::MouseButton button, QPoint at) {
        std::string what = " from " + PointText(at);
        WindowPress(control, button, at);
        held_ = {control, button, at};
        for (int moves = random_.Between(1, 4); moves > 0; --moves) {
            at = AnyPointIn(control);
            held_.at = at;
            WindowMove(control, at);
            what += " to " + PointText(at);
        }
        LetGo();
        return what;
    }

    // The person lets go of a button held: after a drag, or when a box opens during one.
    void LetGo() {
        if (held_.control == nullptr) return;
        const Held held = std::exchange(held_, {});
        WindowRelease(held.control, held.button, held.at);
    }

    // A point over the control that lies inside the window's client area, where the pointer can
    // reach; the middle of the window when none does.
    QPoint AnyPointIn(const QWidget* control) {
        const QRect visible =
            QRect(control->mapTo(form.get(), QPoint()), control->size()) & form->rect();
        if (visible.isEmpty()) return control->mapFrom(form.get(), form->rect().center());
        const QPoint inWindow(random_.Between(visible.left(), visible.right()),
                              random_.Between(visible.top(), visible.bottom()));
        return control->mapFrom(form.get(), inWindow);
    }

    static std::string PointText(QPoint at) {
        return std::to_string(at.x()) + "," + std::to_string(at.y());
    }

    std::string Hover() {
        const QPoint at = AnyPointNear(form->rav);
        ::Hover(form->rav, at);
        return "hover at " + std::to_string(at.x()) + "," + std::to_string(at.y());
    }

    std::string MoveSlider() {
        static const std::vector<Qt::Key> keys = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                                  Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                                  Qt::Key_Home, Qt::Key_End};
        if (random_.OneIn(2)) {
            const Qt::Key key = random_.Pick(keys);
            QTest::keyClick(form->TrackBar1, key);
            return "slider key " + std::to_string(key);
        }
        const QPoint at(random_.Between(0, form->TrackBar1->width() - 1),
                        form->TrackBar1->height() / 2);
        QTest::mouseClick(form->TrackBar1, Qt::LeftButton, {}, at);
        return "slider click at " + std::to_string(at.x());
    }

    std::string ChooseSlot() {
        const int index = random_.Below(4);
        const bool changes = index != form->ComboBox2->currentIndex();
        Choose(form->ComboBox2, index);
        if (changes) expectSlotEditor_ = true;
        return "choose slot " + std::to_string(index + 1);
    }

    std::string StoreSlot() {
        std::string what = "store slot";
        if (random_.OneIn(2)) what += " " + ChooseSlot();
        const std::string formula = formulas_.Next();
        if (random_.OneIn(2)) {
            Retype(form->Edit2, QString::fromStdString(formula));
            what += ", typed \"" + formula + "\"";
        } else {
            PasteOver(form->Edit2, QString::fromStdString(formula));
            what += ", pasted \"" + formula + "\"";
        }
        if (random_.OneIn(3)) {
            QTest::mouseClick(form->Shape1, AnyButton());
            what += ", colour dialog";
        }
        if (random_.OneIn(4)) QTest::mouseClick(form->CheckBox2, Qt::LeftButton);
        QTest::mouseClick(form->Button9, Qt::LeftButton);
        expectSlotEditor_ = true;
        return what;
    }

    std::string StoreFailingSlot() {
        if (random_.OneIn(2)) ChooseSlot();
        const std::string& formula = random_.Pick(FailingFormulas);
        PasteOver(form->Edit2, QString::fromStdString(formula));
        if (form->CheckBox2->isChecked()) QTest::mouseClick(form->CheckBox2, Qt::LeftButton);
        QTest::mouseClick(form->Button9, Qt::LeftButton);
        expectSlotEditor_ = true;
        return "store failing \"" + formula + "\" in slot " +
               std::to_string(form->ComboBox2->currentIndex() + 1);
    }

    std::string ChooseVariable() {
        const int index = random_.Below(4);
        const bool changes = index != form->ComboBox1->currentIndex();
        Choose(form->ComboBox1, index);
        if (changes) expectVariableEditor_ = true;
        return "choose variable " + form->ComboBox1->currentText().toStdString();
    }

    std::string StoreVariable() {
        std::string what = "store variable";
        if (random_.OneIn(2)) what += " " + ChooseVariable();
        expectVariableEditor_ = false;
        for (QLineEdit* box : {form->Edit3, form->Edit4, form->Edit5}) {
            if (random_.OneIn(3)) continue;
            const QString text = QString::fromStdString(NumberText(random_));
            if (random_.OneIn(2))
                Retype(box, text);
            else
                PasteOver(box, text);
            what += ", \"" + text.toStdString() + "\"";
        }
        stored_ = {ReadDecimal(form->Edit3), ReadWhole(form->Edit4), ReadDecimal(form->Edit5)};
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        expectStoredVariable_ = true;
        return what;
    }

    std::string Resize() {
        const QSize size(random_.Between(100, 1400), random_.Between(20, 1000));
        form->resize(size);
        return "resize to " + std::to_string(size.width()) + "x" + std::to_string(size.height());
    }

    char Letter() const { return form->ComboBox1->currentText().toStdString().front(); }

    void CheckInvariants(const std::string& where, std::uint64_t redrawsBefore) {
        ASSERT_TRUE(Form1 == form.get() && form->isVisible()) << where;
        ASSERT_FALSE(ModalBoxOpen()) << where;
        ASSERT_FALSE(nestedBoxes_) << where << ": a box was opened inside another";
        if (answerer_) {
            ASSERT_LE(answerer_->MostOpenAtOnce(), 1)
                << where << ": a box was opened inside another";
        }
        if (RedrawCount() != redrawsBefore) {
            ASSERT_GE(PixelsPerUnit, 10.0) << where;
        }
        for (const ShownMessage& message : Messages())
            ASSERT_TRUE(IsMeantMessage(message))
                << where << ": unexpected message \"" << message.Text << '"';
        ClearMessages();
        CheckPlainMove(where);
        for (const char letter : {'k', 'l', 'm', 'n'})
            ASSERT_EQ(Values[ValueIndex(letter)], Extended(Params[letter].Value))
                << where << ": Params and Values of " << letter;
        ASSERT_GE(form->ComboBox2->currentIndex(), 0) << where;
        ASSERT_TRUE(ParamTable::IsParam(Letter())) << where;
        if (expectSlotEditor_) CheckSlotEditor(where);
        if (expectVariableEditor_) CheckVariableEditor(where);
        if (expectStoredVariable_) CheckStoredVariable(where);
        expectSlotEditor_ = expectVariableEditor_ = expectStoredVariable_ = false;
    }

    // A pointer moved with no button held, over the plot area as far as it is in the window: at
    // most the readout changes.
    void CheckPlainMove(const std::string& where) {
        if (buttonLeftHeld_) return;
        const std::int32_t x = OriginX, y = OriginY;
        const double zoom = PixelsPerUnit;
        const int position = form->TrackBar1->Position();
        const QPoint at = AnyPointIn(form->rav);
        WindowMove(form->rav, at);
        Settle();
        const std::string move = where + ", then a plain move to " + PointText(at);
        EXPECT_EQ(OriginX, x) << move;
        EXPECT_EQ(OriginY, y) << move;
        EXPECT_EQ(PixelsPerUnit, zoom) << move;
        EXPECT_EQ(form->TrackBar1->Position(), position) << move;
        EXPECT_EQ(BoxesOpened(), 0) << move << ": a box opened";
        ClearMessages();
    }

    void CheckSlotEditor(const std::string& where) {
        const grafika& graph = Graphs[form->ComboBox2->currentIndex() + 1];
        EXPECT_EQ(form->Edit2->text().toStdString(), graph.Formula) << where;
        EXPECT_EQ(form->Shape1->BrushColor(), graph.Color) << where;
        EXPECT_EQ(form->CheckBox2->isChecked(), !graph.Visible) << where;
    }

    void CheckVariableEditor(const std::string& where) {
        const TParamRec& record = Params[Letter()];
        const std::string step = FloatToStr(record.Step);
        EXPECT_EQ(form->Edit3->text().toStdString(), FloatToStr(record.Min)) << where;
        EXPECT_EQ(form->Edit4->text().toStdString(), IntToStr(record.Count)) << where;
        EXPECT_EQ(form->Edit5->text().toStdString(), step == "0" ? "1" : step) << where;
        EXPECT_EQ(form->Label8->text().toStdString(), FloatToStr(record.Value)) << where;
        EXPECT_EQ(form->Label6->text(), form->ComboBox1->currentText()) << where;
    }

    // When all three boxes read as numbers, the record holds them and the slider has its range.
    void CheckStoredVariable(const std::string& where) {
        const auto& [min, count, step] = stored_;
        if (!min || !count || !step) return;
        const TParamRec& record = Params[Letter()];
        EXPECT_EQ(record.Min, *min) << where;
        EXPECT_EQ(record.Count, *count) << where;
        EXPECT_EQ(record.Step, *step) << where;
        if (*count >= 0) {
            EXPECT_EQ(form->TrackBar1->maximum(), *count) << where;
        }
    }

    struct Held {
        QWidget* control = nullptr;
        Qt::MouseButton button = Qt::NoButton;
        QPoint at;
    };

    Random random_{Seed()};
    Boxes boxes_ = Boxes::Recorded;
    std::optional<MessageRecorder> recorder_;
    std::optional<BoxAnswerer> answerer_;
    Held held_;
    bool buttonLeftHeld_ = false; // the last drag of the plot area had no release
    FormulaGenerator formulas_{random_};
    int boxesOpen_ = 0;
    bool nestedBoxes_ = false;
    bool expectSlotEditor_ = false;
    bool expectVariableEditor_ = false;
    bool expectStoredVariable_ = false;
    std::tuple<std::optional<double>, std::optional<int>, std::optional<double>> stored_;
};

TEST_F(RandomInputTest, InvariantsHoldAfterEveryAction) {
    Run(Boxes::Recorded, ActionCount);
}

TEST_F(RandomInputTest, InvariantsHoldWithRealBoxes) {
    Run(Boxes::Real, RealBoxActionCount);
}

} // namespace
