#pragma once
// The guide for teachers and students: an HTML page that the package installs, and the build
// writes beside the program it builds, opened in the desktop's browser.

#include <QString>
#include <functional>

class QUrl;

// The guide's page for the program in programFolder: share/doc/grafiki/guide/index.html beside
// its bin folder, under /usr as under the build tree.
QString GuidePath(const QString& programFolder);

// Opens the page at path with open (the desktop's browser, QDesktopServices::openUrl). Where the
// file is missing, or nothing opens it, a message says where the file is or should be.
void OpenGuide(const QString& path, const std::function<bool(const QUrl&)>& open);
