#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The seven built-in template pictures, one per screen picture.
enum class TemplateId : int { SCR0, SCR11, SCR12, SCR2, SCR3, SCR4, SCR5 };
inline constexpr int TemplateCount = 7;

// "SCR0" ... "SCR5".
QString templateName(TemplateId id);

// Where a composition gets its template from. It returns the decoded picture in
// any pixel form and throws std::runtime_error naming the template on failure.
using TemplateSource = std::function<QImage(TemplateId)>;

// Decodes ":/templates/<name>.png" afresh on every call.
QImage decodeResourceTemplate(TemplateId id);

// The same pictures, decoded once per run and kept as 32-bit pixels: the
// built-in pictures never change while the program runs, and decoding them was
// most of a preview pass. A template that fails is not kept, so the next call
// tries (and fails) again.
QImage keptResourceTemplate(TemplateId id);
