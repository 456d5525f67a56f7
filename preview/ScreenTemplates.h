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

// Decodes ":/templates/<name>.png" afresh on every call; nothing is cached, so a
// pass always sees the pictures built into the program.
QImage decodeResourceTemplate(TemplateId id);
