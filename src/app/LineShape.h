#pragma once
// A straight line between two points given in twips, drawn on its parent.

#include <QWidget>

class LineShape : public QWidget {
    Q_OBJECT
public:
    explicit LineShape(const QString& name, QWidget* parent);

    int X1() const { return m_x1; }
    int Y1() const { return m_y1; }
    int X2() const { return m_x2; }
    int Y2() const { return m_y2; }
    void setLine(int x1, int y1, int x2, int y2);

    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = Qt::darkGray;
};
