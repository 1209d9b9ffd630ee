/*
 * Declares the test classes of the wine cellar, one for each area, so that several source files
 * can define their methods. Qt Test finds the private slots through the meta-object and runs them
 * in the order declared here.
 */
#pragma once

#include "TestCase.h"

class TestWineRules : public TestCase {
    Q_OBJECT
private slots:
    /* A slot ending in _data is no test of its own: it fills the table from which the slot of the
       same name runs once per row. */
    void reportMatrix_data();
    void reportMatrix();
    void templateNamesMatchFilesExactly();
    void entryKeys_data();
    void entryKeys();
    void countRefusesNonWholeNumbers();
    void emptyVintageAndCountBecomeZero();
};

class TestWineReports : public TestCase {
    Q_OBJECT
private slots:
    void everyTemplateRenders();
    void quotedValuesSelectExactly();
    void cellarListAsText();
};

class TestWineForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void selectionListsKeepKeysPerEntry();
    void grapesOptionShowsGrapesPage();
    void headerSortAfterActivation();
    void reportFilters();
    void bottleOrLabelPicture();
    void suppliersShared();
    void pendingPreview();
};

class TestWineAdvisor : public TestCase {
    Q_OBJECT
private slots:
    void courseDishRecommendationWines();
    void noCategoryChosenYet();
    void dishWithoutRecommendation();
    void recommendationShowsValuesWhole();
};

class TestWineGrapes : public TestCase {
    Q_OBJECT
private slots:
    void halvesByColour();
    void newGrapeInEachHalf();
    /* Supplies the rows for deleteAsks; the two names must stay matched, or the test runs without
       data. */
    void deleteAsks_data();
    void deleteAsks();
    void deletedGrapeLeavesItsWines();
    void colourNarrowsGrapeField();
};
