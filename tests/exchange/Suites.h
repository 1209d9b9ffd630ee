#pragma once

#include "TestCase.h"

#include "platform/shell/LimitedProcess.h"

class TestSchemaFile : public TestCase {
    Q_OBJECT
private slots:
    void savedText();
    void savedTwiceKeepsOneSection();
    void roundTrip_data();
    void roundTrip();
    void namesKeptOnTheirLine();
    void sourceTypes();
    void hostileHeader_data();
    void hostileHeader();
    void hostileNames_data();
    void hostileNames();
    void garbageFile();
};

class TestDbaseShifts : public TestCase {
    Q_OBJECT
private slots:
    void everyByteDroppedOrInserted_data();
    void everyByteDroppedOrInserted();
    void droppedAndInsertedKeepTheSize_data();
    void droppedAndInsertedKeepTheSize();
    void oddValuesKeepTheTable_data();
    void oddValuesKeepTheTable();
    void coinTableWithDecimalCommas();
    void foxProAmountAtTheCurrencyBound();
    void shiftedTablesThroughTheImport_data();
    void shiftedTablesThroughTheImport();
    void sameOddValueInEveryRow_data();
    void sameOddValueInEveryRow();
    void oddNeighboursOfAnotherWriter();
    void oddNeighboursBesideTexts_data();
    void oddNeighboursBesideTexts();
    void shiftMadeGoodLater_data();
    void shiftMadeGoodLater();
    void shiftMadeGoodAfterTheLastRecord();
    void recordDamageNamed_data();
    void recordDamageNamed();
};

class TestSchemaRun : public TestCase {
    Q_OBJECT
private slots:
    void textImport();
    void testRunLeavesTargetUnchanged();
    void rejectedRowsInProtocol();
    void ownDatabaseReadOnly();
    void programDatabaseAsSource();
    void dbaseImport();
    void cancelLeavesTargetUnchanged();
    void rowsStayInCacheUntilCommit_data();
    void rowsStayInCacheUntilCommit();
    void failingTableLeavesNoneOfItsRows();
    void delimitedText_data();
    void delimitedText();
    void protocolBlock();
    void refusedRowsInsideBatches();
};

class TestOlderImport : public TestCase {
    Q_OBJECT
private slots:
    void importsByColumnName();
    void lockedDatabaseSaidOnce();
    void shortLockWaitedOut_data();
    void shortLockWaitedOut();
    void parentsAfterChildren();
    void check_data();
    void check();
    void programDatabaseRefused();
    void quoteInPath();
    void cancelLeavesTargetUnchanged();
    void damagedTableLeftUntouched();
    void throughWindow();
    void windowRefusesProgramDatabase();
    void closedMidRunStoresNothing();
};

class TestImportDialog : public TestCase {
    Q_OBJECT
private slots:
    void textImportThroughWindow();
    void lockedDatabaseSaidOnce();
    void diskFullHalfwaySaidOnce_data();
    void diskFullHalfwaySaidOnce();
    void depotNumbersThroughWindow();
    void openQuoteThroughWindow();
    void emptyTextFileRefused();
    void listsRefuseWithoutSchema();
    void unreadableTypeAnswered();
    void namesBeyondCodePageThroughWindow_data();
    void namesBeyondCodePageThroughWindow();
    void everyListedFieldImportsAsItself_data();
    void everyListedFieldImportsAsItself();
    void refusedTableSaidOnce_data();
    void refusedTableSaidOnce();
    void numberOutOfRangeRefusesItsRow_data();
    void numberOutOfRangeRefusesItsRow();
    void closedMidRunStoresNothing_data();
    void closedMidRunStoresNothing();
    void mainWindowClosedMidRunStoresNothing();
    void newSchemaShowsNoSource();
    void tableWithoutFieldsStoresNothing();
};

// The real program with the main window closed while the assistant imports,
// in a child process of this test program started with this argument.
QString MainClosedChildArgument();
int RunMainClosedChild(const QStringList& arguments);

