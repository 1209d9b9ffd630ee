#pragma once
// A module form as the benchmarks reach it: made by the form registry as the
// main window makes it, its controls found by their names. A benchmark so
// needs no form's header, and a change to the forms' shared base does not
// recompile it.

#include "services/kit/FormRegistry.h"
#include "services/kit/ModuleCatalogue.h"
#include "services/records/ModuleForm.h"

#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

class BenchForm {
public:
    BenchForm() = default;

    // The area's module form from its registered factory (the module's
    // forms must be registered), not loaded yet. Ends the benchmark when
    // there is none.
    static BenchForm Make(modules::Area area, OverviewSource& overview)
    {
        const QString name = modules::FormName(area);
        BenchForm made;
        made.m_widget = basVelunda::CreateForm(name, overview);
        made.m_life = dynamic_cast<FormLifecycle*>(made.m_widget);
        made.m_module = dynamic_cast<ModuleForm*>(made.m_widget);
        if (!made.m_life || !made.m_module) {
            std::fprintf(stderr, "no module form %s registered\n", qPrintable(name));
            std::exit(2);
        }
        return made;
    }

    explicit operator bool() const { return m_widget; }
    QWidget* widget() const { return m_widget; }
    FormLifecycle* operator->() const { return m_life; }
    ModuleForm& module() const { return *m_module; }

    // The form's control of that name; a missing one ends the benchmark.
    template <class T = QWidget>
    T* control(const char* name) const
    {
        T* found = m_widget->findChild<T*>(QString::fromLatin1(name));
        if (!found) {
            std::fprintf(stderr, "%s has no control %s\n", qPrintable(m_widget->objectName()), name);
            std::exit(2);
        }
        return found;
    }

    // Unloads the form and lets it be deleted now.
    void close()
    {
        if (!m_life)
            return;
        m_life->Unload();
        *this = BenchForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QWidget* m_widget = nullptr;
    FormLifecycle* m_life = nullptr;
    ModuleForm* m_module = nullptr;
};

// Loads the area's module form on the overview's record, shows it and runs
// its activation, as the main window opens it.
inline BenchForm OpenModuleFormOn(modules::Area area, OverviewSource& overview)
{
    BenchForm form = BenchForm::Make(area, overview);
    form->Load();
    form.widget()->show();
    form->RunPendingActivation();
    return form;
}
