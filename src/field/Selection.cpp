#include "field/Selection.h"

#include "field/Gui.h"
#include "foundation/BezierRenderer.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

#include <GL/gl.h>
#include <wx/intl.h>

Selection::Selection()
    : _performers(PerformerListSingleton::GetInstance())
    , _sets(DrillSetListSingleton::GetInstance())
{
}

Selection::~Selection() = default;

std::shared_ptr<Performer> Selection::prv_Shown(const Group& group, int index)
{
    std::shared_ptr<Performer> p = group.GetPerformerAt(index);
    return p && p->IsShown() ? p : nullptr;
}

void Selection::Start(const VECTOR2& point)
{
    _active = true;
    _point = point;
    _candidates.Clear();
    std::unique_ptr<PerformerGroup> all = _performers.GetPerformersInSubset(1, 0);
    if (!all || all->IsEmpty())
        return;
    const PerformerGroup* selected = _performers.GetSelectionGroup(false);
    for (int i = 0; i < all->GetCount(); ++i) {
        std::shared_ptr<GroupableObject> member = all->GetAt(i);
        if (member && (!selected || !selected->Contains(member->GetName())))
            _candidates.Insert(member);
    }
}

void Selection::Update(const VECTOR2& point)
{
    _point = point;
}

void Selection::prv_Publish()
{
    _sets.SetSelectionInfo(_("# Selected: ") + wxString::Format("%d", _performers.GetSelectionCount()));
}

void SelectionRect::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!_active)
        return;
    VECTOR2 a(_performers.dragAnchor);
    if (a.x > _point.x)
        std::swap(a.x, _point.x);
    if (a.y > _point.y)
        std::swap(a.y, _point.y);
    if (!_inside.IsEmpty()) {
        _performers.RemoveGroupFromSelection(_inside);
        _inside.Clear();
    }
    for (int i = 0; i < _candidates.GetCount(); ++i) {
        std::shared_ptr<Performer> p = prv_Shown(_candidates, i);
        if (!p)
            continue;
        const VECTOR3& pos = p->GetCurrentPosition();
        if (a.x < pos.x && pos.x < _point.x && a.y < pos.y && pos.y < _point.y)
            _inside.Insert(p);
    }
    _performers.AddGroupToSelection(_inside, false);
    prv_Publish();
}

void SelectionRect::End(const VECTOR2& /*point*/)
{
    _active = false;
    _inside.Clear();
}

void SelectionRect::Draw(int /*renderMode*/)
{
    if (!_active)
        return;
    const VECTOR3& a = _performers.dragAnchor;
    const VECTOR3& b = _performers.dragPoint;
    glLineWidth(3.0f);
    glColor3f(1.0f, 0.7f, 0.7f);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(5, 0x5555);
    glBegin(GL_LINE_LOOP);
    glVertex3f(a.x, a.y, 0.0f);
    glVertex3f(a.x, b.y, 0.0f);
    glVertex3f(b.x, b.y, 0.0f);
    glVertex3f(b.x, a.y, 0.0f);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

SelectionBez::SelectionBez()
{
    _path.SetColour(VECTOR4(1.0f, 0.7f, 0.7f, 1.0f));
    _path.SetLineWidth(3.0f);
}

void SelectionBez::Start(const VECTOR2& point)
{
    Selection::Start(point);
    _path.SetNodes(std::vector<VECTOR3> { VECTOR3(point.x, point.y, 0.0f) });
}

bool SelectionBez::IsInside(float x, float y) const
{
    const std::shared_ptr<std::vector<float>> crossings = _path.GetCrossings(0, x, 0.005f);
    if (!crossings || crossings->size() < 2)
        return false;
    const std::vector<float>& c = *crossings;
    for (std::size_t j = 0; j + 1 < c.size(); ++j)
        if (c[j] <= y && y <= c[j + 1])
            return j % 2 == 0;
    return false;
}

void SelectionBez::Update(const VECTOR2& point)
{
    Selection::Update(point);
    if (!_active)
        return;
    const VECTOR3 p(point.x, point.y, 0.0f);
    const int last = _path.GetNodeCount() - 1;
    const VECTOR3* lastPos = _path.GetNodePosition(last);
    if (!lastPos || *lastPos != p)
        _path.AddNode(p, -1);
    const bool closed = _path.GetNodeCount() > 2;
    if (closed)
        _path.AddNode(*_path.GetNodePosition(0), -1);

    for (int i = _inside.GetCount() - 1; i >= 0; --i) {
        std::shared_ptr<Performer> perf = prv_Shown(_inside, i);
        if (!perf)
            continue;
        const VECTOR3& pos = perf->GetCurrentPosition();
        if (!IsInside(pos.x, pos.y)) {
            _performers.DeselectPerformer(perf->GetName());
            _inside.Erase(i);
            _candidates.Insert(perf);
        }
    }
    for (int i = _candidates.GetCount() - 1; i >= 0; --i) {
        std::shared_ptr<Performer> perf = prv_Shown(_candidates, i);
        if (!perf)
            continue;
        const VECTOR3& pos = perf->GetCurrentPosition();
        if (IsInside(pos.x, pos.y)) {
            _performers.SelectPerformer(perf->GetName(), false);
            _inside.Insert(perf);
            _candidates.Erase(i);
        }
    }
    prv_Publish();
    if (closed)
        _path.DeleteNode(_path.GetNodeCount() - 1);
}

void SelectionBez::End(const VECTOR2& /*point*/)
{
    _active = false;
    _inside.Clear();
}

void SelectionBez::Draw(int renderMode)
{
    if (!_active)
        return;
    const bool closed = _path.GetNodeCount() > 2;
    if (closed)
        _path.AddNode(*_path.GetNodePosition(0), -1);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(5, 0x5555);
    Gui::GetInstance()->GetBezierRenderer().DrawControlPoints(_path, false, renderMode);
    glDisable(GL_LINE_STIPPLE);
    if (closed)
        _path.DeleteNode(_path.GetNodeCount() - 1);
}

void SelectionDot::Start(const VECTOR2& point)
{
    Selection::Start(point);
    PickNearest();
}

void SelectionDot::Update(const VECTOR2& point)
{
    Selection::Update(point);
    PickNearest();
}

void SelectionDot::End(const VECTOR2& /*point*/)
{
    _active = false;
}

void SelectionDot::PickNearest()
{
    if (!_active)
        return;
    for (int i = 0; i < _candidates.GetCount(); ++i) {
        std::shared_ptr<Performer> perf = prv_Shown(_candidates, i);
        if (!perf)
            continue;
        const VECTOR3& pos = perf->GetCurrentPosition();
        const double dx = static_cast<double>(pos.x) - _point.x;
        const double dy = static_cast<double>(pos.y) - _point.y;
        if (dx * dx + dy * dy <= 0.03515625) {
            _performers.SelectPerformer(perf->GetName(), false);
            _candidates.Erase(i);
            prv_Publish();
            return;
        }
    }
}

void SelectionDot::Draw(int /*renderMode*/)
{
    glPushMatrix();
    glTranslatef(_point.x, _point.y, 0.0f);
    if (_active)
        glColor3f(0.0f, 0.0f, 0.0f);
    else
        glColor3f(1.0f, 1.0f, 1.0f);
    Gui::GetInstance()->DrawCircleHighlight();
    glPopMatrix();
}
