#include "foundation/CircleStamps.h"

#include "foundation/RecentlyUsed.h"

#include <X11/extensions/Xrender.h>
#include <cairo-xlib-xrender.h>
#include <cairo-xlib.h>
#include <cairo.h>
#include <wx/graphics.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <algorithm>
#include <unordered_map>

namespace crv::misc {

namespace {

// Images wider than this are not kept: a zoomed-in page has few circles in view and big images cost memory.
constexpr int kLargestSide = 96;
// Past this many offsets (seen or kept) everything is forgotten, so a page dragged about for long stays small.
constexpr std::size_t kMostEntries = 1u << 16;
constexpr std::size_t kMostBytes = 48u << 20;

// Where a circle's centre falls inside its device pixel, and its radius.
struct Offset {
    double fx = 0.0, fy = 0.0;
    int radius = 0;
    bool operator==(const Offset& o) const { return fx == o.fx && fy == o.fy && radius == o.radius; }
};

struct OffsetHash {
    std::size_t operator()(const Offset& o) const
    {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, &o.fx, sizeof a);
        std::memcpy(&b, &o.fy, sizeof b);
        std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x7F4A7C159E3779B9ull + (a << 6) + (a >> 2));
        h ^= static_cast<std::uint64_t>(o.radius) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// The circle's premultiplied pixels, placed at (floor(centre) + origin) in device pixels; empty while only seen
// once.
struct Kept {
    // Only the pixels the circle covers, row by row, in runs along the rows.
    struct Run {
        std::uint16_t row, col, length;
    };
    std::vector<std::uint32_t> pixels;
    std::vector<Run> runs;
    bool ready = false;
    // Waiting, in a paint on the display, to be stroked with the others that paint has no image of.
    bool queued = false;
    int origin = 0, side = 0;
    bool Ready() const { return ready; }
};

// Reads the circle kept in a square of an image into runs of its covered pixels.
void KeepPixels(Kept& k, const unsigned char* rows, int stride, int side, int reach)
{
    for (int row = 0; row < side; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(row) * stride);
        for (int col = 0; col < side;) {
            if (!line[col]) {
                ++col;
                continue;
            }
            int end = col;
            while (end < side && line[end])
                k.pixels.push_back(line[end++]);
            k.runs.push_back(Kept::Run { static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col),
                static_cast<std::uint16_t>(end - col) });
            col = end;
        }
    }
    k.side = side;
    k.origin = -reach;
    k.ready = true;
}

// a * b / 255, rounded as cairo rounds when it blends a stroke's coverage into an image (0x7f, not 0x80).
inline std::uint32_t Times(std::uint32_t a, std::uint32_t b)
{
    const std::uint32_t t = a * b + 0x7fu;
    return ((t >> 8) + t) >> 8;
}

// The kept pixels laid over the page's as the context blends a stroke: each channel d = s + d * (255 - alpha).
void LayOver(const Kept& k, unsigned char* data, int stride, int x, int y)
{
    const std::uint32_t* from = k.pixels.data();
    for (const Kept::Run& run : k.runs) {
        auto* to = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y + run.row) * stride) + x
            + run.col;
        for (int i = 0; i < run.length; ++i, ++from) {
            const std::uint32_t s = *from;
            const std::uint32_t keep = 255u - (s >> 24);
            if (keep == 0) {
                to[i] = s;
                continue;
            }
            const std::uint32_t d = to[i];
            to[i] = (((s >> 24) + Times(d >> 24, keep)) << 24) | ((((s >> 16) & 0xff) + Times((d >> 16) & 0xff, keep)) << 16)
                | ((((s >> 8) & 0xff) + Times((d >> 8) & 0xff, keep)) << 8) | ((s & 0xff) + Times(d & 0xff, keep));
        }
    }
}

// Everything besides the offset that decides a circle's pixels.
struct Style {
    unsigned int penColour = 0, brushColour = 0;
    int penWidth = 0, penStyle = 0, penCap = 0, penJoin = 0, brushStyle = 0, antialias = 0;
    double xx = 0.0, yy = 0.0;
    cairo_surface_type_t type = CAIRO_SURFACE_TYPE_IMAGE;
    cairo_device_t* device = nullptr;
    bool operator==(const Style& o) const
    {
        return type == o.type && device == o.device && penColour == o.penColour && brushColour == o.brushColour && penWidth == o.penWidth
            && penStyle == o.penStyle && penCap == o.penCap && penJoin == o.penJoin && brushStyle == o.brushStyle
            && antialias == o.antialias && xx == o.xx && yy == o.yy;
    }
};

