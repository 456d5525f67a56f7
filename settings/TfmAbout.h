#pragma once

#include <QDialog>
#include <QRect>

class BevelPanel;
class ImageControl;
class LanguageTable;
class QLabel;
class QPushButton;

// The client's web page, opened from the link in the about box.
inline constexpr const char* ClientWebAddress = "https://parlo.example.org/";

// The about box: name and version, what the program is for, thanks, a link to
// the client's web page, the copyright holder and the licence. Created for each use and shown
// modally.
class TfmAbout : public QDialog
{
    Q_OBJECT
public:
    // mainFrame is the main window's outer rectangle; the box is centred on it.
    TfmAbout(const LanguageTable& lang, const QRect& mainFrame, QWidget* parent = nullptr);

    BevelPanel* Panel = nullptr;
    ImageControl* Image = nullptr;
    QLabel* la1 = nullptr;
    QLabel* la2 = nullptr;
    QLabel* la3 = nullptr;
    QLabel* la4 = nullptr;
    QLabel* la5 = nullptr;
    QLabel* la6 = nullptr;
    QLabel* la7 = nullptr; // the licence
    QPushButton* btOK = nullptr;

    void la3Click();
    void btOKClick();

    static constexpr int ClientWidth = 400;
    static constexpr int ClientHeight = 217;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const LanguageTable& lang);
    void FormKeyPress(QKeyEvent* event);
    void styleLabels();
};
