#pragma once
// Tells the user, before a report preview opens, that the preview can also
// mail, print and save the report. The user can switch the hint off.

#include "platform/ui/Form.h"

class ImageBox;
class QCheckBox;
class QLabel;
class QPushButton;

class frmDruckHinweis : public Form {
public:
    explicit frmDruckHinweis(QWidget* parent = nullptr);

    // What every report command does before its preview: shows the hint
    // modally unless the user switched it off.
    static void ShowBeforePreview(QWidget* opener = nullptr);
    // The stored choice "show no more": missing, False or no Boolean shows the hint.
    static bool StoredChoice();

    QLabel* lblHinweis;
    QLabel* lblText1;
    QLabel* lblText2;
    ImageBox* imgPreviewBar;
    QCheckBox* chkShowNoMore;
    QPushButton* cmdOK;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void chkShowNoMore_Click();
    void cmdOK_Click();
};
