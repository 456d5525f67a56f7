#pragma once

#include <QString>

// The converter's two command lines. Both work on the fixed files temp.mbm and
// temp.bmp in the run's work folder.
inline constexpr const char* UnpackCommandLine = "bmconv.exe /u temp.mbm temp.bmp";

// "bmconv.exe temp.mbm " + option + "temp.bmp": the converter wants the depth
// glued to the picture's name (no option gives its own default depth).
QString buildCommandLine(const QString& depthOption);

// Runs the converter with the command line in workFolder, hidden, and waits for
// it without a time limit. The program is "bmconv.exe" in the program
// folder, else our own "bmconv" there, else either name on the search path; the
// command line is split into arguments and never goes through a shell.
// The output file of the command line (the picture after /u, else the MBM file)
// is removed first, so a stale one is never taken for the converter's work.
// Throws std::runtime_error when the converter cannot be found or started, or
// when it ends without writing that file.
void ConverterRun(const QString& programFolder, const QString& workFolder,
                  const QString& commandLine);
