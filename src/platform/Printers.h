#pragma once
// The system's printers. Print support is a library of its own, loaded on
// the first call here (see LoadableLibrary.h): the start maps none of it.

#include <QString>

#include <memory>

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace printers {

// Whether a default printer is set up.
bool HasDefaultPrinter();

// The default printer at high resolution, the document named docName and,
// with fullPage, the page's origin at the paper's corner; nullptr when no
// default printer is set up.
std::unique_ptr<QPagedPaintDevice> DefaultPrinter(const QString& docName, bool fullPage);

// The print dialog for a printer DefaultPrinter made; the caller shows it
// (as a modal form) and deletes it.
QDialog* NewPrintDialog(QPagedPaintDevice& printer, QWidget* parent);

} // namespace printers
