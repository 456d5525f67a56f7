#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

enum class MessageIcon { Error, Information };

// A file-open or file-save dialog as the windows use it: a bar-separated filter
// ("desc|*.a|desc|*.b"), a 1-based filter index that survives between runs, and a
// default extension added to a name typed without one.
struct FileDialog
{
    enum Kind { Open, Save };

    Kind kind = Open;
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    QString fileName;
    bool overwritePrompt = false;
    // Called whenever the user picks another type while the dialog is open.
    std::function<void(FileDialog&)> onTypeChange;
    // The folder the dialog opens in (empty: the dialog's own choice).
    QString startFolder;
    // When set, the dialog starts in this folder and an accepted file's folder is
    // stored back into it, so each kind of file remembers its own folder.
    QString* lastFolder = nullptr;

    // Shows the dialog through the current Prompts; true when the user accepted.
    bool execute(QWidget* parent);
};

// The answers a person gives. The real one wraps Qt's dialogs; tests install a
// scripted one (ScriptedPrompts) that returns prepared answers.
class Prompts
{
public:
    virtual ~Prompts() = default;
    virtual bool runFileDialog(FileDialog& dialog, QWidget* parent) = 0;
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;
    // details, when given, goes to the box's details part (how a program was run,
    // what it said), never into the sentence the user reads first.
    virtual void message(QWidget* parent, const QString& title, const QString& text,
                         MessageIcon icon, const QString& details = {}) = 0;
    // A question with its answers as buttons, the first the default. Returns the
    // index of the chosen answer; Escape or the close box give cancelIndex.
    virtual int ask(QWidget* parent, const QString& title, const QString& text,
                    const QStringList& answers, int cancelIndex) = 0;
};

Prompts& prompts();
// Installs p (not owned) as the current prompts; nullptr restores the real dialogs.
void setPrompts(Prompts* p);

// Splits "desc|pattern|desc|pattern" into Qt name filters ("desc (pattern)").
QStringList qtNameFilters(const QString& barFilter);
