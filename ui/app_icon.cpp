#include "ui/app_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace {

// The resources hold the icon rendered in every size the desktop uses (":/icons/16.png", ...);
// Qt picks the best one for each place it shows the icon (title bar, task switcher).
QIcon ProgramIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"), QStringLiteral("*.png"));
    for (const QString& file : sizes.entryList())
        icon.addFile(sizes.filePath(file));
    return icon;
}

} // namespace

void SetApplicationIcon() {
    QGuiApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(GRAFIKI_APP_ID));
}
