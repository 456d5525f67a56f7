#pragma once

#include "ColourDepth.h"
#include "Controls.h"
#include "LanguageTable.h"

#include <QDialog>
#include <QPushButton>

// The colour depth dialog of an MBM save: nine fixed choices, OK and Cancel.
// Its result is the chosen choice's converter option; Cancel, Escape and the
// close box end it rejected, and the save then writes nothing.
class TfmBPP : public QDialog
{
    Q_OBJECT
public:
    // lang: the current language table; item: the choice it opens at (the one
    // taken last time).
    TfmBPP(const LanguageTable& lang, QWidget* parent, int item = DefaultColourDepth);

    QString option() const { return m_option; }

    RadioGroup* RadioGroup_ = nullptr; // the depth radio group ("RadioGroup")
    QPushButton* btOK = nullptr;
    QPushButton* btCancel = nullptr;

    static constexpr int ClientWidth = 201;
    static constexpr int ClientHeight = 286;

    // The item taken by OK.
    int chosenItem() const { return RadioGroup_->itemIndex(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(const LanguageTable& lang);
    void btOKClick();
    bool FormKeyPress(QKeyEvent* event);

    QString m_option;
};
