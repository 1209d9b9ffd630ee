/*
 * Declares the test suites that main hands to RunSuites. Qt Test finds tests through the private
 * slots and runs them in the order declared. A slot ending in _data is no test: it fills the table
 * for the slot of the same name without the suffix, which then runs once per row.
 */
#pragma once

#include "TestCase.h"

/* The Q_OBJECT macro is required, since Qt Test reads the slots from the meta-object. */
class TestAddressRules : public TestCase {
    Q_OBJECT
private slots:
    void letterHead_data();
    void letterHead();
    void letterHeadOnClipboard_data();
    void letterHeadOnClipboard();
    void homepageOpened_data();
    void homepageOpened();
    void reminderSwitch_data();
    void reminderSwitch();
    void reminderSwitchStored();
    void reminderQuestion();
    void selectionLists();
};

class TestAddressReports : public TestCase {
    Q_OBJECT
private slots:
    void reportOption_data();
    void reportOption();
    void everyTemplateRendersFromFixture();
};

class TestAddressSelections : public TestCase {
    Q_OBJECT
private slots:
    void firstLetter_data();
    void firstLetter();
    void birthdayMonth();
    void dueTasks();
};

/* A new test needs its slot here and a body; a _data slot must match its test's name exactly. */
class TestAddressForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void storedAddressInFileAlone();
    void reminderAtActivation();
    void doneInDueViewAndNotesAskAgain();
    void emptyDateTickedAfterMidnight();
    void sizeHoldsOnEveryPage();
    void typedLengthAndEnter_data();
    void typedLengthAndEnter();
    void emptyBookRefusesNames();
    void droppedPicturesJoinTheArchive();
    void wholeTableExported();
    void headerSort();
    void townListRefilledOnFocus();
    void shownListDeletedAndExported();
    void linkManagerOpened();
    void tableEditorThenClosed_data();
    void tableEditorThenClosed();
    void browserButton_data();
    void browserButton();
    void taskViews_data();
    void taskViews();
    void tasksOfViewDeleted_data();
    void tasksOfViewDeleted();
    void taskNotes();
    void tasksEditedInGrid_data();
    void tasksEditedInGrid();
    void pendingActions();
    void pictureArchiveButton();
};
