#include "Renderers.h"

#include "Recipes.h"

void RenderScrAcc(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(recipes::ScrAccRecipe, target, skin, templates);
}

void RenderScrCont(QImage& target, const Skin& skin, int columns, int weight,
                   const TemplateSource& templates)
{
    const Recipe& recipe = columns == 1 ? recipes::ScrCont1Recipe : recipes::ScrCont2Recipe;
    compose(recipe, target, skin, templates, {weight, nullptr});
}

void RenderScrMenu(QImage& target, const Skin& skin, const QImage& scrCont2,
                   const TemplateSource& templates)
{
    compose(recipes::ScrMenuRecipe, target, skin, templates, {0, &scrCont2});
}

void RenderScrChat(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(recipes::ScrChatRecipe, target, skin, templates);
}

void RenderScrSet(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(recipes::ScrSetRecipe, target, skin, templates);
}

void RenderScrInd(QImage& target, const Skin& skin, const TemplateSource& templates)
{
    compose(recipes::ScrIndRecipe, target, skin, templates);
}

void renderAllScreens(ScreenSet& screens, const Skin& skin, int focusPosition,
                      const TemplateSource& templates)
{
    const int w = fullPassWeight(focusPosition);
    RenderScrAcc(screens[ScreenId::ScrAcc], skin, templates);
    RenderScrCont(screens[ScreenId::ScrCont1], skin, 1, w, templates);
    RenderScrCont(screens[ScreenId::ScrCont2], skin, 2, w, templates);
    // The menus start from the two-column list composed just above.
    RenderScrMenu(screens[ScreenId::ScrMenu], skin, screens[ScreenId::ScrCont2], templates);
    RenderScrChat(screens[ScreenId::ScrChat], skin, templates);
    RenderScrSet(screens[ScreenId::ScrSet], skin, templates);
    RenderScrInd(screens[ScreenId::ScrInd], skin, templates);
}

void renderContactScreens(ScreenSet& screens, const Skin& skin, int focusPosition,
                          const TemplateSource& templates)
{
    const int w = trackBarWeight(focusPosition);
    RenderScrCont(screens[ScreenId::ScrCont1], skin, 1, w, templates);
    RenderScrCont(screens[ScreenId::ScrCont2], skin, 2, w, templates);
}
