#include "window/form1.h"

#include "document/lesson_document.h"
#include "document/undo_history.h"
#include "platform/button.h"
#include "platform/message_box.h"
#include "platform/sound_player.h"
#include "plot/plot_canvas.h"
#include "window/changed_elsewhere_question.h"
#include "window/kept_work.h"
#include "window/lesson_window.h"

#include <QActionGroup>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <limits>

TForm1* Form1 = nullptr;

namespace {

// The window's size as the form gives it, frame and caption included.
constexpr QSize OuterSize(890, 656);

// The column of controls left of the plot area: up to the plot area's laid-out left edge, and
// down to a little below its lowest control ("Помощ", 568 + 25).
constexpr QSize ColumnSize(168, 600);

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

// The frame around a window as the window system reports it now. (QWidget's frame geometry can lag
// behind a frame that the window manager adds as it maps the window.)
QMargins FrameOf(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Runs an action once, after the window's first exposure has been handled.
class OnFirstExpose : public QObject {
public:
    OnFirstExpose(QWindow* window, std::function<void()> action)
        : QObject(window), action_(std::move(action)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    action_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// The parameter editor: the list of letters, the three boxes, the store button, the slider and
// the value it gives.
void CreateParameterControls(TForm1& form, QWidget* column) {
    form.ComboBox1 = NewList(column, {"k", "l", "m", "n"}, 96, 336, 49);
    form.Label3 = NewLabel(column, "променливи: x и", 8, 344);
    form.Edit3 = NewEdit(column, "0", 96, 360, 33);
    form.Label6 = NewLabel(column, "k", 8, 368);
    form.Label4 = NewLabel(column, " е минимум ", 16, 368);
    form.Edit5 = NewEdit(column, "1", 96, 384, 33);
    form.Label5 = NewLabel(column, "със стъпка", 8, 392);
    form.Edit4 = NewEdit(column, "5", 96, 408, 33);
    form.Label9 = NewLabel(column, "брой стъпки:", 8, 416);
    form.Button2 = NewButton(column, "Съхрани променливата", 16, 440, 137, 17);

    form.TrackBar1 = Placed(new TTrackBar(column), 8, 464, 150, 45);
    form.TrackBar1->setRange(0, 5);
    form.TrackBar1->setValue(0);
    form.TrackBar1->setTickPosition(QSlider::TicksBothSides);
    form.TrackBar1->setSingleStep(1);
    form.TrackBar1->setPageStep(2);
    form.TrackBar1->setFocusPolicy(Qt::ClickFocus);

    form.Label7 = NewLabel(column, "k=", 56, 504);
    form.Label8 = NewLabel(column, "0", 80, 504);
    for (QLabel* label : {form.Label7, form.Label8}) {
        label->setFont(FontOf("MS Sans Serif", 19));
        label->adjustSize();
    }
}

} // namespace

TForm1::TForm1()
    : lesson_(std::make_unique<LessonDocument>()), history_(std::make_unique<UndoHistory>()),
      keptWork_(std::make_unique<KeptWork>()) {
    Form1 = this;
    RegisterFontSubstitutes();
    CreateControls();
    BindEvents();
    FormCreate();
    // The open lesson written by another window or program: a window without changes of its own
    // offers to open it again; one with changes marks its title, and a save asks.
    lesson_->WatchChanges([this] {
        RunHandler([this] {
            if (!lesson_->Modified(WindowLesson()) &&
                AskReopenChangedElsewhere(this, lesson_->Name()))
                OpenLesson(lesson_->Path());
            ShowLessonTitle();
        });
    });
    StartKeepingWork();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

// Neither list is editable, so one of its items is always chosen.
int TForm1::ChosenSlot() const {
    return ComboBox2->currentIndex() + 1;
}

char TForm1::ChosenLetter() const {
    const QString text = ComboBox1->currentText();
    const char letter = text.isEmpty() ? 'k' : char(text.front().toLatin1());
    return ParamTable::IsParam(letter) ? letter : 'k';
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

    QWidget* const column = CreateControlColumn();
    Panel1 = Placed(new QFrame(column), 0, 0, 161, 19);
    Panel1->setFrameShape(QFrame::NoFrame);
    Label10 = Placed(new QLabel(Text("x=?, y=?"), Panel1), 1, 1, 160, 17);
    Label10->setAlignment(Qt::AlignCenter);
    Label10->setFont(TimesNewRoman(15));

    Button3 = NewButton(column, "/\\", 48, 32, 25, 25);
    Button7 = NewButton(column, "+", 112, 40, 33, 25);
    Button5 = NewButton(column, "<", 24, 56, 27, 25);
    Button6 = NewButton(column, ">", 72, 56, 25, 25);
    Button4 = NewButton(column, "\\/", 48, 80, 25, 25);
    Button8 = NewButton(column, "-", 112, 80, 33, 25);

    CheckBox1 = Placed(new QCheckBox(Text("Скала"), column), 8, 112, 97, 17);
    CheckBox1->setChecked(true);
    RadioButton1 = Placed(new QRadioButton(Text("Числа по x"), column), 8, 136, 113, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = Placed(new QRadioButton(Text("Стойности на пи по х"), column), 8, 152, 129, 17);
    Edit1 = NewEdit(column, "4", 136, 176, 17);
    Edit1->setMaxLength(1);
    Edit1->setEnabled(false);
    Label1 = NewLabel(column, "Точност на скалата по х: n/", 0, 184);
    Label1->setEnabled(false);

    ComboBox2 = NewList(column, {"Графика 1", "Графика 2", "Графика 3", "Графика 4"}, 16, 208, 81);
    Shape1 = Placed(new TShape(column), 112, 208, 41, 41);
    Shape1->SetBrushColor(clBlack);
    CheckBox2 = Placed(new QCheckBox(Text("Скрита"), column), 16, 240, 73, 17);
    Label2 = NewLabel(column, "Израз:", 16, 256);
    Edit2 = NewEdit(column, "sin(x)", 16, 272, 121);
    Button9 = NewButton(column, "Съхрани графиката", 16, 296, 137, 17);

    CreateParameterControls(*this, column);
    Button1 = NewButton(column, "Начертай", 40, 536, 75, 25);
    Button10 = NewButton(column, "Помощ", 40, 568, 75, 25);

    rav = new TPaintBox(this);
    rav->move(168, 0);
    rav->SetWidth(LaidOutWidth);
    rav->SetHeight(LaidOutHeight);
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
    KeptWorkItem = PopupMenu1->addAction(QString());
    KeptWorkItem->setVisible(false);
    for (QAction*& recent : RecentItems) {
        recent = PopupMenu1->addAction(QString());
        recent->setVisible(false);
    }
    PopupMenu1->addSeparator();
    UndoItem = item("Отмени", QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoItem = item("Върни", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    RedoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The display options, a choice set once and kept; none has a shortcut.
    DisplayMenu = PopupMenu1->addMenu(Text("Оформление"));
    QMenu* widths = DisplayMenu->addMenu(Text("Дебелина на линиите"));
    auto* widthGroup = new QActionGroup(widths);
    const char* const widthNames[] = {"Тънки", "Средни", "Дебели"};
    for (std::size_t i = 0; i < LineWidthItems.size(); ++i) {
        LineWidthItems[i] = widths->addAction(Text(widthNames[i]));
        LineWidthItems[i]->setCheckable(true);
        widthGroup->addAction(LineWidthItems[i]);
    }
    const auto option = [this](const char* caption) {
        QAction* action = DisplayMenu->addAction(Text(caption));
        action->setCheckable(true);
        return action;
    };
    DashesItem = option("Графики с пунктир");
    GridItem = option("Мрежа");
    WhereDefinedItem = option("Само в дефиниционната област");
    PointsItem = option("Особени точки");
    PointsItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    PopupMenu1->addSeparator();
    SavePictureItem = item("Запази картината като…", QKeySequence(Qt::CTRL | Qt::Key_E));
    CopyPictureItem = item("Копирай картината", QKeySequence(Qt::CTRL | Qt::Key_C));
    PrintItem = item("Печат…", QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    StartViewItem = item("Начален изглед", QKeySequence(Qt::CTRL | Qt::Key_0));
    CopyCoordinatesItem = item("Копирай координатите", QKeySequence());
    PopupMenu1->addSeparator();
    SoundItem = item("Чуй графиката", QKeySequence(Qt::CTRL | Qt::Key_H));
    StopSoundItem = new QAction(this);
    StopSoundItem->setShortcutContext(Qt::WindowShortcut);
    addAction(StopSoundItem);
    PopupMenu1->addSeparator();
    CreatePlayMenu();
    PopupMenu1->addSeparator();
    GuideItem = item("Ръководство", QKeySequence(Qt::Key_F1));
}

// The controls of the column sit in a scroll area, at their laid-out places. Where the window is
// tall enough the area shows them as laid out, with no bar; where it is not (a small or scaled
// screen), a scroll bar beside the column reaches every control. The wheel still zooms the plot.
QWidget* TForm1::CreateControlColumn() {
    ControlColumn = new QScrollArea(this);
    ControlColumn->setFrameShape(QFrame::NoFrame);
    ControlColumn->setFocusPolicy(Qt::NoFocus);
    ControlColumn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ControlColumn->setWidgetResizable(true);
    auto* column = new QWidget;
    column->setMinimumSize(ColumnSize);
    ControlColumn->setWidget(column);
    return column;
}

// The column takes the client area's height. When its controls don't fit, its scroll bar stands
// beside it and the plot area moves right by the bar's width, so that neither covers the other.
void TForm1::ArrangeColumn() {
    const bool scrolls = height() < ColumnSize.height();
    const int bar = scrolls ? ControlColumn->verticalScrollBar()->sizeHint().width() : 0;
    ControlColumn->setGeometry(0, 0, ColumnSize.width() + bar, height());
    rav->move(ColumnSize.width() + bar, 0);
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
    const QMargins frame = FrameOf(*this);
    resize(OuterSize - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
}

// The laid-out place and size hold where they fit. Otherwise the window is moved, and only if
// still needed shrunk, into the available area of the screen it opens on, so that no control lies
// beyond the screen's edge (a scaled screen of 1280 x 720 logical pixels is shorter than the form).
void TForm1::FitOnScreen() {
    const QMargins frame = FrameOf(*this);
    const QRect outer = geometry().marginsAdded(frame);
    const QScreen* display = QGuiApplication::screenAt(outer.topLeft());
    if (display == nullptr) display = screen();
    const QRect area = display->availableGeometry();
    const QSize fitted = outer.size().boundedTo(area.size());
    const QPoint place(std::clamp(outer.left(), area.left(), area.right() + 1 - fitted.width()),
                       std::clamp(outer.top(), area.top(), area.bottom() + 1 - fitted.height()));
    // The inside's place and size, which the window system takes as they are, frame or no frame.
    const QRect inside = QRect(place, fitted).marginsRemoved(frame);
    if (inside != geometry()) setGeometry(inside);
}

void TForm1::showEvent(QShowEvent*) {
    if (outerSizeFitted_) return;
    outerSizeFitted_ = true;
    FitOuterSize();
    FitOnScreen();
    // A window manager that puts its frame around the window only as it maps it (openbox, for one)
    // leaves a window fitted without its frame: the caption would lie above the screen's top and
    // the bottom below it. By the first exposure the frame is known; fit once more with it.
    const QMargins frameAtShow = FrameOf(*this);
    new OnFirstExpose(windowHandle(), [this, frameAtShow] {
        if (FrameOf(*this) == frameAtShow) return;
        FitOuterSize();
        FitOnScreen();
    });
}

void TForm1::resizeEvent(QResizeEvent*) {
    ArrangeColumn();
    RunHandler([this] { FormResize(); });
}
