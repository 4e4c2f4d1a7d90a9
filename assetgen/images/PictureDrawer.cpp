#include "PictureDrawer.h"

#include "Pictogram.h"
#include "StrokeFont.h"
#include "TileNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace crv::gen {

namespace {

using Picture = PictureDrawer::Picture;

// One palette for every skin: slate bars, a blue accent for "on", green for highlighted buttons.
namespace palette {
const Rgba barTop = Hex(0x3e4a5b), barBottom = Hex(0x272e39), barLight = Hex(0x52607a), barDark = Hex(0x1a1f27);
const Rgba panel = Hex(0x323b48);
const Rgba ink = Hex(0xd9dee6), inkHover = Hex(0xffffff), inkDisabled = Hex(0x66707e);
const Rgba accent = Hex(0x6cb6ff), accentOn = Hex(0xffd25e);
const Rgba hoverFace = Hex(0x4c5c72), hoverEdge = Hex(0x7d90ab);
const Rgba onTop = Hex(0x3a8fe0), onBottom = Hex(0x1f62a8), onEdge = Hex(0x9cc9f5);
const Rgba buttonTop = Hex(0x5a6a80), buttonBottom = Hex(0x435064), buttonEdge = Hex(0x222933);
const Rgba greenTop = Hex(0x4cb55a), greenBottom = Hex(0x2f8a3c);
const Rgba timelineTop = Hex(0x36404d), timelineBottom = Hex(0x252c36);
const Rgba paperWhite = Hex(0xf5f3ec), darkText = Hex(0x1d2b3a);
} // namespace palette

Pictogram::Colours SymbolColours(Look look, const Rgba& face)
{
    switch (look) {
    case Look::Hover:
        return { palette::inkHover, Hex(0x94caff), face, true };
    case Look::Pressed:
    case Look::Checked:
        return { palette::inkHover, palette::accentOn, face, true };
    case Look::Disabled:
        return { palette::inkDisabled, palette::inkDisabled, face, false };
    default:
        return { palette::ink, palette::accent, face, true };
    }
}

// Background of the slate bars (tool bar, toggle bar); the buttons repeat it so they sit seamlessly on the bar.
void BarBackground(Raster& r, const Rgba& top, const Rgba& bottom)
{
    r.VerticalGradient(0, 0, float(r.Width()), float(r.Height()), top, bottom);
    r.FillRect(0, 0, float(r.Width()), 1, palette::barLight);
    r.FillRect(0, float(r.Height() - 1), float(r.Width()), float(r.Height()), palette::barDark);
}

// The state face of a bar button: nothing when released, a lit plate on hover, the accent plate when on.
Rgba ButtonFace(Raster& r, Look look, float inset, float radius)
{
    const float x0 = inset, y0 = inset, x1 = r.Width() - inset, y1 = r.Height() - inset;
    if (look == Look::Hover) {
        r.FillRoundRect(x0, y0, x1, y1, radius, palette::hoverFace);
        r.StrokeRoundRect(x0, y0, x1, y1, radius, 1, palette::hoverEdge);
        return palette::hoverFace;
    }
    if (look == Look::Pressed || look == Look::Checked) {
        Raster plate(r.Width(), r.Height());
        plate.VerticalGradient(0, 0, float(r.Width()), float(r.Height()), palette::onBottom, palette::onTop);
        Raster mask(r.Width(), r.Height());
        mask.FillRoundRect(x0, y0, x1, y1, radius, { 1, 1, 1, 1 });
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                r.Blend(x, y, plate.At(x, y), mask.At(x, y).a);
        r.StrokeRoundRect(x0, y0, x1, y1, radius, 1, palette::onEdge.WithAlpha(0.8f));
        return palette::onTop.Mix(palette::onBottom, 0.5f);
    }
    return palette::barTop.Mix(palette::barBottom, 0.5f);
}

void Symbol(Raster& r, const std::string& subject, Look look, const Rgba& face, float size, float dy = 0)
{
    const Pictogram::Colours c = SymbolColours(look, face);
    if (subject.rfind("text:", 0) == 0) {
        const float cap = std::round(r.Height() * 0.4f);
        StrokeFont::Draw(r, subject.substr(5), r.Width() / 2.f, (r.Height() + cap) / 2.f + dy, cap, 0.2f, c.ink,
            StrokeFont::Align::Centre);
        return;
    }
    if (!subject.empty())
        Pictogram::Draw(r, subject, (r.Width() - size) / 2, (r.Height() - size) / 2 + dy, size, c);
}

Picture ToolButton(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    BarBackground(r, palette::barTop, palette::barBottom);
    const Rgba face = ButtonFace(r, s.look, 2, 6);
    Symbol(r, s.subject, s.look, face, 27, s.look == Look::Pressed ? 0.5f : 0);
    return { r, palette::barBottom };
}

Picture ToggleButton(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    BarBackground(r, palette::barTop, palette::barBottom);
    const Rgba face = ButtonFace(r, s.look, 1.5f, 4);
    Symbol(r, s.subject, s.look, face, 19);
    return { r, palette::barBottom };
}

Picture TimelineButton(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    r.VerticalGradient(0, 0, float(s.width), float(s.height), palette::timelineTop, palette::timelineBottom);
    const Rgba face = ButtonFace(r, s.look, 1, 3);
    Symbol(r, s.subject, s.look, face, 15);
    return { r, palette::timelineBottom };
}

Picture BarSegment(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    BarBackground(r, palette::barTop, palette::barBottom);
    if (s.drawer == "tool_divider" || s.drawer == "toggle_split") {
        const float m = s.height * 0.18f;
        r.FillRect(1, m, 2, s.height - m, palette::barDark);
        r.FillRect(2, m, 3, s.height - m, palette::barLight);
    } else if (s.drawer == "toggle_ender") {
        r.HorizontalGradient(0, 1, float(s.width), float(s.height - 1), palette::barTop.WithAlpha(0), palette::barDark);
        r.FillRect(float(s.width - 1), 0, float(s.width), float(s.height), palette::barDark);
    }
    return { r, palette::barBottom };
}

// Skinned push buttons of the tool panels: rounded plates whose corners are transparent.
Picture SkinPlate(const ImageEntry& s, float radius, const std::string& symbol)
{
    Raster r(s.width, s.height);
    const bool green = s.subject == "highlight";
    Rgba top = green ? palette::greenTop : palette::buttonTop,
         bottom = green ? palette::greenBottom : palette::buttonBottom;
    switch (s.look) {
    case Look::Hover:
        top = top.Mix({ 1, 1, 1, 1 }, 0.14f), bottom = bottom.Mix({ 1, 1, 1, 1 }, 0.12f);
        break;
    case Look::Pressed:
        if (green)
            std::swap(top, bottom);
        else
            top = palette::onBottom, bottom = palette::onTop;
        break;
    case Look::Disabled:
        top = Hex(0x3d4550), bottom = Hex(0x363d47);
        break;
    default:
        break;
    }
    Raster plate(s.width, s.height);
    plate.VerticalGradient(0, 0, float(s.width), float(s.height), top, bottom);
    Raster mask(s.width, s.height);
    mask.FillRoundRect(0, 0, float(s.width), float(s.height), radius, { 1, 1, 1, 1 });
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            r.Blend(x, y, plate.At(x, y), mask.At(x, y).a);
    r.StrokeRoundRect(0, 0, float(s.width), float(s.height), radius, 1,
        s.look == Look::Disabled ? Hex(0x2c323b) : palette::buttonEdge);
    if (s.look != Look::Pressed && s.look != Look::Disabled)
        r.FillRect(radius, 1, s.width - radius, 2, Hex(0xffffff, 0.22f));
    if (!symbol.empty()) {
        const Pictogram::Colours c = SymbolColours(s.look == Look::Pressed ? Look::Hover : s.look, top);
        const float size = std::min(s.width, s.height) * 0.95f;
        Pictogram::Draw(r, symbol, (s.width - size) / 2, (s.height - size) / 2, size, c);
    }
    return { r, palette::panel };
}

Picture SkinButton(const ImageEntry& s)
{
    return SkinPlate(s, 5, "");
}
Picture SkinSmall(const ImageEntry& s)
{
    return SkinPlate(s, 3.5f, s.subject);
}

Picture Spin(const ImageEntry& s)
{
    Picture p = SkinPlate(s, 2, "");
    const Pictogram::Colours c = SymbolColours(s.look == Look::Pressed ? Look::Hover : s.look, palette::buttonTop);
    Pictogram::Draw(p.raster, s.subject, (s.width - 12) / 2.f, (s.height - 12) / 2.f, 12, c);
    p.raster.FlattenOnto(palette::panel);
    return p;
}

Picture Header(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    Rgba top = Hex(0x56657b), bottom = Hex(0x3f4a5b);
    if (s.look == Look::Hover)
        top = top.Mix({ 1, 1, 1, 1 }, 0.12f), bottom = bottom.Mix({ 1, 1, 1, 1 }, 0.1f);
    else if (s.look == Look::Pressed)
        std::swap(top, bottom);
    r.VerticalGradient(0, 0, float(s.width), float(s.height), top, bottom);
    r.FillRect(0, 0, float(s.width), 1, Hex(0x6f7f96));
    r.FillRect(0, float(s.height - 1), float(s.width), float(s.height), palette::barDark);
    // The sign box at the right says what a click does: minus folds an open section, plus opens a closed one.
    const float bx = s.width - 16.f, by = (s.height - 11) / 2.f;
    r.FillRoundRect(bx, by, bx + 11, by + 11, 2, Hex(0x2a313c));
    r.StrokeRoundRect(bx, by, bx + 11, by + 11, 2, 1, Hex(0x8392a8));
    r.Line(bx + 3, by + 5.5f, bx + 8, by + 5.5f, 1.6f, palette::ink);
    if (s.subject == "plus")
        r.Line(bx + 5.5f, by + 3, bx + 5.5f, by + 8, 1.6f, palette::ink);
    return { r, palette::panel };
}

Picture CheckOrRadio(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const bool radio = s.drawer == "radio";
    const bool disabled = s.look == Look::Disabled;
    const Rgba fill = disabled ? Hex(0x3a414b) : Hex(0x1e242c);
    const Rgba edge = disabled ? Hex(0x555d69) : Hex(0x8a9ab0);
    const float w = float(s.width);
    if (radio) {
        r.FillCircle(w / 2, w / 2, w / 2 - 0.3f, edge);
        r.FillCircle(w / 2, w / 2, w / 2 - 1.5f, fill);
        if (s.look == Look::Checked)
            r.FillCircle(w / 2, w / 2, w / 2 - 4, palette::accent);
    } else {
        r.FillRoundRect(0, 0, w, w, 2.5f, edge);
        r.FillRoundRect(1.2f, 1.2f, w - 1.2f, w - 1.2f, 1.8f, s.look == Look::Checked ? palette::onTop : fill);
        if (s.look == Look::Checked)
            r.Strokes({ { { 3, 6.8f }, { 5.5f, 9.3f }, { 10, 3.8f } } }, 1.9f, { 1, 1, 1, 1 });
    }
    return { r, palette::panel };
}

Picture VsliderBgPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.FillRoundRect(0, 0, w, h, 6, Hex(0x232a33));
    r.FillRoundRect(5, 4, w - 5, h - 4, 1.5f, Hex(0x151a20));
    return { r, palette::panel };
}

