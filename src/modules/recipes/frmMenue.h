#pragma once
// "Rezepte - Menüs", the menu composer: name and author of the recipe
// form's current menu, the candidate recipes (narrowed by one lookup value
// or all), and the recipes assigned to the menu (">" assigns, "<" removes).

#include "services/kit/KeyedList.h"

#include "platform/ui/Form.h"

class ComboBox;
class DBGrid;
class DataControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmRecipe;

class frmMenue : public Form {
public:
    explicit frmMenue(frmRecipe& owner, QWidget* parent = nullptr);

    DataControl* datPando;
    DataControl* datMenueUndSeineRezepte;
    QLineEdit* txtMenuename;
    QLineEdit* txtAutor;
    ComboBox* cboAuswahl[5];   // occasion, country, course, taste, category
    QCheckBox* chkAuswahlAlle;
    DBGrid* grdMenueVorschlag;
    QLabel* lblKeineRezepte;
    QPushButton* cmdRezeptZuMenuevorschlag;
    QPushButton* cmdRezeptAbwahl;
    DBGrid* DBGrid1;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void buildChoices(QWidget* frame);
    void connectHandlers();
    void FillSelectionCombos();
    void LoadMenuRecipes();
    void AddRecipeToMenu();
    void RemoveRecipeFromMenu();
    void SaveMenuHeader();
    void cboAuswahl_Click(int index);
    void chkAuswahlAlle_Click();
    void showCandidates(const QString& query, const QVariant& key);

    frmRecipe& m_owner;
    keyedlist::KeyList m_keys[5];
    bool m_clearing = false;
};
