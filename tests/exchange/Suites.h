#pragma once

#include "TestCase.h"

class TestSchemaFile : public TestCase {
    Q_OBJECT
private slots:
    void savedText();
    void savedTwiceKeepsOneSection();
    void roundTrip_data();
    void roundTrip();
    void sourceTypes();
    void hostileHeader_data();
    void hostileHeader();
    void hostileNames_data();
    void hostileNames();
    void garbageFile();
};

class TestSchemaRun : public TestCase {
    Q_OBJECT
private slots:
    void textImport();
    void testRunLeavesTargetUnchanged();
    void rejectedRowsInProtocol();
    void ownDatabaseReadOnly();
    void programDatabaseAsSource();
    void dbaseImport();
    void cancelLeavesTargetUnchanged();
    void delimitedText_data();
    void delimitedText();
    void protocolBlock();
};

class TestOlderImport : public TestCase {
    Q_OBJECT
private slots:
    void importsByColumnName();
    void check_data();
    void check();
    void programDatabaseRefused();
    void quoteInPath();
    void cancelLeavesTargetUnchanged();
    void throughWindow();
    void windowRefusesProgramDatabase();
};

class TestImportDialog : public TestCase {
    Q_OBJECT
private slots:
    void textImportThroughWindow();
    void listsRefuseWithoutSchema();
    void unreadableTypeAnswered();
};

class TestSourceReaders : public TestCase {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void emptySheet();
    void missingTable_data();
    void missingTable();
    void damaged_data();
    void damaged();
    void missingFile_data();
    void missingFile();
    void btrieveNamed();
    void badTableWritesNothingOfIt_data();
    void badTableWritesNothingOfIt();
    void hugeSheetRefused();
};

class TestImportSources : public TestCase {
    Q_OBJECT
private slots:
    void importThroughWindow_data();
    void importThroughWindow();
    void damagedSourceThroughWindow_data();
    void damagedSourceThroughWindow();
    void missingTableThroughWindow();
    void errorListThroughAssistant();
};
