// The performer list's field-view side: drawing in draw and pick mode, picks, hover and drags.

#include "foundation/Codes.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/FramePort.h"
#include "model/GOFunction.h"
#include "model/LabelColour.h"
#include "model/ModelExtensions.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/Subset.h"
#include "model/ToolsPort.h"
#include "model/UndoPort.h"
#include "model/ViewsPort.h"

#include <GL/gl.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Radius of a performer's dot in field units (about half a pace).
constexpr float kDotRadius = 0.09f;
// Height above the ground at which the top-down views draw a performer's dot.
constexpr float kDotHeight = 0.05f;
// Height of a performer's stand-in figure in 3D (six feet).
constexpr float kFigureHeight = 0.6f;

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

bool Is3D()
{
    const int mode = crv::ports::Views().GetViewMode();
    return mode == crv::code::VIEW_3D || mode == crv::code::VIEW_3D_PREVIEW;
}

enum class PerformerLook { Full, Simple, Marquee };

// The current view's performer style; the editors' preview (704) always shows the full performer.
PerformerLook LookOfView()
{
    const bool threeD = Is3D();
    if (crv::ports::Views().GetViewMode() == crv::code::VIEW_3D_PREVIEW)
        return PerformerLook::Full;
    switch (crv::ports::Settings().GetPerformerStyle()) {
    case crv::code::PERFORMER_STYLE_FULL:
        return PerformerLook::Full;
    case crv::code::PERFORMER_STYLE_SIMPLE:
        return PerformerLook::Simple;
    case crv::code::PERFORMER_STYLE_MARQUEE:
        return PerformerLook::Marquee;
    default:
        return threeD ? PerformerLook::Full : PerformerLook::Marquee;
    }
}

constexpr int kDiscSteps = 16;
constexpr int kRingSteps = 20;

// The unit circle's points at those steps, worked out as each shape did for itself.
struct CirclePoints {
    explicit CirclePoints(int steps)
    {
        for (int i = 0; i <= steps; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(steps);
            cosines.push_back(std::cos(a));
            sines.push_back(std::sin(a));
        }
    }
    std::vector<float> cosines, sines;
};

const CirclePoints& DiscPoints()
{
    static const CirclePoints points(kDiscSteps);
    return points;
}

const CirclePoints& RingPoints()
{
    static const CirclePoints points(kRingSteps);
    return points;
}

void Disc(const VECTOR3& c, float r, float z = 0.01f)
{
    const CirclePoints& unit = DiscPoints();
    glBegin(GL_TRIANGLE_FAN);
    glVertex3f(c.x, c.y, z);
    for (int i = 0; i <= kDiscSteps; ++i)
        glVertex3f(c.x + r * unit.cosines[i], c.y + r * unit.sines[i], z);
    glEnd();
}

