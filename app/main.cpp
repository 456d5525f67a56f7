#include "CommandGuard.h"
#include "System.h"
#include "TfmMain.h"

#include <QFont>
#include <exception>

int main(int argc, char* argv[])
{
    LumaplateApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The windows are laid out in fixed pixels for a small classic dialog font.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    int status = 1;
    // A failure during start-up or outside a command is shown, then the program ends.
    runCommand(nullptr, [&] {
        TfmMain fmMain(programFolder());
        fmMain.show();
        // Becoming active shows the phone frame window; ask for it, as not every
        // window system hands activation to a new window by itself.
        fmMain.activateWindow();
        status = QApplication::exec();
    });
    return status;
}
