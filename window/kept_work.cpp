#include "window/kept_work.h"

#include "document/undo_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString StateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG_STATE_HOME counts only as an absolute path; any other value is ignored.
    if (!state.isEmpty() && QDir::isAbsolutePath(state)) return state + "/grafiki";
    return QDir::homePath() + "/.local/state/grafiki";
}

// The part a person changes: the display options are kept in the settings already, and the view
// and the slider alone are no work to lose.
bool SameWork(const Lesson& a, const Lesson& b) {
    StoredPart one = StoredPartOf(a), other = StoredPartOf(b);
    one.Display = other.Display = {};
    return one == other;
}

} // namespace

QString KeptWork::Path() {
    return StateFolder() + "/незаписана-работа.grafiki";
}

std::optional<QDateTime> KeptWork::When() {
    const QFileInfo file(Path());
    if (!file.isFile()) return std::nullopt;
    return file.lastModified();
}

Lesson KeptWork::Read(const Lesson& start) {
    return ReadLesson(Path().toStdString(), start);
}

void KeptWork::Clear() {
    kept_.reset();
    QFile::remove(Path());
}

void KeptWork::Keep(const Lesson& shown, const Lesson& start) {
    if (kept_ && *kept_ == shown) return;
    if (SameWork(shown, start)) return;
    // A new state folder is made readable by the user alone: kept work is nobody else's.
    if (!QFileInfo::exists(StateFolder()) && QDir().mkpath(StateFolder()))
        QFile::setPermissions(StateFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteLesson(Path().toStdString(), shown);
    kept_ = shown;
}
