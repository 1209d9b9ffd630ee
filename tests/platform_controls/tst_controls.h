#pragma once

#include "TestCase.h"
#include "platform/AppError.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The error number a call raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// Types key by key: "\b" Backspace, "\r" Enter, "\x7f" Delete, "\x01" the
// left arrow, "\x02" Ctrl+A; any other character as typed text.
void typeKeys(QWidget* widget, const QString& keys);

class tst_controls : public TestCase {
    Q_OBJECT
private slots:
    // data-bound and plain lists
    void comboBoundToKey();
    void comboFollowsItsRowSource();
    void comboWithUnreadableList();
    void comboTyping_data();
    void comboTyping();
    void comboClickAreas();
    void listBoundToKey();
    void itemDataRoundTrip_data();
    void itemDataRoundTrip();

    // date picker, tabs
    void pickerNullRoundTrip_data();
    void pickerNullRoundTrip();
    void pickerNullThroughBinding();
    void pickerTakesDateTexts();
    void pickerReadsTypedText_data();
    void pickerReadsTypedText();
    void pickerTypedThroughKeys_data();
    void pickerTypedThroughKeys();
    void pickerRefusesTypedNonsense();
    void pickerReadsTypingBeforeAClick();
    void tabStaysStableWithHiddenPages();
    void filesDroppedOnTab_data();
    void filesDroppedOnTab();
    void accessKeysOfAHiddenPage_data();
    void accessKeysOfAHiddenPage();

    // key rules
    void keyRuleChars_data();
    void keyRuleChars();
    void typedLengthLimit();
    void enterAndRecordRules_data();
    void enterAndRecordRules();

    // bars, tree, arrays, pictures
    void statusBarPanels();
    void treeNodesByKey();
    void toolBarButtons();
    void controlArrayIndex();
    void pictureBoxes();
    void pictureBoxReadsAsQt_data();
    void pictureBoxReadsAsQt();
};
