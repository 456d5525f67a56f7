/*
 * Checks the three language tables byte by byte, the code page conversions they rest on and the
 * expansion of written line breaks. A test with a _data function runs once per row added there and
 * fetches the columns by name. The bytes from rawTable are the reference: LanguageTable splits and
 * decodes them, and the tests join and encode the rows again to see that nothing was lost.
 * Languages go by number, 0 Czech, 1 English and 2 Russian, and the same number indexes
 * TableEncodings. Some tests read the shared m_english table, which has to be loaded before they
 * or their data functions run.
 */
#include "tst_settings.h"

// ---- language tables ----

void tst_settings::languageTable_structure_data()
{
    QTest::addColumn<int>("language");
    // The number of spaces that end the About description, which differs by language: 8 in Czech
    // and English, 11 in Russian. An editor that strips trailing blanks from a table would be
    // caught by this.
    QTest::addColumn<int>("blanks63");
    QTest::newRow("Czech") << 0 << 8;
    QTest::newRow("English") << 1 << 8;
    QTest::newRow("Russian") << 2 << 11;
}

void tst_settings::languageTable_structure()
{
    QFETCH(int, language);
    QFETCH(int, blanks63);
    const CodePage encoding = TableEncodings[language];

    const QByteArray raw = rawTable(language);
    QVERIFY(!raw.isEmpty());
    // The CR LF pairs stand between rows, so there is one fewer than there are rows. A line break
    // after the last row would add an empty row when the table is split.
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

    // Joining with the separator and encoding again has to give the raw bytes exactly. This
    // catches a trimmed row, a lost row and a wrongly decoded character at once, without listing
    // the texts here.
    const QString joined = rows.join("\r\n");
    QVERIFY(!joined.contains(QChar::ReplacementCharacter));
    const std::optional<QByteArray> back = encodeCodePage(encoding, joined);
    // The result is empty when a character has no byte in the code page, so this check must come
    // before the dereference below.
    QVERIFY(back);
    QCOMPARE(*back, raw);

    for (int n = 0; n < LanguageTable::RowCount; ++n)
        QVERIFY2(!rows[n].trimmed().isEmpty(), qPrintable(QString("row %1 is empty").arg(n)));

    const QString row63 = rows[Row::AboutDescription];
    // Counts the trailing spaces as the length of the row less its length without them. The text
    // is copied first because remove() changes the string it is called on.
    QCOMPARE(row63.size() - QString(row63).remove(QRegularExpression(" +$")).size(), blanks63);
    // The break is written in the table as two characters, a backslash and an n, and not as a line
    // feed. Two of them make three lines once expanded.
    QCOMPARE(row63.count("\\n"), 2);
    QCOMPARE(rows[Row::AboutThanks].count("\\n"), 1);

    // Only the labels that go through ExpandLineBreaks may carry a break.
    for (int n = 0; n < LanguageTable::RowCount; ++n) {
        // The ranges depend on the order of the Row enumerators: a row inserted between two ends
        // is allowed a break without any edit here, while one placed elsewhere has to be named.
        const bool expanded = (n >= Row::ElementBottom && n <= Row::ElementSelAcc) ||
                              (n >= Row::ColourFontOutMes && n <= Row::ColourFontInd) ||
                              n == Row::AboutDescription || n == Row::AboutThanks ||
                              n == Row::RecentSkinMissing;
        if (!expanded) QVERIFY2(!rows[n].contains("\\n"), qPrintable(QString("row %1").arg(n)));
    }
}

void tst_settings::codePage_bytes_data()
{
    QTest::addColumn<CodePage>("page");
    QTest::addColumn<uchar>("byte");
    QTest::addColumn<QChar>("character");
    const auto add = [](const char* name, CodePage page, uchar byte, char16_t character) {
        QTest::newRow(name) << page << byte << QChar(character);
    };
    add("1250 ASCII A", CodePage::Windows1250, 0x41, u'A');
    add("1250 euro", CodePage::Windows1250, 0x80, u'\u20AC');
    add("1250 S caron", CodePage::Windows1250, 0x8A, u'Š');
    add("1250 z caron", CodePage::Windows1250, 0x9E, u'ž');
    add("1250 r caron", CodePage::Windows1250, 0xF8, u'ř');
    add("1250 u ring", CodePage::Windows1250, 0xF9, u'ů');
    add("1250 E caron", CodePage::Windows1250, 0xCC, u'Ě');
    add("1250 dot above", CodePage::Windows1250, 0xFF, u'\u02D9');
    // A byte without a character of its own in the code page becomes the control character with
    // the same number, here 0x81 to U+0081. It is not replaced or dropped, so it can be encoded
    // back to the same byte.
    add("1250 unmapped 81", CodePage::Windows1250, 0x81, u'\u0081');
    add("1250 unmapped 98", CodePage::Windows1250, 0x98, u'\u0098');
    add("1251 Cyrillic A", CodePage::Windows1251, 0xC0, u'А');
    add("1251 ya", CodePage::Windows1251, 0xFF, u'я');
    add("1251 Yo", CodePage::Windows1251, 0xA8, u'Ё');
    add("1251 yo", CodePage::Windows1251, 0xB8, u'ё');
    add("1251 Dje", CodePage::Windows1251, 0x80, u'Ђ');
    add("1251 euro", CodePage::Windows1251, 0x88, u'\u20AC');
    add("1251 numero", CodePage::Windows1251, 0xB9, u'№');
    add("1251 unmapped 98", CodePage::Windows1251, 0x98, u'\u0098');
    add("1252 ellipsis", CodePage::Windows1252, 0x85, u'\u2026');
    add("1252 e acute", CodePage::Windows1252, 0xE9, u'é');
    add("1252 unmapped 8D", CodePage::Windows1252, 0x8D, u'\u008D');
}

