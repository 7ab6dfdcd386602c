// Lesson files in the window: "Нов", "Отвори…", "Запази", "Запази като…", the files used last, a
// file dropped on the window, the title, and the question before unsaved changes would be lost.
// A lesson comes from a file only whole: a bad file changes nothing in the window.

#include "document/display_options.h"
#include "document/lesson_document.h"
#include "document/undo_history.h"
#include "platform/message_box.h"
#include "window/changed_elsewhere_question.h"
#include "window/form1.h"
#include "window/kept_work.h"
#include "window/lesson_dialogs.h"
#include "window/lesson_window.h"
#include "window/window_plot.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// The lesson a file's missing fields fall back to: the one the window started with, but with each
// display option off, as a file written before they were kept was shown.
Lesson StartingLesson(const Work& startingWork) {
    Lesson lesson{startingWork, 0};
    lesson.work.View.Width = lesson.work.View.Height = 0;
    lesson.work.View.Ratio = 1;
    lesson.work.Display = {};
    return lesson;
}

// The local file a drop carries, if it carries exactly one.
std::optional<QString> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return std::nullopt;
    return url.toLocalFile();
}

} // namespace

void TForm1::OpenLesson(const std::string& path) {
    OpenLesson(path, DisplayRequest{});
}

// The lesson is kept as shown, the command line's options included: it is not changed by them.
void TForm1::OpenLesson(const std::string& path, const DisplayRequest& request) {
    LessonRead read = ReadLessonFile(path, StartingLesson(StartingWork));
    Lesson& lesson = read.lesson;
    request.ApplyTo(lesson.work.Display);
    lesson_->Keep(path, lesson, read.stamp);
    StartLesson(lesson);
    FillRecentItems();
    ShowLessonTitle();
}

Lesson TForm1::StartingLessonShown() const {
    Lesson start = StartingLesson(StartingWork);
    start.work.Display = KeptDisplayOptions();
    start.Play = KeptSliderPlay();
    return start;
}

StoredPart TForm1::PartShown() const {
    StoredPart part = StoredPartOf(WindowLesson());
    part.File = lesson_->Path();
    return part;
}

// The start-up state, as the next run would start: with the display options kept. The work kept
// unsaved is let go; the work replaced is a step back.
void TForm1::NewItemClick() {
    if (!MayLeaveLesson()) return;
    lesson_->Forget();
    keptWork_->Clear();
    StartLesson(StartingLessonShown());
    FillRecentItems();
    ShowLessonTitle();
}

void TForm1::OpenItemClick() {
    if (!MayLeaveLesson()) return;
    if (const std::optional<QString> path = AskLessonToOpen(this)) OpenLesson(path->toStdString());
}

void TForm1::SaveItemClick() {
    if (lesson_->HasFile())
        SaveOpenLesson();
    else
        SaveLessonAs();
}

void TForm1::SaveAsItemClick() {
    SaveLessonAs();
}

void TForm1::RecentItemClick(int index) {
    const QStringList recent = LessonDocument::Recent();
    if (index >= recent.size() || !MayLeaveLesson()) return;
    OpenLesson(recent[index].toStdString());
}

bool TForm1::SaveLessonAs() {
    const QString suggested = lesson_->HasFile() ? QString::fromStdString(lesson_->Name())
                                                 : QString::fromUtf8("урок.grafiki");
    const std::optional<QString> path = AskLessonSavePath(this, suggested);
    if (!path) return false;
    SaveLessonTo(path->toStdString());
    return true;
}

void TForm1::SaveLessonTo(const std::string& path) {
    const Lesson lesson = WindowLesson();
    const FileStamp stamp = WriteLesson(path, lesson);
    lesson_->Keep(path, lesson, stamp);
    history_->Rename(path);
    keptWork_->Clear();
    FillRecentItems();
    ShowLessonTitle();
}

// Another window or program may have written the file since this window read or saved it: its
// work is not written over without the user's word.
bool TForm1::SaveOpenLesson() {
    if (lesson_->ChangedOnDisk()) {
        switch (AskOverwriteChangedElsewhere(this, lesson_->Name())) {
        case ChangedElsewhereAnswer::Overwrite:
            break;
        case ChangedElsewhereAnswer::SaveAs:
            return SaveLessonAs();
        case ChangedElsewhereAnswer::Cancel:
            return false;
        }
    }
    SaveLessonTo(lesson_->Path());
    return true;
}

