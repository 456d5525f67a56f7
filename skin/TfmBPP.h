#pragma once

#include "Controls.h"

#include <QDialog>
#include <QPushButton>
#include <functional>

// The colour depth dialog of an MBM save: nine fixed choices, OK only.
// Its result is the chosen choice's converter option; it ends only through OK
// or Enter, so an editor save always carries one.
class TfmBPP : public QDialog
{
    Q_OBJECT
public:
    // rowText gives the text of a row of the current language table.
    TfmBPP(const std::function<QString(int)>& rowText, QWidget* parent);

    QString option() const { return option_; }

    RadioGroup* RadioGroup_ = nullptr; // the depth radio group ("RadioGroup")
    QPushButton* btOK = nullptr;

    static constexpr int ClientWidth = 201;
    static constexpr int ClientHeight = 286;

    // Escape and the window system's close do nothing: there is no Cancel.
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(const std::function<QString(int)>& rowText);
    void btOKClick();
    bool FormKeyPress(QKeyEvent* event);

    QString option_;
};
