// The start-up baseline: the least a Qt Widgets program does to put a
// maximised window on the screen. Its first frame is reported by the same
// preloaded probe as the program it is compared with.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName("BareWindow");
    window.setWindowTitle("bare");
    window.showMaximized();
    return app.exec();
}