// Thousands of performers' shapes gathered into arrays and drawn with one call: a begin and end pair for each
// cost the drawing thread more than the whole rest of a 2D frame. The shapes keep their order and their exact
// vertices (a fan's triangles, a loop's or strip's segments), so the picture is the one drawn shape by shape.
class ShapeBatch {
public:
    void Clear()
    {
        m_vertices.clear();
        m_colours.clear();
        m_indices.clear();
    }
    void Reserve(size_t vertices, size_t indices)
    {
        m_vertices.reserve(3 * vertices);
        m_colours.reserve(4 * vertices);
        m_indices.reserve(indices);
    }
    // A filled disc in a colour of its own (r, g, b, a).
    void Disc(const VECTOR3& c, float r, float z, const GLfloat* rgba)
    {
        const CirclePoints& unit = DiscPoints();
        const GLuint centre = prv_Count();
        GLfloat* v = prv_Grow(kDiscSteps + 2, rgba);
        *v++ = c.x, *v++ = c.y, *v++ = z;
        for (int i = 0; i <= kDiscSteps; ++i)
            *v++ = c.x + r * unit.cosines[i], *v++ = c.y + r * unit.sines[i], *v++ = z;
        GLuint* n = prv_GrowIndices(3 * kDiscSteps);
        for (GLuint i = 1; i <= kDiscSteps; ++i)
            *n++ = centre, *n++ = centre + i, *n++ = centre + i + 1;
    }
    // A circle's outline, in the colour current when drawn.
    void Ring(const VECTOR3& c, float r, float z)
    {
        const CirclePoints& unit = RingPoints();
        const GLuint first = prv_Count();
        GLfloat* v = prv_Grow(kRingSteps, nullptr);
        for (int i = 0; i < kRingSteps; ++i)
            *v++ = c.x + r * unit.cosines[i], *v++ = c.y + r * unit.sines[i], *v++ = z;
        GLuint* n = prv_GrowIndices(2 * kRingSteps);
        for (GLuint i = 0; i < kRingSteps; ++i)
            *n++ = first + i, *n++ = first + (i + 1) % kRingSteps;
    }
    // A line through points added one by one with StripPoint, in the colour current when drawn.
    void StartStrip() { m_stripStart = prv_Count(); }
    void StripPoint(float x, float y, float z)
    {
        const GLuint at = prv_Count();
        GLfloat* v = prv_Grow(1, nullptr);
        *v++ = x, *v++ = y, *v = z;
        if (at > m_stripStart) {
            GLuint* n = prv_GrowIndices(2);
            n[0] = at - 1, n[1] = at;
        }
    }
    // Discs draw as triangles, rings and strips as lines.
    void Draw(GLenum mode) const
    {
        if (m_indices.empty())
            return;
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
        if (!m_colours.empty()) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, 0, m_colours.data());
        }
        glDrawElements(mode, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, m_indices.data());
        glPopClientAttrib();
    }

private:
    GLuint prv_Count() const { return static_cast<GLuint>(m_vertices.size() / 3); }
    // Room for that many more vertices (and their colour, when given); where the first one's x goes.
    GLfloat* prv_Grow(size_t vertices, const GLfloat* rgba)
    {
        const size_t at = m_vertices.size();
        m_vertices.resize(at + 3 * vertices);
        if (rgba) {
            const size_t from = m_colours.size();
            m_colours.resize(from + 4 * vertices);
            for (GLfloat* c = m_colours.data() + from; c != m_colours.data() + m_colours.size(); c += 4)
                std::copy(rgba, rgba + 4, c);
        }
        return m_vertices.data() + at;
    }
    GLuint* prv_GrowIndices(size_t count)
    {
        const size_t at = m_indices.size();
        m_indices.resize(at + count);
        return m_indices.data() + at;
    }

    std::vector<GLfloat> m_vertices;
    std::vector<GLfloat> m_colours;
    std::vector<GLuint> m_indices;
    GLuint m_stripStart = 0;
};

// One batch for the frame's shapes of each layer in turn, its arrays kept from frame to frame (drawing is on the
// drawing thread alone).
ShapeBatch& FrameBatch()
{
    static ShapeBatch batch;
    batch.Clear();
    return batch;
}

// An upright box standing on the point: the figure of a performer without a 3D model, and its pick shape.
void Figure(const VECTOR3& p, float half, float height)
{
    const float x0 = p.x - half, x1 = p.x + half, y0 = p.y - half, y1 = p.y + half;
    const float z0 = p.z, z1 = p.z + height;
    glBegin(GL_QUADS);
    glNormal3f(0, -1, 0);
    glVertex3f(x0, y0, z0), glVertex3f(x1, y0, z0), glVertex3f(x1, y0, z1), glVertex3f(x0, y0, z1);
    glNormal3f(1, 0, 0);
    glVertex3f(x1, y0, z0), glVertex3f(x1, y1, z0), glVertex3f(x1, y1, z1), glVertex3f(x1, y0, z1);
    glNormal3f(0, 1, 0);
    glVertex3f(x1, y1, z0), glVertex3f(x0, y1, z0), glVertex3f(x0, y1, z1), glVertex3f(x1, y1, z1);
    glNormal3f(-1, 0, 0);
    glVertex3f(x0, y1, z0), glVertex3f(x0, y0, z0), glVertex3f(x0, y0, z1), glVertex3f(x0, y1, z1);
    glNormal3f(0, 0, 1);
    glVertex3f(x0, y0, z1), glVertex3f(x1, y0, z1), glVertex3f(x1, y1, z1), glVertex3f(x0, y1, z1);
    glEnd();
}

