#pragma once
// A module form keeps the size it opened with on every page: clicks through
// every visible page of its tab control "SSTab1" as a user would and notes
// each page on which the form's size changed or whose content needs more
// room than the page has.

#include <QSize>
#include <QStringList>

class QWidget;
class FormLifecycle;

namespace pagesizes {

// Findings as "page 'caption': …"; empty when the size held. `opened` is
// the size the form opened with (its present size when not given). Ends on
// the page the form was on.
QStringList PagesThatResize(QWidget* form, QSize opened = QSize());

// The form's size and, for every page, that its content fits the page.
QStringList SizeChanged(QWidget* form, const QSize& opened, const QString& when);

// Every page, then the activation a closing dialog brings, then every page
// again: the findings of all three.
QStringList PagesAndActivation(QWidget* form, FormLifecycle& lifecycle);

} // namespace pagesizes
