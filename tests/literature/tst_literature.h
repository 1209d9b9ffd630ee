/*
 * Declares the QtTest classes for the literature module, one for each area: search, reports, web
 * search, the form and its keyword dialog. The private slots are the test functions, and QtTest
 * finds them by name through the meta-object, so a renamed slot needs the same change in its
 * definition. A slot ending in _data fills a table first, and the slot of the same name without
 * the ending then runs once for each row.
 */
#pragma once

#include "TestCase.h"

class TestLitSearch : public TestCase {
    Q_OBJECT
private slots:
    /* The pair is tied together by name alone: without the exact _data ending QtTest would run
       this as a test of its own. */
    void quickSearchEachField_data();
    void quickSearchEachField();
    void quickSearchHostileText_data();
    void quickSearchHostileText();
    void comfortOperators_data();
    void comfortOperators();
    void comfortLinksAndBeforeOr();
    void fieldOnlyFromTable();
    void valueListsMatchTheirTitles();
};

class TestLitReports : public TestCase {
    Q_OBJECT
private slots:
    void formulas_data();
    void formulas();
    void everyTemplateRenders();
    void authorListAsText();
    void blankEditorJoinsTitlesWithoutOne();
    void editorTypedWithBlanksIsOneGroup();
    void editorWithByteOrderMarkIsReadAsStored();
};

class TestLitWeb : public TestCase {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void shopsFromSettings();
};

class TestLitForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void searchResultSortedAndExported();
    void firstHeaderClickOrder_data();
    void firstHeaderClickOrder();
    void authorThenTitleAscending();
    void emptyQuickSearchFindsFilledField();
    void emptyResultShowsZero();
    void textDocumentRefusedSaysWhy_data();
    void textDocumentRefusedSaysWhy();
    void failedSearchSaysSo();
    void deleteTakesKeywordsAndLinks();
    void webSearchOpensEncodedAddress();
    void failedWebSearchSaysSo();
    void notesEditedAndStored();
    void noTitleNotice();
    void titleReachesOtherPages();
    void titleTakesSeveralLines();
    void overviewFollowsTheFoundTitles_data();
    void overviewFollowsTheFoundTitles();
};

class TestLitKeywords : public TestCase {
    Q_OBJECT
private slots:
    void assignAndRemove();
    void duplicateAssignmentRefused();
    void emptyListsAnswered();
    void deleteKeywordRemovesAssignments();
    void newKeywordOpenForTyping();
    void pastedKeywordStopsAtItsField();
    void keywordSearchListFollowsDialog();
};
