#pragma once
// The colour scheme, generated as tonal palettes from one seed colour.

#include <QColor>
#include <QFont>
#include <QPalette>

namespace zeriko::theme {

inline constexpr QRgb kSeedColor = 0xFF00796B;

// The seed's hue at the given tone (0 black .. 100 white), with chroma
// reduced as far as needed to stay inside sRGB.
QColor tone(QColor seed, double chroma, double hueShift, double tone);

struct Scheme {
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondaryContainer, onSecondaryContainer;
    QColor surface, onSurface, surfaceContainer, surfaceContainerHigh, onSurfaceVariant, outline;
    QColor inverseSurface, inverseOnSurface;
    QColor error;
};

Scheme schemeFromSeed(QColor seed);
QPalette paletteFor(const Scheme& scheme);

// The app font, "NotoNaskhArabic", followed by the families that hold what it
// lacks (Latin, symbols, emoji labels). Naming them spares the first frame the
// system-wide fallback search, which cost tens of milliseconds.
QFont arabicFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont iconFont(int pixelSize);

}  // namespace zeriko::theme
