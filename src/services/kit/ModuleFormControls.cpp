/*
 * Builds named widgets, page layouts and focus hooks for forms. The layout builders stack:
 * framedPage puts a grid into a titledFrame, which in turn is added to the column that pageColumn
 * installs on the page. The focus hooks are event filters owned by the widget they watch, so the
 * pointer from new need not be kept.
 */
#include "services/kit/ModuleFormControls.h"

#include "services/records/ResumeNext.h"
#include "services/dialogs/frmNoEntryYet.h"

#include "platform/ui/DBCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace formcontrols {

namespace {

// Runs one action when the watched widget receives one type of event. As the widget's child it is
// deleted with it, so whatever the action captures must stay valid for as long as the widget does.
class FocusHook : public QObject {
public:
    FocusHook(QWidget* widget, QEvent::Type type, std::function<void()> action)
        : QObject(widget), m_type(type), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A closing drop-down list hands the focus back to its own box: the
        // box did not come from another control.
        if (event->type() == m_type
            && (m_type != QEvent::FocusIn || static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason))
            m_action();
        // The event is only observed: returning true would keep it from the widget, which has to
        // handle its own focus change.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

QLabel* caption(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

QGroupBox* titledFrame(QBoxLayout* into, const char* title, const char* name)
{
    auto* box = named(new QGroupBox(QString::fromUtf8(title)), QString::fromLatin1(name));
    into->addWidget(box);
    return box;
}

QVBoxLayout* pageColumn(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 2, 4, 2);
    return outer;
}

QGridLayout* framedPage(QWidget* page, const char* title, const char* name)
{
    return new QGridLayout(titledFrame(pageColumn(page), title, name));
}

KeyRule::NeedsRecord needsRecord(DataControl* data)
{
    // Both lambdas run later, when the rule is applied: the recordset is looked up anew each time,
    // and data must outlive the rule.
    return {[data] { return data->Recordset(); },
            [] { basVelunda::ResumeNext([] { Dialogs::ShowModal(frmNoEntryYetForm.get()); }); }};
}

QPushButton* button(const QString& name, const char* text, QWidget* parent)
{
    return named(new QPushButton(QString::fromUtf8(text), parent), name);
}

QLineEdit* edit(const QString& name, QWidget* parent)
{
    return named(new QLineEdit(parent), name);
}

DBCombo* lookupCombo(const QString& name, DataControl* rows, const char* listField, const char* boundColumn)
{
    // Made without a parent, so the caller has to put the combo into a layout or give it one.
    auto* combo = named(new DBCombo(DBCombo::DropdownList), name);
    combo->setRowSource(rows);
    combo->setListField(QString::fromLatin1(listField));
    combo->setBoundColumn(QString::fromLatin1(boundColumn));
    return combo;
}

void onFocus(QWidget* widget, std::function<void()> action)
{
    new FocusHook(widget, QEvent::FocusIn, std::move(action));
}

void onFocusOut(QWidget* widget, std::function<void()> action)
{
    new FocusHook(widget, QEvent::FocusOut, std::move(action));
}

void focusOrder(std::initializer_list<QWidget*> widgets)
{
    // For A, B, C the links made are A to B and B to C; the first widget only fills previous. The
    // widgets should already be in the same window, as setTabOrder does not link across windows.
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace formcontrols
