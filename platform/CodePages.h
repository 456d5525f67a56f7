#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// The 8-bit Windows code pages of the language tables, built in: Qt reads them only
// through ICU, which a Windows build of Qt may lack.
enum class CodePage {
    Windows1250, // Central European (Czech)
    Windows1252, // Western (English)
    Windows1251, // Cyrillic (Russian)
};

// Every byte has a character, so decoding never fails.
QString decodeCodePage(CodePage page, QByteArrayView bytes);

// Empty when a character of the text has no byte in that code page.
std::optional<QByteArray> encodeCodePage(CodePage page, QStringView text);
