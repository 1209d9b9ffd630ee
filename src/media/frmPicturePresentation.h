#pragma once
// The slide show: the browser's pictures one after the other on the whole
// screen, by a timer or on demand, with the options of the browser's frame,
// which it reads afresh for every picture. Esc or the right mouse button
// ends it; so does the end of the pictures unless "endlos" is checked.

#include "media/BrowserEntries.h"

#include "platform/ui/Form.h"

#include <memory>

class QPushButton;

namespace imaging { class ThumbnailCache; }

namespace media {

class SlideCanvas;
class SlideShowOptions;
class SlideTimer;

class frmPicturePresentation : public Form {
public:
    // The pictures are those of the browser's request, read when the show starts.
    frmPicturePresentation(SlideShowOptions* options, const mediarequests::BrowserRequest& request,
                           QWidget* parent = nullptr);
    ~frmPicturePresentation() override;

    // For the window's users and tests: the picture shown last and the
    // timer's interval.
    QString ShownPicture() const { return m_shownPath; }
    int SlidesShown() const { return m_slidesShown; }
    int TimerInterval() const;

    SlideCanvas* imgPresentation;
    QPushButton* cmdNext;
    QPushButton* cmdExit;

protected:
    void Form_Activate() override;

private:
    void StartPresentation();
    void Timer1_Timer();
    QSize decodeSize() const;

    SlideShowOptions* m_options;
    const mediarequests::BrowserRequest m_request;
    std::unique_ptr<SlideTimer> m_timer;
    imaging::ThumbnailCache* m_cache;
    QList<BrowserEntry> m_entries;
    int iSlideIndex = 0;
    QString sSlideWave;
    QString m_shownPath;
    int m_slidesShown = 0;
    bool m_inStep = false;
};

} // namespace media
