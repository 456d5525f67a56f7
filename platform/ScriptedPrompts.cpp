/*
 * Answers dialogs from prepared queues, without showing anything. Each call is recorded first,
 * then takes the oldest answer of its kind, so answers must be queued in the order the dialogs
 * come up. An empty queue throws, but the record remains; messages need no answer.
 */
#include "ScriptedPrompts.h"

#include <QFileInfo>
#include <stdexcept>

bool ScriptedPrompts::runFileDialog(FileDialog& d, QWidget*)
{
    shownFileDialogs.append({d.kind, d.filter, d.filterIndex, d.defaultExt, d.fileName,
                             d.overwritePrompt, d.startFolder});
    if (fileAnswers.isEmpty())
        throw std::logic_error("ScriptedPrompts: a file dialog was shown with no answer prepared");
    const FileAnswer a = fileAnswers.takeFirst();
    // As in the real dialog, a changed type reaches the callback and stays changed even if the
    // answer then cancels.
    if (a.filterIndex != 0 && a.filterIndex != d.filterIndex) {
        d.filterIndex = a.filterIndex;
        if (d.onTypeChange) d.onTypeChange(d);
    }
    if (!a.accept) return false;
    QString name = a.typedName;
    // Read after the callback, so an extension it set counts: "phone" with "ini" becomes
    // "phone.ini", while "phone.txt" stays.
    if (QFileInfo(name).suffix().isEmpty() && !d.defaultExt.isEmpty())
        name += QLatin1Char('.') + d.defaultExt;
    d.fileName = name;
    return true;
}

std::optional<QColor> ScriptedPrompts::chooseColour(QWidget*, const QColor& initial)
{
    shownColours.append(initial);
    if (colourAnswers.isEmpty())
        throw std::logic_error(
            "ScriptedPrompts: a colour dialog was shown with no answer prepared");
    return colourAnswers.takeFirst();
}

void ScriptedPrompts::message(QWidget* parent, const QString& title, const QString& text,
                              MessageIcon icon, const QString& details)
{
    messages.append({parent, title, text, icon, details});
}

int ScriptedPrompts::ask(QWidget* parent, const QString& title, const QString& text,
                         const QStringList& answers, int cancelIndex)
{
    questions.append({parent, title, text, answers, cancelIndex});
    if (askAnswers.isEmpty())
        throw std::logic_error("ScriptedPrompts: a question was asked with no answer prepared");
    // Returned unchecked against answers.
    return askAnswers.takeFirst();
}
