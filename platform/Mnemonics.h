#pragma once

#include <QStringList>

// The captions of one menu level with keyboard access: an "&" before one letter of
// each, a different letter for each caption (case ignored) where one is left, first
// letters of words before the others; an "&" already in a caption is doubled so it
// shows as itself. The wording stays as it is, in any language.
QStringList withMnemonics(const QStringList& captions);