void Diamond(const VECTOR3& c, float r)
{
    glBegin(GL_LINE_LOOP);
    glVertex3f(c.x + r, c.y, 0.065f);
    glVertex3f(c.x, c.y + r, 0.065f);
    glVertex3f(c.x - r, c.y, 0.065f);
    glVertex3f(c.x, c.y - r, 0.065f);
    glEnd();
}

// Field units of one window pixel under the current top-down projection; 0 when it cannot be told.
float PixelSize()
{
    GLdouble proj[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (proj[0] == 0.0 || viewport[2] <= 0)
        return 0.0f;
    return static_cast<float>(2.0 / (std::fabs(proj[0]) * viewport[2]));
}

// A dot stays at least a few pixels wide when the whole field is in view.
float DotRadius()
{
    return std::max(kDotRadius, 4.0f * PixelSize());
}

} // namespace

void PerformerListSingleton::DrawAllPerformers(int renderMode, int set, int subset)
{
    const bool pick = renderMode != crv::code::RENDER_DRAW || set == -2;
    if (set < 0)
        set = Sets().GetCurrentSet(&subset);
    const PerformerLook look = LookOfView();
    const bool threeD = look != PerformerLook::Marquee;
    const float radius = Is3D() ? kDotRadius : DotRadius();
    if (pick) {
        glPushName(crv::code::PICK_GROUP_MEMBERS);
        if (crv::ports::Settings().GetShowGroups())
            DrawGroups(renderMode);
        DrawPathHandles(renderMode, set, subset, true);
        if (prv_SelectionHandlesDrawn())
            GetSelectionHandles()->Draw(renderMode);
        if (!crv::ports::Views().IsKeyDown('S')) {
            glLoadName(crv::code::PICK_PERFORMER);
            for (size_t i = 0; i < m_performers.size(); ++i) {
                const Performer& p = *m_performers[i];
                if (!p.IsShown())
                    continue;
                glPushName(static_cast<GLuint>(i));
                if (threeD)
                    Figure(p.GetCurrentPosition(), 0.08f, kFigureHeight);
                else
                    Disc(p.GetCurrentPosition(), radius * 1.4f);
                glPopName();
            }
        }
        glPopName();
        return;
    }
    if (!m_drawPerformers)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    if (threeD) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_DEPTH_TEST);
    }
    if (threeD) {
        for (const auto& performer : m_performers) {
            const Performer& p = *performer;
            if (!p.IsShown())
                continue;
            const VECTOR4& c = p.GetColour();
            glColor4f(c[0], c[1], c[2], 1.0f);
            const bool drawn = look == PerformerLook::Full ? crv::ports::Views().DrawPerformerModel(p, renderMode)
                                                           : crv::ports::Views().DrawPerformerMarker(p);
            if (!drawn)
                Figure(p.GetCurrentPosition(), 0.06f, kFigureHeight);
        }
    } else {
        prv_DrawDots(radius);
    }
    if (look == PerformerLook::Full)
        crv::ports::Views().FinishPerformerModels();
    if (prv_SelectionHandlesDrawn()) {
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        GetSelectionHandles()->Draw(renderMode);
    }
    glPopAttrib();
}

