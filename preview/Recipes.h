#pragma once

#include "Compositor.h"
#include "LangRows.h"
#include "ScreenRows.h"

// The recipes of the screens, step by step in the order they run; the rows of
// ScreenRows.h give each its template. The steps read that template, never the
// target.
namespace recipes {

using enum SkinElementId;
using enum SkinColourId;

// The contacts screen; highlight is the step that blends the selection bar
// over the list. Both column choices share every other step.
constexpr std::array<Step, 8> contactsSteps(Step highlight)
{
    // clang-format off
    return {
        place(TopCont, rows(0, 19)),
        place(BgCont, rows(20, 171)),
        place(UIN, rows(172, 187)),
        place(Bottom, rows(188, 207)),
        highlight,
        scan(rows(0, 19), {{Key::Red, skinColour(FontClock)}, {Key::Blue, skinColour(FontNickUIN)},
                           {Key::Magenta, leave()}}, templatePixel()),
        scan(rows(20, 171), {{Key::Red, skinColour(FontGroup)}, {Key::Blue, skinColour(FontCont)},
                             {Key::Magenta, leave()}}, templatePixel()),
        scan(rows(172, 207), {{Key::Black, skinColour(FontBottom)}, {Key::Blue, skinColour(FontNickUIN)},
                              {Key::Magenta, leave()}}, templatePixel()),
    };
    // clang-format on
}

// Contacts in one column, highlighted with SelCont1 across the whole width.
inline constexpr auto ScrCont1Steps = contactsSteps(blend(SelCont1, rows(92, 109)));

// Contacts in two columns; only the left column is highlighted, with SelCont2.
inline constexpr auto ScrCont2Steps = contactsSteps(blend(SelCont2, columns(0, 87, rows(92, 109))));

// Account selection. Pixels no step writes keep the white of the picture's creation.
// clang-format off
inline constexpr Step ScrAccSteps[] = {
    place(SelAcc, rows(64, 83)),
    place(Bottom, rows(188, 207)),
    scan(rows(0, 43), {{Key::White, leave()}}, templatePixel()),
    scan(columns(12, 51, rows(48, 77)), {{Key::White, leave()}}, skinColour(FontAcc)),
    scan(rows(188, 207), {{Key::White, leave()}}, skinColour(FontBottom)),
};
// clang-format on

// Pop-up menus drawn over the two-column contact list.
// clang-format off
inline constexpr Step ScrMenuSteps[] = {
    startFromPicture(ScreenId::ScrCont2),
    scan(columns(1, 172, rows(59, 186)),
         {{Key::Blue, skinColour(BgMenu)}, {Key::Red, skinColour(SelMenu)},
          {Key::Black, skinColour(FontMenu)}, {Key::White, fixedColour(Key::White)},
          {Key::Green, fixedColour(Key::Black)}},
         leave()),
};
// clang-format on

// Chat. Rows 144-187 are covered by no element and stay white.
// clang-format off
inline constexpr Step ScrChatSteps[] = {
    place(TopChat, rows(0, 18)),
    place(BgChat, rows(19, 143)),
    place(Bottom, rows(188, 207)),
    scan(rows(0, 18), {{Key::Red, skinColour(FontNickUIN)}, {Key::White, leave()}}, templatePixel()),
    scan(columns(4, 138, rows(22, 72)),
         {{Key::Black, skinColour(FontStatMes)}, {Key::Red, skinColour(FontOutMes)},
          {Key::Blue, skinColour(FontInMes)}},
         leave()),
    scan(rows(144, 157), {{Key::Black, fixedColour(Key::Black)}}, leave()),
    scan(rows(188, 207), {{Key::Black, skinColour(FontBottom)}}, leave()),
};
// clang-format on

// Settings: six BgSet tiles, the third one covered by SelSet.
// clang-format off
inline constexpr Step ScrSetSteps[] = {
    place(TopSet, rows(0, 15)),
    place(BgSet, rows(16, 47)),
    place(BgSet, rows(48, 79)),
    place(BgSet, rows(80, 111)),
    place(BgSet, rows(112, 143)),
    place(BgSet, rows(144, 175)),
    place(BgSet, rows(176, 207)),
    place(SelSet, rows(80, 111)),
    place(Bottom, rows(188, 207)),
    scan(rows(0, 15), {{Key::Black, skinColour(FontNickUIN)}}, leave()),
    scan(columns(5, 159, rows(16, 187)),
         {{Key::Black, skinColour(FontSet)}, {Key::Red, fixedColour(Key::Black)},
          {Key::Blue, fixedColour(Key::Blue)}},
         leave()),
    scan(rows(188, 207), {{Key::Black, skinColour(FontBottom)}}, leave()),
};
// clang-format on

// Message indicator: the idle screen with Ind in its top right corner.
// clang-format off
inline constexpr Step ScrIndSteps[] = {
    startFromTemplate(),
    scan(columns(151, 175, rows(0, 17)),
         {{Key::Red, elementPixel(Ind, -151, 0)}, {Key::Yellow, skinColour(FontInd)}}, leave()),
};
// clang-format on

} // namespace recipes

// One screen picture as the rows of ScreenRows.h give it.
struct ScreenRecipe
{
    ScreenId id;
    Recipe recipe;
    const char* name; // the name the user knows the screen by
    int captionRow;
    int columns; // the column count the picture shows; 0 without a column choice

    // The screen whose picture this one starts from, or -1.
    constexpr int startsFrom() const
    {
        for (const Step& s : recipe.steps)
            if (s.kind == StepKind::StartFromPicture) return s.fromScreen;
        return -1;
    }
};

// Every screen picture in the order a full pass composes them.
#define LUMAPLATE_SCREEN_RECIPE(id, templ, steps, name, caption, columns)                          \
    ScreenRecipe{ScreenId::id, Recipe{TemplateId::templ, recipes::steps}, name, Row::caption,      \
                 columns},
inline constexpr ScreenRecipe ScreenRecipes[] = {LUMAPLATE_SCREEN_ROWS(LUMAPLATE_SCREEN_RECIPE)};
#undef LUMAPLATE_SCREEN_RECIPE

constexpr const ScreenRecipe& screenRecipe(ScreenId id)
{
    return ScreenRecipes[std::size_t(id)];
}

// A picture a recipe starts from is composed before it in the same pass.
constexpr bool startsFromEarlierScreens()
{
    for (int i = 0; i < ScreenCount; ++i) {
        const int from = ScreenRecipes[std::size_t(i)].startsFrom();
        if (from >= i) return false;
    }
    return true;
}
static_assert(startsFromEarlierScreens());

// The area where a screen's recipe places an element (the last place of it).
constexpr Area placedArea(ScreenId screen, SkinElementId element)
{
    // An index, not a pointer: the sanitizers' null checks make a pointer compared
    // with null no constant expression.
    const auto& steps = screenRecipe(screen).recipe.steps;
    std::size_t found = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind == StepKind::Place && steps[i].element == element) found = i;
    if (found == steps.size()) throw std::logic_error("the screen does not place this element");
    return steps[found].area;
}

namespace recipes {

// Every recipe once, in pass order, for the checks that reason about all screens.
inline constexpr auto AllRecipes = [] {
    std::array<const Recipe*, ScreenCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = &ScreenRecipes[i].recipe;
    return all;
}();

} // namespace recipes
