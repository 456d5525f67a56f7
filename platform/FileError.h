#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// Why reading or writing a user's file failed, for the kinds of failure the
// window tells the user about in their own language.
enum class FileFailure {
    DiskFull,         // no space left
    QuotaUsed,        // the user's disk quota is used up
    ReadOnlyDisk,     // the disk is mounted read-only
    CannotWrite,      // no permission to write the folder or the file
    CannotRead,       // %2: the system's reason
    PictureCutShort,  // %2: the kind its name gives
    PictureOtherKind, // %2: the kind its name gives, %3: the kind it holds
    PictureNotOfKind, // %2: the kind its name gives
    PictureInvalid,   // %2: the kind its name gives
    SkinUnreadable,   // %2: why, as the converter or the reader said it
    SkinUnsaved,      // %2: why, as the converter or the writer said it
    ConverterMissing, // %2: the converter's names, %3: the folders looked in
    NameUnusable,     // the name's bytes are not text Qt's file functions take as they are
};

// Every failure above, for tables over them.
// clang-format off
inline constexpr FileFailure AllFileFailures[] = {
    FileFailure::DiskFull,         FileFailure::QuotaUsed,       FileFailure::ReadOnlyDisk,
    FileFailure::CannotWrite,      FileFailure::PictureCutShort, FileFailure::PictureOtherKind,
    FileFailure::PictureNotOfKind, FileFailure::PictureInvalid,   FileFailure::SkinUnreadable,
    FileFailure::SkinUnsaved,      FileFailure::ConverterMissing, FileFailure::CannotRead,
    FileFailure::NameUnusable,
};
// clang-format on

// A failure on one file: what() is the full English message (the command-line
// tool prints it); failure, path and arguments let a window say it again in the
// user's language.
class FileError : public std::runtime_error
{
public:
    FileError(FileFailure failure, const QString& path, const QStringList& arguments,
              const QString& englishText)
        : std::runtime_error(englishText.toStdString()), m_failure(failure), m_path(path),
          m_arguments(arguments)
    {
    }

    FileFailure failure() const { return m_failure; }
    QString path() const { return m_path; }
    // The texts after the file name (%2, %3, ...) of the failure's message.
    QStringList arguments() const { return m_arguments; }

private:
    FileFailure m_failure;
    QString m_path;
    QStringList m_arguments;
};
