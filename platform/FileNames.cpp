#include "FileNames.h"

#include "FileError.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

#ifndef Q_OS_WIN
#include <dirent.h>
#endif

namespace {

constexpr char16_t KeptByteBase = 0xDC00; // byte b (0x80..0xFF) is kept as U+DC00 + b

bool isKeptByte(QChar c)
{
    return c.unicode() >= KeptByteBase + 0x80 && c.unicode() <= KeptByteBase + 0xFF;
}

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 when none starts there.
qsizetype utf8Length(QByteArrayView bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    qsizetype length = 0;
    char32_t lowest = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

} // namespace

QString textFromBytes(QByteArrayView bytes)
{
    // Most text is plain UTF-8: decode it at once, and only look byte by byte when
    // the decoder had to replace something.
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar::ReplacementCharacter) || text.toUtf8() == bytes) return text;
    text.clear();
    qsizetype at = 0;
    while (at < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            text += QLatin1Char(static_cast<char>(lead));
            ++at;
        } else if (const qsizetype length = utf8Length(bytes, at)) {
            text += QString::fromUtf8(bytes.sliced(at, length));
            at += length;
        } else {
            text += QChar(static_cast<char16_t>(KeptByteBase + lead));
            ++at;
        }
    }
    return text;
}

QByteArray bytesFromText(QStringView text)
{
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i; // a pair is ordinary text
            continue;
        }
        if (!isKeptByte(text[i])) continue;
        bytes += text.sliced(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(text[i].unicode() - KeptByteBase);
        runStart = i + 1;
    }
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}

bool isUsableName(QByteArrayView bytes)
{
    const QByteArray copy = bytes.toByteArray();
    return QFile::encodeName(QFile::decodeName(copy)) == copy;
}

bool isUsableName(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        else if (isKeptByte(name[i]))
            return false;
    }
    return true;
}

QString shownName(QStringView name)
{
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool paired =
            c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        if (paired) {
            shown += name.sliced(i, 2);
            ++i;
        } else if (isKeptByte(c) || c.unicode() < 0x20 || c.unicode() == 0x7F) {
            const char16_t byte = isKeptByte(c) ? c.unicode() - KeptByteBase : c.unicode();
            shown += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

void requireUsableName(const QString& path)
{
    if (isUsableName(path)) return;
    const QString shown = shownName(path);
    throw FileError(FileFailure::NameUnusable, shown, {},
                    QStringLiteral("%1: this file name cannot be used, as it is not valid text "
                                   "in the system's encoding")
                        .arg(shown));
}

bool sameFile(const QString& a, const QString& b)
{
    // Built from the bytes themselves: a path made from text holding kept bytes
    // would throw on its way to the system.
    const auto native = [](const QString& name) {
#ifdef Q_OS_WIN
        return std::filesystem::path(name.toStdWString());
#else
        return std::filesystem::path(bytesFromText(name).toStdString());
#endif
    };
    std::error_code error;
    const bool same = std::filesystem::equivalent(native(a), native(b), error);
    return !error && same;
}

QString nameOnDisk(const QString& shown)
{
#ifdef Q_OS_WIN
    // Windows names are UTF-16 throughout; a dialog gives them unchanged.
    return shown;
#else
    if (!shown.contains(QChar::ReplacementCharacter)) return shown;
    // Each part of the path that shows a replacement character is looked up among the
    // entries of its folder, by the bytes on disk.
    const QStringList parts = shown.split(QLatin1Char('/'));
    QByteArray folder;
    QString result;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (i > 0) {
            folder += '/';
            result += QLatin1Char('/');
        }
        QByteArray entry = QFile::encodeName(part);
        if (part.contains(QChar::ReplacementCharacter)) {
            QList<QByteArray> alike;
            if (DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData())) {
                while (const dirent* e = ::readdir(dir))
                    if (QFile::decodeName(e->d_name) == part) alike.append(e->d_name);
                ::closedir(dir);
            }
            // One entry that shows this way is the one chosen; with several, one that is
            // not text wins, so the name is refused rather than another file reached.
            if (alike.size() == 1)
                entry = alike.first();
            else
                for (const QByteArray& name : std::as_const(alike))
                    if (!isUsableName(QByteArrayView(name))) entry = name;
        }
        folder += entry;
        result += textFromBytes(entry);
    }
    return result;
#endif
}

QStringList programArguments(int argc, const char* const* argv)
{
#ifdef Q_OS_WIN
    // Windows hands over names as UTF-16, which Qt reads without loss.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments().mid(1);
#else
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(textFromBytes(argv[i]));
    return arguments;
#endif
}
