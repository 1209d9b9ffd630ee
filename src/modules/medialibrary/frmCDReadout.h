#pragma once
// The audio CD reader: lists the tracks of the disc in the drive and, asked
// to, appends one contents row per track to the CD the media form shows.

#include "modules/medialibrary/AudioCd.h"

#include "platform/ui/Form.h"

class ListBox;
class QLabel;
class QPushButton;
class frmCDVideo;

class frmCDReadout : public Form {
public:
    explicit frmCDReadout(frmCDVideo& media);

    QLabel* totalplay;
    QLabel* tracktime;
    ListBox* lstTracks;
    QPushButton* cmdAppendRecords;
    QPushButton* cmdExit;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void ReadAudioCD();
    void cmdAppendRecords_Click();

    frmCDVideo& m_media;
    audiocd::Drive m_drive;
    audiocd::Contents m_contents;
    bool m_tracksRead = false;
};
