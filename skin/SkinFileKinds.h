#pragma once

#include "LangRows.h"
#include "PictureIO.h"

#include <QString>
#include <array>
#include <optional>

// The kinds of skin file, one row each: the extension that names the kind, how a
// file of it is read and written, and where the kind stands in the type list of
// each file dialog that offers it. Readers, writers, the command line and the
// dialogs all take these facts from here.

enum class SkinFileKind { Mbm, Bmp, Png };

// The file dialogs that offer kinds of this table.
enum class KindDialog { OpenSkin, SaveSkin, OpenPicture, SavePicture };
inline constexpr int KindDialogCount = 4;

struct SkinFileKindRow
{
    SkinFileKind kind;
    // Lower case, without the full stop: the name's extension in any case, and the
    // one a save dialog adds to a name typed without one.
    const char* extension;
    // The picture kind the file is read and written as; none: through the converter.
    std::optional<PictureKind> picture;
    // Its 1-based type in each dialog's list, by KindDialog; 0 where it is not offered.
    // A type may offer several kinds: the name's extension then picks among them.
    std::array<int, KindDialogCount> types;

    bool throughConverter() const { return !picture; }
    int typeIn(KindDialog dialog) const { return types[std::size_t(dialog)]; }
};

// clang-format off
inline constexpr SkinFileKindRow SkinFileKinds[] = {
    //                                               its type in: open   save  open     save
    // kind             extension  read, written as               skin   skin  picture  picture
    {SkinFileKind::Mbm, "mbm",     std::nullopt,                 {2,     1,    0,       0}},
    {SkinFileKind::Bmp, "bmp",     PictureKind::Bmp,             {1,     2,    1,       1}},
    {SkinFileKind::Png, "png",     PictureKind::Png,             {1,     3,    1,       2}},
};
// clang-format on
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(SkinFileKinds); ++i)
            if (SkinFileKinds[i].kind != SkinFileKind(i)) return false;
        return true;
    }(),
    "SkinFileKinds is in the order of SkinFileKind");

// A dialog's type list: the language row that holds it ("desc|*.ext|desc|*.ext"),
// and the kind whose type is chosen when the dialog is first shown.
struct KindDialogRow
{
    KindDialog dialog;
    int filterRow;
    SkinFileKind firstKind;
};

// clang-format off
inline constexpr KindDialogRow KindDialogs[KindDialogCount] = {
    {KindDialog::OpenSkin,    Row::FilterOpenSkin,    SkinFileKind::Mbm},
    {KindDialog::SaveSkin,    Row::FilterSaveSkin,    SkinFileKind::Mbm},
    {KindDialog::OpenPicture, Row::FilterOpenPicture, SkinFileKind::Bmp},
    {KindDialog::SavePicture, Row::FilterSavePicture, SkinFileKind::Bmp},
};
// clang-format on
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(KindDialogs); ++i)
            if (KindDialogs[i].dialog != KindDialog(i)) return false;
        return true;
    }(),
    "KindDialogs is in the order of KindDialog");

// A kind's row, and a dialog's.
const SkinFileKindRow& skinFileKind(SkinFileKind kind);
constexpr const KindDialogRow& kindDialog(KindDialog dialog)
{
    return KindDialogs[std::size_t(dialog)];
}

// The kind whose extension the name carries (in any case); none when it names no kind.
const SkinFileKindRow* skinFileKindNamed(const QString& path);
// The kind a file is read as by its name: a name of no kind is read as BMP, as a
// picture of unknown kind is.
SkinFileKind skinFileKindOf(const QString& path);
// The picture kind the name gives, as a kind of skin file: PNG or BMP.
SkinFileKind pictureFileKindOf(const QString& path);

// The extensions of all kinds as a sentence lists them, each after prefix:
// "mbm, bmp or png".
QString skinFileExtensionList(const QString& prefix = QString());
