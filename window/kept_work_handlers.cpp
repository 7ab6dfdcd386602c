// Work never saved, kept when the window closes and every minute while it changes, and offered
// again first among the files used last.

#include "document/lesson_document.h"
#include "window/form1.h"
#include "window/kept_work.h"
#include "window/lesson_window.h"

#include <QAction>
#include <QLocale>
#include <QTimer>

void TForm1::StartKeepingWork() {
    auto* timer = new QTimer(this);
    timer->setObjectName("keepUnsavedWork");
    timer->setInterval(KeptWork::IntervalMs);
    // A failure to keep is no cause for a box in the middle of a lesson: the close tries again,
    // and says so.
    connect(timer, &QTimer::timeout, this, [this] {
        try {
            KeepUnsavedWork();
        } catch (const std::exception&) {
        }
    });
    timer->start();
}

void TForm1::KeepUnsavedWork() {
    if (lesson_->HasFile()) return;
    keptWork_->Keep(WindowLesson(), StartingLessonShown());
    ShowKeptWorkItem();
}

// As "Отвори…" does, but the work has no file: "Запази" asks for one.
void TForm1::KeptWorkItemClick() {
    if (!KeptWork::When() || !MayLeaveLesson()) return;
    const Lesson lesson = KeptWork::Read(StartingLessonShown());
    lesson_->Forget();
    StartLesson(lesson);
    ShowLessonTitle();
}

void TForm1::ShowKeptWorkItem() {
    const std::optional<QDateTime> when = KeptWork::When();
    KeptWorkItem->setVisible(when.has_value());
    if (when)
        KeptWorkItem->setText(QString::fromUtf8("Последната незаписана работа (%1)")
                                  .arg(QLocale(QLocale::Bulgarian)
                                           .toString(*when, QStringLiteral("d.MM.yyyy, HH:mm"))));
}
