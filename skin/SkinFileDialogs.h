#pragma once

#include "Prompts.h"
#include "SkinFileKinds.h"

// The file dialogs that offer kinds of skin file, read by the type columns of
// SkinFileKinds: which kind a chosen type stands for, and the type and default
// extension a dialog starts with and follows.

// The one kind a dialog's type offers; none for a type the dialog lacks, or one
// that offers several kinds.
const SkinFileKindRow* kindOfType(KindDialog dialog, int type);
// That kind, or the dialog's first kind for a type without one of its own.
const SkinFileKindRow& kindOfTypeOrFirst(KindDialog dialog, int type);
// The kind a file chosen under a type is read as: the type's one kind; where the
// type offers several (or none), the picture kind the name gives.
SkinFileKind openedKind(KindDialog dialog, int type, const QString& path);
// The type of the dialog's first kind, chosen when the dialog is first shown.
int firstType(KindDialog dialog);

// The default extension of a save dialog follows its chosen type: the body of the
// save dialogs' type-change handlers.
void followChosenKind(FileDialog& dialog, KindDialog kinds);
// A save dialog at its first showing: the first type, and its default extension.
void chooseFirstKind(FileDialog& dialog, KindDialog kinds);
