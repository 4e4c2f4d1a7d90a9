#include "model/LabelColour.h"

#include "foundation/Codes.h"

#include <algorithm>
#include <cmath>

namespace crv {

namespace {

// Below this ratio small text on its ground is hard to read (the usual rule for text on screen).
constexpr float kReadableContrast = 3.0f;

float Channel(float c)
{
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Contrast(float a, float b)
{
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

} // namespace

float Luminance(const VECTOR4& colour)
{
    return 0.2126f * Channel(colour[0]) + 0.7152f * Channel(colour[1]) + 0.0722f * Channel(colour[2]);
}

VECTOR4 LabelColourOn(const VECTOR4& wanted, float floorLuminance)
{
    if (Contrast(Luminance(wanted), floorLuminance) >= kReadableContrast)
        return wanted;
    const float alpha = wanted[3];
    const bool darkFloor = Contrast(1.0f, floorLuminance) >= Contrast(0.0f, floorLuminance);
    return darkFloor ? VECTOR4(1.0f, 1.0f, 1.0f, alpha) : VECTOR4(0.08f, 0.08f, 0.08f, alpha);
}

float FloorLuminance(int canvasTextureType)
{
    // The grass texture's mean green and the paper's near white.
    return canvasTextureType == code::CANVAS_TEXTURE_PAPER ? Luminance(VECTOR4(0.93f, 0.93f, 0.9f, 1.0f))
                                                           : Luminance(VECTOR4(0.2f, 0.42f, 0.18f, 1.0f));
}

} // namespace crv
