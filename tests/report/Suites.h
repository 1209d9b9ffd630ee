/*
 * Declares the suites as QObject classes whose private slots Qt Test finds through the meta-object
 * and runs in the order declared. A slot named X_data fills a table first, then X runs once per
 * row and fetches its values from it; a slot without such a partner runs once. The classes have no
 * fields, so no test hands anything to the next through its object. Q_OBJECT stands in a header
 * here, so moc has to process this header for the slots to be found.
 */
#pragma once
// Test classes of this executable; tst_main.cpp runs them one after another.

#include <QObject>

class TestTemplate : public QObject {
    Q_OBJECT
private slots:
    void loadsEverySection();
    // The pairing goes by name alone: if only one of the two is renamed, the table is no longer
    // filled and QFETCH in the test finds no values.
    void refused_data();
    void refused();
    void fileErrors();
};

// The slots refused and refused_data do not clash with those of TestTemplate, because Qt Test
// looks for a table only in the object it is running.
class TestFormula : public QObject {
    Q_OBJECT
private slots:
    void translates_data();
    void translates();
    void refused_data();
    void refused();
    void quotedValuesRoundTrip_data();
    void quotedValuesRoundTrip();
};

class TestRows : public QObject {
    Q_OBJECT
private slots:
    void selects_data();
    void selects();
    void errors_data();
    void errors();
    void orderByGroupsThenSort();
    void orderAsTheDatabaseSorts_data();
    void orderAsTheDatabaseSorts();
    void manyRowsKeepTheirValues();
};

// Each row of a table is a run of its own: a failed check ends that row only, and the next row
// still runs.
class TestRender : public QObject {
    Q_OBJECT
private slots:
    void groupedListToPdf();
    void addressListSortsGerman();
    void groupsFollowGermanOrder();
    void cashListTotalsInEuro_data();
    void cashListTotalsInEuro();
    void pagesAndGroupBreaks_data();
    void pagesAndGroupBreaks();
    void groupTotalsStayWithTheirLastRow_data();
    void groupTotalsStayWithTheirLastRow();
    void detailPageToPdf();
    void chartToPdf_data();
    void chartToPdf();
    void delimitedRoundTrip_data();
    void delimitedRoundTrip();
    void plainTextAndRecords();
    void textFilesKeepValuesWhole();
    void totalLabelSpansTheBlanksBetweenColumns();
    void unwritableFile();
    void documentFilesReadBack_data();
    void documentFilesReadBack();
    void namelessGroupNamedInItsTotals_data();
    void namelessGroupNamedInItsTotals();
    void expenseChartNamesVouchersWithoutType_data();
    void expenseChartNamesVouchersWithoutType();
    void spreadsheetReadBack();
    void spreadsheetDatesReadAsStored();
    void difReadBack();
    void formatValue_data();
    void formatValue();
    void pageOrientation_data();
    void pageOrientation();
    void longTextRunsOverPages();
    void rowTallerThanAPage();
    void pagesLaidOutOnDemand_data();
    void pagesLaidOutOnDemand();
    void chartOfManyCategoriesRunsOverPages_data();
    void chartOfManyCategoriesRunsOverPages();
    void chartOfMixedValues_data();
    void chartOfMixedValues();
    void chartOfDatabaseTexts();
    void columnsFitTheirTexts_data();
    void columnsFitTheirTexts();
    void textsNotShownWholeAreNoted();
    void wrappedTextsPrintInTheLayoutsLines_data();
    void wrappedTextsPrintInTheLayoutsLines();
    void chartOfCountsShowsWholeNumbers_data();
    void chartOfCountsShowsWholeNumbers();
    void numbersAlignRight_data();
    void numbersAlignRight();
    void wholeNumberTotalsAreGrouped_data();
    void wholeNumberTotalsAreGrouped();
    void shortTextTakesRoomFromWideColumns();
    void columnWidthsAlikeHoweverRowsHoldTheirTexts_data();
    void columnWidthsAlikeHoweverRowsHoldTheirTexts();
    void wrappingColumnGivesTheRoomItDoesNotPrint();
    void captionWrapsRatherThanManyRows();
};