class TestDatabaseUpdate : public TestCase {
    Q_OBJECT
private slots:
    void updateThroughWindow();
    void nothingToCopy();
    void failureReportedAsFailure_data();
    void failureReportedAsFailure();
    void withoutUpdateFile_data();
    void withoutUpdateFile();
    void developerView();
    void hostileUpdateFile();
    void realEndingInChild();
};

class TestQueryBuilder : public TestCase {
    Q_OBJECT
private slots:
    void textRules_data();
    void textRules();
    void connectAndCriteriaParts();
    void throughWindow();
    void unknownAndQuotedNames();
    void distinctValuesAsStored();
};

class TestExchangeWindows : public TestCase {
    Q_OBJECT
private slots:
    void controlsKeepTheirPlaces_data();
    void controlsKeepTheirPlaces();
    void importAssistantFramesClear();
    void protocolClosesOnReturn();
    void returnInReadOnlyText_data();
    void returnInReadOnlyText();
};

// The database update's real ending runs in a child process of this test
// program, started with this argument; main() hands such a run over.
QString UpdateChildArgument();
int RunUpdateChild(const QStringList& arguments);
class TestSourceReaders : public TestCase {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void emptySheet();
    void missingTable_data();
    void missingTable();
    void damaged_data();
    void damaged();
    void damagedParadoxHeadOrChain_data();
    void damagedParadoxHeadOrChain();
    void missingFile_data();
    void missingFile();
    void btrieveNamed();
    void badTableWritesNothingOfIt_data();
    void badTableWritesNothingOfIt();
    void foxPro3Values_data();
    void foxPro3Values();
    void foxPro3NumbersRefuseTheirRow();
    void dbaseMemos_data();
    void dbaseMemos();
    void dbaseIvTextWithEndMarks();
    void dbaseIIIMemoEnds_data();
    void dbaseIIIMemoEnds();
    void dbaseIIIMemoFileUnpadded_data();
    void dbaseIIIMemoFileUnpadded();
    void dbaseIIIFromPythonDbf_data();
    void dbaseIIIFromPythonDbf();
    void dbaseFieldListEndMark_data();
    void dbaseFieldListEndMark();
    void foxPro3MemoBlocksOfBlanks_data();
    void foxPro3MemoBlocksOfBlanks();
    void dbasePicturesLeftOut_data();
    void dbasePicturesLeftOut();
    void sheetRowsAsRead_data();
    void sheetRowsAsRead();
    void workbookTextsAsStored_data();
    void workbookTextsAsStored();
    void hugeSheetRefused();
    void repeatedFieldNamesReachable_data();
    void repeatedFieldNamesReachable();
};

class TestImportSources : public TestCase {
    Q_OBJECT
private slots:
    void importThroughWindow_data();
    void importThroughWindow();
    void damagedSourceThroughWindow_data();
    void damagedSourceThroughWindow();
    void repairThroughWindow_data();
    void repairThroughWindow();
    void passwordThroughWindow_data();
    void passwordThroughWindow();
    void missingTableThroughWindow();
    void errorListThroughAssistant();
    void fileDialogsOfferGermanFilters();
};

// The code pages of dBase, FoxPro and Paradox tables.
class TestCodePages : public TestCase {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void unreadableRefused_data();
    void unreadableRefused();
    void dbaseTexts_data();
    void dbaseTexts();
    void paradoxTexts_data();
    void paradoxTexts();
    void paradoxNoBreakSpaceKept();
    void throughWindow_data();
    void throughWindow();
    void bytesAfterFieldList_data();
    void bytesAfterFieldList();
};

// Tables that name no code page, read in the one their texts weigh more in.
class TestUnnamedCodePages : public TestCase {
    Q_OBJECT
private slots:
    void unnamedWeighed_data();
    void unnamedWeighed();
    void unnamedAddressTable_data();
    void unnamedAddressTable();
    void unnamedTablesReadAsBefore();
    void everyCaseReadsRight();
    void textsWeighedEachOnce();
    void noteShowsThe437Reading();
};

