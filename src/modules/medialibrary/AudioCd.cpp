/*
 * Finds a CD device or disc image, opens it through libcdio and turns its track table into text
 * lengths. DeviceName supplies the name for Drive::open, and read works on the handle that open
 * left behind, giving empty contents without one. The configured device name and the set of open
 * drives are shared by the whole program and have no lock of their own.
 */
#include "modules/medialibrary/AudioCd.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <QFileInfo>
#include <QSet>

namespace audiocd {

namespace {

QString& configuredDevice()
{
    static QString device;
    return device;
}

// Every open device of the program, so that what is open can be told.
QSet<const Drive*>& openDrives()
{
    static QSet<const Drive*> drives;
    return drives;
}

// libcdio reports on stderr what the program answers itself (no drive, no disc).
void quietLog(cdio_log_level_t, const char*) {}

} // namespace

// Whole divisions split the frames: 20637 is 275 seconds and 12 frames, so "04:35:12". Negative
// input gives "00:00:00", and from 100 minutes on the first part grows to three digits.
QString LengthText(long frames)
{
    if (frames < 0)
        frames = 0;
    const long seconds = frames / CDIO_CD_FRAMES_PER_SEC;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(frames % CDIO_CD_FRAMES_PER_SEC, 2, 10, QLatin1Char('0'));
}

QString DeviceName()
{
    if (!configuredDevice().isEmpty())
        return configuredDevice();
    cdio_log_set_handler(quietLog);
    // libcdio allocates this name, so it is copied before cdio_free. No drive gives an empty name,
    // which Drive::open refuses.
    char* name = cdio_get_default_device(nullptr);
    const QString device = name ? QString::fromLocal8Bit(name) : QString();
    cdio_free(name);
    return device;
}

void SetDeviceName(const QString& device)
{
    configuredDevice() = device;
}

int OpenDevices()
{
    return int(openDrives().size());
}

bool Drive::open(const QString& device)
{
    // An earlier device is released first, so after a failed open the drive is closed and not
    // still on the old one.
    close();
    if (device.isEmpty())
        return false;
    cdio_log_set_handler(quietLog);
    const QByteArray name = device.toLocal8Bit();
    // A disc image is opened by its own driver; a drive by the system's.
    const bool image = device.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
    if (image && !QFileInfo::exists(device))
        return false;
    m_cdio = cdio_open(name.constData(), image ? DRIVER_BINCUE : DRIVER_DEVICE);
    if (m_cdio)
        openDrives().insert(this);
    return m_cdio != nullptr;
}

void Drive::close()
{
    if (m_cdio)
        cdio_destroy(static_cast<CdIo_t*>(m_cdio));
    m_cdio = nullptr;
    openDrives().remove(this);
}

Contents Drive::read() const
{
    Contents c;
    auto* cdio = static_cast<CdIo_t*>(m_cdio);
    if (!cdio)
        return c;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
        return c;
    long total = 0;
    for (track_t t = first; t < first + count; ++t) {
        if (cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO)
            c.audio = true;
        const lba_t start = cdio_get_track_lba(cdio, t);
        // A track ends where the next begins, the last one at the lead-out. Start 150 and end
        // 20787 give 20637 frames; an unreadable address counts as 0.
        const lba_t end = cdio_get_track_lba(cdio, t + 1 < first + count ? track_t(t + 1) : track_t(CDIO_CDROM_LEADOUT_TRACK));
        const long frames = start == CDIO_INVALID_LBA || end == CDIO_INVALID_LBA ? 0 : long(end - start);
        total += frames;
        c.lengths << LengthText(frames);
    }
    if (!c.audio)
        return Contents{};
    c.tracks = count;
    c.total = LengthText(total);
    return c;
}

} // namespace audiocd
