// The performers drawn on a drill page (page view, printer, PDF) in page units: 100 a field unit, y down.

#include "foundation/CircleStamps.h"
#include "foundation/RecentlyUsed.h"
#include "foundation/VECTOR4.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Dot radius and label height in page units.
constexpr int kPageDotRadius = 20;
constexpr int kPageLabelHeight = 45;

wxColour ToColour(const VECTOR4& c)
{
    const auto channel = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return wxColour(channel(c[0]), channel(c[1]), channel(c[2]));
}

// The labels laid out, kept between paints while the device context measures and draws them as before: the
// context lays a text out afresh each time it measures or draws it, which costs more than the drawing. Whatever
// changes a layout (the text, the font, the kind of context, its zoom and font options) is in the key or forgets
// them all; on a context drawing into an image in memory or onto the display a kept layout is drawn just as the
// context draws text.
class Labels {
public:
    Labels() = default;
    Labels(const Labels&) = delete;
    Labels& operator=(const Labels&) = delete;
    ~Labels() = default;

    // Starts a drawing on dc with its font and text colour set; false when another drawing holds the labels (then
    // measure and draw as usual).
    bool Begin(wxDC& dc)
    {
        if (!m_mutex.try_lock())
            return false;
        const wxFont& font = dc.GetFont();
        std::string context = font.GetNativeFontInfoDesc().utf8_string();
        double ux = 1.0, uy = 1.0, lx = 1.0, ly = 1.0;
        dc.GetUserScale(&ux, &uy);
        dc.GetLogicalScale(&lx, &ly);
        context += wxString::Format("|%d%d|%s|%.17g,%.17g,%.17g,%.17g,%.17g", font.GetUnderlined() ? 1 : 0,
            font.GetStrikethrough() ? 1 : 0, dc.GetImpl() ? dc.GetImpl()->GetClassInfo()->GetClassName() : L"",
            ux, uy, lx, ly, dc.GetContentScaleFactor())
                       .utf8_string();
        m_cr = nullptr;
        if (wxGraphicsContext* gc = dc.GetGraphicsContext();
            gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()) {
            auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_surface_get_font_options(cairo_get_target(cr), options);
            const unsigned long surfaceOptions = cairo_font_options_hash(options);
            cairo_get_font_options(cr, options);
            const unsigned long ownOptions = cairo_font_options_hash(options);
            cairo_font_options_destroy(options);
            const cairo_surface_type_t type = cairo_surface_get_type(cairo_get_target(cr));
            context += wxString::Format("|%.17g,%.17g,%.17g,%.17g|%lu,%lu|%d", m.xx, m.yx, m.xy, m.yy, surfaceOptions,
                ownOptions, static_cast<int>(type))
                           .utf8_string();
            if ((type == CAIRO_SURFACE_TYPE_IMAGE || type == CAIRO_SURFACE_TYPE_XLIB) && font.GetNativeFontInfo())
                m_cr = cr;
        }
        m_set = &m_sets.For(context);
        if (m_set->kept.size() > 100000)
            m_set->Forget();
        if (m_cr) {
            // Every layout of a set shares one pango context, made as the toolkit makes one for each text. The set
            // is that of this matrix and these font options, so the context needs no update: updating it with any
            // zoom but 1 would lay every kept text out again.
            if (!m_set->pango)
                m_set->pango = pango_cairo_create_context(m_cr);
            const wxColour colour = dc.GetTextForeground();
            m_red = colour.Red() / 255.0;
            m_green = colour.Green() / 255.0;
            m_blue = colour.Blue() / 255.0;
            m_alpha = colour.Alpha() / 255.0;
        }
        m_font = font;
        return true;
    }
    void End()
    {
        m_cr = nullptr;
        m_mutex.unlock();
    }

    // Draws the text centred on at, as DrawText at (at - size / 2) with the size the context measures.
    void DrawCentred(wxDC& dc, const std::string& text, wxPoint at)
    {
        auto found = m_set->kept.find(text);
        if (found == m_set->kept.end()) {
            Kept kept;
            kept.shown = wxString::FromUTF8(text);
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(kept.shown, &w, &h);
            kept.size = wxSize(w, h);
            // Several lines or none go to the context, which treats them its own way.
            kept.own = m_cr && !kept.shown.empty() && text.find('\n') == std::string::npos;
            found = m_set->kept.emplace(text, std::move(kept)).first;
        }
        Kept& k = found->second;
        const wxPoint corner(at.x - k.size.x / 2, at.y - k.size.y / 2);
        if (!m_cr || !k.own) {
            dc.DrawText(k.shown, corner);
            return;
        }
        if (!k.layout) {
            k.layout = pango_layout_new(m_set->pango);
            pango_layout_set_font_description(k.layout, m_font.GetNativeFontInfo()->description);
            const wxScopedCharBuffer bytes = k.shown.utf8_str();
            pango_layout_set_text(k.layout, bytes.data(), static_cast<int>(bytes.length()));
            m_font.GTKSetPangoAttrs(k.layout);
        }
        cairo_set_source_rgba(m_cr, m_red, m_green, m_blue, m_alpha);
        cairo_move_to(m_cr, corner.x, corner.y);
        pango_cairo_show_layout(m_cr, k.layout);
        dc.CalcBoundingBox(corner.x, corner.y);
        dc.CalcBoundingBox(corner.x + k.size.x, corner.y + k.size.y);
    }

private:
    struct Kept {
        wxString shown;
        wxSize size;
        bool own = false;
        PangoLayout* layout = nullptr;
    };