// Grooves of the horizontal sliders; the volume slider's groove is a rising wedge.
Picture HsliderBgPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.Fill(s.drawer == "volume_bg" ? palette::timelineBottom.Mix(palette::timelineTop, 0.5f) : palette::panel);
    if (s.drawer == "volume_bg") {
        r.FillPolygon({ { 3, h - 4 }, { w - 3, h - 4 }, { w - 3, 4 } }, Hex(0x1a2028));
        r.FillPolygon({ { 3, h - 4 }, { w - 3, 4 }, { w - 3, 5.5f } }, Hex(0x5f6f86));
    } else {
        r.FillRoundRect(3, h / 2 - 2, w - 3, h / 2 + 2, 2, Hex(0x161b21));
        r.FillRect(4, h / 2 + 2, w - 4, h / 2 + 3, Hex(0x4a566a));
    }
    return { r, palette::panel };
}

Picture VolumeEndPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float h = float(s.height);
    r.Fill(palette::timelineBottom.Mix(palette::timelineTop, 0.5f));
    r.FillRect(s.subject == "left" ? 3.f : 0.f, 2, s.subject == "left" ? 4.f : 1.f, h - 2, palette::barDark);
    return { r, palette::panel };
}

// Thumbs of the sliders: light pills, the accent colour while held.
Picture ThumbPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    const bool held = s.look == Look::Pressed;
    const Rgba top = held ? palette::onTop : Hex(0xc9d2de), bottom = held ? palette::onBottom : Hex(0x8e9bad);
    Raster plate(s.width, s.height);
    plate.VerticalGradient(0, 0, w, h, top, bottom);
    Raster mask(s.width, s.height);
    mask.FillRoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, std::min(w, h) / 2.5f, { 1, 1, 1, 1 });
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            r.Blend(x, y, plate.At(x, y), mask.At(x, y).a);
    r.StrokeRoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, std::min(w, h) / 2.5f, 1, Hex(0x1c222a));
    const bool vertical = h > w && s.drawer == "vslider_thumb";
    for (int i = -1; i <= 1; ++i) {
        if (vertical)
            r.FillRect(3.5f, h / 2 + 3 * i - 0.5f, w - 3.5f, h / 2 + 3 * i + 0.5f, Hex(0x2a313b, 0.6f));
        else
            r.FillRect(w / 2 + 2.f * i - 0.5f, 5, w / 2 + 2.f * i + 0.5f, h - 5, Hex(0x2a313b, 0.6f));
    }
    return { r, palette::panel };
}

