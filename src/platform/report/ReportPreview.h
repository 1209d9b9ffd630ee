#pragma once
// The report's preview window: pages one at a time, zoom, print on the
// default printer and save as a file. Opened modally through the dialog
// service; its messages and the save dialog go through it as well.

#include "platform/report/ReportDocument.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

namespace report {

class frmReportPreview : public Form {
public:
    explicit frmReportPreview(ReportDocument doc, QWidget* parent = nullptr);

    int CurrentPage() const { return m_page; }     // 0-based
    double Zoom() const;
    const ReportDocument& Document() const { return m_doc; }

    QPushButton* cmdFirst;
    QPushButton* cmdPrevious;
    QLabel* lblPage;
    QPushButton* cmdNext;
    QPushButton* cmdLast;
    QComboBox* cboZoom;
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdMail;
    QPushButton* cmdClose;
    QScrollArea* scrPage;
    QLabel* imgPage;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    QList<QPushButton*> commands() const;   // print, save, mail, close
    int pageLabelWidth(int digits) const;   // in pixels, for a count of that many digits
    int navigationWidth() const;            // of the page commands' row, in pixels
    int commandsWidth() const;              // of their row, in pixels
    void showPage(int page);
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdMail_Click();

    ReportDocument m_doc;
    int m_page = 0;
    int m_pageLabelWidth = 0;   // the page label's, where a longer count widened it
    QTimer* m_counting = nullptr;   // counts the pages in steps after the first is shown
};

// The file types the save command offers, in the order of its filter list.
struct SaveChoice {
    QString description;
    QString pattern;
    int fileType;
};
const QList<SaveChoice>& SaveChoices();

// Opens the preview modally over owner.
void ShowPreview(const ReportDocument& doc, QWidget* owner);

} // namespace report
