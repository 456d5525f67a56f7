#pragma once

#include "SkinFileKinds.h"

#include <QString>
#include <QStringList>

// The names of skin files as the main window's dialogs, title and command line give them.

// The file a skin save dialog's answer names and the kind written there: a typed
// extension of a kind (any case) decides the kind, whatever the type; any other
// name gets the chosen type's extension added, and that type's kind.
struct SkinSaveTarget
{
    QString path;
    SkinFileKind kind;
};
SkinSaveTarget skinSaveTarget(const QString& typedPath, int filterIndex);

// The save name suggested from the window title ("[name.ext]" or "[name.ext*]"):
// the name without its extension, with the prefix "lumplat_".
QString suggestedSaveName(const QString& title);

// The skin file named on a command line (the arguments after the program's name):
// the first that is no option, or the first after "--"; empty when there is none.
QString skinFileArgument(const QStringList& arguments);