Picture PanelFadePicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.HorizontalGradient(0, 0, w, h, Hex(0x3b4555), Hex(0x2c3440));
    return { r, palette::panel };
}

Picture DropShadowPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.HorizontalGradient(0, 0, w, h, Hex(0x3b4555), Hex(0x2c3440));
    r.VerticalGradient(0, 0, w, h, Hex(0x000000, 0.45f), Hex(0x000000, 0));
    return { r, palette::panel };
}

Picture CaptionBarPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.VerticalGradient(0, 0, w, h, Hex(0x4d5b70), Hex(0x333c4a));
    r.FillRect(0, 0, w, 1, Hex(0x65748b));
    r.FillRect(0, h - 1, w, h, palette::barDark);
    return { r, palette::panel };
}

Picture PanelClosePicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    const bool active = s.look == Look::Hover;
    r.FillRoundRect(0, 0, w, h, 3, active ? Hex(0xc8463e) : Hex(0x4a5568));
    r.Strokes({ { { 4, 4 }, { w - 4, h - 4 } }, { { w - 4, 4 }, { 4, h - 4 } } }, 1.8f,
        active ? Hex(0xffffff) : palette::ink);
    return { r, palette::panel };
}

Picture TimePanelPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.Fill(palette::panel);
    r.FillRoundRect(0, 0, w, h, 5, Hex(0x5a687c));
    r.FillRoundRect(1, 1, w - 1, h - 1, 4, Hex(0x141920));
    r.VerticalGradient(2, 2, w - 2, h / 2, Hex(0xffffff, 0.07f), Hex(0xffffff, 0));
    return { r, palette::panel };
}

