#pragma once
// The thumbnail browser: the pictures of the opener's request as a grid of
// square thumbnails that the scroll bar pages through; a clicked picture is
// marked and can be shown, edited or heard; the slide show runs over all of
// them with the options of the frame on this window.
//
// Thumbnails are decoded when they come into view (and the page around
// them ahead of time) on worker threads at their shown size, so a set of tens
// of thousands of pictures opens at once; only the shown thumbnails have
// widgets.

#include "media/BrowserEntries.h"
#include "media/ThumbnailGrid.h"

#include "platform/ui/Form.h"

#include <QList>

class ComboBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace imaging { class ThumbnailCache; }

namespace media {

class SlideShowOptions;
class ThumbnailView;

class frmBrowser : public Form {
public:
    explicit frmBrowser(const mediarequests::BrowserRequest& request = {}, QWidget* parent = nullptr);
    ~frmBrowser() override;

    // What the browser was opened on.
    const mediarequests::BrowserRequest& request() const { return m_request; }

    // State of the grid, for the window's users and tests.
    int FirstShown() const { return m_first; }
    int RowCount() const { return m_rows; }
    int ColumnCount() const { return m_columns; }
    int EntryCount() const { return int(m_entries.size()); }
    // Entries shown now, in grid order, with their places in twips.
    QList<ThumbnailPlace> ShownThumbnails() const { return m_shown; }
    ThumbnailView* Thumbnail(int entry) const; // nullptr when not shown
    bool IsMarked() const;
    imaging::ThumbnailCache& Cache() { return *m_cache; }

    QLabel* lblFormTitle;
    QLabel* lblTitel1;
    QLineEdit* txtTitel;
    QLabel* lblTitel2;
    QLineEdit* txtTitel2;
    QLabel* lblTitel4;
    ComboBox* cboThumbWidth;
    QPushButton* cmdPicturePresentation;
    QCheckBox* chkOptionen;
    SlideShowOptions* fraPresentOptions;
    QFrame* fraImageFrame;
    QScrollBar* scrVertScroll;
    QFrame* shpMark;
    QPushButton* cmdPlayWav;
    QPushButton* cmdEdit;
    QPushButton* cmdZeigeMarkiertesBild;
    QPushButton* cmdExit;
    QLineEdit* txtPath;
    QLineEdit* txtPathToWave;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;

private:
    void FillPicturePathList();
    void HideThumbnails();
    void ArrangeThumbnails();
    void SetThumbnailScrollSteps();
    void RebuildThumbnailGrid();
    void ShowMarkedPicture();
    void applyMove(const PageMove& move);
    void setScrollValue(int value);
    int thumbWidth() const;
    QSize thumbPixels() const;
    void prefetchAround(int shownCount);
    void pictureReady(const QString& path);

    void Thumbnail_Click(int entry);
    void scrVertScroll_Change(int value);
    void cmdZeigeMarkiertesBild_Click();
    void cmdEdit_Click();
    void cmdPlayWav_Click();
    void cmdPicturePresentation_Click();
    void cboThumbWidth_Click();
    void chkOptionen_Click();

    const mediarequests::BrowserRequest m_request;
    imaging::ThumbnailCache* m_cache;
    QList<BrowserEntry> m_entries;
    QList<ThumbnailView*> m_views; // widget pool; the first m_shown.size() are in use
    QList<ThumbnailPlace> m_shown;
    int m_first = 0;
    int m_rows = 0;
    int m_columns = 0;
    int m_lastScroll = 0;
    ScrollSteps m_steps;
    bool m_settingScroll = false;
};

} // namespace media
