#pragma once

#include "Compositor.h"

// The recipes of the six screens, step by step in the order they run. Each
// names its template; the steps read that template, never the target.
namespace recipes {

using enum SkinElementId;
using enum SkinColourId;

// Contacts in one column, highlighted with SelCont1 across the whole width.
// clang-format off
inline constexpr Step ScrCont1Steps[] = {
    place(TopCont, rows(0, 19)),
    place(BgCont, rows(20, 171)),
    place(UIN, rows(172, 187)),
    place(Bottom, rows(188, 207)),
    blend(SelCont1, rows(92, 109)),
    scan(rows(0, 19), {{Key::Red, skinColour(FontClock)}, {Key::Blue, skinColour(FontNickUIN)},
                       {Key::Magenta, leave()}}, templatePixel()),
    scan(rows(20, 171), {{Key::Red, skinColour(FontGroup)}, {Key::Blue, skinColour(FontCont)},
                         {Key::Magenta, leave()}}, templatePixel()),
    scan(rows(172, 207), {{Key::Black, skinColour(FontBottom)}, {Key::Blue, skinColour(FontNickUIN)},
                          {Key::Magenta, leave()}}, templatePixel()),
};
// clang-format on

// Contacts in two columns; only the left column is highlighted, with SelCont2.
// clang-format off
inline constexpr Step ScrCont2Steps[] = {
    place(TopCont, rows(0, 19)),
    place(BgCont, rows(20, 171)),
    place(UIN, rows(172, 187)),
    place(Bottom, rows(188, 207)),
    blend(SelCont2, columns(0, 87, rows(92, 109))),
    scan(rows(0, 19), {{Key::Red, skinColour(FontClock)}, {Key::Blue, skinColour(FontNickUIN)},
                       {Key::Magenta, leave()}}, templatePixel()),
    scan(rows(20, 171), {{Key::Red, skinColour(FontGroup)}, {Key::Blue, skinColour(FontCont)},
                         {Key::Magenta, leave()}}, templatePixel()),
    scan(rows(172, 207), {{Key::Black, skinColour(FontBottom)}, {Key::Blue, skinColour(FontNickUIN)},
                          {Key::Magenta, leave()}}, templatePixel()),
};
// clang-format on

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
    startFromPicture(),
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

inline constexpr Recipe ScrAccRecipe{TemplateId::SCR0, ScrAccSteps};
inline constexpr Recipe ScrCont1Recipe{TemplateId::SCR11, ScrCont1Steps};
inline constexpr Recipe ScrCont2Recipe{TemplateId::SCR12, ScrCont2Steps};
inline constexpr Recipe ScrMenuRecipe{TemplateId::SCR2, ScrMenuSteps};
inline constexpr Recipe ScrChatRecipe{TemplateId::SCR3, ScrChatSteps};
inline constexpr Recipe ScrSetRecipe{TemplateId::SCR4, ScrSetSteps};
inline constexpr Recipe ScrIndRecipe{TemplateId::SCR5, ScrIndSteps};

// Every recipe once, for the checks that reason about all screens.
// SYNC: renderAllScreens in Renderers.cpp runs the same recipes.
inline constexpr const Recipe* AllRecipes[] = {&ScrAccRecipe,  &ScrCont1Recipe, &ScrCont2Recipe,
                                               &ScrMenuRecipe, &ScrChatRecipe,  &ScrSetRecipe,
                                               &ScrIndRecipe};

} // namespace recipes
