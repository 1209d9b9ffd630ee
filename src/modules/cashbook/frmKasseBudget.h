#pragma once
// "Budgetverwaltung": the limits of the accounts, income types or expense
// types beside what was booked against them, with totals; the limit of the
// listed entry can be changed and the automatic budget check switched.

#include "platform/ui/Form.h"

class DataControl;
class DBGrid;
class ImageBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmKasseBudget : public Form {
public:
    explicit frmKasseBudget(QWidget* parent = nullptr);

    // Opens the dialog modally; a non-empty message is the budget check's
    // warning, shown on opening with only the exceeded entries listed.
    static void Open(const QString& message, QWidget* opener = nullptr);

    QRadioButton* optBudgetKontoEinArtAusgArt[3];
    QCheckBox* chkShowDetails;
    QCheckBox* chkBudgetsPruefen;
    QCheckBox* chkCritial;
    DBGrid* dbgrdBudget;
    DataControl* datPando;
    QLineEdit* txtTotalLimit;
    QLineEdit* txtTotalSumme;
    QLineEdit* txtTotalPercent;
    QLineEdit* txtLimitBudget;
    QPushButton* cmdChangeLimit;
    QPushButton* cmdExit;
    QLabel* lblMessageLabel;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void buildControls();
    void buildGrid();
    int selectedCategory() const;
    void optBudgetKontoEinArtAusgArt_Click();
    void datPando_Reposition();
    void cmdChangeLimit_Click();
    void chkBudgetsPruefen_Click();
    void showStoredSetting();
};
