/*
 * Declares three Qt Test classes: field and due-date rules, the reports, and the order form.
 */
#pragma once

#include "TestCase.h"

class TestOrderRules : public TestCase {
    Q_OBJECT
private slots:
    /* Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
       each row it added, so the two names must be kept in step. */
    void ruleOfEachField_data();
    void ruleOfEachField();
    void typingByRule();
    void amountLeft_data();
    void amountLeft();
    void dueOrders_data();
    void dueOrders();
};

class TestOrderReports : public TestCase {
    Q_OBJECT
private slots:
    void formula_data();
    void formula();
    void everyTemplateRenders();
    void orderListAsText();
    void reportPageChoices();
};

class TestOrderForm : public TestCase {
    Q_OBJECT
private slots:
    void usersPath();
    void editsKeptAfterModalWindow_data();
    void editsKeptAfterModalWindow();
    void providers();
    void providerTurnoverThatIsNoAmount();
    void deliveryRange();
    void recordDisplay();
    void tableEditorThenClosed();
    void linkAreas_data();
    void linkAreas();
    void pendingActions();
    void droppedPicture_data();
    void droppedPicture();
    void dueOrdersOnToday();
    void accessKeysOfTheHiddenListPage();
};
