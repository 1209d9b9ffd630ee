/*
 * Declares the credits dialog and its one program-wide holder; the widget pointers are null until
 * the constructor fills them.
 */
#pragma once

#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The forward declaration suffices for pointers; code using their members needs ImageBox.h.
class ImageBox;

// Credits: who made the program, and a contact address to copy.
class frmXAbout2 : public Form {
    Q_OBJECT
public:
    explicit frmXAbout2(QWidget* parent = nullptr);

    ImageBox* imgLOGO = nullptr;
    ImageBox* Image1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLineEdit* txtPando = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

inline FormHolder<frmXAbout2> frmXAbout2Form;
