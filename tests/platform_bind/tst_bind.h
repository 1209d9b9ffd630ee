/*
 * Declares one Qt Test class for the data control with its bound controls and for the grid. Slots
 * with a _data partner run once for each row it supplies, the others once.
 */
#pragma once

#include "TestCase.h"

#include <QObject>

// Only private slots are taken as tests: a method moved out of that section still compiles but is
// no longer run.
class tst_bind : public TestCase {
    Q_OBJECT
private slots:
    // data control
    void fillsControlsFromRecord_data();
    void fillsControlsFromRecord();
    void fillingNeverMarksDirty();
    void storesEditsBeforeMove_data();
    void storesEditsBeforeMove();
    void validateBeforeEachOperation_data();
    void validateBeforeEachOperation();
    void deleteAsksValidateAndDropsEdits_data();
    void deleteAsksValidateAndDropsEdits();
    void updateControlsDropsEdits();
    void newRecordStoredOnlyWhenTypedInto();
    void noCurrentRowClearsAndStoresNothing();
    void editsStayWithTheirRowWhenMovedBehindTheBack();
    void refusedValueKeepsRecordDirty_data();
    void refusedValueKeepsRecordDirty();
    void dateEditShowsAndStoresNull();
    void ownBoundControl();
    void fieldNamesWithUmlautsBind();

    // grid
    void columnFormats_data();
    // Needs a body even while unused, since the code moc generates for the class refers to each
    // slot and linking fails without it.
    void columnFormats();
    void columnCollection();
    void narrowColumnShowsItsCaption_data();
    void narrowColumnShowsItsCaption();
    void headClickSelectsColumn();
    void gridAndFormFollowEachOther();
    void gridShowsAddedAndDeletedRows();
    void editInGrid_data();
    void editInGrid();
    void largeSetReadsOnlyShownRows();
    void keysMoveOverTheWholeLargeSet();
    void aSetGrowingPastTheWindowKeepsItsPlace();
    void cellsPaintAsTheStyle();
};
