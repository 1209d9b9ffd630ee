#include "launch/StandardPages.h"

#include "launch/FormOpeners.h"

#include "services/ModuleFormControls.h"
#include "services/basConstants.h"

#include "platform/ui/DataControl.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace formcontrols;

namespace standardpages {

void BuildTablesPage(QWidget* page, FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables)
{
    BuildTablesPage(page, form, overview, tables, TablesChoice{});
}

void BuildTablesPage(QWidget* page, FormLifecycle& form, OverviewSource& overview, const QList<LookupTable>& tables,
                     TablesChoice choice)
{
    auto* outer = new QVBoxLayout(page);
    auto* frame = named(new QGroupBox(QStringLiteral("Tabellenverwaltung")), QStringLiteral("fraTabellen"));
    auto* f = new QVBoxLayout(frame);
    QList<QRadioButton*> options;
    for (int i = 0; i < tables.size(); ++i) {
        auto* option = named(new QRadioButton(QString::fromUtf8(tables[i].caption)),
                             QStringLiteral("optTabellenVerwaltung_%1").arg(i));
        options.append(option);
        f->addWidget(option);
    }
    if (choice.atStart >= 0 && choice.atStart < options.size())
        options[choice.atStart]->setChecked(true);
    QPushButton* open = button(QStringLiteral("cmdTabellenEditor"), "Tabelle &verwalten...");
    f->addWidget(open);
    outer->addWidget(frame);
    outer->addStretch();
    QObject::connect(open, &QPushButton::clicked, page, [&form, &overview, options, tables, choice] {
        int chosen = choice.whenNone;
        for (int i = 0; i < options.size(); ++i) {
            if (options[i]->isChecked()) {
                chosen = i;
                break;
            }
        }
        if (chosen < 0 || chosen >= tables.size())
            return;
        // The editor selects by the key alone, never by a module left from before.
        basConstants::gsTableEditorModule.clear();
        basVelunda::EditLookupTableThenClose(form, overview, QString::fromUtf8(tables[chosen].key));
    });
}

namespace {

// The three buttons of a voice comment, placed in the frame: play first,
// then recording and the sound file in the order asked.
struct VoiceButtons {
    QPushButton* play;
    QPushButton* record;
    QPushButton* soundFile;
};

VoiceButtons AddVoiceButtons(QGroupBox* frame, bool recordingSecond)
{
    auto* k = new QVBoxLayout(frame);
    const VoiceButtons b{button(QStringLiteral("cmdKlangAbspielen"), "Spracheingabe abs&pielen ..."),
                         button(QStringLiteral("cmdKlangAufnehmen"), "Spracheingabe auf&nehmen ..."),
                         button(QStringLiteral("cmdKlangVonPlatte"), "Spra&cheingabe von Datei übernehmen...")};
    k->addWidget(b.play);
    k->addWidget(recordingSecond ? b.record : b.soundFile);
    k->addWidget(recordingSecond ? b.soundFile : b.record);
    if (!recordingSecond)
        QWidget::setTabOrder(b.soundFile, b.record);
    b.play->setEnabled(false);
    return b;
}

void ConnectVoiceButtons(const VoiceButtons& b, const basVelunda::RecordMedia& media, QObject* context)
{
    QObject::connect(b.play, &QPushButton::clicked, context, [media] { basVelunda::PlayRecordSound(media); });
    QObject::connect(b.record, &QPushButton::clicked, context, [] { basVelunda::StartSoundRecorder(); });
    QObject::connect(b.soundFile, &QPushButton::clicked, context, [media] { basVelunda::ChooseSoundFromDisk(media); });
}

} // namespace

basVelunda::RecordMedia BuildMediaPanel(QWidget* page, QBoxLayout* into, DataControl* data, OverviewSource* overview,
                                        const PictureTexts& texts)
{
    basVelunda::RecordMedia media;
    media.data = data;
    media.overview = overview;
    media.wavePath = edit(QStringLiteral("txtPfadZurWav"), page);
    media.wavePath->hide();
    data->bind(media.wavePath, QStringLiteral("PfadZurWav"));
    if (texts.pictureBox) {
        media.picturePath = texts.pictureBox;
    } else {
        media.picturePath = edit(QStringLiteral("txtPfadZumBild"), page);
        media.picturePath->hide();
        data->bind(media.picturePath, QStringLiteral("PfadZumBild"));
    }

    auto* column = new QVBoxLayout;
    auto* pictures = new QGroupBox(QString::fromUtf8(texts.frame ? texts.frame : ""));
    auto* p = new QVBoxLayout(pictures);
    QPushButton* show = button(QStringLiteral("cmdZeigeBild"), texts.show);
    QPushButton* change = button(QStringLiteral("cmdDruckeBild"), texts.edit);
    QPushButton* fromDisk = button(QStringLiteral("cmdBildvonPlatte"), texts.fromDisk);
    QPushButton* scan = button(QStringLiteral("cmdBildVomScanner"), texts.scan);
    for (QPushButton* b : {show, change, fromDisk, scan})
        p->addWidget(b);
    if (texts.frame)
        column->addWidget(pictures);
    else
        pictures->deleteLater();   // voice comment only
    auto* comment = new QGroupBox(QStringLiteral("Mein Kommentar"));
    const VoiceButtons voice = AddVoiceButtons(comment, !texts.soundFileBeforeRecorder);
    column->addWidget(comment);
    column->addStretch();
    into->addLayout(column, 1);
    if (texts.frame) {
        media.showPicture = show;
        media.editPicture = change;
    }
    media.playSound = voice.play;
    for (QWidget* b : {show, change})
        b->setEnabled(false);

    auto on = [page](QPushButton* b, auto command) { QObject::connect(b, &QPushButton::clicked, page, command); };
    on(show, [media] { basVelunda::ShowRecordPicture(media); });
    on(change, [media] { basVelunda::EditRecordPicture(media); });
    on(fromDisk, [media] { basVelunda::ChoosePictureFromDisk(media); });
    on(scan, [] { basVelunda::StartScanner(); });
    ConnectVoiceButtons(voice, media, page);
    QObject::connect(data, &DataControl::Reposition, page, [media] {
        basVelunda::EnablePictureButtons(media);
        basVelunda::EnableSoundButtons(media);
    });
    return media;
}

VoicePanel BuildVoicePanel(QWidget* pathParent, DataControl* data, OverviewSource* overview, const char* title,
                           bool recordingSecond)
{
    VoicePanel panel;
    panel.media.data = data;
    panel.media.overview = overview;
    panel.media.wavePath = named(new QLineEdit(pathParent), QStringLiteral("txtPfadZurWav"));
    panel.media.wavePath->hide();
    data->bind(panel.media.wavePath, QStringLiteral("PfadZurWav"));

    panel.frame = named(new QGroupBox(QString::fromUtf8(title)), QStringLiteral("fraSounds"));
    const VoiceButtons voice = AddVoiceButtons(panel.frame, recordingSecond);
    panel.media.playSound = voice.play;
    ConnectVoiceButtons(voice, panel.media, panel.frame);
    return panel;
}

} // namespace standardpages
