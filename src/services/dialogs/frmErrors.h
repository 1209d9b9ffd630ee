#pragma once
// The error list: the last run-time error the program recorded and, on
// request, the errors of the database's last failing call.

#include "platform/ui/Form.h"

class ImageBox;
class ListBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmErrors : public Form {
public:
    explicit frmErrors(QWidget* parent = nullptr);

    ListBox* lstErrors;
    QLabel* lblLastError;
    QLineEdit* txtErrors;
    QPlainTextEdit* txtErrorText;
    QPushButton* cmdRefresh;
    QPushButton* cmdClose;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void cmdRefresh_Click();
    void cmdClose_Click();
};

// The one error list of the program: loaded on first use, fresh after it closed.
inline FormHolder<frmErrors> frmErrorsForm;

namespace basVelunda {

// Fills the error list with the database's errors and shows it without
// waiting; with no errors, says so and closes the list.
void ShowJetErrors();

} // namespace basVelunda
