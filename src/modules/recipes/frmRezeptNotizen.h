#pragma once
// "Rezepte", the notes editor: the further notes of the recipe form's
// current recipe, stored at once on "Übernehmen".

#include "platform/ui/Form.h"

class QPlainTextEdit;
class QPushButton;
class frmRecipe;

class frmRezeptNotizen : public Form {
public:
    explicit frmRezeptNotizen(frmRecipe& owner, QWidget* parent = nullptr);

    QPlainTextEdit* txtNotizen;
    QPushButton* cmdAccept;
    QPushButton* cmdCancel;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdAccept_Click();

    frmRecipe& m_owner;
};