void PerformerListSingleton::prv_DrawDots(float radius)
{
    ShapeBatch& dots = FrameBatch();
    dots.Reserve(2 * (kDiscSteps + 2) * m_performers.size(), 2 * 3 * kDiscSteps * m_performers.size());
    static constexpr GLfloat kOutline[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    for (const auto& performer : m_performers) {
        const Performer& p = *performer;
        if (!p.IsShown())
            continue;
        const VECTOR4& c = p.GetColour();
        const GLfloat fill[4] = { c[0], c[1], c[2], 1.0f };
        // Above the form dots and paths (z 0.02), which the performers stand on.
        const VECTOR3 at = p.GetCurrentPosition();
        dots.Disc(at, radius * 1.25f, kDotHeight, kOutline);
        dots.Disc(at, radius, kDotHeight + 0.005f, fill);
    }
    dots.Draw(GL_TRIANGLES);
}

crv::SelectionHandlesBase* PerformerListSingleton::GetSelectionHandles()
{
    if (!m_selectionHandlesMade) {
        m_selectionHandles = crv::ModelExtensions::MakeSelectionHandles();
        m_selectionHandlesMade = m_selectionHandles != nullptr;
    }
    return m_selectionHandles.get();
}

bool PerformerListSingleton::prv_SelectionHandlesDrawn()
{
    return m_selectionWidgetsShown && m_selection.GetCount() > 1
        && crv::ports::Tools().GetToolMode() == crv::code::MODE_PERFORMER && GetSelectionHandles();
}

std::vector<VECTOR3> PerformerListSingleton::prv_SelectedPositionsAtSubset()
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int start = Sets().GetSetCountFromSubsetCount(set, subset, 0);
    std::vector<VECTOR3> positions;
    for (const auto& p : m_selection.GetPerformers()) {
        if (!p->HasSubset(set, subset))
            p->InsertSubset(set, subset, start);
        positions.push_back(p->GetPositionAtSubset(set, subset));
    }
    return positions;
}

void PerformerListSingleton::prv_StartScale()
{
    crv::SelectionHandlesBase* handles = GetSelectionHandles();
    if (!handles)
        return;
    handles->StartScale();
    m_scaleStart = prv_SelectedPositionsAtSubset();
    prv_WriteAngleInfo("x: 100%  y: 100%");
}

void PerformerListSingleton::prv_DragSelectionHandle(double x, double y)
{
    crv::SelectionHandlesBase* handles = GetSelectionHandles();
    const auto selected = m_selection.GetPerformers();
    if (!handles || selected.empty() || m_selectionNames.size() < 2)
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int handleName = static_cast<int>(m_selectionNames[0]);
    const bool scale = handleName == crv::code::PICK_EXPAND;
    std::vector<VECTOR3> positions = prv_SelectedPositionsAtSubset();
    // A scale maps the positions the drag started from, so every step is one mapping from the starting box.
    if (scale && m_scaleStart.size() == positions.size())
        positions = m_scaleStart;
    std::vector<VECTOR3*> points;
    for (VECTOR3& q : positions)
        points.push_back(&q);
    handles->Drag(handleName, static_cast<int>(m_selectionNames[1]), VECTOR3(float(x), float(y), 0.0f), points);
    for (size_t i = 0; i < selected.size(); ++i) {
        const auto& p = selected[i];
        p->SetPosition(positions[i], set, subset);
        const std::string form = p->GetFormName(set, subset);
        if (!form.empty())
            Sets().RemovePerformerFromFormByName(p->GetName(), form);
        p->UpdatePosition(set, Sets().GetCurrentCount());
    }
    // A turn keeps its angle and pivot until the drag ends; a scale keeps its box as dragged (the handles moved
    // the pivot with it).
    if (scale)
        prv_UpdateSelectionBounds();
    else
        UpdateSelectionWidgets(false, true);
    prv_WriteAngleInfo(handles->GetReadOut(handleName));
}

void PerformerListSingleton::DrawAllPerformersCallback(int)
{
    DrawAllPerformers(crv::code::RENDER_DRAW, -1, -1);
}

