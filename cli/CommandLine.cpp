/*
 * Turns the words of the command line into a call of one command's function and its outcome into
 * the exit status. runCommandLine picks the row, parseArguments sorts the words into operands and
 * options by that row, and the row's function gets the result. The same rows produce the help, so
 * usage lines and option lists follow what is accepted. Help texts, value names and forms pass
 * through filled before they are shown, since they may hold placeholders in braces. Trouble
 * travels as exceptions from the parser and the commands up to runCommandLine, which prints it.
 */
#include "CommandLine.h"

#include "ColourDepth.h"
#include "FocusPosition.h"
#include "PreviewScreens.h"
#include "SkinFileKinds.h"
#include "StripLayout.h"
#include "Version.h"

#include <QRegularExpression>

#include <cstdio>
#include <exception>

namespace {

// Declared ahead because usageLines needs it and stands before its definition.
QString filled(const char* text);

const OptionRow* findOption(const CommandRow& command, const QString& name)
{
    for (const OptionRow& o : command.options)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

QStringList usageLines(const CommandRow& command)
{
    // Hand-written forms replace the line built from the row. Without them the row of which gives:
    // lumaplate which SKIN SCREEN X Y [--focus P].
    if (command.forms) {
        QStringList lines;
        for (const QString& form : filled(command.forms).split(QLatin1Char('\n')))
            lines << QStringLiteral("lumaplate ") + form;
        return lines;
    }
    QString line = QStringLiteral("lumaplate %1 %2")
                       .arg(QLatin1String(command.name), QLatin1String(command.operands));
    for (const OptionRow& o : command.options) {
        line += QStringLiteral(" [%1").arg(QLatin1String(o.name));
        if (o.value) line += QStringLiteral(" %1").arg(filled(o.value));
        line += QLatin1Char(']');
    }
    return {line};
}

// Help texts take the focus range, the depths, the screens' names, the kinds of
// skin file and the strip's size from the places that keep them.
QString filled(const char* text)
{
    QStringList pictures;
    for (const NamedPicture& p : namedPictures())
        pictures << p.name + QStringLiteral(".png");
    QStringList depths;
    for (const ColourDepth& d : ColourDepths)
        depths << QLatin1String(d.option);
    QStringList kinds;
    for (const SkinFileKindRow& k : SkinFileKinds)
        kinds << QLatin1String(k.extension);
    // Each replacement runs over the result of the ones before it, so an inserted text that held a
    // later placeholder would be filled in too. A name in braces that is not listed here stays as
    // it is.
    return QString::fromUtf8(text)
        .replace(QStringLiteral("{focus}"), QStringLiteral("%1-%2 (default %3)")
                                                .arg(FocusMinimum)
                                                .arg(FocusMaximum)
                                                .arg(DefaultFocus))
        .replace(QStringLiteral("{depths}"), depths.join(QLatin1Char(' ')))
        .replace(QStringLiteral("{depth}"), defaultColourDepthOption())
        .replace(QStringLiteral("{pictures}"), pictures.join(QStringLiteral(", ")))
        .replace(QStringLiteral("{kinds}"), kinds.join(QLatin1Char('|')))
        .replace(QStringLiteral("{extensions}"), skinFileExtensionList(QStringLiteral(".")))
        .replace(QStringLiteral("{strip}"),
                 QStringLiteral("%1x%2").arg(StripWidth).arg(StripHeight));
}

// Words of text in lines of at most Width characters, each after indent spaces;
// the first line goes on from column start.
QString wrapped(const QString& text, int start, int indent)
{
    constexpr int Width = 79;
    QString out;
    int column = start;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The blank before the word counts: from column 70 a word of 8 characters ends at 79 and
        // stays, one of 9 moves down. A word too long for a line stays whole, and at the indent no
        // break is made, which would only leave an empty line.
        if (column > indent && column + 1 + word.size() > Width) {
            out += QLatin1Char('\n') + QString(indent, QLatin1Char(' '));
            column = indent;
        } else if (column > start || !out.isEmpty()) {
            out += QLatin1Char(' ');
            ++column;
        }
        out += word;
        column += int(word.size());
    }
    return out;
}

QString commandSummary(const CommandRow& command)
{
    // The first sentence, whatever lines it runs over: up to a full stop before a
    // blank, a line break or the end.
    const QString help = filled(command.help).replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QRegularExpression sentenceEnd(QStringLiteral("\\.(\\s|$)"));
    const QRegularExpressionMatch end = sentenceEnd.match(help);
    // The + 1 keeps the full stop. The point inside 4.5:1 ends nothing, as a digit follows it.
    return end.hasMatch() ? help.left(end.capturedStart() + 1) : help;
}

void print(std::FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

const char ExitRule[] = "Exit status: 0 done; 1 when check finds a pair under its bound; 2 for\n"
                        "wrong usage or a file that cannot be read or written.\n";

} // namespace

Arguments parseArguments(const CommandRow& command, const QStringList& args, bool& helpWanted)
{
    Arguments parsed;
    helpWanted = false;
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        // A lone dash is an operand, and so is whatever follows a --, even with a leading dash.
        if (optionsEnd || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            parsed.operands << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnd = true;
            continue;
        }
        // Words already read have been checked, so an unknown option before --help still throws;
        // the operands are not counted.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            helpWanted = true;
            return parsed;
        }
        // Only the first equals sign splits: --out=a=b gives the name --out and the value a=b.
        const qsizetype equals =
            a.startsWith(QLatin1String("--")) ? a.indexOf(QLatin1Char('=')) : -1;
        const QString name = equals < 0 ? a : a.left(equals);
        const OptionRow* row = findOption(command, name);
        if (!row) throw UsageError(QStringLiteral("unknown option '%1'").arg(name).toStdString());
        QString value;
        if (!row->value) {
            if (equals >= 0)
                throw UsageError(QStringLiteral("%1 takes no value").arg(name).toStdString());
        } else if (equals >= 0) {
            value = a.mid(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it starts with, so --hue -30 works without an equals
            // sign, and the loop does not see it again.
            value = args.at(++i);
        } else {
            throw UsageError(
                QStringLiteral("%1 needs a value %2").arg(name, filled(row->value)).toStdString());
        }
        // insert overwrites, so the last of a repeated option counts.
        parsed.options.insert(name, value);
    }
    // One blank-separated word stands for one operand: SKIN SCREEN X Y asks for 4.
    const qsizetype wanted =
        QString::fromLatin1(command.operands).split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    if (!command.forms && parsed.operands.size() != wanted)
        throw UsageError(QStringLiteral("expects %1, not %2 names")
                             .arg(QLatin1String(command.operands))
                             .arg(parsed.operands.size())
                             .toStdString());
    return parsed;
}

