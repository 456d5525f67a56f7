/*
 * Turns a file failure into a sentence in two steps: failureRow picks the language row for the
 * kind of failure, then failureText fills the row's numbered places with the file's name and the
 * error's further arguments. The size message for skins puts its own row in front of that
 * sentence. A failure without a row, or a row without text, gives an empty string.
 */
#include "FailureTexts.h"

#include "FileNames.h"
#include "LangRows.h"
#include "LanguageTable.h"

int failureRow(FileFailure failure)
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // new FileFailure that has no row yet.
    switch (failure) {
    case FileFailure::DiskFull:
        return Row::FailDiskFull;
    case FileFailure::QuotaUsed:
        return Row::FailQuotaUsed;
    case FileFailure::ReadOnlyDisk:
        return Row::FailReadOnlyDisk;
    case FileFailure::CannotWrite:
        return Row::FailCannotWrite;
    case FileFailure::PictureCutShort:
        return Row::FailPictureCutShort;
    case FileFailure::PictureOtherKind:
        return Row::FailPictureOtherKind;
    case FileFailure::PictureNotOfKind:
        return Row::FailPictureNotOfKind;
    case FileFailure::PictureInvalid:
        return Row::FailPictureInvalid;
    case FileFailure::SkinUnreadable:
        return Row::FailSkinUnreadable;
    case FileFailure::SkinUnsaved:
        return Row::FailSkinUnsaved;
    case FileFailure::ConverterMissing:
        return Row::FailConverterMissing;
    case FileFailure::CannotRead:
        return Row::FailCannotRead;
    case FileFailure::NameUnusable:
        return Row::FailNameUnusable;
    case FileFailure::PictureWrongSize:
        return Row::FailPictureWrongSize;
    case FileFailure::NotMbm:
        return Row::FailNotMbm;
    case FileFailure::MbmDamaged:
        return Row::FailMbmDamaged;
    case FileFailure::ConverterRefused:
        return Row::FailConverterRefused;
    case FileFailure::ConverterFailed:
        return Row::FailConverterFailed;
    case FileFailure::WorkFolderFull:
        return Row::FailWorkFolderFull;
    case FileFailure::WorkFolderLocked:
        return Row::FailWorkFolderLocked;
    }
    // Reached for a value outside the cases above; failureText takes a negative row as "nothing to
    // say".
    return -1;
}

QString failureText(const LanguageTable& lang, const FileError& error)
{
    const int row = failureRow(error.failure());
    if (row < 0) return {};
    QString text = lang.row(row);
    if (text.isEmpty()) return {};
    // One pass, so a file name holding "%2" is never filled in again.
    // Names shown with their control characters written out: a line break in a
    // name must not break the sentence.
    QStringList arguments{shownName(error.path())};
    for (const QString& argument : error.arguments())
        arguments += shownName(argument);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1].isDigit()) {
            // One digit is read, so "%12" is argument 1 followed by a plain "2". The numbers start
            // at 1 while the list starts at 0: "%1" takes arguments[0], the file itself.
            const int n = text[i + 1].digitValue();
            if (n >= 1 && n <= arguments.size()) {
                out += arguments[n - 1];
                ++i;
                continue;
            }
        }
        // A place without an argument, such as "%0", or "%3" when there are two arguments, is
        // copied as it stands.
        out += text[i];
    }
    return out;
}

QString skinSizeText(const LanguageTable& lang, const PictureSizeError& error)
{
    return lang.row(Row::SkinSizeMismatch) + QLatin1Char('\n') + failureText(lang, error);
}
