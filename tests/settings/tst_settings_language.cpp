#include "tst_settings.h"

// ---- language tables ----

void tst_settings::languageTable_structure_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("blanks63");
    QTest::newRow("Czech") << 0 << 8;
    QTest::newRow("English") << 1 << 8;
    QTest::newRow("Russian") << 2 << 11;
}

void tst_settings::languageTable_structure()
{
    QFETCH(int, language);
    QFETCH(int, blanks63);
    const char* encoding = TableEncodings[language];
    QVERIFY(QStringDecoder(encoding).isValid());

    const QByteArray raw = rawTable(language);
    QVERIFY(!raw.isEmpty());
    QCOMPARE(raw.count("\r\n"), LanguageTable::RowCount - 1);
    QVERIFY(!raw.endsWith('\n'));
    QCOMPARE(raw.count('\n'), raw.count("\r\n")); // no bare line feeds
    QCOMPARE(raw.count('\r'), raw.count("\r\n"));

    LanguageTable table;
    table.load(language);
    QCOMPARE(table.language(), language);
    QStringList rows;
    for (int n = 0; n < LanguageTable::RowCount; ++n)
        rows << table.row(n);
    QVERIFY(table.row(LanguageTable::RowCount).isNull());

    const QString joined = rows.join("\r\n");
    QVERIFY(!joined.contains(QChar::ReplacementCharacter));
    QStringEncoder encode(encoding);
    const QByteArray back = encode(joined);
    QVERIFY(!encode.hasError());
    QCOMPARE(back, raw);

    for (int n = 0; n < LanguageTable::RowCount; ++n)
        QVERIFY2(!rows[n].trimmed().isEmpty(), qPrintable(QString("row %1 is empty").arg(n)));

    const QString row63 = rows[Row::AboutDescription];
    QCOMPARE(row63.size() - QString(row63).remove(QRegularExpression(" +$")).size(), blanks63);
    QCOMPARE(row63.count("\\n"), 2);
    QCOMPARE(rows[Row::AboutThanks].count("\\n"), 1);

    // Only the labels that go through ExpandLineBreaks may carry a break.
    for (int n = 0; n < LanguageTable::RowCount; ++n) {
        const bool expanded = (n >= Row::ElementBottom && n <= Row::ElementSelAcc) ||
                              (n >= Row::ColourFontOutMes && n <= Row::ColourFontInd) ||
                              n == Row::AboutDescription || n == Row::AboutThanks ||
                              n == Row::RecentSkinMissing;
        if (!expanded) QVERIFY2(!rows[n].contains("\\n"), qPrintable(QString("row %1").arg(n)));
    }
}

void tst_settings::languageTable_sampleRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const auto add = [](int language, int row, const char* text) {
        QTest::addRow("%d/%d", language, row) << language << row << QString::fromUtf8(text);
    };
    add(1, Row::File, "File");
    add(1, Row::OpenSkin, "Open skin\u2026");
    add(1, Row::ProgramSettings, "Program settings");
    add(1, Row::About, "About...");
    add(1, Row::ScreenAccount, "Account's selection");
    add(1, Row::ScreenIndicator, "Messages' indicator");
    add(1, Row::ElementTopCont, "Top bar in the contacts\\nlist [176x20]");
    add(1, Row::ColourFontNickUIN, "Nickname (on top) and\\nhighlighted UIN (on the bottom)");
    add(1, Row::Browse, "Browse\u2026");
    add(1, Row::AboutVersion, "(for Parlo v0.1.7b)");
    add(1, Row::AboutDescription,
        "This is the program which helps to\\ncreate and edit skins for Parlo: the best\\n"
        "ICQ-client for smartphones:        ");
    add(1, Row::Error, "Error!");
    add(1, Row::SkinSizeMismatch,
        "The size of the image mismatches the size of the lumaplate (176x500)");
    add(1, Row::ElementSizeMismatch, "The size of the image mismatches the sizes of the element");
    add(1, Row::OK, "OK");
    add(1, Row::Cancel, "Cancel");
    add(1, Row::ScreenSizeMismatch,
        "The size of the image mismatches the sizes of the screen (176x208)");
    add(1, Row::NewSkin, "New skin");
    add(1, Row::FocusTransparency, "Focus transparency");
    add(0, Row::File, "Soubor");
    add(0, Row::ElementUIN, "Zvýraznění UIN [176x16]");
    add(0, Row::ElementTopCont, "Horní panel v seznamu\\nkontaktů [176x20]");
    add(0, Row::Error, "Chyba!");
    add(0, Row::Cancel, "Zrušit");
    add(0, Row::FocusTransparency, "Průhlednost ohniska");
    add(2, Row::File, "Файл");
    add(2, Row::ElementUIN, "UIN выделенного\\nпользователя [176x16]");
    add(2, Row::ElementTopCont, "Верхняя полоса\\nв списке контактов [176x20]");
    add(2, Row::Error, "Ошибка!");
    add(2, Row::Cancel, "Отмена");
    add(2, Row::FocusTransparency, "Прозрачность фокуса");
}

