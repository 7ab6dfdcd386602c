/*
 * Picks the first candidate folder that exists on disk now, and falls back to home without
 * checking it.
 */
#include "window/start_folder.h"

#include <QDir>
#include <QFileInfo>

QString StartFolder(const QString& last, QStandardPaths::StandardLocation kind) {
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString folder = QStandardPaths::writableLocation(kind);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::homePath();
}