// A device rectangle of whole pixels, [x0, x1) by [y0, y1).
struct Box {
    double x0, y0, x1, y1;
    bool Holds(double bx0, double by0, double bx1, double by1) const
    {
        return bx0 >= x0 && by0 >= y0 && bx1 <= x1 && by1 <= y1;
    }
};

unsigned int Packed(const wxColour& c)
{
    return c.IsOk() ? (static_cast<unsigned int>(c.Alpha()) << 24) | (c.Red() << 16) | (c.Green() << 8) | c.Blue()
                    : 0u;
}

// A rectangle of whole device pixels, [x0, x1) by [y0, y1).
struct Pixels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Has(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    void Add(int x, int y)
    {
        if (Empty()) {
            *this = Pixels { x, y, x + 1, y + 1 };
            return;
        }
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
    }
};

// One image of the display's holding circles of a paint, and where it goes in device pixels.
struct Layer {
    cairo_surface_t* surface = nullptr;
    Picture picture = 0;
    Pixels at;
};

// The circles kept for one style.
struct Set {
    std::unordered_map<Offset, Kept, OffsetHash> kept;
    std::size_t bytes = 0, images = 0;
    // On the display, the last paint's circles laid out as a few images, and all that decided them.
    std::vector<double> laidFrom;
    std::vector<Layer> layers;
    bool laid = false;
    Display* display = nullptr;

    Set() = default;
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;
    ~Set() { Forget(); }

    void ForgetLayers()
    {
        for (Layer& layer : layers) {
            if (layer.picture)
                XRenderFreePicture(display, layer.picture);
            if (layer.surface)
                cairo_surface_destroy(layer.surface);
        }
        layers.clear();
        laidFrom.clear();
        laid = false;
    }
    void Forget()
    {
        ForgetLayers();
        kept.clear();
        bytes = 0;
        images = 0;
    }
};

// A few styles are kept at once: the page on screen and the same page drawn into a bitmap take turns.
constexpr std::size_t kMostStyles = 4;
// Past this many circles on one pixel the paint's circles are stroked instead.
constexpr std::size_t kMostLayers = 48;

// A circle placed in device pixels: its kept image's box starts at (x, y); whole when the clip holds all the box.
struct Stamp {
    Offset offset;
    int x = 0, y = 0;
    std::size_t centre = 0;
    Kept* kept = nullptr;
    bool whole = false;
};

// Calls each(depth, x, y, pixel) for every pixel the stamps leave inside the clip, in the stamps' order, with
// the number of circles that came on that pixel before; false once a pixel has more than kMostLayers.
template <class Each>
bool ForEachPixel(const std::vector<Stamp>& stamps, const std::vector<Pixels>& clip, const Pixels& bounds,
    std::vector<std::uint8_t>& depth, Each each)
{
    std::fill(depth.begin(), depth.end(), 0);
    const int width = bounds.x1 - bounds.x0;
    for (const Stamp& stamp : stamps) {
        const Kept& k = *stamp.kept;
        const std::uint32_t* from = k.pixels.data();
        for (const Kept::Run& run : k.runs) {
            const int y = stamp.y + run.row;
            for (int i = 0, x = stamp.x + run.col; i < run.length; ++i, ++x, ++from) {
                if (!stamp.whole
                    && std::none_of(clip.begin(), clip.end(), [x, y](const Pixels& b) { return b.Has(x, y); }))
                    continue;
                std::uint8_t& d = depth[static_cast<std::size_t>(y - bounds.y0) * width + (x - bounds.x0)];
                if (d >= kMostLayers)
                    return false;
                each(d++, x, y, *from);
            }
        }
    }
    return true;
}

} // namespace

struct CircleStamps::Impl {
    std::mutex mutex;
    RecentlyUsed<Style, Set> sets { kMostStyles };
    std::size_t copied = 0;
    bool reused = false;
    std::vector<std::uint8_t> depth;
};

CircleStamps::CircleStamps()
    : m_impl(std::make_unique<Impl>())
{
}

