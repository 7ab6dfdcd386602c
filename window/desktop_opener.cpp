/*
 * Runs xdg-open without blocking and reports a failure through the callback, at most once a run.
 */
#include "window/desktop_opener.h"

#include <QProcess>

void OpenWithDesktop(const QUrl& url, QObject& owner, std::function<void()> failed) {
    auto* opener = new QProcess(&owner); // owned by owner; deleted once it has ended
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, failed](QProcess::ProcessError error) {
                         // A crash comes here too, but finished follows and reports it; a failed
                         // start never emits finished, so it is handled here.
                         if (error != QProcess::FailedToStart) return;
                         failed();
                         opener->deleteLater();
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, failed](int status, QProcess::ExitStatus exit) {
                         // xdg-open can start and still open nothing; a nonzero status tells.
                         if (exit != QProcess::NormalExit || status != 0) failed();
                         opener->deleteLater();
                     });
    opener->start(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}
