#pragma once
// The game's small question box: start, pause and game over. It reads its
// title and text from the hand-over and answers in gbBricksDialogAnswer.

#include "platform/ui/Form.h"

class ImageBox;
class QLabel;
class QPushButton;

class frmVLXBricksDial : public Form {
public:
    explicit frmVLXBricksDial(QWidget* parent = nullptr);

    QLabel* lblFormTitle;
    ImageBox* imgLOGO;
    QLabel* Image1;
    QLabel* lbl1;
    QPushButton* comCancel;
    QPushButton* comDef;

    void comDef_Click();
    void comCancel_Click();

protected:
    void Form_Load() override;

private:
    void LocalizefrmVLXBricksDial() {}
};

class QPlainTextEdit;

class frmVLXBricksHelp : public Form {
public:
    explicit frmVLXBricksHelp(QWidget* parent = nullptr);

    QPlainTextEdit* txtHint;
    QPushButton* cmdOK;

    void cmdOK_Click();
    static QString InstructionsText();

protected:
    void Form_Load() override;

private:
    void LocalizefrmVLXBricksHelp() {}
};
