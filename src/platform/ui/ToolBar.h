#pragma once
// A strip of flat picture buttons, each with a key (also its objectName), a
// tool tip and a picture, placed at a left edge given in twips or after the
// button before it. A click on a button fires ButtonClick(key).

#include <QIcon>
#include <QString>
#include <QWidget>

#include <vector>

class QToolButton;

class ToolBar : public QWidget {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);

    // leftTwips -1: right after the last button. Error 35602 when the key is taken.
    QToolButton* AddButton(const QString& key, const QString& toolTip, const QIcon& picture = QIcon(),
                           int leftTwips = -1, int sizeTwips = 400);
    // Error 35601 when no button has the key.
    QToolButton* Buttons(const QString& key) const;
    int ButtonCount() const { return int(m_buttons.size()); }

signals:
    void ButtonClick(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void centre(QToolButton* button);

    std::vector<QToolButton*> m_buttons;
};