CircleStamps::~CircleStamps() = default;

void CircleStamps::Clear()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->sets.Clear();
}

std::size_t CircleStamps::KeptImages() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    std::size_t images = 0;
    m_impl->sets.ForEach([&images](const Set& set) { images += set.images; });
    return images;
}

std::size_t CircleStamps::CopiedLastTime() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->copied;
}

bool CircleStamps::ReusedLastTime() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->reused;
}

namespace {

// What a paint on the display hands the layout of its circles.
struct DisplayPaint {
    wxDC& dc;
    cairo_t* cr;
    cairo_surface_t* target;
    cairo_matrix_t user;
    double offsetX, offsetY;
    Box surface;
    const std::vector<Box>& clip;
    int radius, reach, side;
};

// Ends the group pushed on cr (after the save before it) and returns its pixels from (left, top) in device units,
// w by h, as an image in memory; null when that fails.
cairo_surface_t* PopGroupImage(cairo_t* cr, double left, double top, int w, int h)
{
    cairo_pattern_t* group = cairo_pop_group(cr);
    cairo_restore(cr);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* copy = cairo_create(image);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_pattern_set_matrix(group, &identity);
    cairo_translate(copy, -left, -top);
    cairo_set_source(copy, group);
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);
    cairo_pattern_destroy(group);
    cairo_surface_flush(image);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS)
        return image;
    cairo_surface_destroy(image);
    return nullptr;
}

// Strokes the circles whose offsets have no kept image yet, side by side in one image of the display's the size
// of the surface at most (a few when there are more), and keeps the pixels the display drew for each.
bool KeepOnDisplay(const DisplayPaint& p, const std::vector<wxPoint>& centres, const std::vector<Stamp*>& missing,
    Set& set)
{
    const int across = static_cast<int>((p.surface.x1 - p.surface.x0) / p.side);
    const int down = static_cast<int>((p.surface.y1 - p.surface.y0) / p.side);
    const std::size_t perImage = static_cast<std::size_t>(std::max(0, across)) * std::max(0, down);
    if (perImage == 0)
        return missing.empty();
    for (std::size_t first = 0; first < missing.size(); first += perImage) {
        const std::size_t count = std::min(perImage, missing.size() - first);
        const int columns = static_cast<int>(std::min<std::size_t>(count, across));
        const int rows = static_cast<int>((count + across - 1) / across);
        const int w = columns * p.side, h = rows * p.side;
        cairo_save(p.cr);
        cairo_identity_matrix(p.cr);
        cairo_reset_clip(p.cr);
        cairo_rectangle(p.cr, p.surface.x0, p.surface.y0, w, h);
        cairo_clip(p.cr);
        cairo_push_group_with_content(p.cr, CAIRO_CONTENT_COLOR_ALPHA);
        for (std::size_t i = 0; i < count; ++i) {
            const Stamp& stamp = *missing[first + i];
            // Moved by whole pixels into its cell: the same sub-pixel place, so the same pixels.
            cairo_matrix_t moved = p.user;
            moved.x0 += p.surface.x0 + static_cast<double>(i % across) * p.side - stamp.x;
            moved.y0 += p.surface.y0 + static_cast<double>(i / across) * p.side - stamp.y;
            cairo_set_matrix(p.cr, &moved);
            p.dc.DrawCircle(centres[stamp.centre], p.radius);
        }
        cairo_surface_t* image = PopGroupImage(p.cr, p.surface.x0, p.surface.y0, w, h);
        if (!image)
            return false;
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (std::size_t i = 0; i < count; ++i) {
            Kept& k = *missing[first + i]->kept;
            const unsigned char* cell = data + static_cast<std::ptrdiff_t>(i / across) * p.side * stride
                + static_cast<std::ptrdiff_t>(i % across) * p.side * 4;
            KeepPixels(k, cell, stride, p.side, p.reach);
            set.bytes += sizeof(std::uint32_t) * k.pixels.size() + sizeof(Kept::Run) * k.runs.size();
            ++set.images;
        }
        cairo_surface_destroy(image);
    }
    return true;
}

