#pragma once
// A floating-point RGBA picture with anti-aliased shape drawing, so the generator needs no display or device context.

#include <functional>
#include <vector>

class wxImage;

namespace crv::gen {

// Straight (not premultiplied) colour, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    Rgba WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    Rgba Mix(const Rgba& o, float t) const;
    Rgba Scaled(float f) const { return { r * f, g * f, b * f, a }; }
};
Rgba Hex(unsigned rgb, float alpha = 1);

struct Pt {
    float x = 0, y = 0;
};
using Path = std::vector<Pt>;

// Points of an elliptical arc; angles in degrees, 0 = +x, 90 = down (image rows grow downwards).
Path ArcPoints(float cx, float cy, float rx, float ry, float fromDeg, float toDeg);

class Raster {
public:
    Raster()
        : Raster(0, 0)
    {
    }
    Raster(int width, int height, Rgba fill = { 0, 0, 0, 0 });

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgba& At(int x, int y) { return m_pixels[size_t(y) * m_width + x]; }
    const Rgba& At(int x, int y) const { return m_pixels[size_t(y) * m_width + x]; }

    // Composites colour c over pixel (x, y) with the given coverage (source-over).
    void Blend(int x, int y, const Rgba& c, float coverage);
    void Fill(const Rgba& c);

    // Shapes, pixel coordinates (pixel centres at +0.5); edges are anti-aliased from their signed distance.
    void FillRect(float x0, float y0, float x1, float y1, const Rgba& c);
    void FillRoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& c);
    void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, const Rgba& c);
    void FillCircle(float cx, float cy, float r, const Rgba& c);
    void StrokeCircle(float cx, float cy, float r, float width, const Rgba& c);
    void FillEllipse(float cx, float cy, float rx, float ry, const Rgba& c);
    void FillPolygon(const Path& points, const Rgba& c);
    void Line(float x0, float y0, float x1, float y1, float width, const Rgba& c);
    // Draws several open polylines as one shape (joints are not drawn twice) with round caps.
    void Strokes(const std::vector<Path>& paths, float width, const Rgba& c);

    // Gradients replace the covered pixels' colour by blending over them.
    void VerticalGradient(float x0, float y0, float x1, float y1, const Rgba& top, const Rgba& bottom);
    void HorizontalGradient(float x0, float y0, float x1, float y1, const Rgba& left, const Rgba& right);

    // Generic shape: sdf gives the signed distance in pixels (negative inside) at a pixel centre.
    void FillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, const Rgba& c);
    // Copies src over this picture at (dx, dy) with source-over compositing.
    void Draw(const Raster& src, int dx, int dy);
    // Multiplies every pixel's colour by a per-pixel factor (for shading noise).
    void Modulate(const std::function<float(int, int)>& factor);

    // Box-filtered reduction by integer factors.
    Raster Downsampled(int fx, int fy) const;

    // Rounds alpha to 0 or 1 and composites the partly covered edge pixels over matte first.
    void HardenAlpha(const Rgba& matte, float threshold = 0.5f);
    void FlattenOnto(const Rgba& background);

    wxImage ToImage(bool withAlpha) const;

private:
    void prv_Coverage(
        float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf, const Rgba& c);

    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

} // namespace crv::gen
