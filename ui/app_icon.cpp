#include "ui/app_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace {

// The resources hold the icon rendered in every size the desktop uses (":/icons/16.png", ...);
// Qt picks the best one for each place it shows the icon (title bar, task switcher). The folder
// holds nothing else: a name filter would load the regular-expression engine (half a megabyte of
// memory) only to match "*.png".
QIcon ProgramIcon() {
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"));
    for (const QString& file : sizes.entryList(QDir::Files))
        icon.addFile(sizes.filePath(file));
    return icon;
}

} // namespace

void SetApplicationIcon() {
    QGuiApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral(GRAFIKI_APP_ID));
}