// Lays the stamps out as images of the display's: the n-th circle to come on a pixel goes in the n-th image.
bool LayOut(const DisplayPaint& p, const std::vector<Stamp>& stamps, const std::vector<Pixels>& clip,
    std::vector<std::uint8_t>& depth, Set& set)
{
    Pixels inClip;
    for (const Pixels& b : clip) {
        inClip.Add(b.x0, b.y0);
        inClip.Add(b.x1 - 1, b.y1 - 1);
    }
    Pixels reached;
    for (const Stamp& stamp : stamps) {
        reached.Add(stamp.x, stamp.y);
        reached.Add(stamp.x + p.side - 1, stamp.y + p.side - 1);
    }
    const Pixels bounds { std::max(inClip.x0, reached.x0), std::max(inClip.y0, reached.y0),
        std::min(inClip.x1, reached.x1), std::min(inClip.y1, reached.y1) };
    if (bounds.Empty())
        return true;
    depth.resize(static_cast<std::size_t>(bounds.x1 - bounds.x0) * (bounds.y1 - bounds.y0));
    std::vector<Pixels> extents;
    if (!ForEachPixel(stamps, clip, bounds, depth, [&extents](std::uint8_t d, int x, int y, std::uint32_t) {
            if (d == extents.size())
                extents.emplace_back();
            extents[d].Add(x, y);
        }))
        return false;
    std::vector<std::vector<std::uint32_t>> images(extents.size());
    for (std::size_t d = 0; d < extents.size(); ++d)
        images[d].assign(static_cast<std::size_t>(extents[d].x1 - extents[d].x0) * (extents[d].y1 - extents[d].y0), 0u);
    ForEachPixel(stamps, clip, bounds, depth, [&extents, &images](std::uint8_t d, int x, int y, std::uint32_t pixel) {
        const Pixels& e = extents[d];
        images[d][static_cast<std::size_t>(y - e.y0) * (e.x1 - e.x0) + (x - e.x0)] = pixel;
    });
    for (std::size_t d = 0; d < extents.size(); ++d) {
        const int w = extents[d].x1 - extents[d].x0, h = extents[d].y1 - extents[d].y0;
        cairo_surface_t* image = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(images[d].data()), CAIRO_FORMAT_ARGB32, w, h, 4 * w);
        Layer layer;
        layer.at = extents[d];
        layer.surface = cairo_surface_create_similar(p.target, CAIRO_CONTENT_COLOR_ALPHA, w, h);
        // Kept with the set at once, so that it is released however this ends.
        set.layers.push_back(layer);
        if (cairo_surface_get_type(layer.surface) != CAIRO_SURFACE_TYPE_XLIB) {
            cairo_surface_destroy(image);
            return false;
        }
        cairo_t* upload = cairo_create(layer.surface);
        cairo_set_source_surface(upload, image, 0, 0);
        cairo_set_operator(upload, CAIRO_OPERATOR_SOURCE);
        cairo_paint(upload);
        cairo_destroy(upload);
        cairo_surface_flush(layer.surface);
        cairo_surface_destroy(image);
        if (cairo_surface_status(layer.surface) != CAIRO_STATUS_SUCCESS)
            return false;
        set.layers.back().picture = XRenderCreatePicture(set.display, cairo_xlib_surface_get_drawable(layer.surface),
            cairo_xlib_surface_get_xrender_format(layer.surface), 0, nullptr);
    }
    return true;
}