QString commandHelp(const CommandRow& command)
{
    QString text =
        QStringLiteral("Usage: %1\n\n").arg(usageLines(command).join(QStringLiteral("\n       ")));
    // Lines are wrapped one by one, so the breaks written in the help stay and only a line that is
    // too wide once filled is broken further.
    for (const QString& line : filled(command.help).split(QLatin1Char('\n')))
        text += wrapped(line, 0, 0) + QLatin1Char('\n');
    text += QStringLiteral("\nOptions:\n");
    for (const OptionRow& o : command.options) {
        QString left = QLatin1String(o.name);
        if (o.value) left += QStringLiteral(" %1").arg(filled(o.value));
        // Two blanks, 20 columns for the option and two more blanks make 24, the column wrapped is
        // told to go on from.
        text += QStringLiteral("  %1  %2\n").arg(left, -20).arg(wrapped(filled(o.help), 24, 24));
    }
    // --help has no row, as parseArguments handles it before it looks one up.
    text += QStringLiteral("  %1  %2\n").arg(QStringLiteral("--help"), -20).arg("show this text");
    text += QLatin1Char('\n') + QLatin1String(ExitRule);
    return text;
}

QString programHelp(std::span<const CommandRow> commands)
{
    QString text = QStringLiteral("Usage: lumaplate COMMAND ARGS...\n"
                                  "       lumaplate COMMAND --help\n"
                                  "       lumaplate --help | --version\n\n"
                                  "Commands:\n");
    for (const CommandRow& c : commands) {
        for (const QString& line : usageLines(c))
            text += QStringLiteral("  %1\n").arg(line);
        text += QStringLiteral("      %1\n").arg(wrapped(commandSummary(c), 6, 6));
    }
    text += QLatin1Char('\n') + QLatin1String(ExitRule);
    return text;
}

int runCommandLine(std::span<const CommandRow> commands, const QStringList& arguments)
{
    QStringList args = arguments;
    if (args.isEmpty()) {
        // Without a command the help goes to standard error with status 2; asked for with --help
        // it goes to standard output with status 0.
        print(stderr, programHelp(commands));
        return TroubleStatus;
    }
    const QString word = args.takeFirst();
    if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
        print(stdout, programHelp(commands));
        return 0;
    }
    if (word == QLatin1String("--version")) {
        print(stdout, QStringLiteral("lumaplate " LUMAPLATE_VERSION "\n" LUMAPLATE_VERSION_NOTICE));
        return 0;
    }
    const CommandRow* command = nullptr;
    for (const CommandRow& c : commands)
        if (word == QLatin1String(c.name)) command = &c;
    if (!command) {
        print(stderr,
              QStringLiteral("lumaplate: unknown command '%1' (see lumaplate --help)\n").arg(word));
        return TroubleStatus;
    }
    try {
        bool helpWanted = false;
        const Arguments parsed = parseArguments(*command, args, helpWanted);
        if (helpWanted) {
            print(stdout, commandHelp(*command));
            return 0;
        }
        return command->run(parsed);
    } catch (const UsageError& e) {
        // UsageError is itself a std::exception, so its handler has to come first for the pointer
        // to the command's help to be printed.
        print(stderr, QStringLiteral("lumaplate %1: %2 (see lumaplate %1 --help)\n")
                          .arg(QLatin1String(command->name), QString::fromUtf8(e.what())));
    } catch (const std::exception& e) {
        print(stderr, QStringLiteral("lumaplate %1: %2\n")
                          .arg(QLatin1String(command->name), QString::fromUtf8(e.what())));
    }
    return TroubleStatus;
}