class TestHostileSources : public TestCase {
    Q_OBJECT
private slots:
    void paradoxFieldLength_data();
    void paradoxFieldLength();
    void paradoxFieldBytes_data();
    void paradoxFieldBytes();
    void xlsCrashingTheLibrary();
    void xlsDimensions_data();
    void xlsDimensions();
    void dbaseRecordCount_data();
    void dbaseRecordCount();
    void damagedFieldList_data();
    void damagedFieldList();
    void shiftedRecords_data();
    void shiftedRecords();
    void damagedFieldValues_data();
    void damagedFieldValues();
    void damagedMemoFiles_data();
    void damagedMemoFiles();
    void damagedDbaseIIIMemoFiles_data();
    void damagedDbaseIIIMemoFiles();
    void engineFileInHelper();
    void helperPastItsLimits();
    void unboundedSources();
    void textFilesOfAnySize();
    void openQuoteRefusesTable();
    void packedParts_data();
    void packedParts();
    void onlyRegularFiles();
    void fuzzedSources();
    void fuzzedMemoFiles();
};

// The fuzzed files of one reader are read in a child process of this test
// program, started with this argument; main() hands such a run over.
QString FuzzChildArgument();
int RunFuzzChild(const QStringList& arguments);
// The limits such a child runs under.
shell::ProcessLimits FuzzChildLimits();

// The helper program that reads workbooks and the older engine's files:
// beside the window, under limits that grow with the file, in an
// environment of its own; a stand-in of this test program takes its place.
class TestReadingHelper : public TestCase {
    Q_OBJECT
private slots:
    void windowAnswersWhileReading_data();
    void windowAnswersWhileReading();
    void loopingFileRefusedSoon();
    void sameEnvironmentForEveryUser();
    void refusedSourceClearsTheWindow_data();
    void refusedSourceClearsTheWindow();
    void fuzzChildOnBusyMachine();
    void packedWorkbookStopsAtTheLimit_data();
    void packedWorkbookStopsAtTheLimit();
    void cancelledTableIsReadAgain();
    void folderTableLimitsFollowItsFile();
    void memoFileCountsWithItsTable();
    void rowsPassWhileTheHelperReads();
    void fieldsFromTheHeaderAlone();
    void fieldNamesArriveWhole();
    void importCancelledBeforeTheFirstRow();
    void helperEndedFromOutside_data();
    void helperEndedFromOutside();
    void fieldsReadAgainAfterEndedFromOutside();
    void helperKilledDuringImportThroughWindow();
};

// The stand-in of the helper program: this test program started with this
// argument and how it behaves ("loop": for a file or folder marked by a file
// "<name>.schleife" beside it, it takes the mark away, records its process
// number in "<name>.pid" and keeps the processor busy for ever, and reads
// every other request as the helper does; "measure": it reads as the helper
// does, then appends its peak memory and its limits of processor time and
// memory to "<name>.gemessen"; "environment": it answers with one table of
// its environment; "halt": for a file marked "<name>.halt" it answers all
// but the end, records its process number and then waits, crashes or
// loops as the mark says), then the helper's request.
QString StandInReaderArgument();
int RunStandInReader(const QStringList& arguments);

// The program's memory during and after an import, and rows over the
// limits of the helper's answer and of the queue that hands rows on.
class TestImportMemory : public TestCase {
    Q_OBJECT
private slots:
    void largeNotesPeakBounded();
    void memoryGivenBackAfterRun();
    void sessionOfImportsLevelsOff();
    void rowOverItsLimitRefused();
    void rowOverTheQueueArrives();
    void batchEndsAtItsBytes_data();
    void batchEndsAtItsBytes();
    void batchTextsAsUtf8();
};

// An import run in a child process of this test program, started with this
// argument, that tells its resident memory; main() hands such a run over.
QString ImportMemoryChildArgument();
int RunImportMemoryChild(const QStringList& arguments);

// The short ways number and date texts take into their fields, against the
// full readings they stand in for.
class TestNumberTexts : public TestCase {
    Q_OBJECT
private slots:
    void shapesAsTheExpressions_data();
    void shapesAsTheExpressions();
    void everyShortTextAsTheExpressions();
    void shortNumbersAsReadInFull();
    void storedAsBefore_data();
    void storedAsBefore();
};
