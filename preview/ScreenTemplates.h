#pragma once

#include "ScreenRows.h"

#include <QImage>
#include <QString>
#include <functional>

// The built-in template pictures, one per screen picture and in the same order.
#define LUMAPLATE_TEMPLATE_ID(id, templ, steps, name, caption, columns) templ,
enum class TemplateId : int { LUMAPLATE_SCREEN_ROWS(LUMAPLATE_TEMPLATE_ID) };
#undef LUMAPLATE_TEMPLATE_ID
#define LUMAPLATE_ONE(...) +1
inline constexpr int TemplateCount = 0 LUMAPLATE_SCREEN_ROWS(LUMAPLATE_ONE);
#undef LUMAPLATE_ONE

// "SCR0" ... "SCR5": the name the template is built in under.
QString templateName(TemplateId id);

// Where a composition gets its template from. It returns the decoded picture in
// any pixel form and throws std::runtime_error naming the template on failure.
using TemplateSource = std::function<QImage(TemplateId)>;

// Decodes ":/templates/<name>.png" afresh on every call.
QImage decodeResourceTemplate(TemplateId id);

// A template as the compositor reads it: 32-bit pixels. RGB32 and ARGB32 (what
// PNG decoding gives) stay as they are; anything else is converted with
// straight alpha, so the colour channels stay exactly as stored.
QImage compositingTemplate(const QImage& decoded);

// Asks source once per template and keeps its answer in the compositor's form,
// so no pass converts it again. A template that fails is not kept.
TemplateSource keptTemplates(TemplateSource source);

// The same pictures, decoded once per run and kept as 32-bit pixels: the
// built-in pictures never change while the program runs, and decoding them was
// most of a preview pass. A template that fails is not kept, so the next call
// tries (and fails) again.
QImage keptResourceTemplate(TemplateId id);
