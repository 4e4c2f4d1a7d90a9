#include "forms/FormRoundPath.h"

#include "foundation/MathMisc.h"
#include "foundation/OwnedPointerClaims.h"
#include "foundation/VectorFunctions.h"

#include <GL/gl.h>
#include <cmath>
#include <wx/log.h>

FormRoundPath::FormRoundPath(int formType, const char* kind, const char* noun)
    : FormPointPath(formType, kind)
    , pointsNoun(noun)
{
}

FormRoundPath::~FormRoundPath()
{
    prv_ClearPoints();
}

void FormRoundPath::prv_ClearPoints()
{
    for (VECTOR2* p : points) {
        crv::misc::OwnedPointerClaims::Release(p);
        delete p;
    }
    points.clear();
}

int FormRoundPath::prv_ClampPoints(int n, const char* where) const
{
    if (n < 0)
        return 0;
    if (n > MAX_POINTS) {
        wxLogWarning("%s: %d %s points asked for, limited to %d", where, n, pointsNoun, MAX_POINTS);
        return MAX_POINTS;
    }
    return n;
}

float FormRoundPath::prv_Chord() const
{
    if (points.size() < 2)
        return 0.0f;
    return VectorLength(*points[0] - *points[1]);
}

void FormRoundPath::prv_PlacePoints(const VECTOR2& centre, const VECTOR2& start, float step, int n)
{
    prv_ClearPoints();
    const double a0 = crv::misc::DegreesToRadians(VectorAngle(start - centre));
    const float r = VectorLength(start - centre);
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float theta = static_cast<float>(i * step + a0);
        points.push_back(new VECTOR2(centre + VECTOR2(std::cos(theta) * r, std::sin(theta) * r)));
    }
}

float FormRoundPath::prv_DotSpacing() const
{
    const float spacing = static_cast<float>(interval * PACE);
    return spacing > 0.0f ? spacing : 0.0f;
}

void FormRoundPath::SetSides(int sides)
{
    numberOfPoints = prv_ClampPoints(sides, (std::string(kindName) + "::SetSides").c_str());
    RecalculateGeometry();
    prv_FitDotsToLocks();
    MoveAllPerformers();
}

bool FormRoundPath::IsInDotRange(long index) const
{
    const long r0 = pickedDotRange[0];
    const long r1 = pickedDotRange[1];
    // A range of one dot (r0 == r1) holds only that dot; only r0 > r1 wraps past the last dot.
    if (r0 <= r1)
        return r0 <= index && index <= r1;
    return index >= r0 || index <= r1;
}

Form& FormRoundPath::operator=(const Form& other)
{
    const FormRoundPath* round = prv_OtherAs<FormRoundPath>(other);
    if (!round)
        return *this;
    numberOfPoints = round->numberOfPoints;
    return FormPointPath::operator=(other);
}

void FormRoundPath::DrawWidgets(int /*mode*/)
{
    glPushName(0);
    glPopName();
}

void FormRoundPath::prv_DrawRangedDots(int mode)
{
    glLoadName(crv::code::PICK_FORM_DOTS);
    if (dots.empty())
        return;
    glEnable(GL_POINT_SMOOTH);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    prv_DrawPickedRange(mode);
    prv_DrawEachDot([this](size_t i) {
        if (i == 0)
            glColor3f(0.8f, 0.0f, 0.8f);
        else if (highlighted && IsInDotRange(static_cast<long>(i)))
            glColor4f(0.0f, 0.3f, 1.0f, 1.0f);
        else if (state == FORM_STATE_SELECTED)
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    });
    glDisable(GL_POINT_SMOOTH);
}

void FormRoundPath::prv_DrawOutline(unsigned int primitive) const
{
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glLineWidth(lineWidth);
    glBegin(primitive);
    for (const VECTOR2* p : points)
        glVertex2f(p->x, p->y);
    glEnd();
}