void PerformerListSingleton::DrawPlaybackFrame(int)
{
    DrawAllPerformers(crv::code::RENDER_DRAW, -1, -1);
}

void PerformerListSingleton::DrawPaths(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW || !crv::ports::Settings().GetShowPaths() || m_performers.empty())
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    if (set >= Sets().GetNumberOfSets())
        return;
    const int counts = Sets().GetTotalCountsForSet(set);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(1.5f);
    glColor4f(1.0f, 0.85f, 0.2f, 0.9f);
    ShapeBatch& paths = FrameBatch();
    paths.Reserve((counts + 1) * m_performers.size(), 2 * counts * m_performers.size());
    for (const auto& p : m_performers) {
        if (!p->IsShown())
            continue;
        paths.StartStrip();
        for (int count = 0; count <= counts; ++count) {
            const VECTOR3 q = p->GetPositionAtCount(set, count);
            paths.StripPoint(q.x, q.y, 0.02f);
        }
    }
    paths.Draw(GL_LINES);
    glPopAttrib();
}

void PerformerListSingleton::DrawPerformerLabels(const RasterFont*)
{
    if (!crv::ports::Settings().GetShowLabels() || m_performers.empty())
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const bool threeD = Is3D();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // Every leader line in one batch, then the texts over them in another: hundreds of performers stay cheap to
    // draw.
    std::vector<crv::ports::FieldLabel> labels;
    labels.reserve(m_performers.size());
    crv::ports::SettingsPort& settings = crv::ports::Settings();
    const VECTOR4 colour
        = crv::LabelColourOn(settings.GetLabelColour(), crv::FloorLuminance(settings.GetCanvasTextureType()));
    glColor4f(colour[0], colour[1], colour[2], 0.8f * colour[3]);
    glBegin(GL_LINES);
    for (const auto& p : m_performers) {
        if (!p->IsShown())
            continue;
        // Label offsets are kept in hundredths of a field unit and point from the label to the dot.
        const VECTOR2 offset = p->GetLabelOffset(set, subset) * 0.01f;
        const VECTOR3 at = p->GetCurrentPosition();
        const float z = threeD ? kFigureHeight + 0.1f : 0.02f;
        const VECTOR3 label(at.x - offset.x, at.y - offset.y, z);
        glVertex3f(at.x, at.y, threeD ? kFigureHeight : 0.02f);
        glVertex3f(label.x, label.y, label.z);
        labels.push_back({ label, p->GetName() });
    }
    glEnd();
    crv::ports::Views().DrawLabelTexts(labels);
    glPopAttrib();
}

void PerformerListSingleton::DrawSelectionGroup(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW)
        return;
    const auto selected = m_selection.GetPerformers();
    if (selected.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(2.0f);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    const float radius = (Is3D() ? kDotRadius : DotRadius()) * 1.8f;
    ShapeBatch& rings = FrameBatch();
    rings.Reserve(kRingSteps * selected.size(), 2 * kRingSteps * selected.size());
    for (const auto& p : selected)
        if (p->IsShown())
            rings.Ring(p->GetCurrentPosition(), radius, 0.06f);
    rings.Draw(GL_LINES);
    glPopAttrib();
}

