#include "platform/report/ChartColours.h"

#include <QtMath>

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace report {

namespace {

// Colours are chosen in OKLab, where equal distances look about equally
// different: lightness L, and a, b from green to red and blue to yellow.
struct Lab {
    double L = 0, a = 0, b = 0;
};

double squaredDistance(const Lab& x, const Lab& y)
{
    return (x.L - y.L) * (x.L - y.L) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b);
}

double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * qPow(c, 1 / 2.4) - 0.055;
}

Lab labOf(const QColor& colour)
{
    const double r = toLinear(colour.redF()), g = toLinear(colour.greenF()), b = toLinear(colour.blueF());
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// The screen colour of a point, or false where no screen colour is it.
bool rgbOf(const Lab& c, QColor* out)
{
    const double l = qPow(c.L + 0.3963377774 * c.a + 0.2158037573 * c.b, 3);
    const double m = qPow(c.L - 0.1055613458 * c.a - 0.0638541728 * c.b, 3);
    const double s = qPow(c.L - 0.0894841775 * c.a - 1.2914855480 * c.b, 3);
    const std::array<double, 3> rgb = {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                                       -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                                       -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
    for (const double v : rgb)
        if (v < 0 || v > 1)
            return false;
    *out = QColor::fromRgbF(float(fromLinear(rgb[0])), float(fromLinear(rgb[1])), float(fromLinear(rgb[2])));
    return true;
}

// The colours chosen so far, each the one farthest from all before it (and
// from the grey of no value) among the candidates: lightnesses from dark to
// light but clear of black text and the white page, colourful enough not to
// pass for grey, and not so loud that a chart glares.
class Palette {
public:
    Palette()
    {
        constexpr double kLightest = 0.845, kDarkest = 0.42, kStep = 0.025, kAxisStep = 0.015;
        constexpr double kLeastChroma = 0.07, kMostChroma = 0.17;
        for (double L = kDarkest; L <= kLightest + 1e-9; L += kStep)
            for (int a = -20; a <= 20; ++a)
                for (int b = -20; b <= 20; ++b) {
                    const Lab c{L, a * kAxisStep, b * kAxisStep};
                    const double chroma = std::hypot(c.a, c.b);
                    QColor rgb;
                    if (chroma >= kLeastChroma && chroma <= kMostChroma && rgbOf(c, &rgb))
                        m_candidates.push_back({c, rgb});
                }
        const Lab grey = labOf(NoValueColour());
        for (const Candidate& c : m_candidates)
            m_nearest.push_back(squaredDistance(c.lab, grey));
        // The first few as they always were, so the charts of few entries look as before.
        for (const QColor& c : {QColor(0x3b, 0x6e, 0xa8), QColor(0xd9, 0x8c, 0x2b), QColor(0x5a, 0x9e, 0x4b),
                                QColor(0xb8, 0x45, 0x45), QColor(0x7d, 0x5b, 0xa6), QColor(0x8c, 0x6d, 0x46),
                                QColor(0xc9, 0x6f, 0xa8)})
            take(labOf(c), c);
    }

    QList<QColor> first(int count)
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        while (m_chosen.size() < count && !m_allTaken) {
            size_t farthest = 0;
            for (size_t k = 1; k < m_candidates.size(); ++k)
                if (m_nearest[k] > m_nearest[farthest])
                    farthest = k;
            m_allTaken = m_nearest[farthest] <= 0;
            if (!m_allTaken)
                take(m_candidates[farthest].lab, m_candidates[farthest].rgb);
        }
        // Once every candidate is taken the colours begin again.
        QList<QColor> out;
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out.append(m_chosen.at(i % m_chosen.size()));
        return out;
    }

private:
    struct Candidate {
        Lab lab;
        QColor rgb;
    };

    void take(const Lab& lab, const QColor& rgb)
    {
        m_chosen.append(rgb);
        for (size_t k = 0; k < m_candidates.size(); ++k)
            m_nearest[k] = qMin(m_nearest[k], squaredDistance(m_candidates[k].lab, lab));
    }

    std::mutex m_lock;
    std::vector<Candidate> m_candidates;
    std::vector<double> m_nearest;   // per candidate: squared distance to the nearest colour taken
    QList<QColor> m_chosen;
    bool m_allTaken = false;
};

} // namespace

QList<QColor> ChartColours(int count)
{
    static Palette palette;
    return palette.first(qMax(0, count));
}

QColor NoValueColour()
{
    return QColor(0x9a, 0x9a, 0x9a);
}

} // namespace report
