#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <wx/image.h>

namespace crv::gen {

namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

float SegmentDistance(float px, float py, const Pt& a, const Pt& b)
{
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float wx = px - a.x, wy = py - a.y;
    const float len2 = vx * vx + vy * vy;
    const float t = len2 > 0 ? Clamp01((wx * vx + wy * vy) / len2) : 0;
    const float dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

float RoundRectSdf(float px, float py, float x0, float y0, float x1, float y1, float r)
{
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}
} // namespace

Rgba Rgba::Mix(const Rgba& o, float t) const
{
    return { r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t };
}

Rgba Hex(unsigned rgb, float alpha)
{
    return { ((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha };
}

Path ArcPoints(float cx, float cy, float rx, float ry, float fromDeg, float toDeg)
{
    const float span = std::fabs(toDeg - fromDeg);
    const int steps = std::max(4, int(span / 6));
    Path pts;
    pts.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180;
        pts.push_back({ cx + rx * std::cos(a), cy + ry * std::sin(a) });
    }
    return pts;
}

Raster::Raster(int width, int height, Rgba fill)
    : m_width(width)
    , m_height(height)
    , m_pixels(size_t(width) * height, fill)
{
}

void Raster::Blend(int x, int y, const Rgba& c, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0)
        return;
    Rgba& d = At(x, y);
    const float sa = c.a * Clamp01(coverage);
    const float outA = sa + d.a * (1 - sa);
    if (outA <= 0) {
        d = { c.r, c.g, c.b, 0 };
        return;
    }
    const float k = d.a * (1 - sa);
    d.r = (c.r * sa + d.r * k) / outA;
    d.g = (c.g * sa + d.g * k) / outA;
    d.b = (c.b * sa + d.b * k) / outA;
    d.a = outA;
}

void Raster::Fill(const Rgba& c)
{
    std::fill(m_pixels.begin(), m_pixels.end(), c);
}

void Raster::prv_Coverage(
    float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, const Rgba& c)
{
    const int ix0 = std::max(0, int(std::floor(x0 - 1))), iy0 = std::max(0, int(std::floor(y0 - 1)));
    const int ix1 = std::min(m_width - 1, int(std::ceil(x1 + 1))), iy1 = std::min(m_height - 1, int(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            Blend(x, y, c, Clamp01(0.5f - sdf(x + 0.5f, y + 0.5f)));
}

void Raster::FillSdf(
    float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, const Rgba& c)
{
    prv_Coverage(x0, y0, x1, y1, sdf, c);
}

void Raster::FillRect(float x0, float y0, float x1, float y1, const Rgba& c)
{
    FillRoundRect(x0, y0, x1, y1, 0, c);
}

void Raster::FillRoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c)
{
    prv_Coverage(
        x0, y0, x1, y1, [=](float px, float py) { return RoundRectSdf(px, py, x0, y0, x1, y1, radius); }, c);
}

void Raster::StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, const Rgba& c)
{
    const float h = width / 2;
    const float ix0 = x0 + h, iy0 = y0 + h, ix1 = x1 - h, iy1 = y1 - h, r = std::max(0.f, radius - h);
    prv_Coverage(
        x0, y0, x1, y1, [=](float px, float py) { return std::fabs(RoundRectSdf(px, py, ix0, iy0, ix1, iy1, r)) - h; },
        c);
}

void Raster::FillCircle(float cx, float cy, float r, const Rgba& c)
{
    prv_Coverage(
        cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; }, c);
}

void Raster::StrokeCircle(float cx, float cy, float r, float width, const Rgba& c)
{
    const float e = r + width / 2;
    prv_Coverage(
        cx - e, cy - e, cx + e, cy + e,
        [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - width / 2; }, c);
}

void Raster::FillEllipse(float cx, float cy, float rx, float ry, const Rgba& c)
{
    // Distance approximated by scaling the circle distance with the gradient length; good enough for AA edges.
    prv_Coverage(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float px, float py) {
            const float nx = (px - cx) / rx, ny = (py - cy) / ry;
            const float f = std::sqrt(nx * nx + ny * ny);
            const float gx = nx / rx, gy = ny / ry;
            const float g = std::sqrt(gx * gx + gy * gy);
            return g > 0 ? (f - 1) * f / g : -std::min(rx, ry);
        },
        c);
}

