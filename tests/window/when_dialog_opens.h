#pragma once
// Acts on a real modal dialog from inside its own event loop, as a person would once it is open.

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs act on the first modal dialog of type Dialog that opens, from inside its event loop.
template <class Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}
