#pragma once

#include "PictureIO.h"
#include "SkinFileKinds.h"

class WorkFolder;

#include <QImage>
#include <QString>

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

// Writes the strip to path as the kind chosen by the caller (a save dialog's type),
// whatever the name says; an MBM through the converter with the depth option.
void writeSkinStripFile(const QImage& strip, const QString& path, SkinFileKind kind,
                        const QString& programFolder, WorkFolder& work,
                        const QString& depthOption = QString());
