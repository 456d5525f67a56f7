// A window with a label: what any Qt Widgets program pays to show its first window.
// bench/speed.sh ends it once the window is shown and idle.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setCentralWidget(new QLabel(QStringLiteral("minimal window")));
    window.resize(353, 272);
    window.show();
    return QApplication::exec();
}
