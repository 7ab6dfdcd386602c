// The slot editor, the colour swatch, the scale options and the help message, driven through the
// window's controls.

#include "control_input.h"
#include "platform/color_dialog.h"
#include "tests/plot/picture.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <string>
#include <vector>

namespace {

class GraphSlotsTest : public WindowFixture {
protected:
    void TearDown() override {
        TColorDialog::SetTestAnswer({});
        WindowFixture::TearDown();
    }

    // The dialog answers with `choice` (nothing: Cancel); every colour it opened on is kept.
    void AnswerColourDialog(std::optional<TColor> choice) {
        TColorDialog::SetTestAnswer([this, choice](TColor initial) {
            dialogOpenedOn.push_back(initial);
            return choice;
        });
    }

    // Clicks near the left edge, on the box of a check box or radio button.
    void Click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }

    std::vector<TColor> dialogOpenedOn;
};

void ExpectSlot(const grafika& graph, bool visible, TColor color, const std::string& formula) {
    EXPECT_EQ(graph.Visible, visible);
    EXPECT_EQ(graph.Color, color);
    EXPECT_EQ(graph.Formula, formula);
}

TEST_F(GraphSlotsTest, ChoosingASlotLoadsItAndDropsEditsNotStored) {
    Graphs[2] = {false, Red, "x^2"};
    Graphs[3] = {true, Blue, "cos(x)"};
    Retype(form->Edit2, "x");

    EXPECT_EQ(RedrawsDuring([&] { Choose(form->ComboBox2, 1); }), 0u);
    EXPECT_EQ(form->Shape1->BrushColor(), Red);
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_EQ(form->Edit2->text(), "x^2");

    Retype(form->Edit2, "tg(x)");
    Click(form->CheckBox2);
    Choose(form->ComboBox2, 2);
    EXPECT_EQ(form->Shape1->BrushColor(), Blue);
    EXPECT_FALSE(form->CheckBox2->isChecked());
    EXPECT_EQ(form->Edit2->text(), "cos(x)");
    Choose(form->ComboBox2, 1);
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_EQ(form->Edit2->text(), "x^2");

    ExpectSlot(Graphs[1], true, clBlack, "sin(x)");
    ExpectSlot(Graphs[2], false, Red, "x^2");
}

TEST_F(GraphSlotsTest, StoringWritesTheEditorIntoTheChosenSlotAndRedraws) {
    Choose(form->ComboBox2, 1); // hidden at start
    AnswerColourDialog(Green);
    QTest::mousePress(form->Shape1, Qt::LeftButton);
    Click(form->CheckBox2);
    Retype(form->Edit2, "x/2");
    EXPECT_EQ(RedrawsDuring([&] { Click(form->Button9); }), 1u);
    ExpectSlot(Graphs[2], true, Green, "x/2");
    EXPECT_TRUE(PictureHolds(*form, Green));

    Click(form->CheckBox2);
    EXPECT_EQ(RedrawsDuring([&] { Click(form->Button9); }), 1u);
    ExpectSlot(Graphs[2], false, Green, "x/2");
    EXPECT_FALSE(PictureHolds(*form, Green));

    form->Edit2->selectAll();
    QTest::keyClick(form->Edit2, Qt::Key_Delete);
    Click(form->Button9);
    EXPECT_EQ(Graphs[2].Formula, "");
    ExpectSlot(Graphs[1], true, clBlack, "sin(x)");
}

// Any mouse button opens the dialog, which opens on the colour last chosen in it, not on the
// swatch's. Nothing is stored or redrawn until the slot is stored.
TEST_F(GraphSlotsTest, SwatchOpensTheColourDialogOnAnyButton) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        std::optional<TColor> answer;
        TColor swatch;
    };
    const Case cases[] = {
        {"left, red", Qt::LeftButton, Red, Red},
        {"right, cancel", Qt::RightButton, std::nullopt, Red},
        {"middle, blue", Qt::MiddleButton, Blue, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerColourDialog(c.answer);
        EXPECT_EQ(RedrawsDuring([&] { QTest::mouseClick(form->Shape1, c.button); }), 0u);
        EXPECT_EQ(form->Shape1->BrushColor(), c.swatch);
    }
    EXPECT_EQ(dialogOpenedOn, (std::vector<TColor>{clBlack, Red, Red}));
    EXPECT_EQ(Graphs[1].Color, clBlack);

    AnswerColourDialog(std::nullopt);
    Choose(form->ComboBox2, 1);
    EXPECT_EQ(form->Shape1->BrushColor(), clBlack);
    QTest::mouseClick(form->Shape1, Qt::LeftButton);
    EXPECT_EQ(dialogOpenedOn.back(), Blue);
    EXPECT_EQ(form->Shape1->BrushColor(), clBlack);
}

