#pragma once

#include "platform/ui/Form.h"

// The program's one main window; stays loaded until the program ends.
class frmMain : public MainForm {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

protected:
    void Form_Load() override;
};

// The loaded main window (a fresh one after it was unloaded).
inline FormHolder<frmMain> frmMainForm;
