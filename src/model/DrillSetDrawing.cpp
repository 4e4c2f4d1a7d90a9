// The set's field-view side: the marks on the performers of the current subset's focus.

#include "foundation/Codes.h"
#include "model/DrillSet.h"
#include "model/Group.h"
#include "model/Groups.h"
#include "model/Performer.h"
#include "model/PerformerFocus.h"
#include "model/PerformerListSingleton.h"
#include "model/TimelinePort.h"

#include <GL/gl.h>

namespace {

// The reach of a focus mark from its performer, in field units (three feet: clear of the dot).
constexpr float kMarkerSize = 0.3f;
constexpr float kMarkerHeight = 0.07f;

struct FocusKind {
    int timelineIndex;
    VECTOR4 colour;
    float angle;
};

// Secondary first, so the primary's marks are drawn over them.
const FocusKind kKinds[] = {
    { 1, VECTOR4(0.9f, 0.8f, 0.0f, 1.0f), -90.0f },
    { 0, VECTOR4(0.9f, 0.0f, 0.8f, 1.0f), -45.0f },
};

} // namespace

std::vector<DrillSet::FocusMarker> DrillSet::GetFocusMarkers() const
{
    std::vector<FocusMarker> markers;
    const Subset* subset = GetSubset(-1);
    if (!subset)
        return markers;
    auto& performers = PerformerListSingleton::GetInstance();
    // Built only when a focus is shown: the field view asks every frame.
    std::unique_ptr<Groups> instruments;
    const Groups* subsetGroups = GetCurrentSubsetGroups();
    for (const FocusKind& kind : kKinds) {
        const std::string& name
            = kind.timelineIndex == 0 ? subset->GetFocus().GetPrimaryName() : subset->GetFocus().GetSecondaryName();
        if (name == "None" || !crv::ports::Timeline().IsFocusShown(kind.timelineIndex))
            continue;
        if (!instruments)
            instruments = performers.GetInstrumentGroups();
        const Group* group = instruments->GetGroupByName(name);
        if (!group)
            group = performers.GetGroups().GetGroupByName(name);
        if (!group && subsetGroups)
            group = subsetGroups->GetGroupByName(name);
        for (int i = 0; group && i < group->GetCount(); ++i)
            if (auto p = group->GetPerformerAt(i))
                markers.push_back({ p->GetCurrentPosition(), kind.colour, kind.angle });
    }
    return markers;
}

void DrillSet::DrawFocusMarkers(int renderMode) const
{
    if (renderMode != crv::code::RENDER_DRAW)
        return;
    const std::vector<FocusMarker> markers = GetFocusMarkers();
    if (markers.empty())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(2.0f);
    for (const FocusMarker& m : markers) {
        glPushMatrix();
        glTranslatef(m.position.x, m.position.y, kMarkerHeight);
        glRotatef(m.angle, 0.0f, 0.0f, 1.0f);
        glColor4f(m.colour[0], m.colour[1], m.colour[2], m.colour[3]);
        // An open arrowhead, so the two foci point different ways on a performer in both.
        glBegin(GL_LINE_LOOP);
        glVertex3f(kMarkerSize, 0.0f, 0.0f);
        glVertex3f(-0.6f * kMarkerSize, 0.7f * kMarkerSize, 0.0f);
        glVertex3f(-0.6f * kMarkerSize, -0.7f * kMarkerSize, 0.0f);
        glEnd();
        glPopMatrix();
    }
    glPopAttrib();
}
