#include "platform/report/TextMeasure.h"
#include "platform/report/ReportDocument.h"

#include <QImage>
#include <QRectF>
#include <QTextBoundaryFinder>

namespace report {

const QPaintDevice* reference()
{
    static QImage image = [] {
        QImage i(8, 8, QImage::Format_RGB32);
        const int dpm = qRound(kDotsPerInch / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return &image;
}

namespace {

// The height of a text wrapped at `width`, laid out exactly.
double laidOutHeight(TextMeasure& m, double width, const QString& text)
{
    const QFontMetricsF& fm = m.fm;
    if (!text.contains(QLatin1Char('\n'))) {
        const qreal rough = m.estimate(text);
        if (rough > width * 1.05)
            return fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
                .height();
    }
    // Most cells hold one short line: no need to lay the text out.
    if (!text.contains(QLatin1Char('\n')) && fm.horizontalAdvance(text) <= width)
        return m.lineHeight;
    return fm.boundingRect(QRectF(0, 0, qMax(1.0, width), 1e7), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
        .height();
}

} // namespace

double textHeight(TextMeasure& m, double width, const QString& text)
{
    if (text.isEmpty() || (!text.contains(QLatin1Char('\n')) && m.estimate(text) <= width * 0.95))
        return m.lineHeight;
    // A list measures its rows twice (counting the pages, then laying them
    // out) and repeats its accounts and categories: each text near or over
    // its width is laid out once.
    const std::pair<double, QString> key(width, text);
    auto it = m.heights.constFind(key);
    if (it != m.heights.constEnd())
        return *it;
    if (m.heights.size() >= TextMeasure::kMostHeights)
        m.heights.clear();
    const double h = laidOutHeight(m, width, text);
    m.heights.insert(key, h);
    return h;
}

QStringList unbreakableParts(const QString& text)
{
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const QString part = text.mid(start, at - start).trimmed();
        if (!part.isEmpty())
            parts.append(part);
        start = at;
    }
    return parts;
}

} // namespace report
