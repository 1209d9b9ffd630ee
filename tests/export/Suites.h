/*
 * Declares the Qt Test classes for export targets, export safety, record pictures, the overview
 * text and the progress window. Qt Test finds the private slots through the meta-object and runs
 * them in the order declared. A slot ending in _data is not a test: it fills the table for the
 * slot of the same name without the ending, which then runs once per row. The two functions at the
 * end let the same executable start as a helper process for the progress window's test.
 */
#pragma once
// Test classes of this executable; main.cpp runs them one after another.

#include "TestCase.h"

#include <QObject>

// Shown records written to each target and read back.
class TestExportTargets : public TestCase {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test of the class; if it fails, the tests of the
    // class do not run.
    void initTestCase();
    // The pair is matched by name alone. Renaming one slot without the other still compiles, but
    // the table is then never filled for the test.
    void roundTrip_data();
    void roundTrip();
    void saveDialogFilters_data();
    void saveDialogFilters();
    void longTextsCutAreSaid();
    void dbaseVariantsSayCutsAndDate_data();
    void dbaseVariantsSayCutsAndDate();
    void longNotesReadBackWhole_data();
    void longNotesReadBackWhole();
    void memoFileBytes_data();
    void memoFileBytes();
    void longNotesComeBackThroughImport_data();
    void longNotesComeBackThroughImport();
    void staleMemoFiles_data();
    void staleMemoFiles();
    void noteWithEndMark_data();
    void noteWithEndMark();
    void replacedCharactersAreSaid_data();
    void replacedCharactersAreSaid();
    void charactersBeyondPlaneAreOne_data();
    void charactersBeyondPlaneAreOne();
    void statementWithParameter();
    void keyColumnsBySchema();
    void integerIdColumnsLeftOut();
    void csvFieldWithSeparatorQuoted();
    void csvBytesOfEveryKindOfValue_data();
    void csvBytesOfEveryKindOfValue();
    void csvStoredValuesWrittenAsRead_data();
    void csvStoredValuesWrittenAsRead();
    void workbookDatesReadAsStored();
    void workbookDateCellsKeepTheirTime();
    void numbersWholeOrRounded_data();
    void numbersWholeOrRounded();
    void nonFiniteNumbersGoOutAsText_data();
    void nonFiniteNumbersGoOutAsText();
    void storedInfinityGoesOutAsText();
    void roundedNumbersAreSaid();
    void roundedNumbersCounted_data();
    void roundedNumbersCounted();
    void progressShownWhileWriting();
    void everyEntryHoldsItsWindow_data();
    void everyEntryHoldsItsWindow();
    void replaceQuestion_data();
    void replaceQuestion();
    void tableExport();
    void tableExportNameDialog();
    void formatDialog();
    void nameDialogAnswers();
    void unwritableFormats_data();
    void unwritableFormats();
    void unexpectedStatement();
    void fieldTypeNames_data();
    void fieldTypeNames();
};

// The program database is never a target; failing targets leave nothing.
class TestExportSafety : public TestCase {
    Q_OBJECT
private slots:
    // Two tests of this class have no table and run once: newDatabaseReplacesChosenFile() and
    // fullDeviceSaysNoRoomIsLeft().
    void programDatabaseRefused_data();
    void programDatabaseRefused();
    void newDatabaseRefusesProgramDatabase_data();
    void newDatabaseRefusesProgramDatabase();
    void newDatabaseReplacesChosenFile();
    void failingTargetLeavesNothing_data();
    void failingTargetLeavesNothing();
    void fullDiskInMemoFile_data();
    void fullDiskInMemoFile();
    void fullDeviceSaysNoRoomIsLeft();
    void writeFailureReasons_data();
    void writeFailureReasons();
    void diskFailureNamedByEveryFormat_data();
    void diskFailureNamedByEveryFormat();
    void memoFileStaysWithUnreplacedTable_data();
    void memoFileStaysWithUnreplacedTable();
};

// Only openPictureEditor() and fitKeepsProportions() take their cases from a table; the other
// tests run once.
class TestRecordPictures : public TestCase {
    Q_OBJECT
private slots:
    void droppedPicturesStoredAndCounted();
    void droppedFilesInDropOrder();
    void droppedPicturesDeclined();
    void picturesWithoutRecordAddNothing();
    void chosenPicturesStoredAndCounted();
    void singlePictureDrop();
    void openPictureEditor_data();
    void openPictureEditor();
    void dialogFilterListsReadableFormats();
    void fitKeepsProportions_data();
    void fitKeepsProportions();
    void printToPdfKeepsProportions();
    void printWithoutPrinterSaysSo();
};

// No slot here has a table, so each runs once. A helper added under private slots would be run as
// a test as well.
class TestOverviewText : public TestCase {
    Q_OBJECT
private slots:
    void writesReversedColumns();
    void emptyOverviewAndReplace();
    void refusesProgramDatabase();
    void unwritableFileSaysSo();
    void charactersBeyondPlaneAreOne();
    void barCountsTheRowsWritten();
};

// The export's progress window where a window manager stacks the windows.
class TestProgressStacking : public TestCase {
    Q_OBJECT
private slots:
    void progressWindowModalForWindowManager();
};

// The test program run as the probe of that test (its only argument names it).
bool IsWindowManagerProbe(int argc, char** argv);
// Belongs to a start that IsWindowManagerProbe() recognises, so ask that first, before running the
// test classes.
int RunWindowManagerProbe();
