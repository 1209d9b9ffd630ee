#pragma once

#include "TestCase.h"

#include <QObject>

class ServicesKitTest : public TestCase {
    Q_OBJECT
private slots:
    // field pages
    void fieldPageMakesNamedBoundControls();
    void fieldPagePlacesCaptions_data();
    void fieldPagePlacesCaptions();
    void typingAndStoringWritesTheRow();
    void lookupShowsTextAndStoresKey();
    void typingStopsAtTheFieldSize();

    // selection
    void selectionStateAppliesClearsAndSorts();
    void selectionStateSetsNoStaleParameter();
    void selectionPagePicksAndSorts();
    void selectionPageShowAllClearsDateRange();
    void selectionPageRefusesHalfPeriod();

    // shared pieces
    void keyedListFillsAndSelects();
    void itemDataListKeepsOrClears_data();
    void itemDataListKeepsOrClears();
    void amountInputChecks();
    void writeTogetherIsWholeOrNothing();
    void tablesPageOpensChosenTable();
    void mediaPanelFollowsRecord();
    void reportPageChecksBeforeRunning();
    void tablesPageWithNoneChosen();
    void reportPageWithItsOwnPreview();
};
