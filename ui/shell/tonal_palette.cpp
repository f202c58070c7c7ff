/*
 * Converts between sRGB and CIE Lab to read a colour's hue and chroma and to make tones from them.
 * Reading goes from encoded channels through linear light and XYZ to Lab; tone() runs the same
 * path backwards, lowering the chroma until the result fits in sRGB. The two directions must keep
 * matching matrices, white point and curve thresholds, or a colour would not survive the round
 * trip.
 */
#include "shell/tonal_palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace travaline {

namespace {

// D65 white point of sRGB.
constexpr double kWhiteX = 0.95047;
constexpr double kWhiteY = 1.0;
constexpr double kWhiteZ = 1.08883;

struct Lab {
    double l, a, b;
};

double linearFromEncoded(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double encodedFromLinear(double channel) {
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1.0 / 2.4) - 0.055;
}

// Below the cube of 6/29 a straight line replaces the cube root, whose slope is infinite at zero.
// Both give 6/29 at the join.
double labF(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

double labFInverse(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29.0);
}

// White has linear channels of 1, so each matrix row sums to its white value, the three f values
// are 1 and the result is L 100, a 0, b 0.
Lab labOf(const QColor& colour) {
    const double r = linearFromEncoded(colour.redF());
    const double g = linearFromEncoded(colour.greenF());
    const double b = linearFromEncoded(colour.blueF());
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    const double fx = labF(x / kWhiteX);
    const double fy = labF(y / kWhiteY);
    const double fz = labF(z / kWhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Linear sRGB channels of a Lab colour; outside 0..1 when the colour is out of gamut.
std::array<double, 3> linearRgbOf(const Lab& lab) {
    const double fy = (lab.l + 16) / 116;
    const double x = kWhiteX * labFInverse(fy + lab.a / 500);
    const double y = kWhiteY * labFInverse(fy);
    const double z = kWhiteZ * labFInverse(fy - lab.b / 200);
    return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
            -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
            0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

bool inGamut(const std::array<double, 3>& rgb) {
    // Rounding can push a colour on the edge, such as white, slightly past 0 or 1.
    constexpr double slack = 1e-9;
    return std::ranges::all_of(rgb, [](double c) { return c >= -slack && c <= 1 + slack; });
}

Lab labFromPolar(double lightness, double chroma, double hueDegrees) {
    const double radians = hueDegrees * std::numbers::pi / 180;
    return {lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
}

} // namespace

double TonalPalette::hueOf(const QColor& colour) {
    const Lab lab = labOf(colour);
    const double degrees = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees; -30 becomes 330.
    return degrees < 0 ? degrees + 360 : degrees;
}

double TonalPalette::chromaOf(const QColor& colour) {
    const Lab lab = labOf(colour);
    return std::hypot(lab.a, lab.b);
}

QColor TonalPalette::tone(double lightness) const {
    lightness = std::clamp(lightness, 0.0, 100.0);
    // Greatest chroma up to the wanted one that still fits in sRGB; grey always fits.
    double low = 0;
    double high = chroma;
    if (!inGamut(linearRgbOf(labFromPolar(lightness, high, hue)))) {
        // Halves the range with `low` always fitting and `high` never. From a chroma of 80, forty
        // halvings leave a gap below 1e-10.
        for (int step = 0; step < 40; ++step) {
            const double middle = (low + high) / 2;
            if (inGamut(linearRgbOf(labFromPolar(lightness, middle, hue)))) {
                low = middle;
            } else {
                high = middle;
            }
        }
        high = low;
    }
    const auto rgb = linearRgbOf(labFromPolar(lightness, high, hue));
    // The clamp removes what the slack in inGamut let through.
    auto channel = [](double linear) { return std::clamp(encodedFromLinear(linear), 0.0, 1.0); };
    return QColor::fromRgbF(static_cast<float>(channel(rgb[0])),
                            static_cast<float>(channel(rgb[1])),
                            static_cast<float>(channel(rgb[2])));
}

} // namespace travaline
