#pragma once

#include "PictureIO.h"

class WorkFolder;

#include <QImage>
#include <QString>
#include <QStringList>

// The roads between skin files and the 176x500 strip, shared by the editor's
// open and save commands and by the command-line tool. MBM files go through the
// converter beside the executable and the files temp.mbm and temp.bmp in the
// run's own work folder.

// True when the picture has the strip's size, 176x500.
bool hasStripSize(const QImage& picture);
// Throws PictureSizeError naming path (New.mbm when empty) unless it has.
void requireStripSize(const QImage& picture, const QString& path);

// Copies the MBM file to temp.mbm, unpacks it with the converter and reads
// temp.bmp; both temporary files are deleted afterwards, whatever the outcome.
// A file that is no MBM file, or whose skin bitmap is not 176x500 by its header
// (PictureSizeError), is refused before the converter runs. A failure names mbmPath.
QImage unpackMbmSkin(const QString& mbmPath, const QString& programFolder, WorkFolder& work);

// Saves the strip to temp.bmp, builds temp.mbm with the depth option (one of
// the ColourDepths options, or empty for the converter's own default), and
// copies temp.mbm to path without destroying an earlier file there on failure.
// Both temporary files are deleted, whatever the outcome. A failure names path.
void buildMbmSkin(const QImage& strip, const QString& path, const QString& programFolder,
                  WorkFolder& work, const QString& depthOption);

// The same two roads in this process, through the MBM codec the converter is
// built from, for many files in one run: the strip read is the one unpackMbmSkin
// gives, and the bytes written are the ones buildMbmSkin has the converter write
// for the same strip and depth option. Failures name the user's file.
QImage decodeMbmSkin(const QString& mbmPath);
QByteArray encodeMbmSkin(const QImage& strip, const QString& path, const QString& depthOption);
// The picture's pixels as an MBM at that depth ("/c12") keeps them: each packed
// into the depth and widened back to 24 bits, as a reader of the file sees them.
QImage asStoredInMbm(const QImage& picture, const QString& depthOption);
// One colour the same way.
QRgb asStoredInMbm(QRgb colour, const QString& depthOption);

// Skin files by their extension: ".MBM" (any case) through the converter,
// ".PNG" as PNG, everything else as BMP. Reading goes through SkinSession.
enum class SkinFileKind { Mbm, Bmp, Png };
SkinFileKind skinFileKindOf(const QString& path);
// Writes the strip to path as the kind chosen by the caller (a save dialog's type),
// whatever the name says; an MBM through the converter with the depth option.
void writeSkinStripFile(const QImage& strip, const QString& path, SkinFileKind kind,
                        const QString& programFolder, WorkFolder& work,
                        const QString& depthOption = QString());

// The file a save dialog's answer names and the kind written there: a typed
// extension .mbm, .bmp or .png (any case) decides the kind, whatever the filter;
// any other name gets the filter's extension added, and the filter's kind.
struct SkinSaveTarget
{
    QString path;
    SkinFileKind kind;
};
SkinSaveTarget skinSaveTarget(const QString& typedPath, int filterIndex);

// The save name suggested from the window title ("[name.ext]" or "[name.ext*]"):
// the name without its extension, with the prefix "lumplat_".
QString suggestedSaveName(const QString& title);

// The save dialog's default extension for filter 1 (MBM), 2 (BMP) and 3 (PNG).
QString skinSaveExtension(int filterIndex);

// The skin file named on a command line (the arguments after the program's name):
// the first that is no option, or the first after "--"; empty when there is none.
QString skinFileArgument(const QStringList& arguments);