void Raster::FillPolygon(const Path& pts, const Rgba& c)
{
    if (pts.size() < 3)
        return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Pt& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    prv_Coverage(
        x0, y0, x1, y1,
        [&pts](float px, float py) {
            float d = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Pt& a = pts[i];
                const Pt& b = pts[j];
                d = std::min(d, SegmentDistance(px, py, a, b));
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        c);
}

void Raster::Line(float x0, float y0, float x1, float y1, float width, const Rgba& c)
{
    Strokes({ { { x0, y0 }, { x1, y1 } } }, width, c);
}

void Raster::Strokes(const std::vector<Path>& paths, float width, const Rgba& c)
{
    // One minimum-distance buffer over the union of segment boxes keeps joints from being blended twice.
    const float h = width / 2;
    float bx0 = 1e9f, by0 = 1e9f, bx1 = -1e9f, by1 = -1e9f;
    for (const Path& p : paths)
        for (const Pt& q : p) {
            bx0 = std::min(bx0, q.x), by0 = std::min(by0, q.y), bx1 = std::max(bx1, q.x), by1 = std::max(by1, q.y);
        }
    if (bx0 > bx1)
        return;
    const int ix0 = std::max(0, int(std::floor(bx0 - h - 1))), iy0 = std::max(0, int(std::floor(by0 - h - 1)));
    const int ix1 = std::min(m_width - 1, int(std::ceil(bx1 + h + 1)));
    const int iy1 = std::min(m_height - 1, int(std::ceil(by1 + h + 1)));
    if (ix0 > ix1 || iy0 > iy1)
        return;
    const int bw = ix1 - ix0 + 1, bh = iy1 - iy0 + 1;
    std::vector<float> dist(size_t(bw) * bh, 1e9f);
    auto segment = [&](const Pt& a, const Pt& b) {
        const int sx0 = std::max(ix0, int(std::floor(std::min(a.x, b.x) - h - 1)));
        const int sx1 = std::min(ix1, int(std::ceil(std::max(a.x, b.x) + h + 1)));
        const int sy0 = std::max(iy0, int(std::floor(std::min(a.y, b.y) - h - 1)));
        const int sy1 = std::min(iy1, int(std::ceil(std::max(a.y, b.y) + h + 1)));
        for (int y = sy0; y <= sy1; ++y)
            for (int x = sx0; x <= sx1; ++x) {
                float& d = dist[size_t(y - iy0) * bw + (x - ix0)];
                d = std::min(d, SegmentDistance(x + 0.5f, y + 0.5f, a, b));
            }
    };
    for (const Path& p : paths) {
        if (p.size() == 1)
            segment(p[0], p[0]);
        for (size_t i = 0; i + 1 < p.size(); ++i)
            segment(p[i], p[i + 1]);
    }
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
            Blend(x, y, c, Clamp01(0.5f - (dist[size_t(y - iy0) * bw + (x - ix0)] - h)));
}

void Raster::VerticalGradient(float x0, float y0, float x1, float y1, const Rgba& top, const Rgba& bottom)
{
    for (int y = std::max(0, int(y0)); y < std::min(m_height, int(std::ceil(y1))); ++y) {
        const float t = y1 - y0 > 1 ? Clamp01((y + 0.5f - y0) / (y1 - y0)) : 0;
        const Rgba c = top.Mix(bottom, t);
        for (int x = std::max(0, int(x0)); x < std::min(m_width, int(std::ceil(x1))); ++x)
            Blend(x, y, c, 1);
    }
}

void Raster::HorizontalGradient(float x0, float y0, float x1, float y1, const Rgba& left, const Rgba& right)
{
    for (int x = std::max(0, int(x0)); x < std::min(m_width, int(std::ceil(x1))); ++x) {
        const float t = x1 - x0 > 1 ? Clamp01((x + 0.5f - x0) / (x1 - x0)) : 0;
        const Rgba c = left.Mix(right, t);
        for (int y = std::max(0, int(y0)); y < std::min(m_height, int(std::ceil(y1))); ++y)
            Blend(x, y, c, 1);
    }
}

void Raster::Draw(const Raster& src, int dx, int dy)
{
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            Blend(x + dx, y + dy, src.At(x, y), 1);
}

void Raster::Modulate(const std::function<float(int, int)>& factor)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Rgba& p = At(x, y);
            const float f = factor(x, y);
            p.r = Clamp01(p.r * f), p.g = Clamp01(p.g * f), p.b = Clamp01(p.b * f);
        }
}

Raster Raster::Downsampled(int fx, int fy) const
{
    Raster out(m_width / fx, m_height / fy);
    const float n = float(fx * fy);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            // Alpha-weighted so transparent pixels do not darken the colour of the edges.
            float r = 0, g = 0, b = 0, a = 0, cr = 0, cg = 0, cb = 0;
            for (int j = 0; j < fy; ++j)
                for (int i = 0; i < fx; ++i) {
                    const Rgba& p = At(x * fx + i, y * fy + j);
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                    cr += p.r, cg += p.g, cb += p.b;
                }
            out.At(x, y) = a > 0 ? Rgba { r / a, g / a, b / a, a / n } : Rgba { cr / n, cg / n, cb / n, 0 };
        }
    return out;
}

void Raster::HardenAlpha(const Rgba& matte, float threshold)
{
    for (Rgba& p : m_pixels) {
        if (p.a >= 1)
            continue;
        if (p.a < threshold) {
            p.a = 0;
            continue;
        }
        p = matte.WithAlpha(1).Mix(p.WithAlpha(1), p.a);
    }
}

void Raster::FlattenOnto(const Rgba& background)
{
    for (Rgba& p : m_pixels)
        p = background.WithAlpha(1).Mix(p.WithAlpha(1), p.a);
}

wxImage Raster::ToImage(bool withAlpha) const
{
    wxImage img(m_width, m_height, false);
    if (withAlpha)
        img.InitAlpha();
    unsigned char* rgb = img.GetData();
    unsigned char* alpha = withAlpha ? img.GetAlpha() : nullptr;
    auto byte = [](float v) { return (unsigned char)std::lround(Clamp01(v) * 255); };
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        const Rgba& p = m_pixels[i];
        rgb[3 * i] = byte(p.r), rgb[3 * i + 1] = byte(p.g), rgb[3 * i + 2] = byte(p.b);
        if (alpha)
            alpha[i] = byte(p.a);
    }
    return img;
}

} // namespace crv::gen