Picture ExportBgPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    // The title sits on the flat top band; the rest fades down.
    r.VerticalGradient(0, 0, w, 70, Hex(0x3e4a5b), Hex(0x3e4a5b));
    r.VerticalGradient(0, 70, w, h, Hex(0x3e4a5b), Hex(0x1e242d));
    return { r, palette::panel };
}

Picture RowPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    if (s.subject == "time")
        r.VerticalGradient(0, 0, w, h, Hex(0x4a576a), Hex(0x323b48));
    else if (s.subject == "dark")
        r.VerticalGradient(0, 0, w, h, Hex(0x262d36), Hex(0x222830));
    else
        r.VerticalGradient(0, 0, w, h, Hex(0x353e4b), Hex(0x303845));
    return { r, palette::panel };
}

Picture MediaFadePicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.VerticalGradient(0, 0, w, h, Hex(0xf2b04a), Hex(0x9a5f16));
    return { r, palette::panel };
}

Picture FlowSelectorPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.FillPolygon(
        { { 0.5f, 0.5f }, { w - 0.5f, 0.5f }, { w - 0.5f, 8 }, { w / 2, h - 0.5f }, { 0.5f, 8 } }, Hex(0x3a3000));
    r.FillPolygon(
        { { 1.8f, 1.8f }, { w - 1.8f, 1.8f }, { w - 1.8f, 7.5f }, { w / 2, h - 2.2f }, { 1.8f, 7.5f } }, Hex(0xffd25e));
    return { r, palette::panel };
}

Picture RangeMarkerPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    // Begin markers end at the range start (drawn 16 pixels left of it); end markers start at the range end.
    const bool begin = s.subject.find("Begin") != std::string::npos;
    const Rgba c = s.subject.rfind("Playback", 0) == 0 ? Hex(0x36b34e) : Hex(0xe8842a);
    r.Fill({ 1, 1, 1, 0 });
    if (begin)
        r.FillPolygon({ { 2, 0 }, { w, 0 }, { w, h } }, c);
    else
        r.FillPolygon({ { 0, 0 }, { w - 2, 0 }, { 0, h } }, c);
    r.HardenAlpha({ 1, 1, 1, 1 });
    return { r, palette::panel };
}

void LogoMark(Raster& r, float cx, float cy, float radius, const Rgba& dots, const Rgba& lead)
{
    // A "C" of marching dots: the arc a drill form would make, led by one accent dot.
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        const float a = (40 + 280.f * i / (n - 1)) * 3.14159265f / 180;
        r.FillCircle(cx + radius * std::cos(a), cy + radius * std::sin(a), radius * 0.2f, i == 0 ? lead : dots);
    }
}

void FieldStripes(Raster& r, float y0, float y1, const Rgba& light, const Rgba& dark, float step)
{
    for (float x = 0; x < r.Width(); x += step)
        r.FillRect(x, y0, x + step / 2, y1, light);
    for (float x = step / 2; x < r.Width(); x += step)
        r.FillRect(x, y0, x + step / 2, y1, dark);
}

Picture SplashPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    FieldStripes(r, 0, h, Hex(0x3f8a3f), Hex(0x377c37), 50);
    for (float x = 25; x < w; x += 50)
        r.FillRect(x - 1.5f, 0, x + 1.5f, h, Hex(0xffffff, 0.75f));
    r.VerticalGradient(0, 0, w, h, Hex(0x0e1a10, 0.1f), Hex(0x0e1a10, 0.65f));
    LogoMark(r, w / 2, 105, 52, Hex(0xffffff), palette::accentOn);
    StrokeFont::Draw(r, "Corvanta", w / 2, 222, 44, 0.16f, Hex(0xffffff), StrokeFont::Align::Centre);
    StrokeFont::Draw(r, "Drill design", w / 2, 262, 16, 0.14f, Hex(0xdfe8df), StrokeFont::Align::Centre);
    return { r, palette::panel };
}

