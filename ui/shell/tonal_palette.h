#pragma once

#include <QColor>

namespace travaline {

// A family of colours of one hue and chroma that differ only in tone (CIE L*, 0 black to 100
// white), the way Material colour schemes are built. Hue and chroma are those of CIE LCh(ab);
// where the wanted chroma does not fit in sRGB at a tone, the most that fits is taken.
class TonalPalette {
public:
    TonalPalette(double hueDegrees, double chroma) : hue(hueDegrees), chroma(chroma) {}

    // The palette's source values, read from a colour.
    static double hueOf(const QColor& colour);
    static double chromaOf(const QColor& colour);

    QColor tone(double lightness) const;

private:
    double hue;
    double chroma;
};

} // namespace travaline
