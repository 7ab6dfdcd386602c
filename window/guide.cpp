/*
 * Finds the installed guide page relative to the program's own folder and hands it to a
 * caller-supplied opener, turning a missing file or a failed open into a message.
 */
#include "window/guide.h"

#include "platform/message_box.h"
#include "window/form1.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString GuidePath(const QString& programFolder) {
    // Cleaning folds any ".." steps, so the messages show a plain path.
    return QDir::cleanPath(programFolder + '/' + QString::fromUtf8(GRAFIKI_GUIDE_FROM_PROGRAM));
}

void OpenGuide(const QString& path, const std::function<bool(const QUrl&)>& open) {
    const std::string quoted = "„" + QDir::toNativeSeparators(path).toStdString() + "“";
    if (!QFileInfo(path).isFile()) {
        ShowMessage("Ръководството не може да се отвори: файлът " + quoted + " липсва.");
        return;
    }
    // Reached only for an existing file; the opener's false result brings the second message.
    if (!open(QUrl::fromLocalFile(path)))
        ShowMessage("Ръководството не може да се отвори в браузър. Отворете с браузър файла " +
                    quoted + ".");
}

void TForm1::GuideItemClick() {
    OpenGuide(GuidePath(QCoreApplication::applicationDirPath()),
              [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}