// "Начертай" draws the slots as stored: the picture is that of before the edit.
TEST_F(GraphSlotsTest, DrawShowsTheStoredSlotsNotTheEditedOnes) {
    const QImage before = form->rav->Canvas().Image();
    Retype(form->Edit2, "x");
    EXPECT_EQ(RedrawsDuring([&] { Click(form->Button1); }), 1u);
    EXPECT_EQ(Graphs[1].Formula, "sin(x)");
    EXPECT_EQ(form->rav->Canvas().Image(), before);
}

TEST_F(GraphSlotsTest, ScaleCheckBoxRedrawsAtOnce) {
    const QImage withScale = form->rav->Canvas().Image();
    EXPECT_EQ(RedrawsDuring([&] { Click(form->CheckBox1); }), 1u);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_NE(form->rav->Canvas().Image(), withScale);
    EXPECT_EQ(RedrawsDuring([&] { Click(form->CheckBox1); }), 1u);
    EXPECT_EQ(form->rav->Canvas().Image(), withScale);
}

// The denominator and its label are enabled exactly while π is chosen; choosing redraws nothing.
TEST_F(GraphSlotsTest, PiChoiceEnablesTheDenominator) {
    struct Case {
        const char* name;
        QRadioButton* TForm1::*button;
        bool enabled;
    };
    const Case cases[] = {
        {"pi", &TForm1::RadioButton2, true},
        {"pi again", &TForm1::RadioButton2, true},
        {"numbers", &TForm1::RadioButton1, false},
        {"numbers again", &TForm1::RadioButton1, false},
        {"pi once more", &TForm1::RadioButton2, true},
    };
    EXPECT_FALSE(form->Edit1->isEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RedrawsDuring([&] { Click(form.get()->*c.button); }), 0u);
        EXPECT_EQ(form->Edit1->isEnabled(), c.enabled);
        EXPECT_EQ(form->Label1->isEnabled(), c.enabled);
    }
}

// Only the digits 1 to 9 reach the denominator; each new digit redraws once.
TEST_F(GraphSlotsTest, DenominatorTakesOnlyTheDigitsOneToNine) {
    struct Case {
        const char* typed;
        const char* shown;
        std::uint64_t redraws;
    };
    const Case cases[] = {
        {"6", "6", 1}, {"1", "1", 1}, {"9", "9", 1}, {"0", "4", 0}, {"\b", "4", 0}, {"a", "4", 0},
        {".", "4", 0}, {"-", "4", 0}, {" ", "4", 0}, {"н", "4", 0}, {"😀", "4", 0},  {"𝑥", "4", 0},
    };
    Click(form->RadioButton2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        form->Edit1->setText("4");
        EXPECT_EQ(RedrawsDuring([&] { Retype(form->Edit1, QString::fromUtf8(c.typed)); }),
                  c.redraws);
        EXPECT_EQ(form->Edit1->text(), c.shown);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(GraphSlotsTest, EmptiedDenominatorReportsItAndKeepsTheText) {
    Click(form->RadioButton2);
    form->Edit1->selectAll();
    EXPECT_EQ(RedrawsDuring([&] { QTest::keyClick(form->Edit1, Qt::Key_Delete); }), 0u);
    EXPECT_EQ(form->Edit1->text(), "");
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Error);
    EXPECT_EQ(messages.Messages()[0].Text, "'' is not a valid integer value.");
}

// A typed point becomes the separator in force; pasted text keeps its points.
TEST_F(GraphSlotsTest, FormulaBoxTurnsATypedPointIntoTheSeparator) {
    struct Case {
        char separator;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {',', "2.5*x", "2,5*x"}, {'.', "2.5*x", "2.5*x"}, {',', "1,5+x", "1,5+x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetDecimalSeparator(c.separator);
        Retype(form->Edit2, c.typed);
        EXPECT_EQ(form->Edit2->text(), c.shown);
    }
    SetDecimalSeparator(',');
    PasteOver(form->Edit2, "2.5*x");
    EXPECT_EQ(form->Edit2->text(), "2.5*x");
}

// A Cyrillic letter that looks like a Latin one of the formula language is typed as that Latin
// letter; other Cyrillic letters, and pasted text, stay as they are.
TEST_F(GraphSlotsTest, FormulaBoxTypesCyrillicLookAlikesAsLatinLetters) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"сos(х)+к*у", "cos(x)+k*y"},
        {"ехр(а)+р*о", "exp(a)+p*o"},
        {"АСЕОРХУК", "ACEOPXYK"},
        {"sin(х)*ж+б", "sin(x)*ж+б"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Retype(form->Edit2, QString::fromUtf8(c.typed));
        EXPECT_EQ(form->Edit2->text(), QString::fromUtf8(c.shown));
    }
    PasteOver(form->Edit2, QString::fromUtf8("сos(х)"));
    EXPECT_EQ(form->Edit2->text(), QString::fromUtf8("сos(х)"));
}

