#pragma once
// "Stichworte bearbeiten und zuweisen": the shared keyword list (new,
// edited in place, deleted) and the keywords of the literature form's
// current title (assigned with ">", removed with "<").

#include "platform/ui/Form.h"

class DBGrid;
class DataControl;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class frmLiteratur;

class frmLitKeywords : public Form {
public:
    explicit frmLitKeywords(frmLiteratur& owner, QWidget* parent = nullptr);

    DataControl* datStichworte;
    DataControl* datStichworteZuLiteratur;
    DBGrid* grdStichworte;
    DBGrid* DBGrid1;
    QLineEdit* txtDefaultFeld;
    QLineEdit* txtAutor;
    QPushButton* cmdNeu;
    QPushButton* cmdDelete;
    QPushButton* cmdAddKeyword;
    QPushButton* cmdRemove;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QGroupBox* buildKeywordList();
    void buildTitle(QGridLayout* g);
    void connectHandlers();
    void LoadAssignedKeywords();
    void cmdNeu_Click();
    void cmdDelete_Click();
    void cmdAddKeyword_Click();
    void cmdRemove_Click();
    void grdStichworte_LostFocus();

    frmLiteratur& m_owner;
};
