/*
 * Declares the Qt Test suites for two tool windows, the table editor and the link manager. Qt Test
 * finds the private slots through the meta-object and runs them in the order in which they stand
 * here.
 */
#pragma once

#include "TestCase.h"

class TestTableEditor : public TestCase {
    Q_OBJECT
private slots:
    void catalogueTree();
    void noTextCut();
    /* Qt Test calls a slot with the ending _data before its test, which then runs once for each
       row. */
    void splitKey_data();
    void splitKey();
    void everyLeafEditsItsList_data();
    void everyLeafEditsItsList();
    void moduleKeys_data();
    void moduleKeys();
    void keyHandOver();
    void textLimit();
    void memoHasNoLimit();
    void deleteAsksFirst();
    void deleteUsedEntrySaysHowMany();
    void escapeCloses();
    void refusedValueIsReported();
    void lookupReferences_data();
    void lookupReferences();
    void layout();
    void cornerDragKeepsTheLeastSize_data();
    void cornerDragKeepsTheLeastSize();
};

class TestLinkManager : public TestCase {
    Q_OBJECT
private slots:
    void linkAddress_data();
    void linkAddress();
    void openedOnArea_data();
    void openedOnArea();
    void areaCoupling();
    void newLink();
    void deleteAndStamp();
    void deleteAllListed();
    void pasteFromClipboard_data();
    void pasteFromClipboard();
    void typedAddressRefused();
    void launch_data();
    void launch();
    void printList();
    void layout();
    void missingLinkTables();
    void openedFromMainWindow();
};
