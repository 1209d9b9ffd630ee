#pragma once
// The track editor: one track of the shown CD at a time, on a copy of the
// media form's contents list, with the composers and interprets already
// entered to choose from.

#include "platform/ui/Form.h"

class DataControl;
class QLineEdit;
class QPushButton;
class frmCDVideo;

class frmCDTitel : public Form {
public:
    explicit frmCDTitel(frmCDVideo& media);

    DataControl* datCDAVInhalte;
    DataControl* datAuswahlCDHersteller;
    DataControl* datAuswahlCDInterpret;
    QLineEdit* txtTitel;
    QPushButton* cmdNeueintrag;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void FillArtistCombos();
    void SyncWithMediaContents();
    void cmdNeuEintrag_Click();
    void cmdExit_Click();

    frmCDVideo& m_media;
};
