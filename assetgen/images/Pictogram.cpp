#include "Pictogram.h"

#include "StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace crv::gen {

namespace {

// Maps the 24-unit design square onto the target square; widths never drop below a legible pixel size.
struct Pen {
    Raster& r;
    float ox, oy, s;
    Pictogram::Colours c;
    bool mirror = false;

    Pt P(float x, float y) const { return { ox + s * (mirror ? 24 - x : x), oy + s * y }; }
    float W(float units) const { return std::max(units * s, 1.15f); }
    Path Map(const Path& p) const
    {
        Path out;
        for (const Pt& q : p)
            out.push_back(P(q.x, q.y));
        return out;
    }
    void Line(float x0, float y0, float x1, float y1, float w, const Rgba& col) const
    {
        Strokes({ { { x0, y0 }, { x1, y1 } } }, w, col);
    }
    void Strokes(const std::vector<Path>& paths, float w, const Rgba& col) const
    {
        std::vector<Path> mapped;
        for (const Path& p : paths)
            mapped.push_back(Map(p));
        r.Strokes(mapped, W(w), col);
    }
    void Poly(const Path& p, const Rgba& col) const { r.FillPolygon(Map(p), col); }
    void Disc(float x, float y, float rad, const Rgba& col) const
    {
        const Pt q = P(x, y);
        r.FillCircle(q.x, q.y, std::max(rad * s, 0.9f), col);
    }
    void Ring(float x, float y, float rad, float w, const Rgba& col) const
    {
        const Pt q = P(x, y);
        r.StrokeCircle(q.x, q.y, rad * s, W(w), col);
    }
    void Ellipse(float x, float y, float rx, float ry, const Rgba& col) const
    {
        const Pt q = P(x, y);
        r.FillEllipse(q.x, q.y, rx * s, ry * s, col);
    }
    void Rect(float x0, float y0, float x1, float y1, const Rgba& col, float radius = 0) const
    {
        const Pt a = P(x0, y0), b = P(x1, y1);
        r.FillRoundRect(std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y, radius * s, col);
    }
    void Frame(float x0, float y0, float x1, float y1, float w, const Rgba& col, float radius = 0) const
    {
        const Pt a = P(x0, y0), b = P(x1, y1);
        r.StrokeRoundRect(std::min(a.x, b.x), a.y, std::max(a.x, b.x), b.y, radius * s, W(w), col);
    }
    void Arc(float cx, float cy, float rad, float from, float to, float w, const Rgba& col) const
    {
        Strokes({ ArcPoints(cx, cy, rad, rad, from, to) }, w, col);
    }
    // Filled arrow head with its tip at (x, y) pointing along angle deg.
    void Head(float x, float y, float deg, float len, const Rgba& col) const
    {
        const float a = deg * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
        const float bx = x - ca * len, by = y - sa * len;
        Poly({ { x, y }, { bx - sa * len * 0.6f, by + ca * len * 0.6f },
                 { bx + sa * len * 0.6f, by - ca * len * 0.6f } },
            col);
    }
    void Person(float x, float y, float scale, const Rgba& col) const
    {
        Disc(x, y - 6.5f * scale, 3.2f * scale, col);
        Rect(x - 5.5f * scale, y - 2 * scale, x + 5.5f * scale, y + 7 * scale, col, 3.5f * scale);
    }
    void Dashes(const Path& corners, float dash, float w, const Rgba& col) const
    {
        std::vector<Path> out;
        for (size_t i = 0; i < corners.size(); ++i) {
            const Pt a = corners[i], b = corners[(i + 1) % corners.size()];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            for (float t = 0; t < len; t += 2 * dash) {
                const float t1 = std::min(len, t + dash);
                out.push_back({ { a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len },
                    { a.x + (b.x - a.x) * t1 / len, a.y + (b.y - a.y) * t1 / len } });
            }
        }
        Strokes(out, w, col);
    }
    void Text(const std::string& t, float cx, float baseline, float cap, const Rgba& col) const
    {
        const Pt q = P(cx, baseline);
        StrokeFont::Draw(r, t, q.x, q.y, cap * s, 0.2f, col, StrokeFont::Align::Centre);
    }
    Rgba Colour(unsigned rgb) const { return c.colourful ? Hex(rgb, c.ink.a) : c.ink; }
};

void UndoArrow(const Pen& p, const Rgba& col)
{
    p.Strokes({ ArcPoints(13, 14, 7, 6.5f, 360, 180) }, 2.4f, col);
    p.Line(20, 14, 20, 19, 2.4f, col);
    p.Head(6, 18.5f, 90, 5, col);
}

void Magnet(const Pen& p)
{
    p.Strokes({ [] {
        Path path { { 6, 4 } };
        const Path arc = ArcPoints(12, 12, 6, 7, 180, 0);
        path.insert(path.end(), arc.begin(), arc.end());
        path.push_back({ 18, 4 });
        return path;
    }() },
        3.2f, p.c.ink);
    p.Rect(4.2f, 2, 7.8f, 6, p.c.accent);
    p.Rect(16.2f, 2, 19.8f, 6, p.c.accent);
}

void Drum(const Pen& p)
{
    p.Rect(5, 9, 19, 19, p.c.ink);
    p.Ellipse(12, 19, 7, 2.6f, p.c.ink);
    p.Ellipse(12, 9, 7, 2.6f, p.c.accent);
    p.Line(8, 2.5f, 11, 7.5f, 1.6f, p.c.ink);
    p.Line(17, 2.5f, 14, 7.5f, 1.6f, p.c.ink);
}

void DotsOnPath(const Pen& p, const Path& path, int dots, float radius)
{
    p.Strokes({ path }, 1.2f, p.c.accent);
    for (int i = 0; i < dots; ++i) {
        const size_t k = std::min(path.size() - 1, size_t(std::lround(float(i) * (path.size() - 1) / (dots - 1))));
        p.Disc(path[k].x, path[k].y, radius, p.c.ink);
    }
}

Path CurvePath()
{
    Path path;
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.f;
        path.push_back({ 3 + 18 * t, 12 - 6 * std::sin(t * 2 * 3.14159265f) });
    }
    return path;
}

