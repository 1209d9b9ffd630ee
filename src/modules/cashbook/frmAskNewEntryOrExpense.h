#pragma once
// Asks whether a new income or a new expense is to be entered; the answer
// is left in cashbook::giNewEntryKind (1 income, 2 expense, 0 cancelled).

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class frmAskNewEntryOrExpense : public Form {
public:
    explicit frmAskNewEntryOrExpense(QWidget* parent = nullptr);

    QLabel* lblQuestion;
    QPushButton* cmdNewEntry;
    QPushButton* cmdNewExpense;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void answer(qint16 kind);
};
