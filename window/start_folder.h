#pragma once
// Where a file dialog of the window opens.

#include <QStandardPaths>
#include <QString>

// The folder of the file last chosen in that dialog while the program runs (last), while it is
// still there; else the user's folder of the kind (documents, pictures); else the home folder.
QString StartFolder(const QString& last, QStandardPaths::StandardLocation kind);
