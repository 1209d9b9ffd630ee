/*
 * Forwards each call to a function of the velunda_print library, looked up once and then kept in a
 * static pointer.
 */
#include "platform/Printers.h"

#include "platform/LoadableLibrary.h"

#include <QPagedPaintDevice>

namespace printers {

namespace {

// The cast checks nothing: F must match the exported function's signature.
template <class F>
F resolve(const char* symbol)
{
    return reinterpret_cast<F>(loadable::Resolve("velunda_print", symbol));
}

} // namespace

bool HasDefaultPrinter()
{
    // If the lookup throws, the static stays unset and the next call tries again.
    static const auto has = resolve<bool (*)()>("velunda_has_default_printer");
    return has();
}

std::unique_ptr<QPagedPaintDevice> DefaultPrinter(const QString& docName, bool fullPage)
{
    static const auto make = resolve<QPagedPaintDevice* (*)(const QString&, bool)>("velunda_new_default_printer");
    return std::unique_ptr<QPagedPaintDevice>(make(docName, fullPage));
}

QDialog* NewPrintDialog(QPagedPaintDevice& printer, QWidget* parent)
{
    static const auto make = resolve<QDialog* (*)(QPagedPaintDevice*, QWidget*)>("velunda_new_print_dialog");
    return make(&printer, parent);
}

} // namespace printers
