/*
 * Declares the one Qt Test class that holds the codec's checks, grouped by subject with the source
 * file of each group named above it. Qt Test finds the private slots through the meta-object and
 * runs them in the order they are declared here. A slot ending in _data is not a test: it fills a
 * table, and the slot of the same name without the ending runs once for each row.
 */
#pragma once

#include <QObject>

// Has no data members, so nothing passes from one test to the next through the object. A _data
// slot must keep the exact name of its partner, or that test runs without its rows.
class TstCodec : public QObject
{
    Q_OBJECT

private slots:
    // Reading (tst_codec_reader.cpp)
    void read_samplesDecodeToTheirPngs_data();
    void read_samplesDecodeToTheirPngs();
    void read_romImage();
    void palettes_matchTheConverterTables();
    void uidChecksum_matchesTheKernelCrc();
    void dump_printsEveryFieldWithItsOffset();

    // Writing (tst_codec_writer.cpp)
    void write_matchesSdkFilesByteForByte_data();
    void write_matchesSdkFilesByteForByte();
    void write_fixesTheSdkGreyFault_data();
    void write_fixesTheSdkGreyFault();
    void write_reproducesRealSamples_data();
    void write_reproducesRealSamples();
    void write_workedExampleFile();
    void encode_converterExamples_data();
    void encode_converterExamples();
    void storedValue_spotChecks_data();
    void storedValue_spotChecks();
    void roundTrip_everyDepth_data();
    void roundTrip_everyDepth();
    void rows_matchPerPixelFormulasForEveryValue_data();
    void rows_matchPerPixelFormulasForEveryValue();
    void streamWriter_writesTheSameFile_data();
    void streamWriter_writesTheSameFile();

    // BMP (tst_codec_bmp.cpp)
    void bmp_readsLikeQt_data();
    void bmp_readsLikeQt();
    void bmp_twipsFromResolution_data();
    void bmp_twipsFromResolution();
    void bmp_writesUnpackFormat();
    void bmp_rejectsMalformed_data();
    void bmp_rejectsMalformed();

    // Malformed MBM files (tst_codec_malformed.cpp)
    void read_rejectsMalformed_data();
    void read_rejectsMalformed();

    // The bmconv program (tst_codec_program.cpp)
    void program_usageWithoutArguments();
    void program_unpacksSample();
    void program_buildThenUnpack_data();
    void program_buildThenUnpack();
    void program_failsCleanly_data();
    void program_failsCleanly();
    void program_failedBuildKeepsOldOutput();
    void program_killedAtAnyStepKeepsAWholeFile_data();
    void program_killedAtAnyStepKeepsAWholeFile();
    void program_removesStaleTemporariesOnly();
    void program_writeFailureNamesFileAndReason_data();
    void program_writeFailureNamesFileAndReason();
};
