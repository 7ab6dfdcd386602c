#include "app/display.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// "NAME=value" of each variable that chooses the display, for the message.
std::string DisplaySettings() {
    std::string settings;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!IsSet(name)) continue;
        if (!settings.empty()) settings += ", ";
        settings += std::string(name) + '=' + std::getenv(name);
    }
    return settings;
}

void PrintHeadlessHint(const char* program) {
    std::fprintf(stderr, "run it in a desktop session, or headless with: xvfb-run -a %s\n",
                 program);
}

// A message of Qt's, held while the platform starts. The context's texts may be null.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

const char* OrNull(const QByteArray& text) {
    return text.isNull() ? nullptr : text.constData();
}

// What the handler below works with, only while the application object is being made.
struct StartWatch {
    const char* program;
    std::string settings; // as the user gave them
    std::vector<HeldMessage> held;
};
StartWatch* Watch = nullptr;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's fatal message here says that no platform plugin could start; it would abort next.
        std::fprintf(stderr, "grafiki: cannot open the display (%s); ", Watch->settings.c_str());
        PrintHeadlessHint(Watch->program);
        std::fflush(stderr);
        std::_Exit(1);
    }
    Watch->held.push_back({type, QByteArray(context.file), QByteArray(context.function),
                           QByteArray(context.category), context.line, text});
}

// Holds Qt's messages from when it is made until Stop, or until it goes out of scope.
class PlatformStartWatch {
public:
    PlatformStartWatch(const char* program, std::string settings)
        : watch_{program, std::move(settings), {}} {
        Watch = &watch_;
        previous_ = qInstallMessageHandler(HoldOrFail);
    }
    ~PlatformStartWatch() { Stop(); }
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

    // Gives the handler back and returns what Qt said meanwhile.
    std::vector<HeldMessage> Stop() {
        if (Watch == &watch_) {
            qInstallMessageHandler(previous_);
            Watch = nullptr;
        }
        return std::move(watch_.held);
    }

private:
    StartWatch watch_;
    QtMessageHandler previous_ = nullptr;
};

// Passes held messages on to the handler in force.
void PassOn(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace

bool DisplayIsNamed(const char* program) {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return true;
    std::fprintf(stderr, "grafiki: no display; ");
    PrintHeadlessHint(program);
    return false;
}

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    // Unless the user names a platform, Qt tries Wayland first when WAYLAND_DISPLAY is set and
    // falls back to X11 when Wayland can't start.
    const bool waylandFirst = !IsSet("QT_QPA_PLATFORM") && IsSet("WAYLAND_DISPLAY");
    PlatformStartWatch watch(argv[0], DisplaySettings());
    auto application = std::make_unique<QApplication>(argc, argv);
    const std::vector<HeldMessage> held = watch.Stop();
    // When Wayland failed and X11 started, what Wayland said about failing is no news.
    if (!waylandFirst || QGuiApplication::platformName() == QLatin1String("wayland")) PassOn(held);
    return application;
}

std::unique_ptr<QApplication> OpenOffScreenApplication(char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* scale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
        qunsetenv(scale);
    // The application keeps a reference to its argc: the program's name alone, for as long as
    // the program runs.
    static int argc = 1;
    return std::make_unique<QApplication>(argc, argv);
}
