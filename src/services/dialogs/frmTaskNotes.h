#pragma once
// Small editor for the note of one task. The text comes in and goes back
// through basConstants::gsTransferText; Zurück leaves it as it was.

#include "platform/ui/Form.h"

class ImageBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmTaskNotes : public Form {
public:
    explicit frmTaskNotes(QWidget* parent = nullptr);

    QLabel* lblFormTitle;
    QPlainTextEdit* txtNotizen;
    QPushButton* cmdAccept;
    QPushButton* cmdCancel;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void txtNotizen_Change();
    void cmdAccept_Click();
    void cmdCancel_Click();
};