void PerformerListSingleton::DrawHoverHighlights(int renderMode)
{
    if (renderMode != crv::code::RENDER_DRAW || m_hoverNames.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(2.0f);
    glColor4f(0.0f, 1.0f, 1.0f, 1.0f);
    for (const auto& name : m_hoverNames)
        if (auto p = FindPerformer(name))
            Diamond(p->GetCurrentPosition(), (Is3D() ? kDotRadius : DotRadius()) * 2.2f);
    glPopAttrib();
}

void PerformerListSingleton::DrawGroups(int renderMode)
{
    if (!crv::ports::Settings().GetShowGroups())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    for (int g = 0; g < m_groups.GetSize(); ++g) {
        const Group* group = m_groups.GetGroupAt(g);
        if (!group || group->GetKind() != Group::kPerformerGroup || group->GetName() == "SELECTION2"
            || group->GetName() == "COPY")
            continue;
        const VECTOR4& c = group->GetColour();
        glColor4f(c[0], c[1], c[2], 1.0f);
        if (renderMode != crv::code::RENDER_DRAW)
            glPushName(static_cast<GLuint>(g));
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < group->GetCount(); ++i)
            if (auto p = group->GetPerformerAt(i)) {
                const VECTOR3 q = p->GetCurrentPosition();
                glVertex3f(q.x, q.y, 0.02f);
            }
        glEnd();
        if (renderMode != crv::code::RENDER_DRAW)
            glPopName();
    }
    glPopAttrib();
}

void PerformerListSingleton::DrawPathHandles(int renderMode, int set, int subset, bool withNames)
{
    // The next and previous path toggles sit beside the selected performers in path mode.
    if (crv::ports::Tools().GetToolMode() != crv::code::MODE_PATH)
        return;
    const bool pick = renderMode != crv::code::RENDER_DRAW && withNames;
    for (size_t i = 0; i < m_performers.size(); ++i) {
        const Performer& p = *m_performers[i];
        if (!p.IsShown() || !p.IsSelected())
            continue;
        const VECTOR3 q = p.GetCurrentPosition();
        for (unsigned name : { crv::code::PICK_NEXT_PATH, crv::code::PICK_PREVIOUS_PATH }) {
            const float dx = name == crv::code::PICK_NEXT_PATH ? 0.25f : -0.25f;
            if (pick) {
                glPushName(name);
                glPushName(static_cast<GLuint>(i));
            } else {
                glColor4f(name == crv::code::PICK_NEXT_PATH ? 0.2f : 0.9f, 0.6f, 0.2f, 1.0f);
            }
            Disc(VECTOR3(q.x + dx, q.y, 0.0f), kDotRadius * 0.8f, 0.02f);
            if (pick) {
                glPopName();
                glPopName();
            }
        }
    }
}

void PerformerListSingleton::DrawSelectionSquare(int)
{
    const VECTOR3& a = dragAnchor;
    const VECTOR3& b = dragPoint;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0xAAAA);
    glColor4f(1.0f, 0.6f, 0.0f, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(a.x, a.y, 0.03f);
    glVertex3f(b.x, a.y, 0.03f);
    glVertex3f(b.x, b.y, 0.03f);
    glVertex3f(a.x, b.y, 0.03f);
    glEnd();
    glPopAttrib();
}

void PerformerListSingleton::ProcessMouseHits(int nameCount, const unsigned int* names)
{
    if (nameCount <= 0 || !names || Sets().GetCurrentCountInSubset() != 0)
        return;
    m_selectionNames.assign(names, names + nameCount);
    m_grabbedName.clear();
    const unsigned first = names[0];
    if (first == crv::code::PICK_PERFORMER && nameCount >= 2) {
        if (names[1] >= m_performers.size())
            return;
        const auto& performer = m_performers[names[1]];
        const std::string& name = performer->GetName();
        if (crv::ports::Views().IsControlAloneDown()) {
            if (performer->IsSelected())
                DeselectPerformer(name);
            else
                SelectPerformer(name, false);
        } else if (!performer->IsSelected()) {
            SelectPerformer(name, true);
        }
        m_pickedGroupName.clear();
        if (performer->IsSelected()) {
            m_grabbedName = name;
            m_grabOffset = performer->GetCurrentPosition() - dragAnchor;
        }
    } else if ((first == crv::code::PICK_NEXT_PATH || first == crv::code::PICK_PREVIOUS_PATH) && nameCount >= 2) {
        if (crv::ports::Tools().GetToolId() != crv::code::PATHS_TOOL
            && !crv::ports::Tools().SetTool(crv::code::PATHS_TOOL)) {
            wxLogWarning(first == crv::code::PICK_NEXT_PATH
                    ? "PLS::ProcessMouseHits:Next_Path - Opening PathMode tool failed."
                    : "PLS::ProcessMouseHits:Previous_Path - Opening PathMode tool failed.");
            return;
        }
        if (names[1] >= m_performers.size())
            return;
        const auto& performer = m_performers[names[1]];
        int subset = 0;
        const int set = Sets().GetCurrentSet(&subset);
        int pathSet = set, pathSubset = subset;
        if (first == crv::code::PICK_PREVIOUS_PATH)
            performer->GetPreviousSubset(set, subset, pathSet, pathSubset);
        crv::ports::Tools().HandPathToTool(performer, pathSet, pathSubset);
        // Picking a path moves nobody: there is no move to record.
        return;
    }
    RecordMoveUndo();
    UpdateSelectionWidgets(true, true);
    if (first == crv::code::PICK_EXPAND)
        prv_StartScale();
}

