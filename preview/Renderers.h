#pragma once

#include "ScreenSet.h"
#include "ScreenTemplates.h"
#include "Skin.h"

#include <QImage>

// Selection weight of the contacts highlight, in 256ths, from the focus position
// 0-14. A full pass and a track-bar move use different formulas on purpose.
constexpr int fullPassWeight(int focusPosition)
{
    return 12 * focusPosition + 75;
}
constexpr int trackBarWeight(int focusPosition)
{
    return 13 * focusPosition + 60;
}

// One renderer per screen picture; each overwrites target in place. The
// template comes from templates (the built-in pictures unless a test says so).
void RenderScrAcc(QImage& target, const Skin& skin,
                  const TemplateSource& templates = keptResourceTemplate);
// columns 1 composes the one-column list, any other value the two-column one.
void RenderScrCont(QImage& target, const Skin& skin, int columns, int weight,
                   const TemplateSource& templates = keptResourceTemplate);
void RenderScrMenu(QImage& target, const Skin& skin, const QImage& scrCont2,
                   const TemplateSource& templates = keptResourceTemplate);
void RenderScrChat(QImage& target, const Skin& skin,
                   const TemplateSource& templates = keptResourceTemplate);
void RenderScrSet(QImage& target, const Skin& skin,
                  const TemplateSource& templates = keptResourceTemplate);
void RenderScrInd(QImage& target, const Skin& skin,
                  const TemplateSource& templates = keptResourceTemplate);

// Every screen in the order of ScreenRows.h, contacts with fullPassWeight. A template that
// fails stops the pass: screens done before it keep their new content.
void renderAllScreens(ScreenSet& screens, const Skin& skin, int focusPosition,
                      const TemplateSource& templates = keptResourceTemplate);

// The pictures of a column choice (the two contacts screens) alone, with
// trackBarWeight; ScrMenu is left as it was.
void renderContactScreens(ScreenSet& screens, const Skin& skin, int focusPosition,
                          const TemplateSource& templates = keptResourceTemplate);
