#pragma once
// "Rezepte", one recipe read-only (the recipe whose key the recipe form
// hands over in its label lblRezeptDetailID), with its single-recipe report.

#include "platform/ui/Form.h"

class DataControl;
class QPushButton;
class QLabel;

class frmRezeptDetails : public Form {
public:
    explicit frmRezeptDetails(const QLabel& handOver, QWidget* parent = nullptr);

    DataControl* datPando;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LoadRecipeById();
    void cmdPrint_Click();

    const QLabel& m_handOver;
};
