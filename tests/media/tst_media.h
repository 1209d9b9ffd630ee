/*
 * Declares the Qt Test classes for the media windows and the imaging code behind them. Qt Test
 * finds the private slots through the meta-object and runs them in the order declared, except that
 * a slot ending in _data only supplies rows to the test of the same name.
 */
#pragma once

#include "TestCase.h"

/* Works on plain numbers and opens no window. */
class GridTest : public TestCase {
    Q_OBJECT
private slots:
    /* The name must stay arrangement plus _data, or the test runs without its table. */
    void arrangement_data();
    void arrangement();
    void narrowAreaEndsByHeight();
    void paging_data();
    void paging();
    void scrollBarChange_data();
    void scrollBarChange();
};

/* Decoding for the cache happens later than the request, so its tests wait until it is idle before
   they count. */
class ImagingTest : public TestCase {
    Q_OBJECT
private slots:
    void orientationApplied();
    void scaledDecode();
    void cacheDecodesOnceAndReports();
    void cacheStaysWithinItsMemory();
};

/* Drives the browser's controls and compares them with the stored settings. */
class OptionsTest : public TestCase {
    Q_OBJECT
private slots:
    void firstOpeningDefaultsAndClosingStoresAll();
    void choicesComeBackButWidthStartsAt1500();
    void resetKeepsMaximumSize();
    void resetCancelled();
    void delayTakesOnlyNumberKeys();
    void storedPositionOutsideListSelectsNothing();
};

class ViewerTest : public TestCase {
    Q_OBJECT
private slots:
    void readablePictureWithSound();
    void emptySoundDisablesComment();
    void emptyPathShowsLogo();
    void failingLoads_data();
    void failingLoads();
    void fitModeFollowsResize();
    void copyReplacesClipboard();
    void editHandsPathAndCloses();
    void escCloses();
    void placedOverMainWindow_data();
    void placedOverMainWindow();
    void registeredByName();
};

class BrowserTest : public TestCase {
    Q_OBJECT
private slots:
    void minimumWindowGrid();
    void thumbnailsDecodedAtShownSize();
    void markingAndTitles();
    void showWithoutMarkAsks();
    void doubleClickShowsInViewer();
    void missingFileStillHandedToViewer();
    void soundControlsOnlyWithSound();
    void downArrowAndLastPage();
    void widthChangeRebuildsSameGrid();
    void queryMode();
    void largeSetOpensAtOnce();
};

/* Slides advance by hand or by ticks from the test; only realTimerAdvances waits for real time. */
class SlideShowTest : public TestCase {
    Q_OBJECT
private slots:
    void manualAdvanceEndsAfterLast();
    void unreadablePictureKeepsPrevious();
    void emptySourceEndsEvenEndless();
    void endlessLoopsWithoutBlank();
    void escAndRightButtonEnd();
    void delayTexts_data();
    void delayTexts();
    void clampsWrittenBack();
    void soundPlaysToTheEnd();
    void placement();
    void transitionsCoverTheSlide();
    void realTimerAdvances();
};
