#pragma once
// A file opened in the program the desktop chooses for it, through xdg-open. Only the opener's
// exit status tells whether something opened it: xdg-open starts even where no browser is there.

#include <QUrl>
#include <functional>

class QObject;

// Runs xdg-open on url while the event loop goes on; failed runs when the opener can't start, or
// ends with an error or a crash. The run ends with owner.
void OpenWithDesktop(const QUrl& url, QObject& owner, std::function<void()> failed);
