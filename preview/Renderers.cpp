/*
 * Composes screen pictures by looking up a screen's recipe and handing it to compose with a skin,
 * a template source and, where needed, a highlight weight and a picture to start from. The
 * single-screen renderers write into the caller's picture, while the two passes write into a
 * ScreenSet through composeScreen and differ in their weight formula and in the rows they take.
 */
#include "Renderers.h"

#include "Recipes.h"

namespace {

void composeScreen(ScreenSet& screens, ScreenId id, const Skin& skin, int weight,
                   const TemplateSource& templates)
{
    const ScreenRecipe& r = screenRecipe(id);
    // ScrMenu yields the index of ScrCont2, so it is drawn over that picture as the set holds it
    // at this moment; the other rows yield -1 and pass a null pointer.
    const int from = r.startsFrom();
    compose(r.recipe, screens[id], skin, templates,
            {weight, from >= 0 ? &screens[ScreenId(from)] : nullptr});
}

// The picture of a screen with a column choice that shows this many columns:
// 1 the one-column picture, any other count the two-column one.
const ScreenRecipe& contactsRecipe(int columns)
{
    const int wanted = columns == 1 ? 1 : 2;
    for (const ScreenRecipe& r : ScreenRecipes)
        if (r.columns == wanted) return r;
    throw std::logic_error("no screen shows this column count");
}

} // namespace

void RenderScrAcc(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(screenRecipe(ScreenId::ScrAcc).recipe, target, skin, templates);
}

void RenderScrCont(QImage& target, const Skin& skin, int columns, int weight,
                   const TemplateSource& templates)
{
    compose(contactsRecipe(columns).recipe, target, skin, templates, {weight, nullptr});
}

void RenderScrMenu(QImage& target, const Skin& skin, const QImage& scrCont2,
                   const TemplateSource& templates)
{
    // The menu steps blend nothing, so the weight is 0; any highlight is already part of scrCont2.
    compose(screenRecipe(ScreenId::ScrMenu).recipe, target, skin, templates, {0, &scrCont2});
}

void RenderScrChat(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(screenRecipe(ScreenId::ScrChat).recipe, target, skin, templates);
}

void RenderScrSet(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(screenRecipe(ScreenId::ScrSet).recipe, target, skin, templates);
}

void RenderScrInd(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(screenRecipe(ScreenId::ScrInd).recipe, target, skin, templates);
}

void renderAllScreens(ScreenSet& screens, const Skin& skin, int focusPosition,
                      const TemplateSource& templates)
{
    const int w = fullPassWeight(focusPosition);
    // In the rows' order: a screen that starts from another's picture comes after it.
    for (const ScreenRecipe& r : ScreenRecipes)
        composeScreen(screens, r.id, skin, w, templates);
}

void renderContactScreens(ScreenSet& screens, const Skin& skin, int focusPosition,
                          const TemplateSource& templates)
{
    // Position 0 gives 60 here against 75 in a full pass, position 14 gives 242 against 243.
    const int w = trackBarWeight(focusPosition);
    for (const ScreenRecipe& r : ScreenRecipes)
        if (r.columns != 0) composeScreen(screens, r.id, skin, w, templates);
}
