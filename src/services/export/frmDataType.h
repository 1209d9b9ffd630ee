#pragma once
// The export format dialog. Its answer is the number of the chosen format
// (0 .. 13) or -1 after "&Abbruch"/Esc. The dialog is made once and
// afterwards only hidden, so the next use starts on the format chosen last.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmDataType : public Form {
public:
    explicit frmDataType(QWidget* parent = nullptr);

    // The one dialog of the program run.
    static frmDataType& Instance();
    // Sets the caption, shows the dialog modally and returns its answer.
    static int Choose(const QString& caption);

    QListWidget* lstTypes;
    QLabel* lblDatenquelle;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    int m_chosen = -1;
};
