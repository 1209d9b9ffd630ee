// The system's printers through Qt Print Support, loaded by
// platform/Printers.cpp when a report or picture is first printed: the
// start maps no print support.

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

extern "C" Q_DECL_EXPORT bool velunda_has_default_printer()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

// The default printer at high resolution with the document's name; nullptr
// when no default printer is set up. The caller deletes it.
extern "C" Q_DECL_EXPORT QPagedPaintDevice* velunda_new_default_printer(const QString& docName, bool fullPage)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto* printer = new QPrinter(info, QPrinter::HighResolution);
    printer->setFullPage(fullPage);
    printer->setDocName(docName);
    return printer;
}

// The print dialog for a printer made above.
extern "C" Q_DECL_EXPORT QDialog* velunda_new_print_dialog(QPagedPaintDevice* printer, QWidget* parent)
{
    return new QPrintDialog(static_cast<QPrinter*>(printer), parent);
}
