#pragma once
// A module form's report page built from a list of (caption, request): an
// option per report (optListeNummer_i, the first chosen), the period boxes
// "Abfrage auf folgende Zeitspanne beschränken" and "Druck&vorschau ..."
// (cmdDruckVorschau). The preview runs the shared steps: the print hint,
// records to report on, the entry's own check, the period, then the report.

#include "services/kit/PeriodInput.h"
#include "services/kit/ReportLaunch.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class DataControl;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace reportpage {

// What the user chose when the preview starts.
struct Choice {
    int index = 0;
    std::optional<periodinput::Period> period;   // none: no period typed
};

struct Entry {
    const char* caption = "";
    std::function<ReportLaunch::Request(const Choice&)> request;
    // A value the report needs: the message to show when it is missing, "" when all is there.
    std::function<QString()> refuse = {};
};

struct Table {
    QList<Entry> entries;
    DataControl* records = nullptr;   // no rows: the no-entry window, no report
    bool period = true;               // the page has the period boxes
    const char* fromName = "txtReportFROM";
    const char* toName = "txtReportTo";
    const char* previewText = "Druck&vorschau ...";
    int chosenAtStart = 0;            // the option chosen when the page is built; -1: none
    // A form whose preview has steps of its own (its own checks and texts):
    // the button calls this with the chosen entry (0 when none is chosen)
    // instead of running the shared steps; the entries then need no request.
    std::function<void(int index)> run = {};
};

} // namespace reportpage

class ReportPage : public QObject {
    Q_OBJECT
public:
    ReportPage(QWidget* page, const reportpage::Table& table);

    // Room for a form's own controls: the list frame's grid (one row per
    // entry) and the column at the right above "Ausgabe".
    QGridLayout* lists() const { return m_lists; }
    QVBoxLayout* right() const { return m_right; }
    QRadioButton* option(int index) const { return m_options.value(index); }
    // The first chosen entry; 0 when none is chosen.
    int chosen() const;

    // What the button does: the form's own steps (Table::run) with the
    // chosen entry, or else the preview.
    void run();
    // The preview of the chosen report with the shared steps. Returns the
    // report's error number; -1 when a check stopped it.
    int preview();

private:

    QList<reportpage::Entry> m_entries;
    std::function<void(int)> m_run;
    DataControl* m_records;
    QList<QRadioButton*> m_options;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QGridLayout* m_lists = nullptr;
    QVBoxLayout* m_right = nullptr;
};
