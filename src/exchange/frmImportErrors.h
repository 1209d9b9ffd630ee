#pragma once
// The import's list of the database's errors of its last failing call, shown
// without waiting beside the assistant, and the assistant's data-error report
// that offers it.

#include "platform/ui/Form.h"

class ListBox;
class QPushButton;
class QWidget;
class AppError;

class frmImportErrors : public Form {
public:
    explicit frmImportErrors(QWidget* parent = nullptr);

    ListBox* lstErrors = nullptr;
    QWidget* picButtons = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void Form_Load() override;
    void Form_Resize() override;
};

inline FormHolder<frmImportErrors> frmImportErrorsForm;

namespace exchange {

// Fills and shows the list; with no errors of the database, says so and
// closes it. owner: the window it stands beside (a modal one blocks every
// window but its own children); else the modal window in front, if any.
void ShowJetErrorList(QWidget* owner = nullptr);

// "The following Error occurred:" with the error's text and number; when the
// database's last failing call raised the same number, offers the list
// beside owner.
void ShowDataError(const AppError& error, QWidget* owner = nullptr);

} // namespace exchange
