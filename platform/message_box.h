#pragma once
// The program's two kinds of modal box, and the boundary that keeps exceptions out of Qt.
// Tests replace the boxes by a recorder (MessageRecorder), so that no modal loop is entered.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

class QWidget;

extern const char* const ApplicationTitle; // "Графиките на Тилмо"

// The plain message box: application title as caption, no icon, one OK button, centred on the
// screen.
void ShowMessage(const std::string& text);

// The default error display: stop icon, one OK button, application title as caption, the message
// with a full stop added when its last character's code is above that of ".".
void ShowErrorBox(const std::string& message);
std::string ErrorBoxText(const std::string& message);

// Shows what an exception says in the default error display.
void ShowException(const std::exception& error);

// True while a box (or the colour dialog) is open. A box asked for while another is open is not
// opened: the user never faces a cascade of boxes.
bool ModalBoxOpen();
// How many boxes were asked for since the program started (shown, recorded or withheld): a task
// that runs by itself stops when one is.
std::uint64_t ModalBoxesAsked();

// Counts a modal box as open for as long as it lives: each box and the colour dialog hold one
// while they are shown.
class ModalBoxScope {
public:
    ModalBoxScope();
    ~ModalBoxScope();
    ModalBoxScope(const ModalBoxScope&) = delete;
    ModalBoxScope& operator=(const ModalBoxScope&) = delete;
};

// Marks a paint under way for as long as it lives. A box asked for during a paint opens once the
// paint is over: a modal loop inside a paint would make Qt repaint the window recursively.
class PaintScope {
public:
    PaintScope();
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

// Runs one event handler's body; an exception ends the body and goes to the default error display
// instead of unwinding through Qt.
template <class Body>
void RunHandler(Body&& body) noexcept {
    try {
        body();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
}

enum class MessageKind { Plain, Error };
struct ShownMessage {
    MessageKind Kind;
    std::string Text; // as shown, the full stop of an error included
};

// For tests: while alive, boxes are recorded instead of shown. The newest recorder records; when it
// ends, the one before records again.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }
    // For tests: called while a recorded box counts as open, as a nested event loop would act.
    void SetWhileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

private:
    friend void Record(MessageKind kind, const std::string& text);
    std::vector<ShownMessage> messages_;
    std::function<void()> whileOpen_;
    MessageRecorder* previous_;
};
