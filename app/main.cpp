#include "CommandGuard.h"
#include "Controls.h"
#include "EditorCommandLine.h"
#include "FileNames.h"
#include "PictureIO.h"
#include "ProgramPlaces.h"
#include "System.h"
#include "TfmMain.h"
#include "WindowSystem.h"

#include <QFont>
#include <QTimer>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    // Asked before any window system is touched, so they answer on a bare terminal.
    if (const std::optional<EarlyAnswer> answer =
            earlyAnswer(argc, const_cast<const char* const*>(argv))) {
        std::fputs(answer->text.c_str(), answer->status == 0 ? stdout : stderr);
        return answer->status;
    }
    if (const QByteArray platform = chooseQtPlatform(); !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    reuseFreedMemory();
    LumaplateApplication app(argc, argv);
    routeImageMessagesAway();
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // Docks and window lists find the icon and name through the desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumaplate.Editor"));
    // The windows are laid out in fixed pixels for a small classic dialog font.
    QApplication::setFont(fixedPixelFont());
    int status = 1;
    // A failure during start-up or outside a command is shown, then the program ends.
    runCommand(nullptr, [&] {
        const RunPlaces run;
        TfmMain fmMain(run.places());
        fmMain.show();
        closeOnTermination(&fmMain);
        // Becoming active shows the phone frame window; ask for it, as not every
        // window system hands activation to a new window by itself.
        fmMain.activateWindow();
        // Where windows have no known place (Wayland), a compositor that never
        // activates a window would never show the frame: show it now.
        if (!windowPositionsKnown()) fmMain.setPhoneFrameVisible(fmMain.settings().CheckImage);
        // A skin named on the command line opens once the window shows, so a
        // failure is reported over it like any command's.
        QTimer::singleShot(0, &fmMain, [&] {
            runCommand(&fmMain, [&] { fmMain.openStartArguments(programArguments(argc, argv)); });
        });
        status = QApplication::exec();
    });
    return status;
}
