#pragma once
// Values the import takes over unchanged, or refuses with a word: German
// numbers and dates, quotes, code pages, empty dates, the round trip
// through every exported format, the repair of a damaged source and the
// import of an older database.

#include "TestCase.h"

class TestImportValues : public TestCase {
    Q_OBJECT
private slots:
    void germanNumbersAndDates();
    void numbersReadByColumn_data();
    void numbersReadByColumn();
    void refusalsInGerman_data();
    void refusalsInGerman();
    void hostileValuesRefuseTheirRow_data();
    void hostileValuesRefuseTheirRow();
    void oddDbaseValueRefusesItsRow_data();
    void oddDbaseValueRefusesItsRow();
    void paradoxDayBeyondItsYearsRefusesItsRow_data();
    void paradoxDayBeyondItsYearsRefusesItsRow();
    void delimitedTextKeepsValues_data();
    void delimitedTextKeepsValues();
    void unicodeTextImported_data();
    void unicodeTextImported();
    void textOfEveryEncodingRead_data();
    void textOfEveryEncodingRead();
    void delimitedTextOpenQuote_data();
    void delimitedTextOpenQuote();
    void textRemarksInProtocol();
    void zeroWidthSpacesStoredAsInFile_data();
    void zeroWidthSpacesStoredAsInFile();
    void workbookRoundTrip();
    void workbookTextWithNul();
    void emptyDatesStayEmpty_data();
    void emptyDatesStayEmpty();
    void blankDbaseDateIsNull();
    void dbaseFieldBytesRead_data();
    void dbaseFieldBytesRead();
    void olderRowsWinOverShippedDefaults();
    void olderRowsCheckedBeforeTheyReplaceShippedOnes();
    void olderNumbersRefuseTheirRow();
    void olderNumbersMeetTheirFields();
    void olderDatesRefuseTheirRow();
    void olderTextsMeetTheirLength();
    void repairSavesIntactPages();
    void ownDatabaseTextsAsStored();
    void roundTripThroughEveryFormat_data();
    void roundTripThroughEveryFormat();
    void memoTextsComeBackWhole_data();
    void memoTextsComeBackWhole();
    void amountsOfMoreDecimalsComeBack_data();
    void amountsOfMoreDecimalsComeBack();
    void longNotesComeBack_data();
    void longNotesComeBack();
    void voucherTextExportComesBack();
    void engineDates_data();
    void engineDates();
    void engineDatesImported();
};
