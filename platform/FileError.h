#pragma once

#include <QSize>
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
    PictureWrongSize, // %2x%3: the picture's size, %4x%5: the size needed
    NotMbm,           // the file does not begin as an MBM file
    MbmDamaged,       // the MBM file's layout or bitmap header is broken
    ConverterRefused, // the converter ended without unpacking the skin
    ConverterFailed,  // the converter ended without building the skin
    WorkFolderFull,   // %2: the temporary folder, which has no space left
    WorkFolderLocked, // %2: the temporary folder, which cannot be written
};

// Every failure above, for tables over them.
// clang-format off
inline constexpr FileFailure AllFileFailures[] = {
    FileFailure::DiskFull,         FileFailure::QuotaUsed,       FileFailure::ReadOnlyDisk,
    FileFailure::CannotWrite,      FileFailure::PictureCutShort, FileFailure::PictureOtherKind,
    FileFailure::PictureNotOfKind, FileFailure::PictureInvalid,   FileFailure::SkinUnreadable,
    FileFailure::SkinUnsaved,      FileFailure::ConverterMissing, FileFailure::CannotRead,
    FileFailure::NameUnusable,
    FileFailure::PictureWrongSize, FileFailure::NotMbm,           FileFailure::MbmDamaged,
    FileFailure::ConverterRefused, FileFailure::ConverterFailed,  FileFailure::WorkFolderFull,
    FileFailure::WorkFolderLocked,
};
// clang-format on

// A failure on one file: what() is the full English message (the command-line
// tool prints it); failure, path and arguments let a window say it again in the
// user's language. Details (a converter's command line and its own words) are
// for a box's details part, never for the sentence itself.
class FileError : public std::runtime_error
{
public:
    FileError(FileFailure failure, const QString& path, const QStringList& arguments,
              const QString& englishText, const QString& details = {})
        : std::runtime_error(englishText.toStdString()), m_failure(failure), m_path(path),
          m_arguments(arguments), m_details(details)
    {
    }

    FileFailure failure() const { return m_failure; }
    QString path() const { return m_path; }
    // The texts after the file name (%2, %3, ...) of the failure's message.
    QStringList arguments() const { return m_arguments; }
    QString details() const { return m_details; }

private:
    FileFailure m_failure;
    QString m_path;
    QStringList m_arguments;
    QString m_details;
};

// A picture whose header gives another size than the one it is read for; thrown
// before its pixels are decoded, so a small file claiming a huge picture costs nothing.
class PictureSizeError : public FileError
{
public:
    PictureSizeError(const QString& path, QSize size, QSize needed)
        : FileError(FileFailure::PictureWrongSize, path,
                    {QString::number(size.width()), QString::number(size.height()),
                     QString::number(needed.width()), QString::number(needed.height())},
                    QStringLiteral("%1: the picture is %2x%3 pixels, not %4x%5")
                        .arg(path)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(needed.width())
                        .arg(needed.height())),
          m_size(size)
    {
    }
    QSize size() const { return m_size; }

private:
    QSize m_size;
};
