/*
 * Lets a test watch and steer the loading, activation and unloading of a form. The handlers append
 * the form's object name and the event to a list owned by the caller, so forms sharing one list
 * also show their order among each other. The public fields make the next unload fail, close the
 * form while it loads, or run code on resize.
 */
#pragma once
// A form that writes its life cycle into a shared log.

#include "platform/ui/Form.h"

#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <functional>

class ProbeForm : public Form {
    Q_OBJECT
public:
    inline static int created = 0;

    // The log is borrowed and must outlive the form; with nullptr nothing is recorded.
    explicit ProbeForm(const QString& name = QStringLiteral("frmProbe"), QStringList* log = nullptr)
        : serial(++created), m_log(log)
    {
        setObjectName(name);
        cmdEscape = new QPushButton(QStringLiteral("Schließen"), this);
        cmdEscape->setObjectName(QStringLiteral("cmdEscape"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(cmdEscape);
        connect(cmdEscape, &QPushButton::clicked, this, [this] { Unload(); });
    }

    QPushButton* cmdEscape;
    int refuseIn = 0; // 1: QueryUnload refuses, 2: Unload refuses
    bool unloadOnLoad = false;
    int loads = 0;
    // Stays -1 until a QueryUnload has come.
    int lastUnloadMode = -1;
    // Tells a new form from a deleted one even when both had the same address.
    const int serial;
    std::function<void()> resized; // what its code does on each change of its size

protected:
    void Form_Load() override
    {
        ++loads;
        note(QStringLiteral("Load"));
        if (unloadOnLoad)
            Unload();
    }
    void Form_Activate() override { note(QStringLiteral("Activate")); }
    void Form_Resize() override
    {
        if (resized)
            resized();
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        lastUnloadMode = UnloadMode;
        note(QStringLiteral("QueryUnload %1").arg(UnloadMode));
        if (refuseIn == 1)
            Cancel = 1;
    }
    void Form_Unload(int& Cancel) override
    {
        note(QStringLiteral("Unload"));
        if (refuseIn == 2)
            Cancel = 1;
    }

private:
    void note(const QString& what)
    {
        if (m_log)
            m_log->append(objectName() + QLatin1Char(' ') + what);
    }
    QStringList* m_log;
};
