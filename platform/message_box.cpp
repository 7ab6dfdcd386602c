#include "platform/message_box.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <set>
#include <vector>

const char* const ApplicationTitle = "Графиките на Тилмо";

// Keeps a box in the live recorder instead of showing it (a friend of MessageRecorder).
void Record(MessageKind kind, const std::string& text);

namespace {

int openBoxes = 0;
std::uint64_t boxesAsked = 0;
int paintsUnderWay = 0;
// Boxes asked for during a paint, shown one after another once it is over.
std::vector<ShownMessage> heldForPaint;
MessageRecorder* recorder = nullptr;
// The messages already written to the error stream while the current box is open.
std::set<std::string> withheld;

// A box asked for while another is open (a redraw during a modal loop, say) would start a cascade
// of boxes: the message goes to the error stream instead, once.
void Withhold(const std::string& text) {
    if (withheld.insert(text).second)
        std::fprintf(stderr, "%s: %s\n", ApplicationTitle, text.c_str());
}

void Show(MessageKind kind, const std::string& text);

// A repeated paint asks for the same box again: it is held once.
void HoldUntilPaintEnds(MessageKind kind, const std::string& text) {
    for (const ShownMessage& held : heldForPaint)
        if (held.Kind == kind && held.Text == text) return;
    heldForPaint.push_back({kind, text});
    if (heldForPaint.size() > 1) return;
    QTimer::singleShot(0, [] {
        const std::vector<ShownMessage> boxes = std::move(heldForPaint);
        heldForPaint.clear();
        for (const ShownMessage& box : boxes)
            Show(box.Kind, box.Text);
    });
}

// The program's texts break lines with the pair LF CR; on screen each pair is one line break.
QString DisplayText(const std::string& text) {
    return QString::fromStdString(text).replace(QLatin1String("\n\r"), QLatin1String("\n"));
}

void Show(MessageKind kind, const std::string& text) {
    ++boxesAsked;
    if (ModalBoxOpen()) {
        Withhold(text);
        return;
    }
    if (recorder) {
        Record(kind, text);
        return;
    }
    if (paintsUnderWay > 0) {
        HoldUntilPaintEnds(kind, text);
        return;
    }
    const ModalBoxScope open;
    // Without a parent the box is centred on the screen.
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QString::fromUtf8(ApplicationTitle), DisplayText(text), QMessageBox::Ok);
    box.exec();
}

} // namespace

ModalBoxScope::ModalBoxScope() {
    ++boxesAsked;
    ++openBoxes;
}

ModalBoxScope::~ModalBoxScope() {
    if (--openBoxes == 0) withheld.clear();
}

PaintScope::PaintScope() {
    ++paintsUnderWay;
}

PaintScope::~PaintScope() {
    --paintsUnderWay;
}

bool ModalBoxOpen() {
    return openBoxes > 0;
}

std::uint64_t ModalBoxesAsked() {
    return boxesAsked;
}

void ShowMessage(const std::string& text) {
    Show(MessageKind::Plain, text);
}

std::string ErrorBoxText(const std::string& message) {
    const bool needsStop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
    return needsStop ? message + '.' : message;
}

void ShowErrorBox(const std::string& message) {
    Show(MessageKind::Error, ErrorBoxText(message));
}

void ShowException(const std::exception& error) {
    ShowErrorBox(error.what());
}

MessageRecorder::MessageRecorder() : previous_(recorder) {
    recorder = this;
}

MessageRecorder::~MessageRecorder() {
    recorder = previous_;
}

void Record(MessageKind kind, const std::string& text) {
    recorder->messages_.push_back({kind, text});
    if (!recorder->whileOpen_) return;
    const ModalBoxScope open;
    // A copy: the action may well replace itself.
    const std::function<void()> action = recorder->whileOpen_;
    action();
}