void Camera(const Pen& p)
{
    p.Rect(3, 7, 21, 19, p.c.ink, 2.5f);
    p.Rect(8, 4, 14, 8, p.c.ink, 1);
    p.Disc(12, 13, 4.4f, p.c.face);
    p.Disc(12, 13, 2.6f, p.c.accent);
}

using DrawFn = std::function<void(const Pen&)>;

const std::map<std::string, DrawFn>& Table()
{
    static const std::map<std::string, DrawFn> table = {
        { "save",
            [](const Pen& p) {
                p.Rect(4, 4, 20, 20, p.c.ink, 2);
                p.Rect(8, 4, 16, 9.5f, p.c.face);
                p.Rect(13, 5, 15, 8.5f, p.c.ink);
                p.Rect(7, 13, 17, 20, p.c.accent, 1);
            } },
        { "open",
            [](const Pen& p) {
                p.Poly({ { 3, 6 }, { 9, 6 }, { 11, 8.5f }, { 20, 8.5f }, { 20, 19 }, { 3, 19 } }, p.c.ink);
                p.Poly({ { 6, 11.5f }, { 23, 11.5f }, { 20, 19 }, { 3, 19 } }, p.c.accent);
            } },
        { "undo", [](const Pen& p) { UndoArrow(p, p.c.ink); } },
        { "redo",
            [](const Pen& p) {
                Pen m = p;
                m.mirror = true;
                UndoArrow(m, p.c.ink);
            } },
        { "manager",
            [](const Pen& p) {
                p.Frame(5, 4.5f, 19, 21, 2, p.c.ink, 2);
                p.Rect(9, 2.5f, 15, 6.5f, p.c.accent, 1);
                p.Strokes({ { { 8.5f, 11 }, { 15.5f, 11 } }, { { 8.5f, 14.5f }, { 15.5f, 14.5f } },
                              { { 8.5f, 18 }, { 12.5f, 18 } } },
                    1.6f, p.c.ink);
            } },
        { "addperf",
            [](const Pen& p) {
                p.Person(9, 13, 1, p.c.ink);
                p.Strokes({ { { 19, 3 }, { 19, 11 } }, { { 15, 7 }, { 23, 7 } } }, 2.4f, p.c.accent);
            } },
        { "labels",
            [](const Pen& p) {
                p.Poly({ { 3, 4 }, { 12, 4 }, { 21, 13 }, { 12, 22 }, { 3, 13 } }, p.c.ink);
                p.Disc(7.5f, 8.5f, 1.8f, p.c.face);
            } },
        { "groups",
            [](const Pen& p) {
                p.Ring(12, 12, 9, 1.6f, p.c.accent);
                p.Disc(8.5f, 9.5f, 2.6f, p.c.ink);
                p.Disc(15.5f, 9.5f, 2.6f, p.c.ink);
                p.Disc(12, 15.5f, 2.6f, p.c.ink);
            } },
        { "order",
            [](const Pen& p) {
                p.Rect(3.5f, 15, 8, 21, p.c.ink, 0.8f);
                p.Rect(10, 10, 14.5f, 21, p.c.ink, 0.8f);
                p.Rect(16.5f, 4, 21, 21, p.c.accent, 0.8f);
            } },
        { "sets",
            [](const Pen& p) {
                for (int i = 2; i >= 0; --i) {
                    const float d = 3.5f * i;
                    p.Rect(3 + d, 10 - d, 15 + d, 21 - d, p.c.face, 1.5f);
                    p.Frame(3 + d, 10 - d, 15 + d, 21 - d, 1.8f, i == 0 ? p.c.accent : p.c.ink, 1.5f);
                }
            } },
        { "revert",
            [](const Pen& p) {
                p.Person(8, 14, 0.95f, p.c.ink);
                Pen small { p.r, p.ox + p.s * 11, p.oy, p.s * 0.55f, p.c };
                UndoArrow(small, p.c.accent);
            } },
        { "switch",
            [](const Pen& p) {
                p.Line(4, 8, 17, 8, 2.2f, p.c.ink);
                p.Head(21, 8, 0, 5, p.c.ink);
                p.Line(20, 16, 7, 16, 2.2f, p.c.accent);
                p.Head(3, 16, 180, 5, p.c.accent);
            } },
        { "line",
            [](const Pen& p) {
                DotsOnPath(p, { { 4, 19 }, { 20, 5 } }, 4, 2.4f);
            } },
        { "curve", [](const Pen& p) { DotsOnPath(p, CurvePath(), 5, 2.2f); } },
        { "arc", [](const Pen& p) { DotsOnPath(p, ArcPoints(12, 20, 9.5f, 11, 180, 360), 5, 2.2f); } },
        { "block",
            [](const Pen& p) {
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        p.Disc(5.5f + 6.5f * i, 5.5f + 6.5f * j, 2.2f, p.c.ink);
            } },
        { "circle",
            [](const Pen& p) {
                p.Ring(12, 12, 8, 1.2f, p.c.accent);
                for (int i = 0; i < 8; ++i) {
                    const float a = i * 3.14159265f / 4;
                    p.Disc(12 + 8 * std::cos(a), 12 + 8 * std::sin(a), 2.1f, p.c.ink);
                }
            } },
        { "clone",
            [](const Pen& p) {
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j) {
                        p.Disc(4.5f + 5 * i, 4.5f + 5 * j, 1.9f, p.c.accent);
                        p.Disc(14.5f + 5 * i, 14.5f + 5 * j, 1.9f, p.c.ink);
                    }
                p.Line(10, 10, 13, 13, 1.4f, p.c.ink);
            } },
        { "rotation",
            [](const Pen& p) {
                p.Arc(12, 12, 8, -50, 220, 2.2f, p.c.ink);
                p.Head(12 + 8 * std::cos(-50 * 3.14159265f / 180) + 1, 12 + 8 * std::sin(-50 * 3.14159265f / 180) + 1,
                    -130 + 180 + 90, 5, p.c.ink);
                p.Disc(12, 12, 2.4f, p.c.accent);
            } },
        { "follow",
            [](const Pen& p) {
                const Path trail { { 3, 20 }, { 7, 15 }, { 12, 13 }, { 17, 10 } };
                for (size_t i = 0; i < trail.size(); ++i)
                    p.Disc(trail[i].x, trail[i].y, 2.1f, p.c.ink.WithAlpha(p.c.ink.a * (0.45f + 0.18f * i)));
                p.Head(22, 6, -40, 5.5f, p.c.accent);
            } },
        { "cascade",
            [](const Pen& p) {
                const Path steps { { 4, 19 }, { 9, 19 }, { 9, 14 }, { 14, 14 }, { 14, 9 }, { 19, 9 }, { 19, 4 } };
                p.Strokes({ steps }, 1.2f, p.c.accent);
                for (size_t i = 0; i < steps.size(); i += 2)
                    p.Disc(steps[i].x, steps[i].y, 2.2f, p.c.ink);
            } },
        { "facing",
            [](const Pen& p) {
                p.Ring(10, 12, 6, 2.2f, p.c.ink);
                p.Disc(10, 12, 2, p.c.ink);
                p.Line(16, 12, 19, 12, 2.2f, p.c.accent);
                p.Head(23, 12, 0, 5, p.c.accent);
            } },
        { "floors",
            [](const Pen& p) {
                p.Rect(2.5f, 5.5f, 21.5f, 18.5f, p.Colour(0x3f8f4a), 1);
                p.Frame(2.5f, 5.5f, 21.5f, 18.5f, 1.6f, p.c.ink, 1);
                p.Strokes({ { { 8.5f, 6 }, { 8.5f, 18 } }, { { 12, 6 }, { 12, 18 } }, { { 15.5f, 6 }, { 15.5f, 18 } } },
                    1.1f, p.c.colourful ? p.c.ink : p.c.face);
            } },
        { "uniform",
            [](const Pen& p) {
                p.Poly({ { 8, 3 }, { 10, 4.5f }, { 14, 4.5f }, { 16, 3 }, { 21.5f, 7.5f }, { 18.5f, 11.5f },
                           { 17, 10.5f }, { 17, 21 }, { 7, 21 }, { 7, 10.5f }, { 5.5f, 11.5f }, { 2.5f, 7.5f } },
                    p.c.ink);
                p.Line(12, 6, 12, 20, 1.2f, p.c.face);
                p.Disc(10, 10, 1, p.c.accent);
                p.Disc(10, 14, 1, p.c.accent);
            } },
        { "flag",
            [](const Pen& p) {
                p.Line(5, 3, 5, 22, 2, p.c.ink);
                p.Poly({ { 6, 3.5f }, { 12, 5.5f }, { 20, 3.5f }, { 20, 13.5f }, { 12, 15.5f }, { 6, 13.5f } },
                    p.c.accent);
            } },
        { "props", [](const Pen& p) { Drum(p); } },
        { "camera", [](const Pen& p) { Camera(p); } },
        { "display",
            [](const Pen& p) {
                p.Strokes(
                    { ArcPoints(12, 17.33f, 11.33f, 11.33f, 208, 332), ArcPoints(12, 6.67f, 11.33f, 11.33f, 28, 152) },
                    2, p.c.ink);
                p.Disc(12, 12, 4, p.c.accent);
                p.Disc(12, 12, 1.8f, p.c.ink);
            } },
        // Toggle bar.
        { "editpath",
            [](const Pen& p) {
                p.Strokes({ { { 4, 19 }, { 10, 7 }, { 20, 13 } } }, 1.8f, p.c.ink);
                for (const Pt q : Path { { 4, 19 }, { 10, 7 }, { 20, 13 } })
                    p.Rect(q.x - 2.3f, q.y - 2.3f, q.x + 2.3f, q.y + 2.3f, p.c.accent);
            } },
        { "editform",
            [](const Pen& p) {
                p.Dashes({ { 2, 7 }, { 22, 7 }, { 22, 17 }, { 2, 17 } }, 2, 1.3f, p.c.accent);
                for (int i = 0; i < 3; ++i)
                    p.Disc(6 + 6 * i, 12, 2.3f, p.c.ink);
            } },
        { "editperformer", [](const Pen& p) { p.Person(12, 12.5f, 1.05f, p.c.ink); } },
        { "recselect",
            [](const Pen& p) {
                p.Dashes({ { 3, 5 }, { 21, 5 }, { 21, 19 }, { 3, 19 } }, 2.5f, 1.8f, p.c.ink);
                p.Disc(12, 12, 2.4f, p.c.accent);
            } },
        { "lassoselect",
            [](const Pen& p) {
                p.Strokes({ ArcPoints(12.5f, 9.5f, 8.5f, 6, 110, 470) }, 1.8f, p.c.ink);
                p.Strokes({ { { 9.6f, 15.2f }, { 8, 18 }, { 9, 21 } } }, 1.8f, p.c.ink);
                p.Disc(12.5f, 9.5f, 2.2f, p.c.accent);
            } },
        { "proxselect",
            [](const Pen& p) {
                p.Ring(12, 12, 9, 1.4f, p.c.ink.WithAlpha(p.c.ink.a * 0.6f));
                p.Ring(12, 12, 5.5f, 1.6f, p.c.ink);
                p.Disc(12, 12, 2.2f, p.c.accent);
            } },
        { "snap", [](const Pen& p) { Magnet(p); } },
        { "grid",
            [](const Pen& p) {
                p.Frame(3.5f, 3.5f, 20.5f, 20.5f, 1.6f, p.c.ink);
                p.Strokes({ { { 9.2f, 4 }, { 9.2f, 20 } }, { { 14.8f, 4 }, { 14.8f, 20 } },
                              { { 4, 9.2f }, { 20, 9.2f } }, { { 4, 14.8f }, { 20, 14.8f } } },
                    1.2f, p.c.ink);
            } },
        { "pathfrom",
            [](const Pen& p) {
                p.Dashes({ { 2, 12 }, { 13, 12 } }, 2.2f, 2, p.c.accent);
                p.Disc(18, 12, 3.6f, p.c.ink);
            } },
        { "pathto",
            [](const Pen& p) {
                p.Disc(6, 12, 3.6f, p.c.ink);
                p.Line(10, 12, 17, 12, 2, p.c.accent);
                p.Head(22, 12, 0, 5, p.c.accent);
            } },
        { "pathcolour",
            [](const Pen& p) {
                p.Line(4, 7, 20, 7, 2.4f, p.Colour(0xe5534b));
                p.Line(4, 12, 20, 12, 2.4f, p.Colour(0xf2c744));
                p.Line(4, 17, 20, 17, 2.4f, p.Colour(0x4aa3f0));
            } },
        { "allpaths",
            [](const Pen& p) {
                for (int i = 0; i < 3; ++i) {
                    const float y = 6 + 6 * i;
                    p.Line(3, y, 16, y, 1.8f, p.c.ink);
                    p.Head(21, y, 0, 4.5f, p.c.accent);
                }
            } },
        { "tags",
            [](const Pen& p) {
                p.Poly({ { 2, 6 }, { 16, 6 }, { 22, 12 }, { 16, 18 }, { 2, 18 } }, p.c.ink);
                p.Text("A", 8.5f, 15.5f, 7, p.c.face);
            } },
        { "forms", [](const Pen& p) { DotsOnPath(p, ArcPoints(12, 22, 10, 14, 200, 340), 4, 2.4f); } },
        { "cantex",
            [](const Pen& p) {
                for (int i = 0; i < 6; ++i)
                    p.Rect(3 + 3 * i, 5, 6 + 3 * i, 19, i % 2 ? p.Colour(0x5fae5a) : p.Colour(0x3f8f4a));
                p.Frame(3, 5, 21, 19, 1.4f, p.c.ink);
            } },
        { "performers",
            [](const Pen& p) {
                p.Person(7.5f, 13, 0.8f, p.c.ink);
                p.Person(16.5f, 13, 0.8f, p.c.accent);
            } },
        { "perftype",
            [](const Pen& p) {
                p.Disc(12, 5, 2.8f, p.c.ink);
                p.Strokes({ { { 12, 8.5f }, { 12, 15 } }, { { 6, 10.5f }, { 12, 9.5f }, { 18, 10.5f } },
                              { { 8.5f, 21.5f }, { 12, 15 }, { 15.5f, 21.5f } } },
                    2.2f, p.c.ink);
                p.Disc(20.5f, 19.5f, 2, p.c.accent);
            } },
        { "papermode",
            [](const Pen& p) {
                p.Poly({ { 5, 3 }, { 15, 3 }, { 19, 7 }, { 19, 21 }, { 5, 21 } }, p.c.ink);
                p.Poly({ { 15, 3 }, { 19, 7 }, { 15, 7 } }, p.c.accent);
                p.Strokes({ { { 8, 11 }, { 16, 11 } }, { { 8, 14.5f }, { 16, 14.5f } }, { { 8, 18 }, { 13, 18 } } },
                    1.3f, p.c.face);
            } },
        { "followcam",
            [](const Pen& p) {
                p.Rect(2, 8, 15, 17, p.c.ink, 1.5f);
                p.Poly({ { 15, 12.5f }, { 21.5f, 8 }, { 21.5f, 17 } }, p.c.ink);
                p.Disc(8.5f, 12.5f, 2.3f, p.c.accent);
            } },
        { "scenery",
            [](const Pen& p) {
                p.Poly({ { 2.5f, 20 }, { 2.5f, 16 }, { 7.5f, 16 }, { 7.5f, 12 }, { 12.5f, 12 }, { 12.5f, 8 },
                           { 17.5f, 8 }, { 17.5f, 4 }, { 21.5f, 4 }, { 21.5f, 20 } },
                    p.c.ink);
                p.Line(2.5f, 21, 21.5f, 21, 1.2f, p.c.accent);
            } },
        // Timeline bars.
        { "turtle",
            [](const Pen& p) {
                p.Poly(ArcPoints(11, 15.5f, 9, 9.5f, 180, 360), p.c.ink);
                p.Disc(11, 11, 3, p.c.accent);
                p.Disc(21, 13.5f, 2.7f, p.c.ink);
                p.Rect(3.5f, 15.5f, 7.5f, 20.5f, p.c.ink, 1.2f);
                p.Rect(14.5f, 15.5f, 18.5f, 20.5f, p.c.ink, 1.2f);
            } },
        { "bunny",
            [](const Pen& p) {
                p.Ellipse(9, 7, 2, 5.5f, p.c.ink);
                p.Ellipse(15, 7, 2, 5.5f, p.c.ink);
                p.Disc(12, 15.5f, 5.8f, p.c.ink);
                p.Disc(10, 14.5f, 1, p.c.face);
                p.Disc(14, 14.5f, 1, p.c.face);
            } },
        { "loop",
            [](const Pen& p) {
                p.Arc(12, 12, 7.5f, 20, 320, 2.4f, p.c.ink);
                p.Head(12 + 7.5f * std::cos(-0.70f) + 1.5f, 12 + 7.5f * std::sin(-0.70f) + 2.5f, 70, 5.5f, p.c.ink);
            } },
        { "align",
            [](const Pen& p) {
                p.Strokes({ { { 4, 4 }, { 4, 20 } }, { { 20, 4 }, { 20, 20 } } }, 2.2f, p.c.ink);
                p.Line(9, 12, 15, 12, 2, p.c.accent);
                p.Head(6.5f, 12, 180, 4, p.c.accent);
                p.Head(17.5f, 12, 0, 4, p.c.accent);
            } },
        { "lock",
            [](const Pen& p) {
                p.Strokes({ [] {
                    Path s { { 7.5f, 11 } };
                    const Path arc = ArcPoints(12, 8.5f, 4.5f, 5, 180, 360);
                    s.insert(s.end(), arc.begin(), arc.end());
                    s.push_back({ 16.5f, 11 });
                    return s;
                }() },
                    2.4f, p.c.ink);
                p.Rect(5, 10.5f, 19, 21, p.c.ink, 2);
                p.Rect(11, 14, 13, 18, p.c.face, 1);
            } },
        { "prepend",
            [](const Pen& p) {
                p.Strokes({ { { 10, 6 }, { 10, 18 } }, { { 4, 12 }, { 16, 12 } } }, 2.6f, p.c.ink);
                p.Line(20, 4, 20, 20, 2.2f, p.c.accent);
            } },
        { "insertsub",
            [](const Pen& p) {
                p.Strokes({ { { 4, 4 }, { 4, 20 } }, { { 20, 4 }, { 20, 20 } } }, 2.2f, p.c.accent);
                p.Strokes({ { { 12, 7.5f }, { 12, 16.5f } }, { { 7.5f, 12 }, { 16.5f, 12 } } }, 2.4f, p.c.ink);
            } },
        { "addset",
            [](const Pen& p) {
                p.Strokes({ { { 12, 4 }, { 12, 20 } }, { { 4, 12 }, { 20, 12 } } }, 3, p.c.ink);
            } },
        { "deleteset",
            [](const Pen& p) {
                p.Strokes({ { { 6, 6 }, { 18, 18 } }, { { 18, 6 }, { 6, 18 } } }, 3, p.c.ink);
            } },
        { "zoom",
            [](const Pen& p) {
                p.Ring(10, 10, 6.5f, 2.4f, p.c.ink);
                p.Line(15, 15, 20.5f, 20.5f, 3.2f, p.c.ink);
            } },
        { "primary",
            [](const Pen& p) {
                p.Ring(12, 12, 9, 2, p.c.ink);
                p.Text("1", 12, 17, 10, p.c.ink);
            } },
        { "secondary",
            [](const Pen& p) {
                p.Ring(12, 12, 9, 2, p.c.ink);
                p.Text("2", 12, 17, 10, p.c.ink);
            } },
        { "expand",
            [](const Pen& p) {
                p.Strokes({ { { 5, 9 }, { 12, 16 }, { 19, 9 } } }, 3, p.c.ink);
            } },
        { "collapse",
            [](const Pen& p) {
                p.Strokes({ { { 5, 15 }, { 12, 8 }, { 19, 15 } } }, 3, p.c.ink);
            } },
        { "metronome",
            [](const Pen& p) {
                p.Poly({ { 6, 21 }, { 18, 21 }, { 15, 3 }, { 9, 3 } }, p.c.ink);
                p.Poly({ { 9, 19 }, { 15, 19 }, { 14.2f, 14 }, { 9.8f, 14 } }, p.c.face);
                p.Line(12, 16.5f, 19, 5, 1.8f, p.c.accent);
            } },
        { "first",
            [](const Pen& p) {
                p.Rect(4, 6, 6.5f, 18, p.c.ink);
                p.Poly({ { 6.5f, 12 }, { 13.5f, 6 }, { 13.5f, 18 } }, p.c.ink);
                p.Poly({ { 13, 12 }, { 20, 6 }, { 20, 18 } }, p.c.ink);
            } },
        { "prev",
            [](const Pen& p) {
                p.Rect(6, 6, 8.5f, 18, p.c.ink);
                p.Poly({ { 9, 12 }, { 17, 6 }, { 17, 18 } }, p.c.ink);
            } },
        { "next",
            [](const Pen& p) {
                p.Poly({ { 7, 6 }, { 15, 12 }, { 7, 18 } }, p.c.ink);
                p.Rect(15.5f, 6, 18, 18, p.c.ink);
            } },
        { "last",
            [](const Pen& p) {
                p.Poly({ { 4, 6 }, { 11, 12 }, { 4, 18 } }, p.c.ink);
                p.Poly({ { 10.5f, 6 }, { 17.5f, 12 }, { 10.5f, 18 } }, p.c.ink);
                p.Rect(17.5f, 6, 20, 18, p.c.ink);
            } },
        { "play",
            [](const Pen& p) {
                p.Poly({ { 7, 4.5f }, { 19, 12 }, { 7, 19.5f } }, p.c.ink);
            } },
        { "pause",
            [](const Pen& p) {
                p.Rect(6.5f, 5, 10.5f, 19, p.c.ink, 0.8f);
                p.Rect(13.5f, 5, 17.5f, 19, p.c.ink, 0.8f);
            } },
        { "arrowup",
            [](const Pen& p) {
                p.Poly({ { 5, 16 }, { 12, 7 }, { 19, 16 } }, p.c.ink);
            } },
        { "arrowdown",
            [](const Pen& p) {
                p.Poly({ { 5, 8 }, { 12, 17 }, { 19, 8 } }, p.c.ink);
            } },
        { "arrowleft",
            [](const Pen& p) {
                p.Poly({ { 16, 5 }, { 7, 12 }, { 16, 19 } }, p.c.ink);
            } },
        { "arrowright",
            [](const Pen& p) {
                p.Poly({ { 8, 5 }, { 17, 12 }, { 8, 19 } }, p.c.ink);
            } },
        { "plus",
            [](const Pen& p) {
                p.Strokes({ { { 12, 6 }, { 12, 18 } }, { { 6, 12 }, { 18, 12 } } }, 3, p.c.ink);
            } },
        { "minus", [](const Pen& p) { p.Line(6, 12, 18, 12, 3, p.c.ink); } },
        { "close",
            [](const Pen& p) {
                p.Strokes({ { { 6, 6 }, { 18, 18 } }, { { 18, 6 }, { 6, 18 } } }, 3, p.c.ink);
            } },
    };
    return table;
}

} // namespace

bool Pictogram::Exists(const std::string& name)
{
    return Table().count(name) > 0;
}

bool Pictogram::Draw(Raster& r, const std::string& name, float x, float y, float size, const Colours& colours)
{
    const auto it = Table().find(name);
    if (it == Table().end())
        return false;
    it->second(Pen { r, x, y, size / 24, colours });
    return true;
}

} // namespace crv::gen
