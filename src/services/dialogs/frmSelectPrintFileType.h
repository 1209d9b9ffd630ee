#pragma once
// "Datei-Exportformat": asks which file type a report written to a file
// gets. Its answer is the number of the chosen type (0 .. 18, the report
// control's file-type numbers) or -1 after "Abbruch"/Esc.

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <functional>

class ImageBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmSelectPrintFileType : public Form {
public:
    using Chosen = std::function<void(int type)>;
    explicit frmSelectPrintFileType(Chosen chosen = {}, QWidget* parent = nullptr);

    // Shows the dialog modally and returns its answer.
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

    const Chosen m_chosen;
};
