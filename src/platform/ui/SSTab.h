#pragma once
// Tab pages numbered from 0. Hiding a page keeps the numbers of the others,
// so Tab always names the same page; the controls of a hidden page keep
// working (their values can be set and read).
//
// Click(PreviousTab) fires whenever another page comes to the front, by the
// user or by code (also when hiding the page in front brings up another).
// Files dropped anywhere on the control arrive as OLEDragDrop(paths).

#include <QStringList>
#include <QTabWidget>

class SSTab : public QTabWidget {
    Q_OBJECT
public:
    explicit SSTab(QWidget* parent = nullptr);

    int Tabs() const { return count(); }
    int Tab() const { return currentIndex(); }
    // Error 380 for a page that does not exist.
    void setTab(int page);

    bool TabVisible(int page) const { return isTabVisible(page); }
    // setTabVisible(page, visible) is the tab widget's own.
    QString TabCaption(int page) const { return tabText(page); }
    void setTabCaption(int page, const QString& caption) { setTabText(page, caption); }
    bool TabEnabled(int page) const { return isTabEnabled(page); }
    // setTabEnabled(page, enabled) is the tab widget's own.

signals:
    void Click(int PreviousTab);
    void OLEDragDrop(const QStringList& files);

protected:
    void tabInserted(int index) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void watchDrops(QObject* object);
    bool takeDrop(QEvent* event);

    int m_previous = -1;
};
