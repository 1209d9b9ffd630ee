#pragma once
// "Rezepte - Menüs", the menu details viewer: name, author and recipes of
// the recipe form's current menu, read-only; a marked recipe opens in the
// recipe details viewer.

#include "platform/ui/Form.h"

class DBGrid;
class DataControl;
class QLineEdit;
class QPushButton;
class frmRecipe;

class frmMenueDetails : public Form {
public:
    explicit frmMenueDetails(frmRecipe& owner, QWidget* parent = nullptr);

    DataControl* datMenueUndSeineRezepte;
    QLineEdit* txtMenuename;
    QLineEdit* txtAutor;
    DBGrid* DBGrid1;
    QPushButton* cmdRezeptAnzeigen;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LoadMenuRecipes();
    void cmdRezeptAnzeigen_Click();

    frmRecipe& m_owner;
};
