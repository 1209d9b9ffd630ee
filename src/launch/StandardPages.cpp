#include "launch/StandardPages.h"

#include "launch/FormOpeners.h"

#include "services/ModuleFormControls.h"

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
    auto* frame = new QGroupBox(QStringLiteral("Tabellenverwaltung"));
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
        if (chosen >= 0 && chosen < tables.size())
            basVelunda::EditLookupTableThenClose(form, overview, QString::fromUtf8(tables[chosen].key));
    });
}

basVelunda::RecordMedia BuildMediaPanel(QWidget* page, QBoxLayout* into, DataControl* data, OverviewSource* overview,
                                        const PictureTexts& texts)
{
    basVelunda::RecordMedia media;
    media.data = data;
    media.overview = overview;
    media.picturePath = edit(QStringLiteral("txtPfadZumBild"), page);
    media.wavePath = edit(QStringLiteral("txtPfadZurWav"), page);
    media.picturePath->hide();
    media.wavePath->hide();
    data->bind({{media.picturePath, "PfadZumBild"}, {media.wavePath, "PfadZurWav"}});

    auto* column = new QVBoxLayout;
    auto* pictures = new QGroupBox(QString::fromUtf8(texts.frame));
    auto* p = new QVBoxLayout(pictures);
    QPushButton* show = button(QStringLiteral("cmdZeigeBild"), texts.show);
    QPushButton* change = button(QStringLiteral("cmdDruckeBild"), texts.edit);
    QPushButton* fromDisk = button(QStringLiteral("cmdBildvonPlatte"), texts.fromDisk);
    QPushButton* scan = button(QStringLiteral("cmdBildVomScanner"), texts.scan);
    for (QPushButton* b : {show, change, fromDisk, scan})
        p->addWidget(b);
    column->addWidget(pictures);
    auto* comment = new QGroupBox(QStringLiteral("Mein Kommentar"));
    auto* k = new QVBoxLayout(comment);
    QPushButton* play = button(QStringLiteral("cmdKlangAbspielen"), "Spracheingabe abs&pielen ...");
    QPushButton* record = button(QStringLiteral("cmdKlangAufnehmen"), "Spracheingabe auf&nehmen ...");
    QPushButton* soundFile = button(QStringLiteral("cmdKlangVonPlatte"), "Spra&cheingabe von Datei übernehmen...");
    for (QPushButton* b : {play, record, soundFile})
        k->addWidget(b);
    column->addWidget(comment);
    column->addStretch();
    into->addLayout(column, 1);
    media.showPicture = show;
    media.editPicture = change;
    media.playSound = play;
    for (QWidget* b : {media.showPicture, media.editPicture, media.playSound})
        b->setEnabled(false);

    auto on = [page](QPushButton* b, auto command) { QObject::connect(b, &QPushButton::clicked, page, command); };
    on(show, [media] { basVelunda::ShowRecordPicture(media); });
    on(change, [media] { basVelunda::EditRecordPicture(media); });
    on(fromDisk, [media] { basVelunda::ChoosePictureFromDisk(media); });
    on(scan, [] { basVelunda::StartScanner(); });
    on(play, [media] { basVelunda::PlayRecordSound(media); });
    on(record, [] { basVelunda::StartSoundRecorder(); });
    on(soundFile, [media] { basVelunda::ChooseSoundFromDisk(media); });
    QObject::connect(data, &DataControl::Reposition, page, [media] {
        basVelunda::EnablePictureButtons(media);
        basVelunda::EnableSoundButtons(media);
    });
    return media;
}

} // namespace standardpages
