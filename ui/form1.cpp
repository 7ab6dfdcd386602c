#include "ui/form1.h"

#include "platform/button.h"
#include "platform/message_box.h"
#include "ui/lesson_document.h"
#include "ui/plot_canvas.h"
#include "ui/undo_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <algorithm>
#include <limits>

TForm1* Form1 = nullptr;

namespace {

// The window's size as the form gives it, frame and caption included.
constexpr QSize OuterSize(890, 656);

QFont FontOf(const char* family, int pixelHeight) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}

QFont TimesNewRoman(int pixelHeight) {
    return FontOf("Times New Roman", pixelHeight);
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

template <class Control>
Control* Placed(Control* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
    return control;
}

QPushButton* NewButton(QWidget* parent, const char* caption, int left, int top, int width,
                       int height) {
    return Placed(new TButton(Text(caption), parent), left, top, width, height);
}

// A box holds text of any length: Qt's default limit of 32767 characters would cut a longer
// pasted text without a word, and the program would read a different formula or number than the
// one given.
QLineEdit* NewEdit(QWidget* parent, const char* text, int left, int top, int width) {
    auto* box = Placed(new QLineEdit(Text(text), parent), left, top, width, 22);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

// The form's labels size themselves to their text; only their top-left corner is fixed.
QLabel* NewLabel(QWidget* parent, const char* caption, int left, int top) {
    auto* label = new QLabel(Text(caption), parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QComboBox* NewList(QWidget* parent, std::initializer_list<const char*> items, int left, int top,
                   int width) {
    auto* list = Placed(new QComboBox(parent), left, top, width, 22);
    for (const char* item : items)
        list->addItem(Text(item));
    return list;
}

// The parameter editor: the list of letters, the three boxes, the store button, the slider and
// the value it gives.
void CreateParameterControls(TForm1& form) {
    form.ComboBox1 = NewList(&form, {"k", "l", "m", "n"}, 96, 336, 49);
    form.Label3 = NewLabel(&form, "променливи: x и", 8, 344);
    form.Edit3 = NewEdit(&form, "0", 96, 360, 33);
    form.Label6 = NewLabel(&form, "k", 8, 368);
    form.Label4 = NewLabel(&form, " е минимум ", 16, 368);
    form.Edit5 = NewEdit(&form, "1", 96, 384, 33);
    form.Label5 = NewLabel(&form, "със стъпка", 8, 392);
    form.Edit4 = NewEdit(&form, "5", 96, 408, 33);
    form.Label9 = NewLabel(&form, "брой стъпки:", 8, 416);
    form.Button2 = NewButton(&form, "Съхрани променливата", 16, 440, 137, 17);

    form.TrackBar1 = Placed(new TTrackBar(&form), 8, 464, 150, 45);
    form.TrackBar1->setRange(0, 5);
    form.TrackBar1->setValue(0);
    form.TrackBar1->setTickPosition(QSlider::TicksBothSides);
    form.TrackBar1->setSingleStep(1);
    form.TrackBar1->setPageStep(2);
    form.TrackBar1->setFocusPolicy(Qt::ClickFocus);

    form.Label7 = NewLabel(&form, "k=", 56, 504);
    form.Label8 = NewLabel(&form, "0", 80, 504);
    for (QLabel* label : {form.Label7, form.Label8}) {
        label->setFont(FontOf("MS Sans Serif", 19));
        label->adjustSize();
    }
}

} // namespace

TForm1::TForm1()
    : lesson_(std::make_unique<LessonDocument>()), history_(std::make_unique<UndoHistory>()) {
    Form1 = this;
    RegisterFontSubstitutes();
    CreateControls();
    BindEvents();
    FormCreate();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

int TForm1::Width() const {
    return frameGeometry().width();
}
int TForm1::Height() const {
    return frameGeometry().height();
}

void TForm1::CreateControls() {
    setWindowTitle(Text(ApplicationTitle));
    move(214, 139);
    resize(OuterSize);
    setFont(TimesNewRoman(11));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    Panel1 = Placed(new QFrame(this), 0, 0, 161, 19);
    Panel1->setFrameShape(QFrame::NoFrame);
    Label10 = Placed(new QLabel(Text("x=?, y=?"), Panel1), 1, 1, 160, 17);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setFont(TimesNewRoman(15));

    Button3 = NewButton(this, "/\\", 48, 32, 25, 25);
    Button7 = NewButton(this, "+", 112, 40, 33, 25);
    Button5 = NewButton(this, "<", 24, 56, 27, 25);
    Button6 = NewButton(this, ">", 72, 56, 25, 25);
    Button4 = NewButton(this, "\\/", 48, 80, 25, 25);
    Button8 = NewButton(this, "-", 112, 80, 33, 25);

    CheckBox1 = Placed(new QCheckBox(Text("Скала"), this), 8, 112, 97, 17);
    CheckBox1->setChecked(true);
    RadioButton1 = Placed(new QRadioButton(Text("Числа по x"), this), 8, 136, 113, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = Placed(new QRadioButton(Text("Стойности на пи по х"), this), 8, 152, 129, 17);
    Edit1 = NewEdit(this, "4", 136, 176, 17);
    Edit1->setMaxLength(1);
    Edit1->setEnabled(false);
    Label1 = NewLabel(this, "Точност на скалата по х: n/", 0, 184);
    Label1->setEnabled(false);

    ComboBox2 = NewList(this, {"Графика 1", "Графика 2", "Графика 3", "Графика 4"}, 16, 208, 81);
    Shape1 = Placed(new TShape(this), 112, 208, 41, 41);
    Shape1->SetBrushColor(clBlack);
    CheckBox2 = Placed(new QCheckBox(Text("Скрита"), this), 16, 240, 73, 17);
    Label2 = NewLabel(this, "Израз:", 16, 256);
    Edit2 = NewEdit(this, "sin(x)", 16, 272, 121);
    Button9 = NewButton(this, "Съхрани графиката", 16, 296, 137, 17);

    CreateParameterControls(*this);
    Button1 = NewButton(this, "Начертай", 40, 536, 75, 25);
    Button10 = NewButton(this, "Помощ", 40, 568, 75, 25);

    rav = new TPaintBox(this);
    rav->move(168, 0);
    rav->SetWidth(705);
    rav->SetHeight(473);
    SetUpPlotCanvas(rav->Canvas());
    // The plot area paints every one of its pixels. Being opaque also keeps the form's own paint
    // out of it, so that showing a new picture never paints the form and so never redraws.
    rav->setAttribute(Qt::WA_OpaquePaintEvent);

    Calc.SetFormula("0");
    Calc.SetVariables({"x", "k", "l", "m", "n"});

    CreatePopupMenu();
    ChainTabOrder();
    // A lesson file dropped on the window opens.
    setAcceptDrops(true);
}

// Not a laid-out control: the menu opens over the plot area, and the window holds its items so
// that their shortcuts work wherever the focus is. An edit box keeps Ctrl+C for its own text.
void TForm1::CreatePopupMenu() {
    PopupMenu1 = new QMenu(this);
    const auto item = [this](const char* caption, QKeySequence shortcut) {
        QAction* action = PopupMenu1->addAction(Text(caption));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    NewItem = item("Нов", QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenItem = item("Отвори…", QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveItem = item("Запази", QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAsItem = item("Запази като…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    PopupMenu1->addSeparator();
    for (QAction*& recent : RecentItems) {
        recent = PopupMenu1->addAction(QString());
        recent->setVisible(false);
    }
    PopupMenu1->addSeparator();
    UndoItem = item("Отмени", QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = item("Върни", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    RedoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    PopupMenu1->addSeparator();
    SavePictureItem = item("Запази картината като…", QKeySequence(Qt::CTRL | Qt::Key_E));
    CopyPictureItem = item("Копирай картината", QKeySequence(Qt::CTRL | Qt::Key_C));
    PrintItem = item("Печат…", QKeySequence(Qt::CTRL | Qt::Key_P));
}

// The form's tab order numbers, 0 to 22; the panel and the slider are in the chain but take no
// focus from Tab.
void TForm1::ChainTabOrder() {
    QWidget* const chain[] = {Button1,   CheckBox1, Edit1,     Button3,      Button4,     Button5,
                              Button6,   Button7,   Button8,   Edit2,        Edit3,       Edit4,
                              Edit5,     ComboBox1, TrackBar1, Button2,      ComboBox2,   Button9,
                              CheckBox2, Panel1,    Button10,  RadioButton1, RadioButton2};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// The plot area is opaque, so Qt leaves it out of the form's paint region. A paint of the window
// (shown, resized, uncovered) still spans the plot area with its bounding rectangle, while the
// paint of a control of the left column (a blinking cursor, a pressed button) does not, and must
// not redraw the plot.
void TForm1::paintEvent(QPaintEvent* event) {
    if (!event->rect().intersects(rav->geometry())) return;
    const PaintScope painting;
    RunHandler([this] { FormPaint(); });
}

// The form's size is the outer size, frame included. Qt sizes the inside, and knows the frame only
// once the window is shown; then the inside shrinks by the frame. (A window manager that reports
// its frame later leaves the inside at the full size and the window a little larger.)
void TForm1::FitOuterSize() {
    resize(OuterSize - (frameGeometry().size() - size()));
}

// The laid-out place and size hold where they fit. Otherwise the window is moved, and only if
// still needed shrunk, into the available area of the screen it opens on, so that no control lies
// beyond the screen's edge (a scaled screen of 1280 x 720 logical pixels is shorter than the form).
void TForm1::FitOnScreen() {
    const QScreen* display = QGuiApplication::screenAt(frameGeometry().topLeft());
    if (display == nullptr) display = screen();
    const QRect area = display->availableGeometry();
    const QRect outer = frameGeometry();
    const QSize fitted = outer.size().boundedTo(area.size());
    const QPoint place(std::clamp(outer.left(), area.left(), area.right() + 1 - fitted.width()),
                       std::clamp(outer.top(), area.top(), area.bottom() + 1 - fitted.height()));
    if (fitted != outer.size()) resize(fitted - (outer.size() - size()));
    if (place != outer.topLeft()) move(place);
}

void TForm1::showEvent(QShowEvent*) {
    if (outerSizeFitted_) return;
    outerSizeFitted_ = true;
    FitOuterSize();
    FitOnScreen();
}

void TForm1::resizeEvent(QResizeEvent*) {
    RunHandler([this] { FormResize(); });
}
