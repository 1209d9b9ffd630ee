#pragma once

#include "platform/ui/Form.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The support notice with a button that writes a mail to the hotline.
class frmSupport : public Form {
    Q_OBJECT
public:
    explicit frmSupport(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* cmdEMail = nullptr;
    QPushButton* cmdOK = nullptr;

    static QString NoticeText();

protected:
    void Form_Load() override;
};

inline FormHolder<frmSupport> frmSupportForm;