// A formula longer than a line edit's default limit of 32767 characters is kept whole.
TEST_F(GraphSlotsTest, PastedLongFormulaIsStoredWhole) {
    std::string formula;
    for (int i = 0; i < 20000; ++i)
        formula += "0+";
    formula += "x";
    PasteOver(form->Edit2, QString::fromStdString(formula));
    EXPECT_EQ(RedrawsDuring([&] { Click(form->Button9); }), 1u);
    EXPECT_EQ(Graphs[1].Formula, formula);
    EXPECT_EQ(form->Edit2->text().toStdString(), formula);
    EXPECT_TRUE(messages.Messages().empty());
}

// The lists are chosen from, never typed into: a letter does not pick an item.
TEST_F(GraphSlotsTest, ListsTakeNoTypedCharacters) {
    struct Case {
        QComboBox* TForm1::*list;
        const char* typed;
    };
    const Case cases[] = {{&TForm1::ComboBox2, "Г"},
                          {&TForm1::ComboBox2, "3"},
                          {&TForm1::ComboBox1, "l"},
                          {&TForm1::ComboBox1, "n"}};
    Retype(form->Edit2, "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(form.get()->*c.list, QString::fromUtf8(c.typed));
        EXPECT_EQ((form.get()->*c.list)->currentIndex(), 0);
    }
    EXPECT_EQ(form->Edit2->text(), "x");
    EXPECT_EQ(form->Label6->text(), "k");
}

TEST_F(GraphSlotsTest, HelpShowsTheCreditsAndTheDescription) {
    EXPECT_EQ(RedrawsDuring([&] { Click(form->Button10); }), 0u);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].Kind, MessageKind::Plain);
    EXPECT_EQ(messages.Messages()[0].Text,
              "Графиките на Тилмо, версия 1.0\n\r"
              "Създадена от екипа на проекта, подробности в README.md\n\r"
              "\n\r"
              "Чертае графиката на зададена функция. Поддържа cos, sin, tan, cotan, abs и други. "
              "Използвайте ^ за степен. Променливите може да ги променяте чрез слайдера.");
}

// Enter, on the main keys or the keypad, in the formula box stores the slot as "Съхрани графиката"
// does, with one redraw; the focus stays in the box.
TEST_F(GraphSlotsTest, EnterInTheFormulaBoxStoresTheGraph) {
    Choose(form->ComboBox2, 1); // hidden at start
    Click(form->CheckBox2);
    const TColor color = Graphs[2].Color;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        const std::string formula = key == Qt::Key_Return ? "x/2" : "x/3";
        Retype(form->Edit2, QString::fromStdString(formula));
        form->Edit2->setFocus();
        EXPECT_EQ(RedrawsDuring([&] { QTest::keyClick(form->Edit2, key); }), 1u);
        ExpectSlot(Graphs[2], true, color, formula);
        EXPECT_EQ(form->Edit2->text(), QString::fromStdString(formula));
    }
    ExpectSlot(Graphs[1], true, clBlack, "sin(x)");
}

} // namespace
