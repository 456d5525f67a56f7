#pragma once

#include "LangRows.h"
#include "ScreenSet.h"

#include <QString>
#include <QStringList>
#include <span>

// The screens a user picks from, in the order the main window lists them, All
// screens lays them out and lumaplate writes them. A screen with a column choice
// shows one of two pictures by the number of columns chosen.
struct PreviewScreen
{
    const char* name;          // saved under this name; the column count follows it in render
    ScreenId picture;          // shown with two columns, or always
    ScreenId oneColumnPicture; // shown with one column; the same picture when there is no choice
    int captionRow;            // the main window's item text

    constexpr bool hasColumnChoice() const { return picture != oneColumnPicture; }
    // columns 1 shows the one-column picture, any other count the two-column one.
    constexpr ScreenId shown(int columns) const
    {
        return columns == 1 ? oneColumnPicture : picture;
    }
};

// clang-format off
inline constexpr PreviewScreen PreviewScreens[] = {
    {"ScrAcc",  ScreenId::ScrAcc,   ScreenId::ScrAcc,   Row::ScreenAccount},
    {"ScrCont", ScreenId::ScrCont2, ScreenId::ScrCont1, Row::ScreenContacts},
    {"ScrMenu", ScreenId::ScrMenu,  ScreenId::ScrMenu,  Row::ScreenMenus},
    {"ScrChat", ScreenId::ScrChat,  ScreenId::ScrChat,  Row::ScreenChat},
    {"ScrSet",  ScreenId::ScrSet,   ScreenId::ScrSet,   Row::ScreenSettings},
    {"ScrInd",  ScreenId::ScrInd,   ScreenId::ScrInd,   Row::ScreenIndicator},
};
// clang-format on

// The column choice's items, in order: the count each shows and its text.
struct ColumnChoice
{
    int columns;
    int captionRow;
};
inline constexpr ColumnChoice ColumnChoices[] = {{1, Row::ColumnsOne}, {2, Row::ColumnsTwo}};
inline constexpr int DefaultColumnChoice = 1; // two columns

// The screens in use: the table above, unless a test has put others in place.
std::span<const PreviewScreen> previewScreens();

// Lets a test run every user of the list on other rows; an empty span restores
// the table above.
void usePreviewScreensForTest(std::span<const PreviewScreen> screens);

// The screen at a list position, kept inside the list.
const PreviewScreen& previewScreen(int index);

// The column count of a column choice item, kept inside the choices.
int columnsOfChoice(int choiceIndex);

// Every picture a screen shows, with the name lumaplate render writes it under:
// the screen's name, and for a screen with a column choice the count after it.
struct NamedPicture
{
    ScreenId picture;
    QString name;
};
QList<NamedPicture> namedPictures();
