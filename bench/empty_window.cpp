// An empty Qt Widgets window, the size of the program's: the base line of memory at start-up that
// the program is compared with (bench/measure_memory.sh).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(890, 656);
    window.show();
    return application.exec();
}
