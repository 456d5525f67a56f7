#pragma once

#include <QString>
#include <stdexcept>

// The converter's two command lines. Both work on the fixed files temp.mbm and
// temp.bmp in the run's work folder.
inline constexpr const char* UnpackCommandLine = "bmconv.exe /u temp.mbm temp.bmp";

// "bmconv.exe temp.mbm " + option + "temp.bmp": the converter wants the depth
// glued to the picture's name (no option gives its own default depth).
QString buildCommandLine(const QString& depthOption);

// A converter run that gave no output. details() says which program ran with
// which arguments and what it said, for a details part; what() is all of it.
class ConverterError : public std::runtime_error
{
public:
    explicit ConverterError(const QString& details)
        : std::runtime_error(details.toStdString()), m_details(details)
    {
    }
    QString details() const { return m_details; }

private:
    QString m_details;
};

// Runs the converter with the command line in workFolder, hidden, and waits for
// it without a time limit. The program is "bmconv.exe" in the program
// folder, else our own "bmconv" there, else either name on the search path; the
// command line is split into arguments and never goes through a shell.
// The output file of the command line (the picture after /u, else the MBM file)
// is removed first, so a stale one is never taken for the converter's work.
// Throws a FileError (ConverterMissing) when the converter cannot be found, and a
// ConverterError when it cannot be started or ends without writing that file.
void ConverterRun(const QString& programFolder, const QString& workFolder,
                  const QString& commandLine);