// The paint's circles on the display: copies of the images laid out for the same circles at the same places under
// the same clip, laid out afresh after any change. False when they cannot be (then they are stroked).
bool DrawOnDisplay(const DisplayPaint& p, const std::vector<wxPoint>& centres, Set& set,
    std::vector<std::uint8_t>& depth, std::size_t& copied, bool& reused)
{
    Display* display = cairo_xlib_surface_get_display(p.target);
    XRenderPictFormat* format = cairo_xlib_surface_get_xrender_format(p.target);
    if (!format)
        return false;
    std::vector<Pixels> clip;
    for (const Box& b : p.clip)
        clip.push_back(Pixels { static_cast<int>(b.x0), static_cast<int>(b.y0), static_cast<int>(b.x1),
            static_cast<int>(b.y1) });
    // In device units, whatever part of the window the surface holds: the toolkit paints a window through surfaces
    // of other extents as other windows ask to be painted with it.
    std::vector<double> from { static_cast<double>(p.radius) };
    for (const Box& b : p.clip)
        from.insert(from.end(), { b.x0, b.y0, b.x1, b.y1 });
    std::vector<Stamp> stamps;
    stamps.reserve(centres.size());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        double x = centres[i].x, y = centres[i].y;
        cairo_user_to_device(p.cr, &x, &y);
        const double px = std::floor(x), py = std::floor(y);
        const double left = px - p.reach, top = py - p.reach;
        // Whole when the clip's rectangles, which do not overlap, cover all the box between them.
        bool near = false;
        double covered = 0.0;
        for (const Box& b : p.clip) {
            covered += std::max(0.0, std::min(b.x1, left + p.side) - std::max(b.x0, left))
                * std::max(0.0, std::min(b.y1, top + p.side) - std::max(b.y0, top));
            near = near
                || (left < b.x1 + 1.0 && left + p.side > b.x0 - 1.0 && top < b.y1 + 1.0 && top + p.side > b.y0 - 1.0);
        }
        const bool whole = covered == static_cast<double>(p.side) * p.side;
        if (!near)
            continue;
        from.push_back(x);
        from.push_back(y);
        stamps.push_back(
            Stamp { Offset { x - px, y - py, p.radius }, static_cast<int>(left), static_cast<int>(top), i, nullptr, whole });
    }
    copied = stamps.size();
    reused = set.laid && set.display == display && set.laidFrom == from;
    if (!reused) {
        set.ForgetLayers();
        set.display = display;
        if (set.kept.size() + stamps.size() > kMostEntries || set.bytes >= kMostBytes)
            set.Forget();
        std::vector<Stamp*> missing;
        for (Stamp& stamp : stamps) {
            Kept& k = set.kept[stamp.offset];
            stamp.kept = &k;
            if (!k.ready && !k.queued) {
                k.queued = true;
                missing.push_back(&stamp);
            }
        }
        const bool kept = KeepOnDisplay(p, centres, missing, set);
        for (Stamp* stamp : missing)
            stamp->kept->queued = false;
        if (!kept || !LayOut(p, stamps, clip, depth, set)) {
            set.ForgetLayers();
            return false;
        }
        set.laidFrom = std::move(from);
        set.laid = true;
    }
    if (set.layers.empty())
        return true;
    cairo_surface_flush(p.target);
    const Picture page = XRenderCreatePicture(display, cairo_xlib_surface_get_drawable(p.target), format, 0, nullptr);
    for (const Layer& layer : set.layers)
        XRenderComposite(display, PictOpOver, layer.picture, 0, page, 0, 0, 0, 0,
            static_cast<int>(layer.at.x0 + p.offsetX), static_cast<int>(layer.at.y0 + p.offsetY),
            static_cast<unsigned int>(layer.at.x1 - layer.at.x0), static_cast<unsigned int>(layer.at.y1 - layer.at.y0));
    XRenderFreePicture(display, page);
    cairo_surface_mark_dirty(p.target);
    return true;
}

} // namespace

