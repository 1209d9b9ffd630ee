#pragma once
// The archive window of one record of a module form: the record's picture
// or video files as a list of paths, each with an optional voice comment.
// Nothing but paths is stored; removing an entry never touches a file.
// Every archive of the program is this window with the row of its variant
// (media/archives/ArchiveVariants.h), opened on a request: the key of its
// parent record and the header texts. The window is built in
// frmMediaArchiv.cpp; adding, removing and the voice comment are in
// frmMediaArchiv_commands.cpp, what only pictures or only videos do in
// frmMediaArchiv_pictures.cpp and frmMediaArchiv_videos.cpp.

#include "media/archives/ArchiveVariants.h"

#include "services/kit/MediaRequests.h"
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
    frmMediaArchiv(const archives::Variant& variant, ModuleForm& parent, const mediarequests::ArchiveRequest& request);

    FormLifecycle& form() override { return *this; }
    DataControl* datPando() override { return m_datPando; }
    OverviewSource* overview() override;

    const archives::Variant& variant() const { return m_variant; }
    // A field's value as text; "" for Null or none.
    static QString asText(const QVariant& value);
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
    void buildCommands();
    void buildFrame();
    void buildPictureView();
    void buildVideoView();
    void connectCommands();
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
    void ShowPreview(const QString& path);
    void ShowVideoFile(const QString& path);
    void ViewPicture();
    void PlayVideo();

    // The current entry's field; invalid without one.
    QVariant entryValue(const QString& field) const;
    qint64 entryCount() const;
    QString pathField() const;
    // A browser text of the variant: a field of the current entry (bound) or
    // a pattern of the header texts.
    QString browserText(const char* source) const;

    static void notice(const QString& text);

    const archives::Variant& m_variant;
    const mediarequests::ArchiveRequest m_request;
    ModuleForm* m_parent;
    QPointer<QWidget> m_parentWidget;
    DataControl* m_datPando;
};

namespace archives {

// Opens the archive of that variant for the module form's current record,
// modally. A bound archive's request is made here from the parent's current
// record (its key and header fields); a generic one shows what the form
// handed over.
void OpenArchive(const Variant& variant, ModuleForm& parent, const mediarequests::ArchiveRequest& request);

// Registers the nine archives as record windows of their module forms.
void RegisterArchives();

} // namespace archives

} // namespace media