// Work that never came from a file, or is unchanged, is left without a question. A save that
// fails throws: the window stays with its lesson.
bool TForm1::MayLeaveLesson() {
    if (!lesson_->Modified(WindowLesson())) return true;
    switch (AskSaveChanges(this, lesson_->Name())) {
    case UnsavedAnswer::Save:
        return SaveOpenLesson();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

// Other work in a shown window is a step, which Ctrl+Z takes back; a lesson the window starts
// with starts the history.
void TForm1::StartLesson(const Lesson& lesson) {
    StopPlay();
    ShowLesson(lesson);
    if (!isVisible()) history_->Reset(PartShown());
    WorkRedrawn();
}

// A step back or forth to the work of another file (or of none) shows that file again, as it is
// on the disk; one that is gone leaves the work unsaved.
void TForm1::ShowStepsFile(const std::string& file) {
    if (file == lesson_->Path()) return;
    lesson_->Forget();
    if (!file.empty()) try {
            LessonRead read = ReadLessonFile(file, StartingLesson(StartingWork));
            lesson_->Keep(file, read.lesson, read.stamp);
        } catch (const ELessonFile&) {
            history_->Rename({});
        }
    ShowLessonTitle();
}

// A step back or forth through a choice of the display options keeps the options it shows, as the
// choice did.
void TForm1::UndoItemClick() {
    StopPlay();
    if (const std::optional<StoredPart> part = history_->Undo()) {
        KeepDisplayChoice(WindowWork.Display, part->Display);
        ShowStepsFile(part->File);
        ShowLesson(WithStoredPart(WindowLesson(), *part), ChosenSlot());
    }
}

void TForm1::RedoItemClick() {
    StopPlay();
    if (const std::optional<StoredPart> part = history_->Redo()) {
        KeepDisplayChoice(WindowWork.Display, part->Display);
        ShowStepsFile(part->File);
        ShowLesson(WithStoredPart(WindowLesson(), *part), ChosenSlot());
    }
}

void TForm1::WorkRedrawn() {
    emit PlotRedrawn();
    // Before the window's start the controls are not all there.
    if (StartingWork.View.Width == 0) return;
    history_->Note(PartShown());
    UndoItem->setEnabled(history_->CanUndo());
    RedoItem->setEnabled(history_->CanRedo());
    ShowDisplayItems();
    ShowLessonTitle();
}

// Runs after every redraw. Qt hands the title to the window system at every setWindowModified,
// changed or not (setWindowTitle skips a title that stays): only a change of the mark is passed on.
void TForm1::ShowLessonTitle() {
    const bool hasFile = lesson_->HasFile();
    // The platform adds the program's name after the file's; "[*]" becomes the mark of changes.
    const std::string elsewhere =
        lesson_->ChangedElsewhereSeen() ? " (променен и извън програмата)" : "";
    setWindowTitle(hasFile
                       ? QString::fromStdString(lesson_->Name() + elsewhere) + QStringLiteral("[*]")
                       : QString::fromUtf8(ApplicationTitle));
    const bool modified = hasFile && lesson_->Modified(WindowLesson());
    if (modified != isWindowModified()) setWindowModified(modified);
}

void TForm1::FillRecentItems() {
    ShowKeptWorkItem();
    const QStringList recent = LessonDocument::Recent();
    for (int i = 0; i < int(RecentItems.size()); ++i) {
        QAction* item = RecentItems[std::size_t(i)];
        item->setVisible(i < recent.size());
        if (i < recent.size()) {
            item->setText(QFileInfo(recent[i]).fileName());
            item->setToolTip(recent[i]);
        }
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    RunHandler([&] { mayClose = MayLeaveLesson(); });
    // The window closes without a question: work never saved is kept instead.
    if (mayClose) RunHandler([this] { KeepUnsavedWork(); });
    if (mayClose)
        event->accept();
    else
        event->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedFile(event->mimeData());
    if (!path) return;
    event->acceptProposedAction();
    RunHandler([&] {
        if (MayLeaveLesson()) OpenLesson(path->toStdString());
    });
}