Picture AboutPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.VerticalGradient(0, 0, w, h, Hex(0x2f3a49), Hex(0x161b22));
    for (float x = 20; x < w; x += 46)
        r.FillRect(x, 0, x + 1, h, Hex(0xffffff, 0.05f));
    LogoMark(r, w - 70, h / 2, 44, Hex(0xffffff, 0.16f), palette::accentOn.WithAlpha(0.4f));
    return { r, palette::panel };
}

Picture ExportTitlePicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float h = float(s.height);
    r.Fill(Hex(0x3e4a5b));
    LogoMark(r, 28, h / 2, 15, Hex(0xffffff), palette::accentOn);
    StrokeFont::Draw(r, "Export", 58, h / 2 + 11, 22, 0.15f, Hex(0xffffff));
    return { r, palette::panel };
}

Picture WizardBgPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.VerticalGradient(0, 0, w, h, Hex(0xf1f4f8), Hex(0xd3dbe5));
    return { r, palette::panel };
}

Picture WizardWelcomePicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.HorizontalGradient(0, 0, w, h, Hex(0x2f7d3a), Hex(0x1f5d8f));
    for (float x = 30; x < w; x += 40)
        r.FillRect(x, 0, x + 1.5f, h, Hex(0xffffff, 0.18f));
    LogoMark(r, 50, h / 2, 26, Hex(0xffffff), palette::accentOn);
    // The greeting is written over it by the start page, in the chosen language.
    return { r, palette::panel };
}

Picture WizardDividerPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width);
    r.HorizontalGradient(0, 1, w / 2, 3, Hex(0x8da0b8, 0), Hex(0x8da0b8));
    r.HorizontalGradient(w / 2, 1, w, 3, Hex(0x8da0b8), Hex(0x8da0b8, 0));
    return { r, Hex(0xe4e9f0) };
}

Picture LogoSmallPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float h = float(s.height);
    LogoMark(r, 14, h / 2, 10, palette::darkText, Hex(0x2f7fd0));
    StrokeFont::Draw(r, "Corvanta", 30, h / 2 + 5.5f, 11, 0.16f, palette::darkText);
    return { r, Hex(0xdde3eb) };
}

Picture WizardButtonPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    const Rgba face
        = s.look == Look::Disabled ? Hex(0xa4adb8) : (s.look == Look::Hover ? Hex(0x4aa0f0) : Hex(0x2f7fd0));
    r.FillCircle(w / 2, h / 2, w / 2 - 0.5f, Hex(0x1b3f66, s.look == Look::Disabled ? 0.4f : 1));
    r.FillCircle(w / 2, h / 2, w / 2 - 2, face);
    r.FillPolygon({ { 12.5f, 9 }, { 22.5f, 16 }, { 12.5f, 23 } }, Hex(0xffffff, s.look == Look::Disabled ? 0.7f : 1));
    return { r, palette::panel };
}

Picture LogoPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float h = float(s.height);
    // Transparent pixels stay white: the page header may draw this without its alpha.
    r.Fill({ 1, 1, 1, 0 });
    LogoMark(r, 40, h / 2, 28, palette::darkText, Hex(0x2f7fd0));
    StrokeFont::Draw(r, "Corvanta", 86, h / 2 + 17, 34, 0.16f, palette::darkText);
    return { r, palette::panel };
}

Picture LockBigPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width);
    r.Fill({ 1, 1, 1, 0 });
    Pictogram::Draw(r, "lock", 0, 0, w, { Hex(0x3a4350), Hex(0x3a4350), { 1, 1, 1, 1 }, true });
    return { r, palette::panel };
}

Picture IconPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    const float w = float(s.width), h = float(s.height);
    r.FillRoundRect(0.5f, 0.5f, w - 0.5f, h - 0.5f, w * 0.2f, Hex(0x2f7fd0));
    r.FillRoundRect(2, 2, w - 2, h / 2, w * 0.15f, Hex(0xffffff, 0.12f));
    LogoMark(r, w / 2, h / 2, w * 0.3f, Hex(0xffffff), palette::accentOn);
    return { r, Hex(0x2f7fd0) };
}

Picture DeskPicture(const ImageEntry& s)
{
    Raster r(s.width, s.height);
    // Wood: long grain along x, growth rings from a warped stripe pattern.
    const TileNoise warp(s.width, 4, 11), fine(s.width, 64, 12);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const float w = warp.At(x * 0.2f, float(y), 3);
            const float ring = 0.5f + 0.5f * std::sin((y + 40 * w) * 0.22f);
            const float g = 0.55f * ring + 0.25f * w + 0.2f * fine.At(x * 0.15f, float(y), 2);
            r.At(x, y) = Hex(0x5a3b22).Mix(Hex(0x8c6338), g);
        }
    return { r, palette::panel };
}

