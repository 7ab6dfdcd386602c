#include "window/guide.h"

#include "platform/message_box.h"
#include "window/desktop_opener.h"
#include "window/form1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString GuidePath(const QString& programFolder) {
    return QDir::cleanPath(programFolder + '/' + QString::fromUtf8(GRAFIKI_GUIDE_FROM_PROGRAM));
}

void OpenGuide(const QString& path, const GuideOpener& open) {
    const std::string quoted = "„" + QDir::toNativeSeparators(path).toStdString() + "“";
    if (!QFileInfo(path).isFile()) {
        ShowMessage("Ръководството не може да се отвори: файлът " + quoted + " липсва.");
        return;
    }
    open(QUrl::fromLocalFile(path), [quoted] {
        RunHandler([&] {
            ShowMessage("Ръководството не може да се отвори в браузър. Отворете с браузър файла " +
                        quoted + ".");
        });
    });
}

void TForm1::GuideItemClick() {
    OpenGuide(GuidePath(QCoreApplication::applicationDirPath()),
              [this](const QUrl& url, const std::function<void()>& failed) {
                  OpenWithDesktop(url, *this, failed);
              });
}