void tst_settings::codePage_bytes()
{
    QFETCH(CodePage, page);
    QFETCH(uchar, byte);
    QFETCH(QChar, character);
    const QByteArray one(1, char(byte));
    // Both directions are checked with the same pair, since a table could be right for decoding
    // and wrong for encoding.
    QCOMPARE(decodeCodePage(page, one), QString(character));
    QCOMPARE(encodeCodePage(page, QString(character)), std::optional<QByteArray>(one));
}

void tst_settings::codePage_everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    for (const CodePage page : TableEncodings) {
        const QString text = decodeCodePage(page, all);
        QCOMPARE(text.size(), 256);
        // Encoding can be the exact inverse of decoding only if the 256 characters all differ.
        // Were two bytes to share a character, one of them could not come back.
        QCOMPARE(QSet<QChar>(text.begin(), text.end()).size(), 256); // no two bytes alike
        QCOMPARE(encodeCodePage(page, text), std::optional<QByteArray>(all));
    }
    // A character the code page lacks has no byte, and neither has the text around it.
    QCOMPARE(encodeCodePage(CodePage::Windows1250, u"abc\u0416"), std::nullopt);
    QCOMPARE(encodeCodePage(CodePage::Windows1251, u"\u0159"), std::nullopt);
    QCOMPARE(encodeCodePage(CodePage::Windows1252, u"\u20AC\u4E2D"), std::nullopt);
    // The euro sign alone does encode here, to byte 0x80, so the failure just above comes from the
    // second character and the whole text is refused for it.
    QCOMPARE(encodeCodePage(CodePage::Windows1252, u"\u20AC"), std::optional<QByteArray>("\x80"));
}

void tst_settings::languageTable_sampleRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const auto add = [](int language, int row, const char* text) {
        // Rows are named by language and row number, so a failure in English row 0 shows as "1/0".
        // The literals are read as UTF-8, which the Czech and Russian texts need.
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
    // The eight blanks at the end belong to the text and match the count expected for English in
    // languageTable_structure_data.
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
        // The filter rows follow one another in Row, in the order of the list above. Subtracting
        // the first row number turns a row into an index from 0 to 4.
        for (int n = Row::FilterOpenSkin; n <= Row::FilterProgram; ++n)
            QCOMPARE(table.row(n), filters[n - Row::FilterOpenSkin]);
    }
    // The English table's first 86 rows are plain ASCII apart from one ellipsis character
    // each in rows 1 and 61, and keep their exact byte size, so no text changes unnoticed;
    // rows added after them keep to ASCII and the ellipsis.
    const QByteArray english = rawTable(1);
    // Takes rows 0 to 85. Splitting at the line feed leaves the CR at the end of a row, and
    // joining puts the line feeds back between rows but none after row 85, hence 1928 bytes and
    // one CR.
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
    // A table that has loaded nothing reports language -1 and gives empty rows.
    QCOMPARE(table.language(), -1);
    QVERIFY(table.row(Row::File).isEmpty());
    table.load(2);
    // The numbers just past both ends are tried after a good load. A failed load must leave the
    // language and the rows as they were, so the Russian table has to answer below.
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
    // Takes the text from the real table, so the expansion is tested on a row as it is stored.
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
    // In the text a, backslash, backslash, n, b, the second backslash and the n form the pair. The
    // first backslash stays, as doubling it is no escape.
    QTest::newRow("doubled backslash") << "a\\\\nb"
                                       << "a\\\nb";
    QTest::newRow("lone backslash") << "a\\ b\\"
                                    << "a\\ b\\";
    QTest::newRow("capital N") << "a\\Nb"
                               << "a\\Nb";
    // A line feed already in the text is left alone, and the written pair after it is still
    // expanded.
    QTest::newRow("real line feed kept") << "a\nb\\nc"
                                         << "a\nb\nc";
}

void tst_settings::expandLineBreaks()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(ExpandLineBreaks(in), out);
}
