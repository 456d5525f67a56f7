#pragma once

// Every screen picture the preview composes, one row each, in the order a full
// pass composes them: the picture, its template, its recipe's steps (in
// Recipes.h), the name the user knows the screen by (lumaplate render writes it
// under this name), the screen's caption row and the column count the picture
// shows, 0 where the screen has no column choice. Rows with the same name are
// one screen with a column choice.
//
// The screen and template enums, the template names and the built-in template
// files, the render passes, the screens the user picks from, the contacts
// import's bands and what paints each pixel are all read from these rows: a new
// screen is a row here, its steps and its template picture.
// clang-format off
#define LUMAPLATE_SCREEN_ROWS(X) \
    X(ScrAcc,   SCR0,  ScrAccSteps,   "ScrAcc",  ScreenAccount,   0) \
    X(ScrCont1, SCR11, ScrCont1Steps, "ScrCont", ScreenContacts,  1) \
    X(ScrCont2, SCR12, ScrCont2Steps, "ScrCont", ScreenContacts,  2) \
    X(ScrMenu,  SCR2,  ScrMenuSteps,  "ScrMenu", ScreenMenus,     0) \
    X(ScrChat,  SCR3,  ScrChatSteps,  "ScrChat", ScreenChat,      0) \
    X(ScrSet,   SCR4,  ScrSetSteps,   "ScrSet",  ScreenSettings,  0) \
    X(ScrInd,   SCR5,  ScrIndSteps,   "ScrInd",  ScreenIndicator, 0)
// clang-format on
