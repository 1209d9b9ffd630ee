#pragma once
// The archive window of one record of a module form: the record's picture
// or video files as a list of paths, each with an optional voice comment.
// Nothing but paths is stored; removing an entry never touches a file.
// Every archive of the program is this window with the row of its variant
// (media/archives/ArchiveVariants.h).

#include "media/archives/ArchiveVariants.h"

#include "services/records/ModuleForm.h"

#include "platform/ui/Form.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>

class DBGrid;
class DataControl;
class ImageBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace media {

class PictureCanvas;

class frmMediaArchiv : public Form, public ModuleForm {
public:
    // parent: the module form whose current record the archive belongs to;
    // it stays open (and on that record) while the archive is shown.
    frmMediaArchiv(const archives::Variant& variant, ModuleForm& parent);

    FormLifecycle& form() override { return *this; }
    DataControl* datPando() override { return m_datPando; }
    OverviewSource* overview() override;

    const archives::Variant& variant() const { return m_variant; }
    bool isPictureArchive() const { return m_variant.kind == archives::Kind::Picture; }

    QLineEdit* txtTitel = nullptr;
    QLineEdit* txtZiel = nullptr;   // txtAutor in the literature archives
    QLineEdit* txtLand = nullptr;   // drive book only
    QPushButton* cmdVonPlatte;      // cmdBildVonPlatte or cmdVideoVonPlatte
    QPushButton* cmdBildVomScanner;
    QPushButton* cmdExit;
    QGroupBox* fraPfade;
    DBGrid* dbgrdUebersicht;
    PictureCanvas* Lead1 = nullptr; // pictures
    QLabel* lblSizeCaption = nullptr;
    QLabel* lblFileAttrib = nullptr;
    QLabel* lblDateCaption = nullptr;
    QLabel* lblFileDate = nullptr;
    QLabel* lblDescription;
    QLabel* lblPfadZurWav;
    QPushButton* cmdWaveZuBild;
    QPushButton* cmdPlayWave;
    QPushButton* cmdCallRecorder;
    QPushButton* cmdAnsicht;
    QPushButton* cmdLoeschen;
    QPushButton* cmdPrint;
    QPushButton* cmdBrowser;
    QLabel* lblFormTitle;
    ImageBox* imgLOGO;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildHeader();
    void buildFrame();
    void fitCaptions();
    void FillHeader();
    void RequeryList();
    void datPando_Reposition();
    void datPando_Error(int DataErr, int& Response);
    void SetVoiceButtons();

    void cmdVonPlatte_Click();
    void cmdBildVomScanner_Click();
    void cmdLoeschen_Click();
    void cmdAnsicht_Click();
    void cmdPrint_Click();
    void cmdBrowser_Click();
    void cmdWaveZuBild_Click();
    void cmdPlayWave_Click();
    void cmdCallRecorder_Click();

    void AddPictures(const QStringList& files);
    void AddVideoLink(const QString& path);
    void MoveToLastEntry();

    // The parent's current record, or the entry's, field as text ("" for Null).
    QVariant parentValue(const QString& field) const;
    QVariant entryValue(const QString& field) const;
    qint64 entryCount() const;
    QString pathField() const;
    QString handOverValue(int which) const;
    QString listQueryName() const;
    QVariant listParameterValue() const;

    const archives::Variant& m_variant;
    ModuleForm* m_parent;
    QPointer<QWidget> m_parentWidget;
    DataControl* m_datPando;
};

namespace archives {

// Opens the archive of that variant for the module form's current record:
// a generic archive first gets the media-archive variables from the form;
// the window is shown modally; afterwards the header values are emptied
// where the variant asks for it.
void OpenArchive(const Variant& variant, ModuleForm& parent);

// Registers the nine archives as record windows of their module forms.
void RegisterArchives();

} // namespace archives

} // namespace media