void tst_settings::languageTable_sampleRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    QFETCH(QString, text);
    LanguageTable table;
    table.load(language);
    QCOMPARE(table.row(row), text);
}

void tst_settings::languageTable_sameFiltersAndSplitRowsEverywhere()
{
    const QStringList filters = {"bmp and png files|*.bmp;*.png|mbm files|*.mbm",
                                 "mbm files|*.mbm|bmp files|*.bmp|png files|*.png",
                                 "bmp and png files|*.bmp;*.png", "bmp files|*.bmp|png files|*.png",
                                 "Executable files (*.exe)|*.exe"};
    for (int language = 0; language < 3; ++language) {
        LanguageTable table;
        table.load(language);
        for (int n = Row::FilterOpenSkin; n <= Row::FilterProgram; ++n)
            QCOMPARE(table.row(n), filters[n - Row::FilterOpenSkin]);
    }
    // The English table's first 86 rows are plain ASCII apart from one ellipsis character
    // each in rows 1 and 61, and keep their exact byte size, so no text changes unnoticed;
    // rows added after them keep to ASCII and the ellipsis.
    const QByteArray english = rawTable(1);
    const QByteArray firstRows = english.split('\n').mid(0, 86).join('\n');
    QCOMPARE(firstRows.size(), 1928 + 1); // up to the CR that ends row 85
    QCOMPARE(firstRows.count('\x85'), 2);
    for (char c : english)
        QVERIFY(uchar(c) < 0x80 || uchar(c) == 0x85);
    QCOMPARE(m_english.row(Row::OpenSkin).right(1), QString(QChar(0x2026)));
    QCOMPARE(m_english.row(Row::Browse).right(1), QString(QChar(0x2026)));
}

void tst_settings::languageTable_missingTableThrowsAndKeepsRows()
{
    LanguageTable table;
    QCOMPARE(table.language(), -1);
    QVERIFY(table.row(Row::File).isEmpty());
    table.load(2);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.load(3));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, table.load(-1));
    QCOMPARE(table.language(), 2);
    QCOMPARE(table.row(Row::Error), QStringLiteral("Ошибка!"));
    QVERIFY(table.row(-1).isEmpty());
    QVERIFY(table.row(LanguageTable::RowCount).isEmpty());
}

void tst_settings::expandLineBreaks_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no pair") << "Bottom bar [176x20]"
                             << "Bottom bar [176x20]";
    QTest::newRow("row 26") << m_english.row(Row::ElementTopCont)
                            << "Top bar in the contacts\nlist [176x20]";
    QTest::newRow("row 63 three lines")
        << m_english.row(Row::AboutDescription)
        << "This is the program which helps to\ncreate and edit skins for Parlo: the best\n"
           "ICQ-client for smartphones:        ";
    QTest::newRow("at both ends") << "\\nmid\\n"
                                  << "\nmid\n";
    QTest::newRow("adjacent pairs") << "a\\n\\nb"
                                    << "a\n\nb";
    QTest::newRow("doubled backslash") << "a\\\\nb"
                                       << "a\\\nb";
    QTest::newRow("lone backslash") << "a\\ b\\"
                                    << "a\\ b\\";
    QTest::newRow("capital N") << "a\\Nb"
                               << "a\\Nb";
    QTest::newRow("real line feed kept") << "a\nb\\nc"
                                         << "a\nb\nc";
}

void tst_settings::expandLineBreaks()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(ExpandLineBreaks(in), out);
}
