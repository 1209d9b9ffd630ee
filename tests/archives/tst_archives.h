/*
 * Declares two suites that Qt Test drives through their private slots, in the order declared. A
 * slot ending in _data runs first and fills the rows with which its namesake is then called, once
 * per row. The rules suite takes small single cases; the variants suite walks whole archive
 * windows from opening to removal.
 */
#pragma once

#include "TestCase.h"

class TestArchiveRules : public TestCase {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void videoSize_data();
    void videoSize();
    void variantTable();
    void entryListEnabling();
    void voiceButtons_data();
    void voiceButtons();
    void noVoiceFileChosen_data();
    void noVoiceFileChosen();
    void previewStretched();
    void badFilesAreRefused();
    void failedDeleteSaysSo_data();
    void failedDeleteSaysSo();
    void boundRemoveTakesOnlyTheChosenEntry();
    void duplicateVideoSaysSo();
    void scannerAndPlayerStartWithoutShell();
    void emptyModuleShowsTheHint();
};

class TestArchiveVariants : public TestCase {
    Q_OBJECT
private slots:
    void tripPictures();
    void tripVideos();
    void travelCostPictures();
    void travelCostVideos();
    void driveBookPictures();
    void driveBookVideos();
    void addressPictures();
    void literaturePictures();
    void literatureVideos();
    void browserOverThousandPictures();
    void openedOnRequest_data();
    void openedOnRequest();
};
