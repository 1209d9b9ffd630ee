/*
 * Declares three Qt Test classes for the picture module, one each for the printed lists, the entry
 * form and the disc page. Qt Test finds the private slots by name and runs them in the order
 * declared here. A slot ending in _data is no test itself but supplies the rows for its namesake.
 */
#pragma once

#include "TestCase.h"

class TestPicturesReports : public TestCase {
    Q_OBJECT
private slots:
    /* Paired with reportRequest by name alone, so both must be renamed together or QFETCH finds no
       columns to read. */
    void reportRequest_data();
    void reportRequest();
    void everyTemplateRendersFromFixture();
    void pictureListAsText();
    void restrictedListFromForm();
};

class TestPicturesForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void lookupsStoreTheirTexts();
    void overviewDateRange_data();
    void overviewDateRange();
    void digitalSelection_data();
    void digitalSelection();
    void digitalDateRange_data();
    void digitalDateRange();
    void browserGetsTheSelection();
    void removingPictureKeepsEntryAndFile();
    void pictureButtonsFollowPath();
    void pictureCommandsUseTheEntrysPicture();
    void refusedPictureIsExplained_data();
    void refusedPictureIsExplained();
};

class TestPicturesDisc : public TestCase {
    Q_OBJECT
private slots:
    void filePathsAtRootAndBelow_data();
    void filePathsAtRootAndBelow();
    void listsFollowEachOther();
    void noFileMarkedAnswers();
    void browserGetsTheFolder();
    void takenFileBecomesNewEntry();
    void failedTakeOverKeepsShownEntry();
    void emptyTitleAddsNothing();
    void deletedFileGoesToTrash();
    void folderOpensOnlyWhenHighlighted();
};