// Grass, paper and line textures: tiling noise; detail textures are multiplied over the ground, so near white.
Raster TextureBase(const std::string& kind, int n)
{
    Raster r(n, n);
    const TileNoise coarse(n, 8, 1), fine(n, 64, 2), blades(n, 128, 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float c = coarse.At(float(x), float(y), 3), f = fine.At(float(x), float(y), 2);
            const float b = blades.At(float(x), float(y) * 0.35f, 2);
            Rgba& p = r.At(x, y);
            if (kind == "GrassGreen")
                p = Hex(0x2f6a2a).Mix(Hex(0x4b9140), 0.45f * c + 0.35f * f + 0.2f * b);
            else if (kind == "GrassWhite")
                p = Hex(0xd8dcd6).Mix(Hex(0xffffff), 0.4f * c + 0.6f * f);
            else if (kind == "PaperBlack")
                p = Hex(0x141414).Mix(Hex(0x303030), 0.5f * c + 0.5f * f);
            else if (kind == "Paper")
                p = Hex(0xe9e5da).Mix(Hex(0xfbfaf5), 0.5f * c + 0.5f * f);
            else if (kind == "grass")
                p = Hex(0xd2d8d0).Mix(Hex(0xffffff), 0.7f * c + 0.3f * b);
            else if (kind == "paper")
                p = Hex(0xeeeeea).Mix(Hex(0xffffff), 0.6f * c + 0.4f * f);
            else
                p = Hex(0xbfc3c8).Mix(
                    Hex(0xffffff), std::clamp(coarse.At(float(x), float(y), 5, 0.6f) * 1.6f - 0.3f, 0.f, 1.f));
        }
    return r;
}

Picture Mip(const ImageEntry& s)
{
    // Every level is the 512 picture reduced, so the chain stays consistent from level to level.
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<const Raster>> base;
    std::shared_ptr<const Raster> top;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto& slot = base[s.subject];
        if (!slot)
            slot = std::make_shared<const Raster>(TextureBase(s.subject, 512));
        top = slot;
    }
    const int f = 512 / s.width;
    return { f == 1 ? *top : top->Downsampled(f, f), Hex(0xffffff) };
}

Picture Detail(const ImageEntry& s)
{
    return { TextureBase(s.subject, s.width), Hex(0xffffff) };
}

Picture FieldNumber(const ImageEntry& s)
{
    // The glyph quad shows the upper-left 819 x 819 pixels stretched to 3 x 6 feet: draw the digit in a 1:2
    // space and halve it vertically, so strokes come out even on the field.
    const bool black = s.subject.size() > 1;
    const Rgba ink = black ? Rgba { 0, 0, 0, 1 } : Rgba { 1, 1, 1, 1 };
    const int region = 819;
    Raster tall(region, region * 2, ink.WithAlpha(0));
    const StrokeFont::Glyph* g = StrokeFont::Find(s.subject[0]);
    const float height = region * 2 * 0.86f, width = region * 0.78f;
    const float sy = height, sx = width / g->advance;
    const float x0 = (region - width) / 2, y0 = (region * 2 - height) / 2;
    tall.Strokes(StrokeFont::Place(*g, x0, y0, sx, sy), 0.12f * height, ink);
    Raster out(s.width, s.height, ink.WithAlpha(0));
    out.Draw(tall.Downsampled(1, 2), 0, 0);
    // Colour stays the ink everywhere so mipmaps do not fringe the digits.
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            Rgba& p = out.At(x, y);
            p = ink.WithAlpha(p.a);
        }
    return { out, ink };
}

