#pragma once
// "VELUNDA Update": brings the program database up to date from the update
// file beside the program and then ends the program, once every open
// window has stored its record, so that it is started on the new tables.

#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

class ImageBox;

class frmVelundaUpgrade : public Form {
public:
    explicit frmVelundaUpgrade(QWidget* parent = nullptr);

    QLabel* lblFormTitle = nullptr;
    ImageBox* imgLOGO = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCopy = nullptr;
    QList<QLineEdit*> txt;      // txt1 to txt7: the update file's description record
    QList<QLabel*> labels;      // Label1 to Label7
    QLabel* Label8 = nullptr;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void lblFormTitle_DblClick();
    // Closes every other open window (each stores its record on the way);
    // false when one refused to close.
    bool CloseOtherWindows();

    int m_titleClicks = 1;
};
