/*
 * Reads the track list of an audio CD and copies it as contents rows into the medium shown on the
 * media form. Loading opens the drive, each activation reads the disc, and unloading closes the
 * drive. ReadAudioCD fills m_contents, which is what cmdAppendRecords_Click writes later, so the
 * append works from the listing and not from a new read. m_tracksRead records whether the current
 * disc is already listed, which keeps repeated activations from listing it twice.
 */
#include "modules/medialibrary/frmCDReadout.h"

#include "modules/medialibrary/basCDVideo.h"
#include "modules/medialibrary/frmCDVideo.h"

#include "services/dialogs/DialogPlacement.h"
#include "services/kit/ModuleFormControls.h"
#include "services/records/ResumeNext.h"
#include "services/records/basVelunda.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Msg.h"
#include "platform/ui/Twips.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using basVelunda::ResumeNext;

frmCDReadout::frmCDReadout(frmCDVideo& media) : m_media(media)
{
    setObjectName(QStringLiteral("frmCDReadout"));
    SetCaption(QStringLiteral("CD auslesen"));
    auto* g = new QGridLayout(this);
    totalplay = formcontrols::named(new QLabel, QStringLiteral("totalplay"));
    tracktime = formcontrols::named(new QLabel, QStringLiteral("tracktime"));
    lstTracks = formcontrols::named(new ListBox, QStringLiteral("lstTracks"));
    cmdAppendRecords = formcontrols::button(QStringLiteral("cmdAppendRecords"), "Titel in CD Verwaltung übernehmen");
    cmdExit = formcontrols::button(QStringLiteral("cmdExit"), "Abbruch");
    // Stays disabled until ReadAudioCD has filled m_contents; before that there are no tracks to
    // append.
    cmdAppendRecords->setEnabled(false);
    g->addWidget(totalplay, 0, 0);
    g->addWidget(tracktime, 0, 1, Qt::AlignRight);
    g->addWidget(lstTracks, 1, 0, 1, 2);
    g->addWidget(cmdAppendRecords, 2, 0);
    g->addWidget(cmdExit, 2, 1);
    // Exit is both the default and the cancel button, so a stray Enter leaves the dialog and does
    // not start the append.
    SetDefaultButton(cmdExit);
    SetCancelButton(cmdExit);
    connect(cmdAppendRecords, &QPushButton::clicked, this, [this] { cmdAppendRecords_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    resize(twips(5310), twips(5790));
}

// No drive: the reader closes again before it is shown.
void frmCDReadout::Form_Load()
{
    MousePointer::Set(MousePointer::Default);
    DialogPlacement::PlaceOverMainWindow(*this);
    // Forces the first read after a load to fill the list again, even if the form was loaded
    // before.
    m_tracksRead = false;
    if (!m_drive.open(audiocd::DeviceName()))
        Unload();
}

// Runs on each activation, also when the user returns from another window, so the read has to cope
// with being repeated.
void frmCDReadout::Form_Activate()
{
    ReadAudioCD();
    MousePointer::Set(MousePointer::Default);
}

// Closes only the drive this reader opened.
void frmCDReadout::Form_Unload(int&)
{
    m_drive.close();
}

// Has three outcomes: no audio disc shows a notice, a disc not yet listed fills the labels, the
// list and m_contents, and a disc already listed only has its track time set again.
void frmCDReadout::ReadAudioCD()
{
    const audiocd::Contents read = m_drive.read();
    if (!read.audio) {
        // Going back to the unread state lets a disc that is found on a later activation be listed
        // afresh.
        if (m_tracksRead) {
            m_tracksRead = false;
            totalplay->clear();
            tracktime->clear();
        }
        lstTracks->AddItem(QStringLiteral("- Keine CD eingelegt"));
        lstTracks->AddItem(QStringLiteral("  oder keine Audio CD -"));
        return;
    }
    if (!m_tracksRead) {
        // A disc of one track lists that track like any other.
        m_contents = read;
        totalplay->setText(QStringLiteral("Title: %1  Gesamtspielzeit: %2").arg(read.tracks).arg(read.total));
        lstTracks->Clear();
        cmdAppendRecords->setEnabled(true);
        // Tracks count from 1 and lengths from 0, so track 1 shows lengths entry 0. value() gives
        // an empty text for a length that is not there, where plain indexing would go out of
        // range.
        for (int i = 1; i <= read.tracks; ++i)
            lstTracks->AddItem(QStringLiteral("Titel Nr. %1  Dauer %2").arg(i).arg(read.lengths.value(i - 1)));
        m_tracksRead = true;
    }
    // Shows the length of the first track, taken from the stored contents and not from the read
    // just made.
    tracktime->setText(QStringLiteral("Track time: ") + m_contents.lengths.value(0));
}

void frmCDReadout::cmdAppendRecords_Click()
{
    // Fetched once before the questions, so that all the appended rows carry the same medium key.
    const QVariant medium = m_media.shownMediumKey();
    if (medium.isNull()) {
        // Rows without a medium would belong to no CD.
        Dialogs::MsgBox(QStringLiteral("Keine Eintragungen gefunden."), Msg::Information, basVelunda::MainCaption());
        return;
    }
    if (Dialogs::MsgBox(QStringLiteral("Wollen Sie %1 Sätze aufnehmen ?").arg(m_contents.tracks),
                        Msg::YesNo | Msg::Question, QString())
        != Msg::Yes)
        return;
    DataControl* contents = m_media.datCDAVInhalte;
    // Starts at 0, so a count that is never assigned is treated as an empty list and the second
    // question is skipped.
    int present = 0;
    ResumeNext([&] { present = contents->Recordset().RecordCount(); });
    if (present > 0
        && Dialogs::MsgBox(QStringLiteral("Bei dieser CD sind bereits %1 Titel eingegeben.\r\n"
                                          "Wollen Sie forfahren (Die neuen Titel werden angefügt) ?")
                               .arg(present),
                           Msg::YesNo | Msg::Question, QString())
               != Msg::Yes)
        return;
    // Each track is a step of its own, with AddNew through Update kept together. Track 3, for
    // example, takes TrackTitle(3) and lengths entry 2.
    for (int i = 1; i <= m_contents.tracks; ++i)
        ResumeNext([&] {
            db::Recordset rs = contents->Recordset();
            rs.AddNew();
            rs.setValue(QStringLiteral("Titel"), basCDVideo::TrackTitle(i));
            // Keeps at most eight characters: "00:03:45" fits whole, a longer text loses its end.
            rs.setValue(QStringLiteral("Spieldauer"), m_contents.lengths.value(i - 1).left(8));
            rs.setValue(QStringLiteral("cdav_id"), medium);
            rs.Update();
        }, "track row");
    Unload();
}
