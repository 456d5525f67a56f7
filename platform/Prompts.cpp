/*
 * Shows file, colour, message and question dialogs through one replaceable object.
 * FileDialog::execute hands itself to whatever prompts() returns, and the answer comes back in its
 * own fields. By default that is the Qt implementation below; setPrompts swaps it for the whole
 * program through a shared pointer that is never null. Bar-separated filters are turned into Qt's
 * form on the way, and filter indexes stay 1-based outside.
 */
#include "Prompts.h"

#include "FileNames.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtPrompts : public Prompts
{
public:
    bool runFileDialog(FileDialog& d, QWidget* parent) override
    {
        QFileDialog dlg(parent);
        dlg.setAcceptMode(d.kind == FileDialog::Save ? QFileDialog::AcceptSave
                                                     : QFileDialog::AcceptOpen);
        dlg.setFileMode(d.kind == FileDialog::Save ? QFileDialog::AnyFile
                                                   : QFileDialog::ExistingFile);
        // Qt asks before overwriting unless told not to, so only a save without overwritePrompt
        // needs the option.
        if (d.kind == FileDialog::Save && !d.overwritePrompt)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = qtNameFilters(d.filter);
        dlg.setNameFilters(filters);
        // An index outside 1..size leaves Qt's own selection: with two filters, 2 picks
        // filters.at(1), while 0 or 3 picks none.
        if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
            dlg.selectNameFilter(filters.at(d.filterIndex - 1));
        dlg.setDefaultSuffix(d.defaultExt);
        // A remembered folder that has since gone is skipped.
        if (!d.startFolder.isEmpty() && QFileInfo(d.startFolder).isDir())
            dlg.setDirectory(d.startFolder);
        if (!d.fileName.isEmpty()) dlg.selectFile(d.fileName);
        // The index is set before the callback so it sees the new type, and the suffix is handed
        // over after it because the callback may change defaultExt. These changes to d stay even
        // when the dialog is then cancelled.
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&](const QString& f) {
            d.filterIndex = int(filters.indexOf(f)) + 1;
            if (d.onTypeChange) d.onTypeChange(d);
            dlg.setDefaultSuffix(d.defaultExt);
        });
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        d.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
        // Qt hands back '/'; on Windows the user sees and keeps backslashes.
        d.fileName = QDir::toNativeSeparators(dlg.selectedFiles().constFirst());
        return true;
    }

    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override
    {
        QColorDialog dlg(initial, parent);
        if (dlg.exec() != QDialog::Accepted) return std::nullopt;
        return dlg.selectedColor();
    }

    void message(QWidget* parent, const QString& title, const QString& text, MessageIcon icon,
                 const QString& details) override
    {
        QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical
                                                   : QMessageBox::Information,
                        title, text, QMessageBox::Ok, parent);
        if (!details.isEmpty()) box.setDetailedText(details);
        box.exec();
    }

    int ask(QWidget* parent, const QString& title, const QString& text, const QStringList& answers,
            int cancelIndex) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
        QList<QAbstractButton*> buttons;
        // Buttons are kept in the order of answers, so a position in this list is the answer's
        // index however the box lays them out.
        for (qsizetype i = 0; i < answers.size(); ++i)
            buttons << box.addButton(answers.at(i), i == cancelIndex ? QMessageBox::RejectRole
                                                                     : QMessageBox::ActionRole);
        if (!buttons.isEmpty())
            box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constFirst()));
        if (cancelIndex >= 0 && cancelIndex < buttons.size())
            box.setEscapeButton(buttons.at(cancelIndex));
        box.exec();
        const qsizetype chosen = buttons.indexOf(box.clickedButton());
        // No known button clicked counts as cancelling.
        return chosen < 0 ? cancelIndex : int(chosen);
    }
};

QtPrompts qtPrompts;
Prompts* current = &qtPrompts;

} // namespace

bool FileDialog::execute(QWidget* parent)
{
    // This replaces any startFolder the caller set, even with an empty string.
    if (lastFolder) startFolder = *lastFolder;
    const bool accepted = prompts().runFileDialog(*this, parent);
    if (accepted) fileName = nameOnDisk(fileName);
    // The folder is taken from the name after nameOnDisk, and a cancelled dialog leaves the
    // remembered one alone.
    if (accepted && lastFolder)
        *lastFolder = QDir::toNativeSeparators(QFileInfo(fileName).absolutePath());
    return accepted;
}

Prompts& prompts()
{
    return *current;
}

// Since p is not owned, it must be replaced before it is destroyed.
void setPrompts(Prompts* p)
{
    current = p ? p : &qtPrompts;
}

QStringList qtNameFilters(const QString& barFilter)
{
    const QStringList parts = barFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps through pairs: "Images|*.a;*.b" gives "Images (*.a *.b)". A last description without a
    // pattern is dropped, and an empty filter gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already shows its patterns does not get them twice.
        const QString shown = QStringLiteral(" (%1)").arg(patterns);
        out << (parts.at(i).endsWith(shown) ? parts.at(i) : parts.at(i) + shown);
    }
    return out;
}
