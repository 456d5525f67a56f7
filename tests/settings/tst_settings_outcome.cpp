/*
 * Checks what applySettingsOutcome makes of the phone text and language number chosen in the
 * settings dialog. It updates the settings it is given and returns three flags, so the tests look
 * at both. The first test feeds it plain values from a table, while the second drives a real
 * TfmSet dialog and passes on what that reports after Cancel.
 */
#include "tst_settings.h"

// ---- outcome after the dialog ----

void tst_settings::outcome_data()
{
    QTest::addColumn<bool>("checkImage");
    QTest::addColumn<QString>("phoneText");
    QTest::addColumn<int>("langIndex");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("language");
    // In these rows the first flag is set when the phone changes or CheckImage is off, the second
    // equals CheckImage, and the third is set when the language changes.
    QTest::addColumn<SettingsOutcome>("expected");

    // Current settings: Image "Alpha", Language 0.
    QTest::newRow("same phone, same language")
        << true << "Alpha" << 0 << "Alpha" << 0 << SettingsOutcome{false, true, false};
    QTest::newRow("another phone reloads")
        << true << "Beta" << 0 << "Beta" << 0 << SettingsOutcome{true, true, false};
    QTest::newRow("letter case counts")
        << true << "alpha" << 0 << "alpha" << 0 << SettingsOutcome{true, true, false};
    QTest::newRow("no phone selected keeps the phone")
        << true << "" << 0 << "Alpha" << 0 << SettingsOutcome{false, true, false};
    QTest::newRow("picture off hides, keeps the phone")
        << false << "Beta" << 0 << "Alpha" << 0 << SettingsOutcome{true, false, false};
    QTest::newRow("Russian") << false << "Alpha" << 2 << "Alpha" << 2
                             << SettingsOutcome{true, false, true};
    QTest::newRow("phone and language")
        << true << "Beta" << 1 << "Beta" << 1 << SettingsOutcome{true, true, true};
    // An index of -1 leaves language 0 in place and does not count as a change.
    QTest::newRow("no language selected")
        << false << "Alpha" << -1 << "Alpha" << 0 << SettingsOutcome{true, false, false};
}

void tst_settings::outcome()
{
    QFETCH(bool, checkImage);
    QFETCH(QString, phoneText);
    QFETCH(int, langIndex);
    QFETCH(QString, image);
    QFETCH(int, language);
    QFETCH(SettingsOutcome, expected);
    ProgramSettings s = runDefaults();
    s.CheckImage = checkImage;
    s.Image = "Alpha";
    s.Language = 0;
    QCOMPARE(describe(applySettingsOutcome(s, phoneText, langIndex)), describe(expected));
    QCOMPARE(s.Image, image);
    QCOMPARE(s.Language, language);
    QCOMPARE(s.CheckImage, checkImage);
}

void tst_settings::outcome_afterCancelledDialog()
{
    // Russian, another phone and "Use image" cleared, then Cancel: the phone and the
    // language change all the same, and the phone window stays shown.
    PhoneFixture fx;
    ProgramSettings s = runDefaults();
    s.CheckImage = true;
    s.Image = "Alpha";
    TfmSet dlg(s, m_english, fx.folder(), DefaultEditor, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // End moves to the last entry of a list, which is Russian here and the phone Beta below.
    QTest::keyClick(dlg.cbSelLang, Qt::Key_End);
    QTest::keyClick(dlg.cbSelPhone, Qt::Key_End);
    QTest::mouseClick(dlg.chbPhone, Qt::LeftButton);
    QTest::mouseClick(dlg.btCancel, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    const SettingsOutcome o =
        applySettingsOutcome(s, dlg.selectedPhoneText(), dlg.selectedLanguage());
    QCOMPARE(describe(o), describe(SettingsOutcome{true, true, true}));
    QCOMPARE(s.Image, QStringLiteral("Beta"));
    QCOMPARE(s.Language, 2);
    // Clearing the box did not reach the settings, because the dialog was cancelled. That is also
    // why the second flag above is true.
    QVERIFY(s.CheckImage);
}
