/*
 * Declares the suites that the collection tests' main function runs. Qt Test calls the private
 * slots by itself: a slot ending in _data is no test but fills a table, and the slot of the same
 * name without that ending then runs once for each row of it.
 */
#pragma once

#include "TestCase.h"
#include "modules/collections/basSammlung.h"

#include <QMetaType>

/* Lets a QVariant hold a Collection, which is how a test table carries it from
   addColumn<Collection> to QFETCH. */
Q_DECLARE_METATYPE(basSammlung::Collection)

class TestCollectionIdentity : public TestCase {
    Q_OBJECT
private slots:
    void identity_data();
    void identity();
    void tablesPageKey_data();
    void tablesPageKey();
    void linkArea_data();
    void linkArea();
    void glossaryCopied();
};

class TestCollectionSelection : public TestCase {
    Q_OBJECT
private slots:
    void overviewSelections_data();
    void overviewSelections();
    void longRefusedDateQuotedShort_data();
    void longRefusedDateQuotedShort();
    void headerSortKeepsSelection();
    void exportWritesSelectionStatement();
};

class TestCollectionPictures : public TestCase {
    Q_OBJECT
private slots:
    void pictureSelections_data();
    void pictureSelections();
    void pictureRemoved_data();
    void pictureRemoved();
    void browserGetsTitleAndContent_data();
    void browserGetsTitleAndContent();
};

class TestCollectionReports : public TestCase {
    Q_OBJECT
private slots:
    void reportFormulas_data();
    void reportFormulas();
    void reportFromPage();
    void everyTemplateRenders();
    void countryListAsText();
};

class TestCollectionForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void activationKeepsEdits();
    void declinedDeleteKeepsEdits();
    void numberFieldsRefused_data();
    void numberFieldsRefused();
    void datesStoredInTheirColumns_data();
    void datesStoredInTheirColumns();
};
