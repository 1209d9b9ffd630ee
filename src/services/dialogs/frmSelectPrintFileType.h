#pragma once
// "Datei-Exportformat": asks which file type a report written to a file
// gets. The answer is left in giPrintFileType: the number of the chosen
// type (0 .. 18, the report control's file-type numbers) or -1 after
// "Abbruch"/Esc.

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

class ImageBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSelectPrintFileType : public Form {
public:
    explicit frmSelectPrintFileType(QWidget* parent = nullptr);

    // Shows the dialog modally and returns giPrintFileType.
    static int Choose(QWidget* opener = nullptr);
    static const QStringList& Captions();

    QLabel* lblFormTitle;
    ImageBox* imgLOGO;
    QGroupBox* Frame1;
    ControlArray<QRadioButton> optPrintFileType;
    QPushButton* cmdOK;
    QPushButton* cmdAbort;

protected:
    void Form_Load() override;

private:
    void cmdOK_Click();
    void cmdAbort_Click();
};