    // The labels kept for one context; a few are kept at once, as the page on screen and the same page drawn into
    // a bitmap take turns.
    struct Set {
        std::unordered_map<std::string, Kept> kept;
        PangoContext* pango = nullptr;

        Set() = default;
        Set(const Set&) = delete;
        Set& operator=(const Set&) = delete;
        ~Set() { Forget(); }
        void Forget()
        {
            for (auto& entry : kept)
                if (entry.second.layout)
                    g_object_unref(entry.second.layout);
            kept.clear();
            if (pango)
                g_object_unref(pango);
            pango = nullptr;
        }
    };

    std::mutex m_mutex;
    crv::misc::RecentlyUsed<std::string, Set> m_sets { 4 };
    Set* m_set = nullptr;
    cairo_t* m_cr = nullptr;
    wxFont m_font;
    double m_red = 0.0, m_green = 0.0, m_blue = 0.0, m_alpha = 1.0;
};

Labels& KeptLabels()
{
    // Never destroyed, as the rings below: nothing of the toolkit's is released after it has closed at exit.
    static auto* labels = new Labels;
    return *labels;
}

// The selection's rings, kept between paints: the same page painted again copies them rather than stroking each.
crv::misc::CircleStamps& SelectionRings()
{
    // Never destroyed: what it keeps on the display must not be freed after the display has closed at exit.
    static auto* rings = new crv::misc::CircleStamps;
    return *rings;
}

} // namespace

void PerformerListSingleton::DrawOnDC(wxDC& dc, bool pdf, int set, int subset, bool showSelection)
{
    if (m_performers.empty())
        return;
    if (set < 0)
        set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    int ox = 0, oy = 0;
    crv::ports::Field().GetCanvasDrawOrigin(ox, oy);
    const auto toPage = [ox, oy](float x, float y) {
        return wxPoint(static_cast<int>(100.0f * x) + ox, static_cast<int>(-100.0f * y) + oy);
    };
    crv::ports::SettingsPort& settings = crv::ports::Settings();
    const bool oneColour = settings.GetColourAllPerformers();
    const wxColour printColour = settings.GetPerformerPrintColour();
    const bool labels = settings.GetShowLabels();

    // Labels are text on the DC, so a PDF keeps them as text. A PDF's points run larger than the screen's pixels.
    // The designer's label font (its face, weight and style) at the page's label height.
    const wxSize labelSize(0, pdf ? static_cast<int>(kPageLabelHeight * 1.27f) : kPageLabelHeight);
    wxFont font = m_labelFont.IsOk() ? m_labelFont
                                     : wxFont(labelSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    font.SetPixelSize(labelSize);
    dc.SetFont(font);
    dc.SetTextForeground(oneColour ? printColour : *wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxPen leader(wxColour(90, 90, 90), 2);
    const wxPen outline(oneColour ? printColour : *wxBLACK, 3);
    // Each pen or brush handed to the device context is made again as a drawing object: only changes are handed.
    const wxPen* pen = nullptr;
    std::optional<wxColour> brushColour;
    std::vector<wxPoint> selected;
    Labels* kept = labels && KeptLabels().Begin(dc) ? &KeptLabels() : nullptr;
    for (const auto& performer : m_performers) {
        const Performer& p = *performer;
        if (!p.IsShown())
            continue;
        const VECTOR3 at = p.GetCurrentPosition();
        const wxPoint c = toPage(at.x, at.y);
        if (labels) {
            // The label sits where the field view puts it: the offset points from the label to the dot.
            const VECTOR2 offset = p.GetLabelOffset(set, subset);
            const wxPoint l = toPage(at.x - offset.x * 0.01f, at.y - offset.y * 0.01f);
            if (pen != &leader)
                dc.SetPen(leader), pen = &leader;
            dc.DrawLine(c, l);
            if (kept) {
                kept->DrawCentred(dc, p.GetName(), l);
            } else {
                const wxString name = wxString::FromUTF8(p.GetName());
                wxCoord w = 0, h = 0;
                dc.GetTextExtent(name, &w, &h);
                dc.DrawText(name, l.x - w / 2, l.y - h / 2);
            }
        }
        const wxColour fill = oneColour ? printColour : ToColour(p.GetColour());
        if (pen != &outline)
            dc.SetPen(outline), pen = &outline;
        if (brushColour != fill)
            dc.SetBrush(wxBrush(fill)), brushColour = fill;
        if (p.IsProp())
            dc.DrawRectangle(c.x - kPageDotRadius, c.y - kPageDotRadius, 2 * kPageDotRadius, 2 * kPageDotRadius);
        else
            dc.DrawCircle(c, kPageDotRadius);
        if (showSelection && p.IsSelected())
            selected.push_back(c);
    }
    if (kept)
        kept->End();
    // The selection's rings go over every dot and label, all with one pen.
    if (selected.empty())
        return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(255, 140, 0), 5));
    SelectionRings().DrawCircles(dc, selected, kPageDotRadius + 8);
}