bool PerformerListSingleton::IsOnSelectedDot(unsigned index, const VECTOR3& point) const
{
    if (index >= m_performers.size() || !m_performers[index]->IsSelected())
        return false;
    // The dot with its outline, as prv_DrawDots draws it.
    const float radius = (Is3D() ? kDotRadius : DotRadius()) * 1.25f;
    const VECTOR3 at = m_performers[index]->GetCurrentPosition();
    const float dx = at.x - point.x, dy = at.y - point.y;
    return dx * dx + dy * dy <= radius * radius;
}

void PerformerListSingleton::HoverHits(int nameCount, const unsigned int* names)
{
    m_hoverNames.clear();
    if (nameCount >= 2 && names && names[0] == crv::code::PICK_PERFORMER && names[1] < m_performers.size()) {
        const std::string& name = m_performers[names[1]]->GetName();
        m_hoverNames.insert(name);
        crv::ports::Views().SetKeyHintContext(_("Performer"), name);
    }
}

void PerformerListSingleton::ClearHover()
{
    m_hoverNames.clear();
}

void PerformerListSingleton::MouseInput(double x, double y)
{
    if (m_selectionNames.empty()) {
        wxLogDebug("PLS::MouseInput selectionNames is empty.");
        return;
    }
    if (Sets().GetCurrentCountInSubset() != 0)
        return;
    if (m_selectionNames[0] == crv::code::PICK_ROTATE || m_selectionNames[0] == crv::code::PICK_EXPAND) {
        prv_DragSelectionHandle(x, y);
        return;
    }
    if (m_grabbedName.empty())
        return;
    const auto grabbed = FindPerformer(m_grabbedName);
    if (!grabbed)
        return;
    // The grabbed performer keeps its offset to the pointer and lands on the grid; the others follow it.
    const VECTOR3 aimed(static_cast<float>(x) + m_grabOffset.x, static_cast<float>(y) + m_grabOffset.y, 0.0f);
    prv_ChooseFormUnderDrag(aimed);
    const VECTOR3 target = crv::ports::Field().SnapToGrid(aimed);
    const VECTOR3 current = grabbed->GetCurrentPosition();
    const VECTOR3 delta(target.x - current.x, target.y - current.y, 0.0f);
    if (delta.x == 0.0f && delta.y == 0.0f)
        return;
    MoveSelectedPerformers(delta);
    UpdateSelectionWidgets(true, true);
}

void PerformerListSingleton::prv_ForEachFormOfCurrentSubset(const std::function<void(crv::FormLinkBase&)>& visit)
{
    if (const DrillSet* set = Sets().FindDrillSet(-1))
        set->ForEachFormLink(
            [&visit](crv::FormLinkBase& link, const std::shared_ptr<GroupableObject>&) { visit(link); });
}

