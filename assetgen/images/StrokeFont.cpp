#include "StrokeFont.h"

#include <algorithm>
#include <locale>
#include <map>
#include <sstream>

namespace crv::gen {

namespace {
constexpr float kSpacing = 0.2f;

// Each glyph: advance, then a path language. "M x y" starts a stroke, "L x y" continues it,
// "A cx cy rx ry from to" continues it along an arc (degrees, 0 = right, 90 = down).
const std::map<char, const char*>& Definitions()
{
    static const std::map<char, const char*> defs = {
        { 'A', ".72 M0 1 L.36 0 L.72 1 M.13 .64 L.59 .64" },
        { 'B', ".63 M0 .5 L0 0 L.36 0 A.36 .25 .23 .25 -90 90 L0 .5 L.36 .5 A.36 .75 .26 .25 -90 90 L0 1 L0 .5" },
        { 'C', ".68 A.38 .5 .36 .5 -45 -315" },
        { 'D', ".68 M0 0 L0 1 L.3 1 A.3 .5 .38 .5 90 -90 L0 0" },
        { 'E', ".58 M.58 0 L0 0 L0 1 L.58 1 M0 .5 L.48 .5" },
        { 'F', ".56 M.56 0 L0 0 L0 1 M0 .5 L.46 .5" },
        { 'G', ".76 A.38 .5 .36 .5 -40 -350 M.44 .58 L.74 .58" },
        { 'H', ".62 M0 0 L0 1 M.62 0 L.62 1 M0 .5 L.62 .5" },
        { 'I', ".3 M0 0 L.3 0 M.15 0 L.15 1 M0 1 L.3 1" },
        { 'J', ".5 M.46 0 L.46 .72 A.23 .72 .23 .28 0 170" },
        { 'K', ".62 M0 0 L0 1 M.6 0 L0 .62 M.2 .44 L.62 1" },
        { 'L', ".54 M0 0 L0 1 L.54 1" },
        { 'M', ".82 M0 1 L0 0 L.41 .7 L.82 0 L.82 1" },
        { 'N', ".64 M0 1 L0 0 L.64 1 L.64 0" },
        { 'O', ".8 A.4 .5 .4 .5 0 360" },
        { 'P', ".6 M0 1 L0 0 L.34 0 A.34 .27 .26 .27 -90 90 L0 .54" },
        { 'Q', ".82 A.4 .5 .4 .5 0 360 M.5 .72 L.84 1.04" },
        { 'R', ".62 M0 1 L0 0 L.34 0 A.34 .27 .26 .27 -90 90 L0 .54 M.3 .54 L.62 1" },
        { 'S', ".62 A.31 .26 .28 .25 -15 -270 A.31 .75 .31 .25 -90 165" },
        { 'T', ".64 M0 0 L.64 0 M.32 0 L.32 1" },
        { 'U', ".64 M0 0 L0 .68 A.32 .68 .32 .32 180 0 L.64 0" },
        { 'V', ".7 M0 0 L.35 1 L.7 0" },
        { 'W', ".92 M0 0 L.23 1 L.46 .3 L.69 1 L.92 0" },
        { 'X', ".64 M0 0 L.64 1 M.64 0 L0 1" },
        { 'Y', ".66 M0 0 L.33 .5 L.66 0 M.33 .5 L.33 1" },
        { 'Z', ".62 M0 0 L.62 0 L0 1 L.62 1" },
        { 'a', ".54 A.26 .72 .26 .28 0 360 M.54 .44 L.54 1" },
        { 'b', ".56 M0 0 L0 1 M.56 .72 A.28 .72 .28 .28 0 360" },
        { 'c', ".52 A.28 .72 .27 .28 -40 -320" },
        { 'd', ".56 A.28 .72 .28 .28 0 360 M.56 0 L.56 1" },
        { 'e', ".56 M.02 .72 L.56 .72 A.29 .72 .27 .28 0 -315" },
        { 'f', ".42 M.44 .06 A.3 .18 .14 .14 -45 -180 L.16 1 M0 .44 L.38 .44" },
        { 'g', ".54 A.26 .72 .26 .28 0 360 M.54 .44 L.54 1.04 A.28 1.04 .26 .22 0 155" },
        { 'h', ".54 M0 0 L0 1 M0 .7 A.27 .7 .27 .26 180 360 L.54 1" },
        { 'i', ".04 M.02 .44 L.02 1 M.02 .16 L.02 .18" },
        { 'j', ".26 M.22 .44 L.22 1.06 A.04 1.06 .18 .18 0 150 M.22 .16 L.22 .18" },
        { 'k', ".5 M0 0 L0 1 M.48 .44 L0 .82 M.16 .7 L.5 1" },
        { 'l', ".04 M.02 0 L.02 1" },
        { 'm', ".8 M0 .44 L0 1 M0 .66 A.2 .66 .2 .22 180 360 L.4 1 M.4 .66 A.6 .66 .2 .22 180 360 L.8 1" },
        { 'n', ".54 M0 .44 L0 1 M0 .7 A.27 .7 .27 .26 180 360 L.54 1" },
        { 'o', ".56 A.28 .72 .28 .28 0 360" },
        { 'p', ".56 M0 .44 L0 1.26 M.56 .72 A.28 .72 .28 .28 0 360" },
        { 'q', ".56 A.28 .72 .28 .28 0 360 M.56 .44 L.56 1.26" },
        { 'r', ".4 M0 .44 L0 1 M0 .7 A.28 .7 .28 .26 180 290" },
        { 's', ".5 A.25 .58 .23 .14 -15 -270 A.25 .86 .25 .14 -90 165" },
        { 't', ".4 M.16 .1 L.16 .9 A.34 .9 .18 .1 180 90 M0 .44 L.38 .44" },
        { 'u', ".54 M0 .44 L0 .74 A.27 .74 .27 .26 180 0 L.54 .44 L.54 1" },
        { 'v', ".54 M0 .44 L.27 1 L.54 .44" },
        { 'w', ".76 M0 .44 L.19 1 L.38 .55 L.57 1 L.76 .44" },
        { 'x', ".5 M0 .44 L.5 1 M.5 .44 L0 1" },
        { 'y', ".54 M0 .44 L.27 1 M.54 .44 L.2 1.26 L.05 1.26" },
        { 'z', ".5 M0 .44 L.5 .44 L0 1 L.5 1" },
        { '0', ".6 A.3 .5 .3 .5 0 360" },
        { '1', ".54 M.06 .18 L.3 0 L.3 1 M.04 1 L.54 1" },
        { '2', ".6 A.3 .28 .28 .28 -165 35 L0 1 L.6 1" },
        { '3', ".6 A.29 .25 .26 .25 -160 90 A.29 .74 .3 .26 -90 160" },
        { '4', ".62 M.46 1 L.46 0 L0 .68 L.62 .68" },
        { '5', ".6 M.56 0 L.08 0 L.05 .46 A.3 .68 .28 .32 -140 155" },
        { '6', ".6 M.5 0 L.07 .58 M.58 .7 A.3 .7 .28 .3 0 360" },
        { '7', ".6 M0 0 L.6 0 L.2 1" },
        { '8', ".6 A.3 .25 .24 .25 0 360 M.59 .74 A.3 .74 .29 .26 0 360" },
        { '9', ".6 M.58 .3 A.3 .3 .28 .3 0 360 M.56 .42 L.1 1" },
        { '+', ".6 M.3 .2 L.3 .8 M0 .5 L.6 .5" },
        { '-', ".5 M0 .5 L.5 .5" },
        { '&', ".66 M.66 1 L.16 .38 A.28 .2 .16 .2 150 390 L.08 .7 A.28 .78 .22 .22 180 60 L.62 .55" },
        { '*', ".6 M.3 .2 L.3 .8 M.04 .35 L.56 .65 M.04 .65 L.56 .35" },
        { '@', ".8 M.54 .55 A.4 .55 .14 .16 0 360 M.54 .38 L.54 .7 L.72 .7 A.4 .55 .38 .44 20 -290" },
        { '^', ".6 M0 .45 L.3 0 L.6 .45" },
        { '$', ".6 A.3 .3 .26 .2 -15 -270 A.3 .7 .28 .2 -90 165 M.3 -.06 L.3 1.06" },
        { '!', ".04 M.02 0 L.02 .68 M.02 .96 L.02 .98" },
        { '(', ".3 A.42 .5 .38 .62 -125 -235" },
        { ')', ".3 A-.12 .5 .38 .62 -55 55" },
        { '%', ".66 M.64 0 L.02 1 M.26 .17 A.14 .17 .12 .16 0 360 M.64 .83 A.52 .83 .12 .16 0 360" },
        { '#', ".66 M.2 0 L.2 1 M.46 0 L.46 1 M0 .33 L.66 .33 M0 .67 L.66 .67" },
        { '.', ".04 M.02 .96 L.02 .98" },
        { ':', ".04 M.02 .46 L.02 .48 M.02 .96 L.02 .98" },
        { '/', ".5 M.5 0 L0 1" },
        { ' ', ".34" },
    };
    return defs;
}

StrokeFont::Glyph Parse(const char* def)
{
    StrokeFont::Glyph g;
    std::istringstream in(def);
    in.imbue(std::locale::classic());
    in >> g.advance;
    std::string op;
    while (in >> op) {
        if (op[0] == 'M' || op[0] == 'L') {
            // Operators are written without a space before the first number ("M0 1").
            std::istringstream n(op.substr(1));
            n.imbue(std::locale::classic());
            float x = 0, y = 0;
            n >> x;
            in >> y;
            if (op[0] == 'M' || g.strokes.empty())
                g.strokes.emplace_back();
            g.strokes.back().push_back({ x, y });
        } else if (op[0] == 'A') {
            std::istringstream n(op.substr(1));
            n.imbue(std::locale::classic());
            float cx = 0, cy, rx, ry, from, to;
            n >> cx;
            in >> cy >> rx >> ry >> from >> to;
            if (g.strokes.empty())
                g.strokes.emplace_back();
            const Path arc = ArcPoints(cx, cy, rx, ry, from, to);
            g.strokes.back().insert(g.strokes.back().end(), arc.begin(), arc.end());
        }
    }
    return g;
}

const std::map<char, StrokeFont::Glyph>& Glyphs()
{
    static const std::map<char, StrokeFont::Glyph> glyphs = [] {
        std::map<char, StrokeFont::Glyph> out;
        for (const auto& [c, def] : Definitions())
            out[c] = Parse(def);
        return out;
    }();
    return glyphs;
}
} // namespace

const StrokeFont::Glyph* StrokeFont::Find(char c)
{
    const auto& g = Glyphs();
    const auto it = g.find(c);
    return it == g.end() ? nullptr : &it->second;
}

std::vector<Path> StrokeFont::Place(const Glyph& g, float x0, float y0, float sx, float sy)
{
    std::vector<Path> out;
    for (const Path& p : g.strokes) {
        Path q;
        for (const Pt& pt : p)
            q.push_back({ x0 + sx * pt.x, y0 + sy * pt.y });
        out.push_back(std::move(q));
    }
    return out;
}

float StrokeFont::TextWidth(const std::string& text, float capHeight, float xScale)
{
    float w = 0;
    for (char c : text)
        if (const Glyph* g = Find(c))
            w += (g->advance + kSpacing) * capHeight * xScale;
    return std::max(0.f, w - kSpacing * capHeight * xScale);
}

void StrokeFont::Draw(Raster& r, const std::string& text, float x, float baselineY, float capHeight, float weight,
    const Rgba& c, Align align, float xScale)
{
    const float width = TextWidth(text, capHeight, xScale);
    if (align == Align::Centre)
        x -= width / 2;
    else if (align == Align::Right)
        x -= width;
    std::vector<Path> all;
    for (char ch : text) {
        const Glyph* g = Find(ch);
        if (!g)
            continue;
        for (Path& p : Place(*g, x, baselineY - capHeight, capHeight * xScale, capHeight))
            all.push_back(std::move(p));
        x += (g->advance + kSpacing) * capHeight * xScale;
    }
    r.Strokes(all, weight * capHeight, c);
}

void StrokeFont::Bounds(const Glyph& g, float& x0, float& y0, float& x1, float& y1)
{
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const Path& p : g.strokes)
        for (const Pt& q : p) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
    if (x0 > x1)
        x0 = y0 = x1 = y1 = 0;
}

} // namespace crv::gen
