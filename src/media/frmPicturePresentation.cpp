/*
 * Runs a full-screen slide show in which a timer tick, the Next button and a left click on the
 * picture lead to the same step, Timer1_Timer. Activation sizes the window, reads the entries and
 * puts up the first slide before the timer gets its interval. A step picks the entry at
 * iSlideIndex, takes its picture from the cache or decodes it, draws it, asks the cache for the
 * following one, plays the sound and moves the index on. Steps handle events while they run, so
 * m_inStep keeps them from nesting and a QPointer tells whether the form is still there.
 */
#include "media/frmPicturePresentation.h"

#include "media/SlideCanvas.h"
#include "media/SlideShowOptions.h"
#include "media/SlideTimer.h"

#include "services/kit/SoundShell.h"

#include "platform/ErrorTrace.h"
#include "platform/imaging/PictureDecode.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/ui/FormWork.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Vb.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace media {

namespace {

// An option text clamped into 0..limit; the corrected text goes back into
// the browser's field, where the user sees it and where it is stored.
int clampedOption(QLineEdit* field, int limit)
{
    // With a limit of 999, "1500" becomes "999" in the field and "-5" becomes "0", while "2.5" is
    // in range, so the field keeps it and 2 is returned. Reading the field again at the end makes
    // the result match the corrected text.
    const double value = vb::Val(field->text());
    if (value > limit)
        field->setText(QString::number(limit));
    else if (value < 0)
        field->setText(QStringLiteral("0"));
    return int(vb::Val(field->text()));
}

} // namespace

