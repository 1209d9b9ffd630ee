#pragma once

#include <QMainWindow>

// The program's one main window.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    static frmMain* instance();
    static void unloadInstance();

private:
    explicit frmMain(QWidget* parent = nullptr);
};
