#pragma once
// "Rezepte", one recipe read-only (the recipe whose key the recipe form
// hands over in lblRezeptDetailID), with its single-recipe report.

#include "platform/ui/Form.h"

class DataControl;
class QPushButton;
class frmRecipe;

class frmRezeptDetails : public Form {
public:
    explicit frmRezeptDetails(frmRecipe& owner, QWidget* parent = nullptr);

    DataControl* datPando;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LoadRecipeById();
    void cmdPrint_Click();

    frmRecipe& m_owner;
};
