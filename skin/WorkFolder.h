#pragma once

#include <QString>

// The folder "temp" in the program folder, where element pictures wait for the
// external editor until the program closes.
QString workFolderPath(const QString& programFolder);

// Deletes every file in the work folder, then the folder itself. Entries that
// cannot be deleted (a file still open in the editor) are passed over silently.
void emptyWorkFolder(const QString& programFolder);