// No init or cleanup slot is declared, here or in the other suites, so a test has to set up and
// release what it needs itself.
class TestControl : public QObject {
    Q_OBJECT
private slots:
    void writesEachFileType_data();
    void writesEachFileType();
    void errors_data();
    void errors();
    void previewPagesAndZooms();
    void previewShowsFirstPageBeforeCounting();
    void previewShowsALongCountWhole();
    void previewSavesAsFile_data();
    void previewSavesAsFile();
    void launchShowsHintAndAnswersErrors_data();
    void launchShowsHintAndAnswersErrors();
    void launchWithoutHint();
    void fileTypeDialog_data();
    void fileTypeDialog();
    void previewMails_data();
    void previewMails();
    void previewPrintWithoutPrinter();
    void printSupportIsReachedWhenFirstUsed();
    void templatePath_data();
    void templatePath();
};

// Neither test has a table, so a failure is reported under the slot's name without a row name.
class TestShipped : public QObject {
    Q_OBJECT
private slots:
    void everyTemplateMatchesTheProgramDatabase();
    void everyChartValueOfAKnownKind();
};

class TestGroups : public QObject {
    Q_OBJECT
private slots:
    void valueTypedWithBlanksJoinsItsGroup_data();
    void valueTypedWithBlanksJoinsItsGroup();
    void groupNamedAgainOnEveryPageItGoesOnOver_data();
    void groupNamedAgainOnEveryPageItGoesOnOver();
    void groupsOfTwoLevelsNamedAgainOutermostFirst();
    void filesWithoutPagesNameEachGroupOnce_data();
    void filesWithoutPagesNameEachGroupOnce();
    void totalTheSameInEveryOrder_data();
    void totalTheSameInEveryOrder();
    void sumsExactInEitherOrder_data();
    void sumsExactInEitherOrder();
    void numbersTakenApartAsTyped_data();
    void numbersTakenApartAsTyped();
};

// Most tests copy the program database to a temporary folder, add rows, load a shipped template
// and close the database before reading the report back. The document must therefore hold its rows
// by then.
class TestCharts : public QObject {
    Q_OBJECT
private slots:
    // The expected figures follow from the inserted vouchers: Girokonto is -80 - 80 + 1500 =
    // 1.340,00, and the nameless income is 500 of 2000, so 25,0 %.
    void wholeEurosKeepTheirCents_data();
    // Lines are picked by the first word of each expected entry, in the preview and in the PDF.
    // Two expected entries of one row must not begin with the same word, or their lines would be
    // collected twice.
    void wholeEurosKeepTheirCents();
    // The table name also decides the date column the test fills: Belegdatum for tblBeleg,
    // otherwise Zahlungstermin.
    void everyEntryHasAColourOfItsOwn_data();
    // The 25 types and one nameless entry make 26; the two rows without a type share that entry.
    // The pie's colours are compared with the legend's after sorting both, so the order of
    // painting does not matter.
    void everyEntryHasAColourOfItsOwn();
    // The four spellings of one type add up to 30 + 10 + 5 + 5 = 50 of 100, hence 50,0 %. The
    // income of 999 must stay out of the chart, as its formula takes BelegTyp 1 only.
    void entriesAreTheListsGroups();
    // A name counts as missing when it is null, empty, a blank or a lone U+FEFF.
    void namelessEntryComesFirst_data();
    // With the nameless row second, the rows are Miete 10, nameless 20, Strom 30, Wasser 40 and
    // Miete 1 again. The chart must give nameless 20, Miete 11, Strom 30, Wasser 40.
    void namelessEntryComesFirst();
    // The number of entries includes the nameless one, so 41 entries need 40 types in the table.
    void longLegendStepsEvenly_data();
    // The step is taken from the first two legend lines, and each later line must lie within 0.1
    // points of its expected place. On a new page that is the first line's top less 3 mm, about
    // 8.5 points.
    void longLegendStepsEvenly();
};

class TestPdfText : public QObject {
    Q_OBJECT
private slots:
    void keptShapesPaintAsDrawText();
    void batchedShapesPaintWhereDrawTextPaints();
    void shapesFromAnotherThreadPaintWhereDrawTextPaints_data();
    void shapesFromAnotherThreadPaintWhereDrawTextPaints();
    void listOnTwoThreadsPaintsAsOnOne();
    void listPageIsFewTextItems();
    void listGlyphPlacesAreWholeNumbers();
    void listEmptyCellsKeepOneTextItem();
    void repeatedCutTextNotedEachTime();
    void rowsSetSmallerDownToSevenPoints_data();
    void rowsSetSmallerDownToSevenPoints();
};

