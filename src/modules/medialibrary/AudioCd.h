#pragma once
// The table of contents of the audio CD in a drive (or of a disc image):
// how many tracks and how long each is, read through libcdio.

#include <QString>
#include <QStringList>

namespace audiocd {

// What a disc holds; lengths as minutes, seconds and frames ("04:35:12").
struct Contents {
    bool audio = false;      // false: no disc, or no audio track on it
    int tracks = 0;
    QString total;
    QStringList lengths;     // one per track, track 1 first
};

// A length of frames (75 a second) as "mm:ss:ff".
QString LengthText(long frames);

// The device the reader opens: the one set for this program (a drive or a
// disc image), else the system's default CD drive.
QString DeviceName();
void SetDeviceName(const QString& device);

// How many devices the program holds open at the moment.
int OpenDevices();

// One open device. Closing closes only this device.
class Drive {
public:
    Drive() = default;
    ~Drive() { close(); }
    Drive(const Drive&) = delete;
    Drive& operator=(const Drive&) = delete;

    // False when there is no such device (no drive).
    bool open(const QString& device);
    bool isOpen() const { return m_cdio != nullptr; }
    void close();
    // The disc's contents; not audio when no disc is in the drive.
    Contents read() const;

private:
    void* m_cdio = nullptr;
};

} // namespace audiocd
