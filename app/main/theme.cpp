#include "theme.h"

#include "icons.h"

#include <algorithm>
#include <cmath>

namespace zeriko::theme {
namespace {

// CIELAB (D65) is close enough to the perceptual tone scale for a palette:
// L* is the tone, hue and chroma come from the seed.
struct Lab {
    double l, a, b;
};

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double fromLinear(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}
double f(double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}
double finv(double t) {
    return t * t * t > 216.0 / 24389.0 ? t * t * t : (116.0 * t - 16.0) / (24389.0 / 27.0);
}
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

Lab toLab(QColor c) {
    const double r = toLinear(c.redF()), g = toLinear(c.greenF()), b = toLinear(c.blueF());
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double fx = f(x / kXn), fy = f(y / kYn), fz = f(z / kZn);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Linear sRGB of a Lab colour; false when outside the gamut.
bool toRgb(const Lab& lab, double rgb[3]) {
    const double fy = (lab.l + 16.0) / 116.0;
    const double x = kXn * finv(fy + lab.a / 500.0);
    const double y = kYn * finv(fy);
    const double z = kZn * finv(fy - lab.b / 200.0);
    rgb[0] = 3.2406 * x - 1.5372 * y - 0.4986 * z;
    rgb[1] = -0.9689 * x + 1.8758 * y + 0.0415 * z;
    rgb[2] = 0.0557 * x - 0.2040 * y + 1.0570 * z;
    constexpr double eps = 1e-6;
    return std::all_of(rgb, rgb + 3, [](double v) { return v >= -eps && v <= 1.0 + eps; });
}

}  // namespace

QColor tone(QColor seed, double chroma, double hueShift, double t) {
    const Lab s = toLab(seed);
    const double hue = std::atan2(s.b, s.a) + hueShift * M_PI / 180.0;
    double rgb[3] = {t / 100.0, t / 100.0, t / 100.0};
    for (double c = chroma; c >= 0.0; c -= 0.5) {
        if (toRgb({t, c * std::cos(hue), c * std::sin(hue)}, rgb)) break;
    }
    auto channel = [](double v) { return std::clamp(fromLinear(std::clamp(v, 0.0, 1.0)), 0.0, 1.0); };
    return QColor::fromRgbF(float(channel(rgb[0])), float(channel(rgb[1])), float(channel(rgb[2])));
}

Scheme schemeFromSeed(QColor seed) {
    const Lab s = toLab(seed);
    const double seedChroma = std::hypot(s.a, s.b);
    auto primary = [&](double t) { return tone(seed, std::max(seedChroma, 48.0), 0, t); };
    auto secondary = [&](double t) { return tone(seed, 16.0, 0, t); };
    auto neutral = [&](double t) { return tone(seed, 4.0, 0, t); };
    auto neutralVariant = [&](double t) { return tone(seed, 8.0, 0, t); };
    Scheme sc;
    sc.primary = primary(40);
    sc.onPrimary = primary(100);
    sc.primaryContainer = primary(90);
    sc.onPrimaryContainer = primary(10);
    sc.secondaryContainer = secondary(90);
    sc.onSecondaryContainer = secondary(10);
    sc.surface = neutral(98);
    sc.onSurface = neutral(10);
    sc.surfaceContainer = neutral(94);
    sc.surfaceContainerHigh = neutral(92);
    sc.onSurfaceVariant = neutralVariant(30);
    sc.outline = neutralVariant(50);
    sc.inverseSurface = neutral(20);
    sc.inverseOnSurface = neutral(95);
    sc.error = QColor(0xFFBA1A1A);
    return sc;
}

QPalette paletteFor(const Scheme& sc) {
    QPalette p;
    p.setColor(QPalette::Window, sc.surface);
    p.setColor(QPalette::WindowText, sc.onSurface);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, sc.surfaceContainer);
    p.setColor(QPalette::Text, sc.onSurface);
    p.setColor(QPalette::PlaceholderText, sc.onSurfaceVariant);
    p.setColor(QPalette::Button, sc.secondaryContainer);
    p.setColor(QPalette::ButtonText, sc.onSecondaryContainer);
    p.setColor(QPalette::Highlight, sc.primary);
    p.setColor(QPalette::HighlightedText, sc.onPrimary);
    p.setColor(QPalette::Link, sc.primary);
    p.setColor(QPalette::ToolTipBase, sc.inverseSurface);
    p.setColor(QPalette::ToolTipText, sc.inverseOnSurface);
    p.setColor(QPalette::Mid, sc.outline);
    return p;
}

QFont arabicFont(int pixelSize, QFont::Weight weight) {
    QFont f;
    f.setFamilies({QStringLiteral("NotoNaskhArabic"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Noto Color Emoji")});
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QFont iconFont(int pixelSize) {
    QFont f(QString::fromLatin1(icons::kIconFamily));
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace zeriko::theme
