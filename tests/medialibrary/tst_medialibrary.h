/*
 * Declares four Qt Test suites for the media library, whose private slots the test runner finds
 * through the meta-object and calls in the order declared. A slot ending in _data fills the table
 * for the slot of the same name without that ending, which then runs once for each row. The two
 * names are matched as text at run time, so rename both together.
 */
#pragma once

#include "TestCase.h"

class TestMediaLayout : public TestCase {
    Q_OBJECT
private slots:
    void layoutMatrix_data();
    void layoutMatrix();
    void newMediumOfEachKind_data();
    void newMediumOfEachKind();
    void fieldRules_data();
    void fieldRules();
};

class TestMediaForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void textParameterStaysText();
    void trackEditor();
    void contentsOfEachKind_data();
    void contentsOfEachKind();
    void lendingAndReturn();
    void lendingFollowsRenamedMedium();
    void deletingMediaDeletesTheirContents();
    void kindOptionForgetsChoices();
    void blankPerformerChosen();
    void freeTextFindsTextAsTyped_data();
    void freeTextFindsTextAsTyped();
    void lendingTitleStopsAtFifty();
};

class TestMediaCd : public TestCase {
    Q_OBJECT
private slots:
    void tableOfContents_data();
    void tableOfContents();
    void readerTakesTracksOver();
    void oneTrackDisc();
    void rowsNeedShownMedium();
    void noDrive();
    void closesOnlyItsDevice();
};

class TestMediaReports : public TestCase {
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void missingCategoryDoesNotRun();
    void toolbarPreviewRunsTheChosenList();
    void everyTemplateRenders();
    void bookListAsText();
    void titleListChoosesNone();
    void chosenListClickedAgainStaysChosen();
};
