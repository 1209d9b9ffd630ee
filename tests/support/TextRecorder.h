#pragma once

// A paint device at the report layout's resolution that keeps every text
// painted on it, where it starts and ends on the page, and every shape
// filled with a colour: what the report tests and the layout tool read
// back instead of a printed page.

#include "platform/report/ReportDocument.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <limits>

// A text as a painter hands it to its device: one run of one font on one
// line, from its baseline's start; trailing blanks left off (at the
// item's left where it reads right to left).
struct PaintedText {
    int page = 0;
    QString text;
    QFont font;
    double left = 0, right = 0, baseline = 0;   // in dots; right: the end of its last visible character
};

// A rectangle or other shape filled with one colour (a chart's bar, a
// piece of its pie, a legend's square), where it lies on the page.
struct PaintedFill {
    int page = 0;
    QColor colour;
    QRectF bounds;   // in dots
    bool rectangle = false;   // else a shape such as a piece of a pie, bounds around it
};

class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(QSizeF pageDots) : m_size(pageDots.toSize()), m_engine(this) {}
    ~TextRecorder() override = default;
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<PaintedText> texts;
    QList<PaintedFill> fills;
    int page = 0;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        constexpr double dotsPerMm = report::kDotsPerInch / 25.4;
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return qRound(m_size.width() / dotsPerMm);
        case PdmHeightMM: return qRound(m_size.height() / dotsPerMm);
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return report::kDotsPerInch;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & QPaintEngine::DirtyTransform)
                m_transform = s.transform();
            if (s.state() & QPaintEngine::DirtyBrush)
                m_brush = s.brush();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath& path) override { fill(path.boundingRect(), false); }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
        {
            fill(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(), false);
        }
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                fill(rects[i], true);
        }
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            QString text = item.text();
            while (!text.isEmpty() && text.back().isSpace())
                text.chop(1);
            if (text.trimmed().isEmpty())
                return;
            const QFontMetricsF fm(item.font(), m_device);
            // The blanks an item ends in are at its right where it reads
            // left to right, at its left where it reads right to left.
            double from = 0, to = fm.horizontalAdvance(text);
            if (item.renderFlags() & QTextItem::RightToLeft) {
                from = qMax(0.0, item.width() - to);
                to = qMax(to, item.width());
            }
            const QPointF start = m_transform.map(QPointF(p.x() + from, p.y()));
            const QPointF end = m_transform.map(QPointF(p.x() + to, p.y()));
            m_device->texts.append({m_device->page, text, item.font(), start.x(), end.x(), start.y()});
        }

    private:
        void fill(const QRectF& bounds, bool rectangle)
        {
            if (m_brush.style() == Qt::SolidPattern)
                m_device->fills.append({m_device->page, m_brush.color(), m_transform.mapRect(bounds), rectangle});
        }

        TextRecorder* m_device;
        QTransform m_transform;
        QBrush m_brush;
    };

    QSize m_size;
    mutable Engine m_engine;
};
