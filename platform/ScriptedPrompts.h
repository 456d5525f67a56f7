#pragma once

#include "Prompts.h"

#include <QList>
#include <QPointer>
#include <QWidget>

// Prompts for tests: prepared answers in, a record of what was shown out.
class ScriptedPrompts : public Prompts
{
public:
    struct FileAnswer
    {
        bool accept = true;
        QString typedName;   // as typed; the default extension is added like the real dialog
        int filterIndex = 0; // 0 keeps the dialog's type, otherwise the type the user picks
    };
    struct ShownFileDialog
    {
        FileDialog::Kind kind;
        QString filter;
        int filterIndex;
        QString defaultExt;
        QString fileName;
        bool overwritePrompt;
        QString startFolder;
    };
    struct ShownMessage
    {
        QPointer<QWidget> parent;
        QString title;
        QString text;
        MessageIcon icon;
        QString details;
    };

    struct ShownQuestion
    {
        QPointer<QWidget> parent;
        QString title;
        QString text;
        QStringList answers;
        int cancelIndex;
    };

    QList<FileAnswer> fileAnswers;
    QList<int> askAnswers; // the index of the answer given to each question in turn
    QList<std::optional<QColor>> colourAnswers;

    QList<ShownFileDialog> shownFileDialogs;
    QList<QColor> shownColours;
    QList<ShownMessage> messages;
    QList<ShownQuestion> questions;

    bool runFileDialog(FileDialog& dialog, QWidget* parent) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    void message(QWidget* parent, const QString& title, const QString& text, MessageIcon icon,
                 const QString& details = {}) override;
    int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& answers,
            int cancelIndex) override;
};
