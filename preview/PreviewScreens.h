#pragma once

#include "LangRows.h"
#include "ScreenRows.h"
#include "ScreenSet.h"

#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <string_view>

// The screens a user picks from, in the order the main window lists them, All
// screens lays them out and lumaplate writes them: the rows of ScreenRows.h, one
// screen per name. A screen with a column choice shows one of two pictures by
// the number of columns chosen.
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

namespace detail {

struct ScreenRow
{
    const char* name;
    ScreenId picture;
    int captionRow;
    int columns;
};
#define LUMAPLATE_SCREEN_ROW(id, templ, steps, name, caption, columns)                             \
    ScreenRow{name, ScreenId::id, Row::caption, columns},
inline constexpr ScreenRow ScreenRows[] = {LUMAPLATE_SCREEN_ROWS(LUMAPLATE_SCREEN_ROW)};
#undef LUMAPLATE_SCREEN_ROW

constexpr bool sameName(const char* a, const char* b)
{
    return std::string_view(a) == std::string_view(b);
}

// The first row of each name, the position it takes in the list.
constexpr bool startsScreen(std::size_t row)
{
    for (std::size_t i = 0; i < row; ++i)
        if (sameName(ScreenRows[i].name, ScreenRows[row].name)) return false;
    return true;
}

constexpr std::size_t screenCount()
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::size(ScreenRows); ++i)
        n += startsScreen(i) ? 1 : 0;
    return n;
}

// Rows of one name become one screen: the two-column picture (or the only one)
// as its picture, the one-column picture as the other.
constexpr auto previewScreens()
{
    std::array<PreviewScreen, screenCount()> screens{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < std::size(ScreenRows); ++i) {
        if (!startsScreen(i)) continue;
        const ScreenRow& first = ScreenRows[i];
        PreviewScreen s{first.name, first.picture, first.picture, first.captionRow};
        for (const ScreenRow& r : ScreenRows) {
            if (!sameName(r.name, first.name)) continue;
            if (r.columns == 1) s.oneColumnPicture = r.picture;
            if (r.columns == 2) s.picture = r.picture;
        }
        screens[n++] = s;
    }
    return screens;
}

} // namespace detail

inline constexpr auto PreviewScreens = detail::previewScreens();

// The column choice's items, in order: the count each shows and its text.
struct ColumnChoice
{
    int columns;
    int captionRow;
};
inline constexpr ColumnChoice ColumnChoices[] = {{1, Row::ColumnsOne}, {2, Row::ColumnsTwo}};
inline constexpr int DefaultColumnChoice = 1; // two columns

// The screens in use: the table above. Every user of the list asks here, so a test
// program can link a list of its own in place of PreviewScreenList.cpp.
std::span<const PreviewScreen> previewScreens();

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
