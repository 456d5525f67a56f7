/*
 * Checks two things that depend on Qt and its surroundings: that the chosen language reaches Qt's
 * own texts and the words on the start picture, and which display platform is picked. The first
 * restarts the window with a written set.ini and compares pictures, the second only calls a
 * function with made-up surroundings.
 */
#include "tst_app.h"

void TestApp::language_reachesQtDialogsAndStartPicture_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("cancel"); // Qt's own "Cancel" button
    QTest::newRow("Czech") << 0 << QString::fromUtf8("Zrušit");
    QTest::newRow("English") << 1 << "Cancel";
    QTest::newRow("Russian") << 2 << QString::fromUtf8("Отмена");
}

void TestApp::language_reachesQtDialogsAndStartPicture()
{
    QFETCH(int, language);
    QFETCH(QString, cancel);
    // The picture as startPicture() gives it serves as the background to compare with; the English
    // one below is the reference for the other languages.
    const QImage plain = startPicture();
    restart("[ProgramSet]\nLanguage=1\n");
    const QImage english = m_fm->control<ImageControl>("Image")->picture();
    restart(QStringLiteral("[ProgramSet]\nLanguage=%1\n").arg(language).toLatin1());
    // Looks the word up under the context Qt uses for its standard buttons, so the answer comes
    // from Qt's translations and not from the program's language table.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);

    // The card's words are the language's, whole on the card, and drawn.
    const QString title = m_fm->lang().row(Row::StartOpenOrCreate);
    const QString shortcuts = startShortcutLine(
        {title, m_fm->lang().row(Row::StartOpenShortcut), m_fm->lang().row(Row::StartNewShortcut)});
    // The title is asked for at size 11 with the flag true, the shortcut line at 10 with it false.
    // Both must fit the room at 9 pixels or more.
    for (const auto& [line, size] : {std::pair{title, 11}, std::pair{shortcuts, 10}}) {
        const QFont font = startLineFont(line, size, size == 11);
        QVERIFY2(QFontMetrics(font).horizontalAdvance(line) <= StartLineRoom, qPrintable(line));
        QVERIFY2(font.pixelSize() >= 9, qPrintable(line));
    }
    const QImage shown =
        m_fm->control<ImageControl>("Image")->picture().convertToFormat(QImage::Format_RGB32);
    const QRect card(StartCardLeft, 162, StartCardWidth, 36);
    // The words may change only the card: it must differ from the plain picture, while the top 160
    // rows must stay the same. Both sides are converted because QImage compares formats too.
    QVERIFY(shown.copy(card) != plain.convertToFormat(QImage::Format_RGB32).copy(card));
    QCOMPARE(shown.copy(0, 0, 176, 160),
             plain.convertToFormat(QImage::Format_RGB32).copy(0, 0, 176, 160));
    // Works in both directions: the English row must match the reference, and Czech and Russian
    // must not.
    QCOMPARE(shown == english.convertToFormat(QImage::Format_RGB32), language == 1);
    // The phone frame shows the same card before the first skin.
    QCOMPARE(m_fm->phoneFrame()->Image->picture(), m_fm->control<ImageControl>("Image")->picture());

    // A change of language takes Qt's texts back to English with it.
    m_fm->settings().Language = 1;
    m_fm->ApplyLanguage();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QCOMPARE(m_fm->control<ImageControl>("Image")->picture().convertToFormat(QImage::Format_RGB32),
             english.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(m_fm->phoneFrame()->Image->picture(), m_fm->control<ImageControl>("Image")->picture());
}

void TestApp::platform_waylandRunsThroughXWayland_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<bool>("xcb");
    QTest::addColumn<QByteArray>("expected");
    // Takes plain strings so that each case fits on one line, in the order of the columns above.
    const auto row = [](const char* name, const char* chosen, const char* session,
                        const char* wayland, const char* display, bool xcb, const char* expected) {
        QTest::newRow(name) << QByteArray(chosen) << QByteArray(session) << QByteArray(wayland)
                            << QByteArray(display) << xcb << QByteArray(expected);
    };
    // "xcb" is expected when the user chose nothing, a Wayland session or display is present, an X
    // display exists and the plugin is there. The later rows each lack one of these and expect an
    // empty answer.
    row("wayland session with XWayland", "", "wayland", "wayland-0", ":0", true, "xcb");
    row("wayland display only", "", "", "wayland-0", ":1", true, "xcb");
    row("no XWayland running", "", "wayland", "wayland-0", "", true, "");
    row("no xcb plugin", "", "wayland", "wayland-0", ":0", false, "");
    row("user's choice kept", "wayland", "wayland", "wayland-0", ":0", true, "");
    row("X11 session", "", "x11", "", ":0", true, "");
}

void TestApp::platform_waylandRunsThroughXWayland()
{
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(bool, xcb);
    QFETCH(QByteArray, expected);
    // The surroundings are passed as arguments, so the result does not depend on the session the
    // tests run in.
    QCOMPARE(chooseQtPlatform(chosen, session, waylandDisplay, display, xcb), expected);
}
