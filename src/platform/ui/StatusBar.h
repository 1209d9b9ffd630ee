#pragma once
// A status bar of text panels numbered from 1, left to right. A panel has a
// width in twips, or takes the free width (Spring), or is as wide as its
// text (Contents); never narrower than its MinWidth. A double click on a
// panel fires PanelDblClick with its number.

#include <QStatusBar>
#include <QString>

#include <memory>
#include <vector>

class QLabel;

class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum AutoSize { NoAutoSize = 0, Spring = 1, Contents = 2 };

    class Panel {
    public:
        QString Text() const;
        void setText(const QString& text);
        int Width() const { return m_width; }         // twips
        void setWidth(int twipsValue);
        int MinWidth() const { return m_minWidth; }   // twips
        void setMinWidth(int twipsValue);
        int AutoSize() const { return m_autoSize; }
        void setAutoSize(int mode);
        QLabel* label() const { return m_label; }

    private:
        friend class StatusBar;
        Panel(StatusBar* bar, QLabel* label) : m_bar(bar), m_label(label) {}
        void applySize();

        StatusBar* m_bar;
        QLabel* m_label;
        int m_width = 1440;
        int m_minWidth = 0;
        int m_autoSize = NoAutoSize;
    };

    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    Panel& AddPanel(const QString& text = QString(), int widthTwips = 1440, int autoSize = NoAutoSize,
                    int minWidthTwips = 0);
    // Error 35600 for a number outside 1 .. PanelCount.
    Panel& Panels(int number);
    int PanelCount() const { return int(m_panels.size()); }

signals:
    void PanelDblClick(int panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePanel(Panel& panel);

    std::vector<std::unique_ptr<Panel>> m_panels;
};