Picture Skybox(const ImageEntry& s)
{
    const int n = s.width;
    const float fn = float(n);
    Raster r(n, n);
    const std::string box = s.subject.substr(0, s.subject.find('/'));
    const std::string face = s.subject.substr(s.subject.find('/') + 1);
    const TileNoise clouds(n, 4, 7), grain(n, 64, 8);
    if (box == "PaperBox") {
        r.VerticalGradient(0, 0, fn, fn, Hex(0xf2f2ee), Hex(0xe2e2dc));
        if (face == "negy")
            r.Fill(Hex(0xdedfd9));
        return { r, Hex(0xffffff) };
    }
    if (box == "GrassBox") {
        if (face == "posy") {
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const float c = std::clamp(clouds.At(float(x), float(y), 4) * 1.8f - 0.7f, 0.f, 1.f);
                    r.At(x, y) = Hex(0x5d97d3).Mix(Hex(0xf4f7fb), c * 0.8f);
                }
        } else if (face == "negy") {
            r = TextureBase("GrassGreen", n);
            r.Modulate([](int, int) { return 0.8f; });
        } else {
            // Side: sky above the horizon, a band of stands, then grass.
            r.VerticalGradient(0, 0, fn, fn * 0.5f, Hex(0x4f8cc9), Hex(0xcfe2f3));
            for (int y = 0; y < n / 2; ++y)
                for (int x = 0; x < n; ++x) {
                    const float c = std::clamp(clouds.At(float(x), float(y) * 2, 4) * 1.7f - 0.75f, 0.f, 1.f);
                    r.Blend(x, y, Hex(0xffffff), c * 0.6f);
                }
            const float h0 = fn * 0.5f, h1 = fn * 0.64f;
            r.FillRect(0, h0 - fn * 0.04f, fn, h1, Hex(0x4a4f58));
            for (float y = h0 - fn * 0.03f; y < h1; y += fn * 0.018f)
                r.FillRect(0, y, fn, y + 2, Hex(0x6b717c));
            for (float x = fn * 0.1f; x < fn; x += fn * 0.4f) {
                r.FillRect(x, h0 - fn * 0.2f, x + 4, h0 - fn * 0.04f, Hex(0x5c626c));
                r.FillRect(x - 14, h0 - fn * 0.22f, x + 18, h0 - fn * 0.19f, Hex(0xfafae6));
            }
            Raster field = TextureBase("GrassGreen", n);
            for (int y = int(h1); y < n; ++y)
                for (int x = 0; x < n; ++x)
                    r.At(x, y) = field.At(x, y).Scaled(0.85f);
        }
        return { r, Hex(0xffffff) };
    }
    // Indoor arena: dark ceiling with lights, grey walls with a banner line, dark floor.
    if (face == "posy") {
        r.Fill(Hex(0x22252b));
        for (float y = fn / 8; y < fn; y += fn / 4)
            for (float x = fn / 8; x < fn; x += fn / 4)
                r.FillRoundRect(x - 20, y - 8, x + 20, y + 8, 4, Hex(0xf3f0dc));
    } else if (face == "negy") {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                r.At(x, y) = Hex(0x3a3d42).Mix(Hex(0x474b51), grain.At(float(x), float(y), 2));
    } else {
        r.VerticalGradient(0, 0, fn, fn, Hex(0x30343b), Hex(0x6b7079));
        r.FillRect(0, fn * 0.42f, fn, fn * 0.47f, Hex(0x2f7fd0));
        r.FillRect(0, fn * 0.6f, fn, fn, Hex(0x50545c));
        for (float y = fn * 0.62f; y < fn; y += fn * 0.03f)
            r.FillRect(0, y, fn, y + 2, Hex(0x62676f));
    }
    return { r, Hex(0xffffff) };
}

Picture CanvasSymbol(const ImageEntry& s)
{
    const float w = float(s.width);
    // Symbols are uploaded as alpha only; pure black strokes also turn red in the page view's highlight.
    Raster r(s.width, s.height, { 0, 0, 0, 0 });
    const Rgba black { 0, 0, 0, 1 };
    if (s.drawer == "highlight") {
        const float m = 5, lw = 5;
        if (s.subject == "circle")
            r.StrokeCircle(w / 2, w / 2, w / 2 - m, lw, black);
        else if (s.subject == "square")
            r.StrokeRoundRect(m - lw / 2, m - lw / 2, w - m + lw / 2, w - m + lw / 2, 1, lw, black);
        else
            r.Strokes({ { { w / 2, m }, { w - m, w - m - 4 }, { m, w - m - 4 }, { w / 2, m } } }, lw, black);
    } else if (s.drawer == "dot") {
        r.FillCircle(w / 2, w / 2, w / 2 - 3, black);
    } else if (s.drawer == "marble") {
        static const std::map<std::string, unsigned> colours = { { "Blue", 0x2f7fe0 }, { "Yellow", 0xf2c230 },
            { "Orange", 0xf0861f }, { "Green", 0x36b04a }, { "Red", 0xe0403a } };
        const std::string name = s.subject.substr(0, s.subject.find('_'));
        const std::string style = s.subject.substr(s.subject.find('_') + 1);
        const Rgba base = Hex(colours.at(name)), dark = base.Scaled(0.55f);
        const float c = w / 2, rad = w / 2 - 1.5f;
        // Shaded ball: a radial ramp lit from the upper left.
        r.FillSdf(
            0, 0, w, w, [=](float x, float y) { return std::hypot(x - c, y - c) - rad; }, dark);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const float d = std::hypot(x + 0.5f - c * 0.8f, y + 0.5f - c * 0.8f) / (rad * 1.3f);
                const float cov = std::clamp(rad - 1.2f - std::hypot(x + 0.5f - c, y + 0.5f - c) + 0.5f, 0.f, 1.f);
                r.Blend(x, y, base.Mix(dark, std::clamp(d, 0.f, 1.f)), cov);
            }
        r.FillCircle(c * 0.72f, c * 0.68f, rad * 0.22f, Hex(0xffffff, 0.75f));
        // The styles thin the ball out so what lies under a handle stays visible (alpha test keeps >= 0.7).
        if (style == "T1" || style == "T2") {
            const float hole = style == "T1" ? rad * 0.45f : rad * 0.7f;
            for (int y = 0; y < s.height; ++y)
                for (int x = 0; x < s.width; ++x) {
                    const float k = std::clamp(std::hypot(x + 0.5f - c, y + 0.5f - c) - hole + 0.5f, 0.f, 1.f);
                    r.At(x, y).a *= k;
                }
            if (style == "T1")
                r.FillCircle(c, c, rad * 0.2f, base);
        }
    }
    return { r, black };
}