void CircleStamps::DrawCircles(wxDC& dc, const std::vector<wxPoint>& centres, int radius)
{
    Impl& m = *m_impl;
    std::unique_lock<std::mutex> lock(m.mutex, std::try_to_lock);
    const auto drawAll = [&] {
        for (const wxPoint& c : centres)
            dc.DrawCircle(c, radius);
    };
    if (!lock.owns_lock()) {
        drawAll();
        return;
    }
    m.copied = 0;
    m.reused = false;
    // Only a cairo context drawing into an image in memory or onto the display, unscaled by the device, with a
    // plain scale and shift.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
        ? static_cast<cairo_t*>(gc->GetNativeContext())
        : nullptr;
    cairo_surface_t* target = cr ? cairo_get_group_target(cr) : nullptr;
    cairo_matrix_t user;
    double deviceScaleX = 0.0, deviceScaleY = 0.0;
    if (target)
        cairo_surface_get_device_scale(target, &deviceScaleX, &deviceScaleY);
    if (target)
        cairo_get_matrix(cr, &user);
    const cairo_surface_type_t type = target ? cairo_surface_get_type(target) : CAIRO_SURFACE_TYPE_IMAGE;
    const bool inMemory = type == CAIRO_SURFACE_TYPE_IMAGE;
    if (!target || (type != CAIRO_SURFACE_TYPE_IMAGE && type != CAIRO_SURFACE_TYPE_XLIB)
        || (inMemory && cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32
            && cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24)
        || deviceScaleX != 1.0 || deviceScaleY != 1.0 || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER
        || user.xy != 0.0 || user.yx != 0.0 || user.xx == 0.0 || user.yy == 0.0 || radius <= 0) {
        drawAll();
        return;
    }
    const wxPen& pen = dc.GetPen();
    const wxBrush& brush = dc.GetBrush();
    Style style;
    style.penColour = pen.IsOk() ? Packed(pen.GetColour()) : 0u;
    style.penWidth = pen.IsOk() ? pen.GetWidth() : -1;
    style.penStyle = pen.IsOk() ? static_cast<int>(pen.GetStyle()) : -1;
    style.penCap = pen.IsOk() ? static_cast<int>(pen.GetCap()) : -1;
    style.penJoin = pen.IsOk() ? static_cast<int>(pen.GetJoin()) : -1;
    style.brushColour = brush.IsOk() ? Packed(brush.GetColour()) : 0u;
    style.brushStyle = brush.IsOk() ? static_cast<int>(brush.GetStyle()) : -1;
    style.antialias = static_cast<int>(cairo_get_antialias(cr));
    style.xx = user.xx;
    style.yy = user.yy;
    style.type = type;
    style.device = cairo_surface_get_device(target);
    Set& kept = m.sets.For(style);

    // The clip in device pixels: copies go only where they lie wholly inside it, as the pixels a stroke leaves
    // inside a clip are those it leaves without one.
    double surfaceOffsetX = 0.0, surfaceOffsetY = 0.0;
    cairo_surface_get_device_offset(target, &surfaceOffsetX, &surfaceOffsetY);
    const int width = inMemory ? cairo_image_surface_get_width(target) : cairo_xlib_surface_get_width(target);
    const int height = inMemory ? cairo_image_surface_get_height(target) : cairo_xlib_surface_get_height(target);
    const Box surface { -surfaceOffsetX, -surfaceOffsetY, width - surfaceOffsetX, height - surfaceOffsetY };
    std::vector<Box> clip;
    const auto toDevice = [&user](double x0, double y0, double x1, double y1) {
        cairo_matrix_transform_point(&user, &x0, &y0);
        cairo_matrix_transform_point(&user, &x1, &y1);
        // Whole pixels inside the rectangle (its edges are on whole pixels when the clip came from device units).
        return Box { std::ceil(std::min(x0, x1) - 1e-6), std::ceil(std::min(y0, y1) - 1e-6),
            std::floor(std::max(x0, x1) + 1e-6), std::floor(std::max(y0, y1) + 1e-6) };
    };
    if (cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr)) {
        if (list->status == CAIRO_STATUS_SUCCESS) {
            for (int i = 0; i < list->num_rectangles; ++i) {
                const cairo_rectangle_t& r = list->rectangles[i];
                Box b = toDevice(r.x, r.y, r.x + r.width, r.y + r.height);
                b = Box { std::max(b.x0, surface.x0), std::max(b.y0, surface.y0), std::min(b.x1, surface.x1),
                    std::min(b.y1, surface.y1) };
                if (b.x1 > b.x0 && b.y1 > b.y0)
                    clip.push_back(b);
            }
        } else {
            // No clip at all reads as one that is not a list of rectangles: then the surface bounds it.
            double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
            cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
            const Box extents = toDevice(x0, y0, x1, y1);
            if (extents.Holds(surface.x0, surface.y0, surface.x1, surface.y1))
                clip.push_back(surface);
        }
        cairo_rectangle_list_destroy(list);
    }
    const auto inClip = [&clip](double x0, double y0, double side) {
        for (const Box& b : clip)
            if (b.Holds(x0, y0, x0 + side, y0 + side))
                return true;
        return false;
    };
    // A circle wholly outside the clip leaves no pixel: it is not stroked at all (the context would stroke it
    // and then clip it away).
    const auto outsideClip = [&clip](double x0, double y0, double side) {
        for (const Box& b : clip)
            if (x0 < b.x1 + 1.0 && x0 + side > b.x0 - 1.0 && y0 < b.y1 + 1.0 && y0 + side > b.y0 - 1.0)
                return false;
        return true;
    };

    // The circle's reach from its centre in device pixels: radius and half the pen, a pixel of smoothing, and the
    // half-pixel shift the context gives odd pens.
    const double scale = std::max(std::fabs(user.xx), std::fabs(user.yy));
    const double penHalf = pen.IsOk() && pen.GetStyle() != wxPENSTYLE_TRANSPARENT ? 0.5 * std::max(1, pen.GetWidth()) : 0.0;
    const int reach = static_cast<int>(std::ceil((radius + penHalf) * scale)) + 3;
    const int side = 2 * reach + 1;
    unsigned char* data = inMemory ? cairo_image_surface_get_data(target) : nullptr;
    const int stride = inMemory ? cairo_image_surface_get_stride(target) : 0;
    const bool keepable = side <= kLargestSide && !clip.empty() && (data || !inMemory);

    if (!inMemory) {
        // On the display the whole paint's circles are laid out as a few images of the display's.
        const DisplayPaint paint { dc, cr, target, user, surfaceOffsetX, surfaceOffsetY, surface, clip, radius, reach,
            side };
        if (keepable && DrawOnDisplay(paint, centres, kept, m.depth, m.copied, m.reused))
            return;
        m.copied = 0;
        for (const wxPoint& c : centres) {
            double x = c.x, y = c.y;
            cairo_user_to_device(cr, &x, &y);
            if (clip.empty() || !outsideClip(std::floor(x) - reach, std::floor(y) - reach, side))
                dc.DrawCircle(c, radius);
        }
        return;
    }

    // The page's pixels are written between the context's own drawing: it is told of them before it draws again.
    bool writing = false;
    wxRect dirty;
    const auto settle = [&] {
        if (!writing)
            return;
        // In device units, which the surface shifts by its offset to pixels.
        cairo_surface_mark_dirty_rectangle(target, static_cast<int>(dirty.x - surfaceOffsetX),
            static_cast<int>(dirty.y - surfaceOffsetY), dirty.width, dirty.height);
        writing = false;
        dirty = wxRect();
    };

    for (const wxPoint& c : centres) {
        double x = c.x, y = c.y;
        cairo_user_to_device(cr, &x, &y);
        const double px = std::floor(x), py = std::floor(y);
        const double left = px - reach, top = py - reach;
        if (!clip.empty() && outsideClip(left, top, side))
            continue;
        if (!keepable || !inClip(left, top, side)) {
            settle();
            dc.DrawCircle(c, radius);
            continue;
        }
        const Offset offset { x - px, y - py, radius };
        auto found = kept.kept.find(offset);
        if (found == kept.kept.end()) {
            // Seen once: drawn, and kept if it comes again.
            if (kept.kept.size() >= kMostEntries || kept.bytes >= kMostBytes)
                kept.Forget();
            kept.kept.emplace(offset, Kept {});
            settle();
            dc.DrawCircle(c, radius);
            continue;
        }
        Kept& k = found->second;
        if (!k.Ready()) {
            // The context draws it once more, into an image of just its box, in the same device place.
            settle();
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_rectangle(cr, left, top, side, side);
            cairo_clip(cr);
            cairo_set_matrix(cr, &user);
            cairo_push_group(cr);
            dc.DrawCircle(c, radius);
            cairo_surface_t* image = PopGroupImage(cr, left, top, side, side);
            if (!image) {
                kept.kept.erase(found);
                dc.DrawCircle(c, radius);
                continue;
            }
            KeepPixels(k, cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image), side, reach);
            kept.bytes += sizeof(std::uint32_t) * k.pixels.size() + sizeof(Kept::Run) * k.runs.size();
            ++kept.images;
            cairo_surface_destroy(image);
        }
        // Laid over the page's pixels in memory, between the context's own drawing.
        if (!writing) {
            cairo_surface_flush(target);
            writing = true;
        }
        const int x0 = static_cast<int>(px + surfaceOffsetX) + k.origin;
        const int y0 = static_cast<int>(py + surfaceOffsetY) + k.origin;
        LayOver(k, data, stride, x0, y0);
        dirty = dirty.IsEmpty() ? wxRect(x0, y0, k.side, k.side) : dirty.Union(wxRect(x0, y0, k.side, k.side));
        ++m.copied;
    }
    settle();
}

} // namespace crv::misc
