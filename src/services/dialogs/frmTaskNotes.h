#pragma once
// Small editor for the note of one task. It shows the text it is given and
// hands the edited text to `accepted` on "Übernehmen"; Zurück hands back
// nothing.

#include "platform/ui/Form.h"

#include <functional>

class ImageBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmTaskNotes : public Form {
public:
    using Accepted = std::function<void(const QString& text)>;
    explicit frmTaskNotes(const QString& text = {}, Accepted accepted = {}, QWidget* parent = nullptr);

    // Shows the editor modally on the text; the text accepted (its lines
    // broken with CR LF), or the text as it came when nothing was accepted.
    static QString Edit(const QString& text, QWidget* opener = nullptr);

    QLabel* lblFormTitle;
    QPlainTextEdit* txtNotizen;
    QPushButton* cmdAccept;
    QPushButton* cmdCancel;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void txtNotizen_Change();
    void cmdAccept_Click();
    void cmdCancel_Click();

    const QString m_text;
    const Accepted m_accepted;
};
