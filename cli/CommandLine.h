#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <span>
#include <stdexcept>

// One option of a command: its name, the name of its value (none for a switch)
// and its line of help. Given as "--name VALUE" or "--name=VALUE".
struct OptionRow
{
    const char* name;
    const char* value;
    const char* help;
};

// What the command line gave one command, once checked against its rows.
struct Arguments
{
    QStringList operands;
    QMap<QString, QString> options; // by name; a switch holds an empty value

    bool has(const char* name) const { return options.contains(QLatin1String(name)); }
    QString value(const char* name) const { return options.value(QLatin1String(name)); }
};

// One command: its operands (one word each), its options, its help paragraph
// and the function that runs it. The function returns 0, or 1 for a finding the
// command reports by its status; it throws for any trouble. A command used in more
// than one form gives their usage lines (after "lumaplate ", one a line) as forms,
// and then counts its operands itself.
struct CommandRow
{
    const char* name;
    const char* operands;
    std::span<const OptionRow> options;
    const char* help;
    int (*run)(const Arguments&);
    const char* forms = nullptr;
};

// A command line the rows do not allow.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The exit status of any trouble: wrong usage, a file that cannot be read or written.
inline constexpr int TroubleStatus = 2;

// Checks args against the command's rows. Throws UsageError for an unknown
// option, a missing or unwanted value, or the wrong number of operands. Sets
// helpWanted (and checks nothing more) when --help or -h comes before "--".
Arguments parseArguments(const CommandRow& command, const QStringList& args, bool& helpWanted);

// The whole help of one command, and of the program with every command.
QString commandHelp(const CommandRow& command);
QString programHelp(std::span<const CommandRow> commands);

// Runs the program: the command word picks the row, its function runs with its
// arguments. Every failure is one line on standard error and status 2.
int runCommandLine(std::span<const CommandRow> commands, const QStringList& args);
