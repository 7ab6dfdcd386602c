#include "platform/message_box.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>
#include <functional>

namespace {

// A slot that runs the handler behind the error boundary, whatever the signal carries.
template <class... Args>
auto Guarded(TForm1* form, void (TForm1::*handler)(Args...)) {
    return [form, handler](Args... args) { RunHandler([&] { (form->*handler)(args...); }); };
}

// OnKeyPress itself keeps a key handler's error out of Qt (and discards that key).
KeyPressHandler KeyHandler(TForm1* form, void (TForm1::*handler)(char32_t&)) {
    return [form, handler](char32_t& key) { (form->*handler)(key); };
}

// Runs an action for every press of any mouse button on the control, the second press of a double
// click included. The press goes on to the control, so a button still looks pressed.
class PressWatcher : public QObject {
public:
    PressWatcher(QWidget* control, std::function<void(Qt::MouseButton)> onPress)
        : QObject(control), onPress_(std::move(onPress)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            onPress_(static_cast<QMouseEvent*>(event)->button());
        return false;
    }

private:
    std::function<void(Qt::MouseButton)> onPress_;
};

// The wheel belongs to the window: turned over any of its controls it zooms the plot, and no
// control scrolls. Every full notch (120 eighths of a degree) is one zoom step; the smaller deltas
// of a touchpad add up to notches.
class WheelZoom : public QObject {
public:
    explicit WheelZoom(TForm1* form) : QObject(form), form_(form) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != form_) return false;
        Turn(Delta(*static_cast<QWheelEvent*>(event)));
        return true;
    }

private:
    static constexpr int Notch = 120;

    // Qt's X11 platform reports a vertical turn with Alt held as a horizontal one; modifiers play
    // no part in the zoom, so that turn zooms as the vertical one does.
    static int Delta(const QWheelEvent& event) {
        const QPoint delta = event.angleDelta();
        if (delta.y() == 0 && event.modifiers().testFlag(Qt::AltModifier)) return delta.x();
        return delta.y();
    }

    void Turn(int delta) {
        pending_ += delta;
        for (; pending_ >= Notch; pending_ -= Notch)
            RunHandler([this] { form_->FormMouseWheelUp(); });
        for (; pending_ <= -Notch; pending_ += Notch)
            RunHandler([this] { form_->FormMouseWheelDown(); });
    }

    TForm1* form_;
    int pending_ = 0;
};

