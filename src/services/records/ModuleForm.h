#pragma once
// What the shared procedures need of a module form and of the main window.
//
// A module form shows one record of its module on a copy of the overview's
// cursor. The procedures reach its members through this interface instead
// of by name; a member a form lacks is nullptr, and the steps that use it do
// nothing there (the title field of the drive book, for instance).

#include <QString>

class DataControl;
class FormLifecycle;
class OverviewSource;
class QLineEdit;
class SSTab;
class StatusBar;

class ModuleForm {
public:
    virtual ~ModuleForm() = default;

    virtual FormLifecycle& form() = 0;
    virtual DataControl* datPando() = 0;
    virtual SSTab* SSTab1() { return nullptr; }
    // The title field. A form with one per media kind returns the one of
    // that kind; the others ignore index.
    virtual QLineEdit* txtDefaultFeld(int index = 0) { return nullptr; }

    // The main window's overview the form works on, handed in when the
    // form was made.
    virtual OverviewSource* overview() = 0;

    // The form's name, which selects the defaults of a new record.
    QString Name();
};

// The main window as the module forms see it: its size and caption, the
// overview's data control, the status bar and the media kind shown. Each
// form gets it from the factory that makes the form.
class OverviewSource {
public:
    virtual ~OverviewSource() = default;

    virtual FormLifecycle& MainWindow() = 0;
    virtual DataControl* OverviewData() = 0;      // the overview's datPando
    virtual StatusBar* stsStatusBar() = 0;        // panels numbered from 1
    virtual int MediaKind() const = 0;            // 0 CD .. 4 book
    // The last step of a module form's unload.
    virtual void AfterModuleUnload() = 0;
};