void PerformerListSingleton::prv_ChooseFormUnderDrag(const VECTOR3& point)
{
    // One pace, squared, in field units: the nearest dot must be that close for the form to take the drop.
    constexpr float kReach = 0.1875f * 0.1875f;
    const int count = static_cast<int>(m_selection.GetCount());
    crv::FormLinkBase* chosen = nullptr;
    float best = kReach;
    prv_ForEachFormOfCurrentSubset([&](crv::FormLinkBase& form) {
        const VECTOR3 dot = form.FindNearestDots(point, count);
        const float d = (dot.x - point.x) * (dot.x - point.x) + (dot.y - point.y) * (dot.y - point.y);
        if (dot.z == 0.0f && d < best) {
            best = d;
            chosen = &form;
        }
    });
    // FindNearestDots of a form that lost to a nearer one has moved its picked range: only the chosen one shows it.
    prv_ForEachFormOfCurrentSubset([chosen](crv::FormLinkBase& form) {
        if (&form != chosen)
            form.ClearDotRange();
    });
    if (chosen)
        chosen->ChooseDotRange();
}

void PerformerListSingleton::EndDrag()
{
    // A release that put the performers on a form has cleared its range; any other leaves no form waiting.
    prv_ForEachFormOfCurrentSubset([](crv::FormLinkBase& form) { form.ClearDotRange(); });
    if (m_selectionNames.empty() || Sets().GetCurrentCountInSubset() != 0)
        return;
    m_selectionNames.clear();
    m_grabbedName.clear();
    UpdateSelectionWidgets(true, true);
}

void PerformerListSingleton::RecordMoveUndo()
{
    if (m_selection.IsEmpty())
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int count = Sets().GetCurrentCount();
    if (Sets().GetCurrentCountInSubset() > 0 && crv::ports::Frame().InsertSubsetAtCount(set, subset, count))
        Sets().GetCurrentSet(&subset);
    crv::ports::Undo().RecordMoveUndo(set, subset, m_selection);
}

bool PerformerListSingleton::prv_UpdateSelectionBounds()
{
    const auto selected = m_selection.GetPerformers();
    if (selected.empty())
        return false;
    float b[4] = { std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest() };
    for (const auto& p : selected) {
        const VECTOR3 q = p->GetCurrentPosition();
        b[0] = std::min(b[0], q.x);
        b[1] = std::min(b[1], q.y);
        b[2] = std::max(b[2], q.x);
        b[3] = std::max(b[3], q.y);
    }
    std::copy(b, b + 4, m_selectionBounds);
    return true;
}

void PerformerListSingleton::UpdateSelectionWidgets(bool placeRotate, bool)
{
    if (!prv_UpdateSelectionBounds())
        return;
    const float* b = m_selectionBounds;
    if (crv::SelectionHandlesBase* handles = GetSelectionHandles())
        handles->Place(b[0], b[1], b[2], b[3], placeRotate);
    // Handles placed anew stand for no turn and no stretch yet.
    if (placeRotate)
        prv_WriteAngleInfo("x: 100%  y: 100%");
}

void PerformerListSingleton::prv_WriteAngleInfo(const wxString& text)
{
    m_angleReadout = text;
    Sets().SetAngleInfo(text);
}

bool PerformerListSingleton::SetFollowCam(bool on)
{
    m_followCam = on && !m_performers.empty();
    if (m_followCam && !FindPerformer(m_followTarget)) {
        const auto first = m_selection.IsEmpty() ? m_performers.front() : m_selection.GetPerformerAt(0);
        m_followTarget = first ? first->GetName() : m_performers.front()->GetName();
    }
    crv::ports::Views().SetFollowCamera(m_followCam);
    return m_followCam;
}

std::shared_ptr<Performer> PerformerListSingleton::GetFollowedPerformer() const
{
    if (!m_followTarget.empty())
        if (auto p = FindPerformer(m_followTarget))
            return p;
    return m_selection.IsEmpty() ? nullptr : m_selection.GetPerformerAt(0);
}
