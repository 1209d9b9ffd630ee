#include "platform/report/ChartColours.h"

#include <QtMath>

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace report {

namespace {

// The candidates are laid out in OKLab, whose lightness L and axes a, b
// (green to red, blue to yellow) keep hue and chroma apart; how different
// two colours look is measured in CIE L*a*b*, the usual measure of colour
// difference (its distance, delta E). A point of either space.
struct Lab {
    double L = 0, a = 0, b = 0;
};

// The least contrast an entry's colour has with the white page (the ratio of
// relative luminances, each plus 0.05): pale tints of about 1.7 that a
// print hardly shows stay out; the orange of the first colours (2.7) and
// the grey of no value (2.8) keep to it.
constexpr double kLeastContrastWithWhite = 2.5;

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

// Relative luminance, as contrast with the page is measured.
double luminanceOf(const QColor& colour)
{
    return 0.2126 * toLinear(colour.redF()) + 0.7152 * toLinear(colour.greenF()) + 0.0722 * toLinear(colour.blueF());
}

bool clearOfThePage(const QColor& colour)
{
    return 1.05 / (luminanceOf(colour) + 0.05) >= kLeastContrastWithWhite;
}

// CIE L*a*b* (D65) of a screen colour.
Lab cieLabOf(const QColor& colour)
{
    const double r = toLinear(colour.redF()), g = toLinear(colour.greenF()), b = toLinear(colour.blueF());
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389 / 3132 + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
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
// light but clear of black text and, by their contrast with it, of the
// white page, colourful enough not to pass for grey, and not so loud that
// a chart glares.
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
                    if (chroma >= kLeastChroma && chroma <= kMostChroma && rgbOf(c, &rgb) && clearOfThePage(rgb))
                        m_candidates.push_back({cieLabOf(rgb), rgb});
                }
        const Lab grey = cieLabOf(NoValueColour());
        for (const Candidate& c : m_candidates)
            m_nearest.push_back(squaredDistance(c.lab, grey));
        // The first few as they always were, so the charts of few entries look as before.
        for (const QColor& c : {QColor(0x3b, 0x6e, 0xa8), QColor(0xd9, 0x8c, 0x2b), QColor(0x5a, 0x9e, 0x4b),
                                QColor(0xb8, 0x45, 0x45), QColor(0x7d, 0x5b, 0xa6), QColor(0x8c, 0x6d, 0x46),
                                QColor(0xc9, 0x6f, 0xa8)})
            take(cieLabOf(c), c);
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
        Lab lab;   // CIE L*a*b*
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
