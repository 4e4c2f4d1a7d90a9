#include "foundation/BezierRenderer.h"

#include "foundation/Bezier.h"
#include "foundation/Codes.h"

#include <GL/gl.h>

namespace {

constexpr float kNodeSize = 8.0f;
constexpr float kControlPointSize = 6.0f;
constexpr float kCurrentSegmentWidth = 3.0f;

// Leaves the caller's colour, sizes and switches as they were.
class GLStateGuard {
public:
    GLStateGuard()
    {
        glPushAttrib(GL_CURRENT_BIT | GL_POINT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
        glDisable(GL_TEXTURE_2D);
    }
    ~GLStateGuard() { glPopAttrib(); }
    GLStateGuard(const GLStateGuard&) = delete;
    GLStateGuard& operator=(const GLStateGuard&) = delete;
};

// glLoadName needs a level to replace; a caller that pushed none gets one for the duration of the call.
class NameLevel {
public:
    explicit NameLevel(bool picking)
    {
        if (!picking)
            return;
        GLint depth = 0;
        glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
        m_pushed = depth == 0;
        if (m_pushed)
            glPushName(0);
    }
    ~NameLevel()
    {
        if (m_pushed)
            glPopName();
    }
    NameLevel(const NameLevel&) = delete;
    NameLevel& operator=(const NameLevel&) = delete;

private:
    bool m_pushed = false;
};

void Vertex(const VECTOR3& p)
{
    glVertex3f(p.x, p.y, p.z);
}

void Point(const VECTOR3& p)
{
    glBegin(GL_POINTS);
    Vertex(p);
    glEnd();
}

} // namespace

void BezierRenderer::DrawNodes(const Bezier& path, int mode, bool ends) const
{
    const int n = path.GetNumberOfNodes();
    if (n == 0)
        return;
    const bool picking = mode == crv::code::RENDER_PICK;
    GLStateGuard state;
    glPointSize(kNodeSize);
    if (picking)
        glPushName(0);
    else
        glColor3f(1.0f, 0.75f, 0.4f);
    for (int i = 0; i < n; ++i) {
        if (!ends && (i == 0 || i == n - 1))
            continue;
        if (picking)
            glLoadName(static_cast<GLuint>(i));
        Point(*path.GetNodePosition(i));
    }
    if (picking)
        glPopName();
}

void BezierRenderer::DrawControlPoints(const Bezier& path, bool drawControlPoints, int mode) const
{
    const int segments = path.GetNumberOfSegments();
    if (segments == 0)
        return;
    const bool picking = mode == crv::code::RENDER_PICK;
    const bool editing = path.GetState() == Bezier::kStateEdit;
    GLStateGuard state;
    NameLevel level(picking);

    if (drawControlPoints && editing) {
        glPointSize(kControlPointSize);
        glLineWidth(1.0f);
        if (picking)
            glLoadName(Bezier::kPickControlPoint);
        for (int i = 0; i < segments; ++i) {
            const BezierSegment* seg = path.GetSegment(i);
            if (!seg->IsCurve())
                continue;
            if (picking)
                glPushName(static_cast<GLuint>(i));
            for (int j = 0; j < 2; ++j) {
                const VECTOR3& cp = *seg->GetControlPoint(j);
                if (picking) {
                    glPushName(static_cast<GLuint>(j));
                    Point(cp);
                    glPopName();
                    continue;
                }
                glColor3f(0.7f, 0.7f, 1.0f);
                glBegin(GL_LINES);
                Vertex(*path.GetNodePosition(i + j));
                Vertex(cp);
                glEnd();
                glColor3f(0.7f, 0.7f, 0.0f);
                Point(cp);
            }
            if (picking)
                glPopName();
        }
    }

    if (picking)
        glLoadName(Bezier::kPickSegment);
    else {
        const VECTOR4& c = path.GetColour();
        glColor4f(c[0], c[1], c[2], c[3]);
    }
    for (int i = 0; i < segments; ++i) {
        const bool wide = editing && i == path.GetCurrentSegment();
        glLineWidth(wide ? kCurrentSegmentWidth : path.GetLineWidth());
        if (picking)
            glPushName(static_cast<GLuint>(i));
        glBegin(GL_LINE_STRIP);
        for (const VECTOR3& p : path.GetSegment(i)->GetSamples())
            Vertex(p);
        glEnd();
        if (picking)
            glPopName();
    }
}

void BezierRenderer::DrawNodes(const std::shared_ptr<Bezier>& path, int mode, bool ends) const
{
    if (path)
        DrawNodes(*path, mode, ends);
}

void BezierRenderer::DrawControlPoints(const std::shared_ptr<Bezier>& path, bool drawControlPoints, int mode) const
{
    if (path)
        DrawControlPoints(*path, drawControlPoints, mode);
}