frmPicturePresentation::frmPicturePresentation(SlideShowOptions* options,
                                               const mediarequests::BrowserRequest& request, QWidget* parent)
    : Form(parent)
    , m_options(options)
    , m_request(request)
    , m_timer(MakeSlideTimer())
    , m_cache(new imaging::ThumbnailCache(112LL * 1024 * 1024, this))
{
    setObjectName(QStringLiteral("frmPicturePresentation"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    SetCaption(QStringLiteral("Presentation"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    imgPresentation = new SlideCanvas(this);
    imgPresentation->setObjectName(QStringLiteral("imgPresentation"));
    imgPresentation->hide();
    cmdNext = new QPushButton(QStringLiteral("Next"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    SetDefaultButton(cmdNext);
    SetCancelButton(cmdExit);

    // The manual triggers call the step directly, so they work with or without a running interval.
    m_timer->onTick = [this] { Timer1_Timer(); };
    connect(cmdNext, &QPushButton::clicked, this, [this] { Timer1_Timer(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Unload(); });
    connect(imgPresentation, &SlideCanvas::leftClicked, this, [this] { Timer1_Timer(); });
    connect(imgPresentation, &SlideCanvas::rightReleased, this, [this] { Unload(); });
}

frmPicturePresentation::~frmPicturePresentation()
{
    // The callback captures this, and the timer member outlives the destructor's body, so the
    // callback is detached before the form's parts go.
    m_timer->onTick = nullptr;
}

int frmPicturePresentation::TimerInterval() const
{
    return m_timer->interval();
}

void frmPicturePresentation::Form_Activate()
{
    DoEvents(this);
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 800, 600);
    setGeometry(screen);
    setWindowState(windowState() | Qt::WindowFullScreen);
    imgPresentation->setGeometry(0, 0, screen.width(), screen.height());
    // The buttons stay usable for Enter and Esc but lie beyond the right edge.
    cmdNext->move(screen.width() + cmdNext->width() + twips(100), 0);
    // One button height lower than Next, so the two do not overlap.
    cmdExit->move(screen.width() + cmdExit->width() + twips(100), cmdNext->height());
    cmdNext->setFocus();
    // Each activation starts the show over: the index returns to 0 and the entries are read again,
    // before the first step uses either.
    iSlideIndex = 0;
    m_entries = ReadBrowserEntries(m_request);
    StartPresentation();
    MousePointer::Set(MousePointer::Default);
}

void frmPicturePresentation::StartPresentation()
{
    // The first slide goes up at once instead of after one delay. The step handles events, so the
    // user may already have ended the show; members are touched again only if the form still
    // exists and is not unloaded.
    QPointer<frmPicturePresentation> alive(this);
    Timer1_Timer();
    if (!alive || IsUnloaded())
        return;
    const QString delay = m_options->cboDelay->Text();
    int interval = 0;
    if (delay != QStringLiteral("(manual)")) {
        // The delay text is in seconds: "2.5" gives 2500 ms. "70" gives 70000, which is out of
        // range, so the interval stays 0.
        const double msecs = std::round(vb::Val(delay) * 1000.0);
        // The timer takes 1 to 65535 ms; anything else leaves it on demand.
        if (msecs >= 1 && msecs <= 65535)
            interval = int(msecs);
    }
    m_timer->setInterval(interval);
}

QSize frmPicturePresentation::decodeSize() const
{
    // "Maximale Grösse" fills the screen; otherwise the picture's own size.
    return m_options->chkStretch->isChecked() ? size() : QSize();
}

void frmPicturePresentation::Timer1_Timer()
{
    // A click or tick while a slide is being put up waits for the next one.
    if (m_inStep || IsUnloaded())
        return;
    m_inStep = true;
    QPointer<frmPicturePresentation> alive(this);
    QCoreApplication::processEvents();
    if (!alive || IsUnloaded())
        return;

    // A combo box with no selection has index -1, which counts here as entry 0.
    const int e = std::max(0, m_options->EfxStyleCB->currentIndex());
    const int t = std::max(0, m_options->TransStyleCB->currentIndex());
    const int f = std::max(0, m_options->TransFillStyleCB->currentIndex());
    sSlideWave.clear();

    // The entry of this slide; after the last one, the first again with
    // "endlos", otherwise the show ends (also with no pictures at all).
    if (iSlideIndex >= m_entries.size()) {
        // An empty list ends the show even when repeating, since wrapping to 0 would index a list
        // without entries. The check comes after the event handling above, so it sees the list as
        // it is now.
        if (!m_options->chkRepeatPresentation->isChecked() || m_entries.isEmpty()) {
            m_inStep = false;
            Unload();
            return;
        }
        iSlideIndex = 0;
    }
    const BrowserEntry entry = m_entries[iSlideIndex];
    sSlideWave = entry.wave;

    // The same size serves the cache lookup, the decoding and the request for the next picture; a
    // differing one would make the picture prepared ahead miss its lookup.
    const QSize wanted = decodeSize();
    QImage picture = m_cache->cached(entry.picture, wanted);
    if (picture.isNull()) {
        const imaging::DecodedPicture decoded = imaging::DecodePicture(entry.picture, wanted);
        if (decoded.ok())
            picture = decoded.image;
        else
            errortrace::Record(lcUi(), decoded.error, decoded.errorText, entry.picture);
    }
    if (!picture.isNull()) {
        // Set only for a picture that was read, so ShownPicture() keeps naming the one on screen
        // after a failure.
        m_shownPath = entry.picture;
    } else {
        // A picture that cannot be read leaves the previous one up.
        picture = imgPresentation->picture();
    }

    QRect place(QPoint(0, 0), picture.size());
    if (m_options->chkStretch->isChecked()) {
        place = QRect(QPoint(0, 0), size());
    } else {
        // Centres the picture: 800 wide in a window of 1920 starts at 560. A picture wider than
        // the window would give a negative offset and starts at 0 instead.
        place.moveLeft(std::max(0, (width() - picture.width()) / 2));
        place.moveTop(std::max(0, (height() - picture.height()) / 2));
    }

    SlideLook look;
    look.drawEffect = e;
    // With transition 0 the look keeps its own defaults for transition, fill and delay. Otherwise
    // fill entries from index 8 on select the gradient fill.
    if (t != 0) {
        look.transition = t;
        look.gradientFill = f > 7;
        look.transitionDelay = clampedOption(m_options->TransDelay, 999);
    }
    look.gradientSteps = clampedOption(m_options->TransGradientSteps, 255);

    imgPresentation->show();
    imgPresentation->showSlide(picture, place, look);
    // Counts steps that drew something, including one that repeated the previous picture because
    // its own could not be read.
    ++m_slidesShown;

    // The next picture is decoded while this one is shown.
    if (iSlideIndex + 1 < m_entries.size())
        m_cache->request(m_entries[iSlideIndex + 1].picture, wanted);
    else if (m_options->chkRepeatPresentation->isChecked() && !m_entries.isEmpty())
        m_cache->request(m_entries[0].picture, wanted);

    QCoreApplication::processEvents();
    if (!alive || IsUnloaded())
        return;
    if (m_options->chkWithSound->isChecked() && !sSlideWave.isEmpty())
        basVelunda::PlayWaveSync(sSlideWave);
    // The index moves on only after the sound, and the guard is released last, so a click during
    // the slide cannot skip an entry.
    ++iSlideIndex;
    m_inStep = false;
}

} // namespace media