// Qt Test does not need a table beside its test; keeping each pair together only helps the reader
// see which tests run per row.
class TestLongValues : public QObject {
    Q_OBJECT
private slots:
    void longValueTakesMoreLinesAndNothingElseChanges_data();
    void longValueTakesMoreLinesAndNothingElseChanges();
    void cutValueShowsTheCut_data();
    void cutValueShowsTheCut();
    void listUnderAChartKeepsTheRoomBelowIt();
    void oneValueOfAnyLengthLeavesTheListAlone_data();
    void oneValueOfAnyLengthLeavesTheListAlone();
    void rareLongValuesLeaveTheLayoutAlone_data();
    void rareLongValuesLeaveTheLayoutAlone();
    void longestOfManyLengthsKeepsItsRoom();
    void wordManyRowsShareKeepsItsRoom_data();
    void wordManyRowsShareKeepsItsRoom();
    void longValuesAmongManyBreakNoOrdinaryWord_data();
    void longValuesAmongManyBreakNoOrdinaryWord();
    void smallestFontSharesTheLine();
    void barValueStaysInsideTheLine();
    void pieLegendKeepsItsFigures();
    void brokenWordPiecesStayInTheirCells_data();
    void brokenWordPiecesStayInTheirCells();
    void oneLongNameLeavesTheWineListAlone();
    void nameHeldWholeMovesNoOtherColumn_data();
    void nameHeldWholeMovesNoOtherColumn();
    void valueBrokenInItsRowsMovesNoColumn_data();
    void valueBrokenInItsRowsMovesNoColumn();
    void longValueAtAnyShareCostsOnlyItsLines_data();
    void longValueAtAnyShareCostsOnlyItsLines();
    void textsNotFarWiderKeepTheirRoom_data();
    void textsNotFarWiderKeepTheirRoom();
    void wordThatFitsIsNotBrokenForNothing_data();
    void wordThatFitsIsNotBrokenForNothing();
    void mostUsedLongWordBreaksNoOtherWord();
    void rowIsAsTallAsItsTallestCell_data();
    void rowIsAsTallAsItsTallestCell();
    void fitOfFewerLinesIsBetter_data();
    void fitOfFewerLinesIsBetter();
    void brokenTextsCountAsRareOnlyAboveTheirColumn_data();
    void brokenTextsCountAsRareOnlyAboveTheirColumn();
    void fitTakesTheFewerLinesOfItsColumnsRoom_data();
    void fitTakesTheFewerLinesOfItsColumnsRoom();
    void valueInTwoColumnsCostsOnlyItsLines_data();
    void valueInTwoColumnsCostsOnlyItsLines();
    void twoValuesInOneColumnCostOnlyTheirLines_data();
    void twoValuesInOneColumnCostOnlyTheirLines();
    void numberBrokenWhereItsRowsPrintFewerLines_data();
    void numberBrokenWhereItsRowsPrintFewerLines();
    void roomMovedInStepsOfEverySize_data();
    void roomMovedInStepsOfEverySize();
    void roomMovedKeepsTheCaptionsHeight_data();
    void roomMovedKeepsTheCaptionsHeight();
};

// The last test has no table and runs once, after every row of the two before it.
class TestColumnMeasure : public QObject {
    Q_OBJECT
private slots:
    void rangesMeasureAsOneWalk_data();
    void rangesMeasureAsOneWalk();
    void rareTextsLeftOut_data();
    void rareTextsLeftOut();
    void distinctTextsReadInRangesAsInOneWalk();
};

class TestScripts : public QObject {
    Q_OBJECT
private slots:
    void printedLinesStayInsideTheirWidth_data();
    void printedLinesStayInsideTheirWidth();
    void memoParagraphsStayInsideTheMargins_data();
    void memoParagraphsStayInsideTheMargins();
    void legendNameOfAnotherDirectionKeepsTheFiguresAfterIt_data();
    void legendNameOfAnotherDirectionKeepsTheFiguresAfterIt();
};