Picture Marker(const ImageEntry& s)
{
    // Pure black strokes on transparent white: the coloured performer bitmap keeps the pixels whose red is 0.
    Raster r(s.width, s.height, { 1, 1, 1, 0 });
    const StrokeFont::Glyph* g = StrokeFont::Find(s.subject[0]);
    const float scale = 41, stroke = 6.5f;
    float x0, y0, x1, y1;
    StrokeFont::Bounds(*g, x0, y0, x1, y1);
    const float ox = s.width / 2.f - scale * (x0 + x1) / 2;
    // Letters share a baseline so glyph text lines up; signs without extent in y are centred instead.
    const float oy = 7;
    r.Strokes(StrokeFont::Place(*g, ox, oy, scale, scale), stroke, { 0, 0, 0, 1 });
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            Rgba& p = r.At(x, y);
            p = p.a >= 0.5f / 255 ? Rgba { 0, 0, 0, p.a } : Rgba { 1, 1, 1, 0 };
        }
    return { r, { 1, 1, 1, 1 } };
}

const std::map<std::string, std::function<Picture(const ImageEntry&)>>& Drawers()
{
    static const std::map<std::string, std::function<Picture(const ImageEntry&)>> table = {
        { "tool", ToolButton },
        { "tool_bar", BarSegment },
        { "tool_divider", BarSegment },
        { "toggle", ToggleButton },
        { "toggle_bar", BarSegment },
        { "toggle_ender", BarSegment },
        { "toggle_split", BarSegment },
        { "checkbox", CheckOrRadio },
        { "radio", CheckOrRadio },
        { "skin_button", SkinButton },
        { "skin_small", SkinSmall },
        { "spin", Spin },
        { "header", Header },
        { "vslider_bg", VsliderBgPicture },
        { "vslider_thumb", ThumbPicture },
        { "hslider_bg", HsliderBgPicture },
        { "hslider_thumb", ThumbPicture },
        { "volume_bg", HsliderBgPicture },
        { "volume_end", VolumeEndPicture },
        { "volume_thumb", ThumbPicture },
        { "panel_fade", PanelFadePicture },
        { "drop_shadow", DropShadowPicture },
        { "caption_bar", CaptionBarPicture },
        { "panel_close", PanelClosePicture },
        { "time_panel", TimePanelPicture },
        { "export_bg", ExportBgPicture },
        { "row", RowPicture },
        { "media_fade", MediaFadePicture },
        { "flow_selector", FlowSelectorPicture },
        { "range_marker", RangeMarkerPicture },
        { "timeline_button", TimelineButton },
        { "splash", SplashPicture },
        { "about", AboutPicture },
        { "export_title", ExportTitlePicture },
        { "wizard_bg", WizardBgPicture },
        { "wizard_welcome", WizardWelcomePicture },
        { "wizard_divider", WizardDividerPicture },
        { "logo_small", LogoSmallPicture },
        { "wizard_button", WizardButtonPicture },
        { "logo", LogoPicture },
        { "lock_big", LockBigPicture },
        { "icon", IconPicture },
        { "desk", DeskPicture },
        { "detail", Detail },
        { "mip", Mip },
        { "field_number", FieldNumber },
        { "skybox", Skybox },
        { "highlight", CanvasSymbol },
        { "dot", CanvasSymbol },
        { "marble", CanvasSymbol },
        { "marker", Marker },
    };
    return table;
}

} // namespace

bool PictureDrawer::Draw(const ImageEntry& entry, Picture& out)
{
    const auto it = Drawers().find(entry.drawer);
    if (it == Drawers().end())
        return false;
    // A misspelt symbol name would silently leave a blank button.
    static const std::set<std::string> symbolFamilies = { "tool", "toggle", "timeline_button", "skin_small", "spin" };
    if (symbolFamilies.count(entry.drawer) && !entry.subject.empty() && entry.subject.rfind("text:", 0) != 0
        && !Pictogram::Exists(entry.subject))
        return false;
    out = it->second(entry);
    return out.raster.Width() == entry.width && out.raster.Height() == entry.height;
}

} // namespace crv::gen