// A right click in the control that does not move: a press of the right button and its release at
// the same point, with no move to another point between (a right-button drag pans instead).
class RightClickWatcher : public QObject {
public:
    RightClickWatcher(QWidget* control, std::function<void(int, int)> onClick)
        : QObject(control), onClick_(std::move(onClick)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            Press(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            if (armed_ && At(*static_cast<QMouseEvent*>(event)) != pressedAt_) armed_ = false;
            break;
        case QEvent::MouseButtonRelease:
            Release(*static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QPoint At(const QMouseEvent& event) { return event.position().toPoint(); }

    void Press(const QMouseEvent& event) {
        armed_ = event.button() == Qt::RightButton && event.buttons() == Qt::RightButton;
        pressedAt_ = At(event);
    }

    void Release(const QMouseEvent& event) {
        if (event.button() != Qt::RightButton) return;
        const bool click = armed_ && At(event) == pressedAt_;
        armed_ = false;
        if (click) onClick_(pressedAt_.x(), pressedAt_.y());
    }

    std::function<void(int, int)> onClick_;
    bool armed_ = false;
    QPoint pressedAt_;
};

} // namespace

void TForm1::BindEvents() {
    new WheelZoom(this);

    connect(rav, &TPaintBox::MouseDown, this, Guarded(this, &TForm1::ravMouseDown));
    connect(rav, &TPaintBox::MouseMove, this, Guarded(this, &TForm1::ravMouseMove));
    connect(rav, &TPaintBox::MouseUp, this, Guarded(this, &TForm1::ravMouseUp));
    // On a screen with another pixel ratio the picture is drawn again, at that one.
    connect(rav, &TPaintBox::DevicePixelRatioChanged, this, Guarded(this, &TForm1::FormPaint));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, Guarded(this, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, Guarded(this, &TForm1::Button6Click));
    // "+" acts on the press itself, of any mouse button, and never from the keyboard.
    new PressWatcher(Button7, Guarded(this, &TForm1::Button7MouseDown));
    connect(Button8, &QPushButton::clicked, this, Guarded(this, &TForm1::Button8Click));

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm1::Button1Click));
    // Every change of the box reaches the work; only the user's click redraws.
    connect(CheckBox1, &QCheckBox::toggled, this, Guarded(this, &TForm1::CheckBox1Change));
    connect(CheckBox1, &QCheckBox::clicked, this, Guarded(this, &TForm1::CheckBox1Click));
    // A radio button's handler runs when it becomes checked, not when it is clicked while checked.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RunHandler([this] { RadioButton1Click(); });
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked) RunHandler([this] { RadioButton2Click(); });
    });
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit1Change));
    OnKeyPress(Edit1, KeyHandler(this, &TForm1::Edit1KeyPress));
    OnKeyPress(Edit2, KeyHandler(this, &TForm1::Edit2KeyPress));
    // `activated` is the user's choice only: selecting an item by program runs nothing.
    connect(ComboBox2, &QComboBox::activated, this, Guarded(this, &TForm1::ComboBox2Change));
    OnKeyPress(ComboBox2, KeyHandler(this, &TForm1::ComboBox2KeyPress));
    connect(Shape1, &TShape::MouseDown, this, Guarded(this, &TForm1::Shape1MouseDown));
    connect(Button9, &QPushButton::clicked, this, Guarded(this, &TForm1::Button9Click));
    connect(Button10, &QPushButton::clicked, this, Guarded(this, &TForm1::Button10Click));

    connect(ComboBox1, &QComboBox::activated, this, Guarded(this, &TForm1::ComboBox1Change));
    OnKeyPress(ComboBox1, KeyHandler(this, &TForm1::ComboBox1KeyPress));
    connect(Edit3, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit3Change));
    OnKeyPress(Edit3, KeyHandler(this, &TForm1::Edit3KeyPress));
    connect(Edit4, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit4Change));
    OnKeyPress(Edit4, KeyHandler(this, &TForm1::Edit4KeyPress));
    connect(Edit5, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit5Change));
    OnKeyPress(Edit5, KeyHandler(this, &TForm1::Edit5KeyPress));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm1::Button2Click));
    connect(TrackBar1, &QSlider::valueChanged, this, Guarded(this, &TForm1::TrackBar1Change));

    // Enter in the formula box stores the graph, and in a parameter's boxes stores them, as their
    // buttons do.
    connect(Edit2, &QLineEdit::returnPressed, this, Guarded(this, &TForm1::Button9Click));
    for (QLineEdit* box : {Edit3, Edit4, Edit5})
        connect(box, &QLineEdit::returnPressed, this, Guarded(this, &TForm1::Button2Click));

    new RightClickWatcher(rav, Guarded(this, &TForm1::ravContextClick));
    BindMenu();
}

// The plot area's menu, and the window-wide shortcuts of its items.
void TForm1::BindMenu() {
    const auto item = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunHandler([this, handler] { (this->*handler)(); }); });
    };
    item(NewItem, &TForm1::NewItemClick);
    item(OpenItem, &TForm1::OpenItemClick);
    item(SaveItem, &TForm1::SaveItemClick);
    item(SaveAsItem, &TForm1::SaveAsItemClick);
    item(UndoItem, &TForm1::UndoItemClick);
    item(RedoItem, &TForm1::RedoItemClick);
    for (std::size_t i = 0; i < LineWidthItems.size(); ++i)
        connect(LineWidthItems[i], &QAction::triggered, this, [this, i] {
            RunHandler([this, i] { LineWidthItemClick(DisplayOptions::Width(i + 1)); });
        });
    item(DashesItem, &TForm1::DashesItemClick);
    item(GridItem, &TForm1::GridItemClick);
    item(WhereDefinedItem, &TForm1::WhereDefinedItemClick);
    item(KeptWorkItem, &TForm1::KeptWorkItemClick);
    item(PointsItem, &TForm1::PointsItemClick);
    for (int i = 0; i < int(RecentItems.size()); ++i)
        connect(RecentItems[std::size_t(i)], &QAction::triggered, this,
                [this, i] { RunHandler([this, i] { RecentItemClick(i); }); });
    FillRecentItems();
    item(SavePictureItem, &TForm1::SavePictureItemClick);
    item(CopyPictureItem, &TForm1::CopyPictureItemClick);
    item(PrintItem, &TForm1::PrintItemClick);
    item(StartViewItem, &TForm1::StartViewItemClick);
    item(CopyCoordinatesItem, &TForm1::CopyCoordinatesItemClick);
    item(SoundItem, &TForm1::SoundItemClick);
    item(StopSoundItem, &TForm1::StopSoundItemClick);
    item(GuideItem, &TForm1::GuideItemClick);
    BindPlayMenu();
}
