#include "forms/Form.h"

#include "foundation/Bezier.h"
#include "foundation/BezierRenderer.h"

#include "forms/FormArc.h"
#include "forms/FormArchiveHelpers.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "foundation/VectorFunctions.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/Group.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/ToolsPort.h"

#include <GL/gl.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>
#include <sstream>
#include <stdexcept>
#include <wx/log.h>

BOOST_CLASS_EXPORT_IMPLEMENT(Form)

bool ParseFormName(const std::string& name, int* set, int* subset, int* number)
{
    if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
        return false;
    std::istringstream in(name);
    std::string word;
    int n = 0;
    int s = 0;
    int u = 0;
    in >> word >> n >> word >> s >> word >> u;
    if (number)
        *number = n;
    if (set)
        *set = s;
    if (subset)
        *subset = u;
    return true;
}

Form::Form(int formType)
    : GroupableObject("New Form")
    , type(formType)
{
}

Form::~Form()
{
    wxLogStatus("Form::~Form");
    DeleteAllDots(canPopPerformers);
}

void Form::SetName(std::string name)
{
    if (name != GetName())
        canPopPerformers = true;
    GroupableObject::SetName(name);
    for (Dot* dot : dots)
        dot->SetPerformerForm(GetName());
}

void Form::RemoveEmptyDots()
{
    // With no performer there is nothing to fit: removing down to two dots would spread them over the whole form.
    if (GetNumberOfPerformers() == 0)
        return;
    for (int i = static_cast<int>(dots.size()) - 1; i >= 0; --i) {
        if (dots.size() <= 2)
            break;
        if (!dots[i]->GetPerformer()) {
            crv::misc::OwnedPointerClaims::Release(dots[i]);
            delete dots[i];
            dots.erase(dots.begin() + i);
        }
    }
    groupOrderValid = false;
}

void Form::InsertGroup(Group* group)
{
    wxLogStatus("Form::InsertGroup formName=%s", wxString(GetName()));
    groupDotIndices.clear();
    groupOrderValid = true;
    if (!group)
        return;
    for (int i = 0; i < group->GetCount(); ++i) {
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            performer->SetFormW(GetName());
    }
}

std::vector<int> Form::prv_PlaceGroupOnRange(Group* group)
{
    std::vector<int> made;
    if (!group)
        return made;
    const int size = static_cast<int>(dots.size());
    // A range left over from an older dot list is brought inside the present one rather than read past its end.
    const int r0 = std::max(0, std::min(pickedDotRange[0], size));
    const int r1 = std::max(r0, std::min(pickedDotRange[1], size - 1));
    const bool onRange = dots.empty()
        || (r0 < size && r1 < size && dots[r0]->GetPerformerName().empty() && dots[r1]->GetPerformerName().empty());
    int j = r0;
    if (!onRange && j < size && !dots[j]->GetPerformerName().empty())
        ++j;
    for (int i = 0; i < group->GetCount(); ++i) {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        if (j == static_cast<int>(dots.size())) {
            prv_AppendDot(VECTOR3());
            made.push_back(j);
        } else if (!onRange && !dots[j]->GetPerformerName().empty()) {
            prv_InsertDot(j, VECTOR3());
            for (int& m : made) {
                if (m >= j)
                    ++m;
            }
            made.push_back(j);
        }
        dots[j]->SetPerformer(performer->GetName());
        groupDotIndices.push_back(j);
        ++j;
    }
    return made;
}

Dot* Form::prv_AppendDot(const VECTOR3& point)
{
    dots.push_back(new Dot(weak_from_this(), point));
    return dots.back();
}

void Form::prv_PlaceDot(size_t i, const VECTOR3& point)
{
    if (i < dots.size())
        dots[i]->SetPosition(point);
    else
        prv_AppendDot(point);
}

Dot* Form::prv_InsertDot(int index, const VECTOR3& point)
{
    Dot* dot = new Dot(weak_from_this(), point);
    dots.insert(dots.begin() + index, dot);
    return dot;
}

void Form::prv_TrimDots(size_t count)
{
    while (dots.size() > count) {
        Dot* dot = dots.back();
        // A live form lets the performer of a vanishing dot go, so its data no longer names a dot that is gone.
        if (canPopPerformers && !dot->GetStoredPerformerName().empty())
            dot->PopPerformer(GetName());
        crv::misc::OwnedPointerClaims::Release(dot);
        delete dot;
        dots.pop_back();
    }
}

int Form::prv_ClampDotCount(double count, const char* where)
{
    if (!(count == count) || count < 0.0)
        return 0;
    if (count > MAX_DOTS) {
        wxLogWarning("%s: %.0f dots asked for, limited to %d", where, count, MAX_DOTS);
        return MAX_DOTS;
    }
    return static_cast<int>(count);
}

VECTOR2 Form::prv_LabelDirection(double angle)
{
    VECTOR2 direction = VectorRotate(VECTOR2(1.0f, 0.0f), angle);
    VectorNormalize(direction);
    return direction;
}

void Form::prv_SetDotLabel(Performer& performer, size_t i, double angle, float length, int set, int subset) const
{
    if (labelSide)
        angle -= 180.0;
    if (alternateSides && i % 2 == 0)
        angle += 180.0;
    performer.SetLabel(prv_LabelDirection(angle), length, set, subset);
}

void Form::prv_ForEachLabel(bool all, const std::function<void(Performer&, size_t, int, int)>& label) const
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    for (size_t i = 0; i < dots.size(); ++i) {
        std::shared_ptr<Performer> performer = dots[i]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        label(*performer, i, set, subset);
    }
}

void Form::prv_LabelAlong(bool all, float length, const std::function<double(size_t)>& angleAt) const
{
    prv_ForEachLabel(all, [&](Performer& performer, size_t i, int set, int subset) {
        prv_SetDotLabel(performer, i, angleAt(i), length, set, subset);
    });
}

VECTOR3 Form::prv_FlipCentre(const VECTOR3* centre)
{
    if (centre)
        return *centre;
    BoundsAccumulator bounds;
    GetBounds(bounds);
    return bounds.GetCenter();
}

void Form::prv_OpenTool(int toolId)
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    // A form tool this program does not have is not asked for.
    if (tools.HasTool(toolId))
        tools.SetTool(toolId);
    if (tools.GetToolId() == toolId) {
        if (std::shared_ptr<Form> self = weak_from_this().lock())
            tools.SetToolForm(toolId, self);
    }
}

void Form::prv_NotifyToolDeactivated(int toolId)
{
    if (crv::ports::Tools().GetToolId() == toolId)
        crv::ports::Tools().OnFormDeactivated(toolId, GetName());
}

Form::ControlDrag Form::prv_ReadDrag(double x, double y, int nameCount, const std::vector<int>& names)
{
    ControlDrag drag;
    drag.raw = VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR3 snapped = crv::ports::Field().SnapToGrid(drag.raw);
    drag.snapped = VECTOR3(snapped.x, snapped.y, 0.0f);
    drag.part = prv_Name(names, 2);
    drag.handle = prv_Name(names, 3);
    drag.handleCount = std::max(0, std::min(nameCount, static_cast<int>(names.size())) - 2);
    drag.rotatePoint = drag.handle == WidgetRotate::NAME_CENTER ? snapped : drag.raw;
    return drag;
}

void Form::prv_UpdateOwnTool()
{
    crv::ports::ToolsPort& tools = crv::ports::Tools();
    if (tools.GetToolId() == prv_ToolId())
        tools.UpdateToolDisplay();
}

void Form::prv_DrawMarker(const VECTOR3& p)
{
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    crv::ports::Field().DrawRedMarble(p);
    glPopMatrix();
}

void Form::prv_DrawPathForm(
    int mode, bool formMode, const Bezier& edited, const Bezier& drawn, const std::function<void()>& selectedExtras)
{
    static const BezierRenderer renderer;
    glPushName(0);
    if (formMode && IsSelected()) {
        renderer.DrawNodes(edited, mode, true);
        if (selectedExtras)
            selectedExtras();
    }
    DrawDots(mode);
    glLoadName(crv::code::PICK_FORM_PATH);
    renderer.DrawControlPoints(drawn, formMode, mode);
    glPopName();
}

void Form::prv_CopyPath(std::shared_ptr<Bezier>& path, const std::shared_ptr<Bezier>& source, bool withTwoNodes)
{
    if (!path)
        path = std::make_shared<Bezier>(withTwoNodes);
    if (source)
        *path = *source;
}

void Form::prv_PickOnPath(Bezier& path, int nameCount, const std::vector<int>& names)
{
    const int count = std::max(0, std::min(nameCount, static_cast<int>(names.size())));
    if (count > 0)
        path.HandlePick(count, names.data(), PerformerListSingleton::GetInstance().dragPoint);
}

bool Form::prv_SplitOutlineSegment(int segment)
{
    Bezier* outline = prv_Outline();
    if (!outline || !outline->SplitSegment(segment))
        return false;
    CalculateDots();
    MoveAllPerformers();
    return true;
}

void Form::prv_MoveOutlineBy(const VECTOR3& offset)
{
    Bezier* outline = prv_Outline();
    if (!outline)
        return;
    for (int i = 0; i < outline->GetNumberOfNodes(); ++i)
        *outline->GetNodePosition(i) += offset;
    outline->Recalculate();
}

void Form::prv_SetLook(const VECTOR4& colour, float width)
{
    if (Bezier* outline = prv_Outline()) {
        outline->SetColour(colour);
        outline->SetLineWidth(width);
    }
}

void Form::DrawWidgets(int mode)
{
    glPushName(0);
    if (state == FORM_STATE_SELECTED) {
        glLoadName(WidgetExpand::NAME);
        expandWidget.Draw(mode);
    }
    glPopName();
}

void Form::UpdateWidgets(bool withRotate)
{
    BoundsAccumulator bounds;
    GetBounds(bounds);
    if (withRotate)
        rotateWidget.Drag(bounds.GetCenter(), WidgetRotate::NAME_CENTER);
    expandWidget.Drag(VECTOR3(bounds.GetMaxXPoint().x, bounds.GetMaxYPoint().y, 0.0f), WidgetExpand::CORNER_FIRST);
    expandWidget.Drag(VECTOR3(bounds.GetMinXPoint().x, bounds.GetMinYPoint().y, 0.0f), WidgetExpand::CORNER_SECOND);
}

void Form::DragRotateWidget(const VECTOR3& /*point*/, int /*handle*/)
{
    DrillSetListSingleton::GetInstance().SetRotationInfo(rotateWidget.GetAngleText());
}

namespace {
// The looks of the form states, the same for every kind.
const VECTOR4 kHighlightLook { 1.0f, 0.0f, 0.0f, 1.0f };
const VECTOR4 kPlainLook { 1.0f, 1.0f, 1.0f, 1.0f };
const VECTOR4 kSelectedLook { 0.0f, 0.0f, 0.0f, 1.0f };
const VECTOR4 kNormalLook { 1.0f, 1.0f, 0.0f, 1.0f };
const VECTOR4 kInactiveLook { 1.0f, 1.0f, 1.0f, 0.5f };
} // namespace

void Form::Select(bool openTool)
{
    state = crv::code::FORM_STATE_SELECTED;
    UpdateWidgets(true);
    if (Bezier* outline = prv_Outline())
        outline->SetStateEdit();
    prv_SetLook(kSelectedLook, 1.0f);
    if (openTool)
        prv_OpenTool(prv_ToolId());
}

void Form::SetNormalState()
{
    state = crv::code::FORM_STATE_NORMAL;
    if (Bezier* outline = prv_Outline())
        outline->SetStateSelected();
    prv_SetLook(kNormalLook, 3.0f);
}

void Form::SetInactiveState()
{
    state = crv::code::FORM_STATE_INACTIVE;
    if (Bezier* outline = prv_Outline())
        outline->SetStateNormal();
    prv_SetLook(kInactiveLook, 1.0f);
    prv_NotifyToolDeactivated(prv_ToolId());
}

void Form::SetInactiveIfNormal()
{
    if (state != crv::code::FORM_STATE_NORMAL)
        return;
    state = crv::code::FORM_STATE_INACTIVE;
    prv_SetLook(kInactiveLook, 1.0f);
}

void Form::RestoreState(int /*nameCount*/, const std::vector<int>& /*names*/)
{
    if (state != crv::code::FORM_STATE_SELECTED)
        SetNormalState();
}

void Form::Highlight()
{
    highlighted = true;
    prv_SetLook(kHighlightLook, 3.0f);
}

void Form::ChooseDotRange()
{
    if (!highlighted)
        Highlight();
    dotRangeChosen = true;
}

void Form::ClearDotRange()
{
    if (!dotRangeChosen)
        return;
    dotRangeChosen = false;
    highlighted = false;
    // Back to the look of the form's state, which a snapshot for undo keeps; unlike Unhighlight this opens no
    // tool, since the performers may still be dragged.
    if (state == crv::code::FORM_STATE_SELECTED)
        Select(false);
    else if (state == crv::code::FORM_STATE_NORMAL)
        SetNormalState();
    else
        prv_SetLook(kInactiveLook, 1.0f);
}

void Form::Unhighlight()
{
    highlighted = false;
    dotRangeChosen = false;
    if (state == crv::code::FORM_STATE_SELECTED)
        Select(true);
    else
        prv_SetLook(kPlainLook, 1.0f);
}

Form& Form::operator=(const Form& other)
{
    if (this == &other)
        return *this;
    rotateWidget = other.rotateWidget;
    expandWidget.CopyBounds(other.expandWidget);
    GroupableObject::SetName(other.GetName());
    canPopPerformers = false;
    type = other.type;
    groupOrderValid = other.groupOrderValid;
    labelSide = other.labelSide;
    alternateSides = other.alternateSides;
    DeleteAllDots(false);
    for (const Dot* source : other.dots) {
        Dot* dot = new Dot(weak_from_this());
        *dot = *source;
        dots.push_back(dot);
    }
    groupDotIndices = other.groupDotIndices;
    return *this;
}

void Form::AddFirstDot(const VECTOR3& point)
{
    if (!dots.empty())
        return;
    if (Bezier* outline = prv_Outline()) {
        if (outline->GetNumberOfNodes() > 0)
            prv_AppendDot(*outline->GetNodePosition(0));
        return;
    }
    prv_AppendDot(point);
}

void Form::SetPickedDotRange(int first, int last)
{
    pickedDotRange[0] = first;
    pickedDotRange[1] = last;
}

Dot* Form::GetDot(int index) const
{
    if (index < 0 || index >= static_cast<int>(dots.size()))
        return nullptr;
    return dots[index];
}

VECTOR3 Form::GetDotPosition(int index) const
{
    const Dot* dot = GetDot(index);
    return dot ? dot->GetPosition() : VECTOR3();
}

VECTOR3 Form::FindNearestDot(const VECTOR3& point, int* index)
{
    float best = 100000.0f;
    VECTOR3 result;
    if (index)
        *index = 0;
    for (size_t i = 0; i < dots.size(); ++i) {
        const VECTOR3 p = dots[i]->GetPosition();
        const float d = (p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y);
        if (d < best) {
            best = d;
            result = p;
            if (index)
                *index = static_cast<int>(i);
        }
    }
    return result;
}

VECTOR3 Form::FindNearestEmptyDot(const VECTOR3& point)
{
    float best = 100000.0f;
    VECTOR3 result;
    for (Dot* dot : dots) {
        if (!dot->GetPerformerName().empty())
            continue;
        const VECTOR3 p = dot->GetPosition();
        const float d = (p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y);
        if (d < best) {
            best = d;
            result = p;
        }
    }
    return result;
}

void Form::DrawDots(int mode)
{
    prv_DrawPickedRange(mode);
    if (mode != crv::code::RENDER_DRAW || dots.empty())
        return;
    const int first = pickedDotRange[0];
    const int last = pickedDotRange[1];
    prv_DrawEachDot([&](size_t i) {
        const int index = static_cast<int>(i);
        if (highlighted && first <= index && index <= last)
            glColor4f(0.0f, 0.3f, 1.0f, 1.0f);
        else if (index == 0)
            glColor3f(0.8f, 0.0f, 0.8f);
        else if (IsSelected())
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        else
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    });
}

void Form::prv_DrawPickedRange(int mode)
{
    if (!highlighted)
        return;
    const int first = pickedDotRange[0];
    const int last = pickedDotRange[1];
    glColor4f(0.0f, 0.3f, 1.0f, 1.0f);
    glLineWidth(3.0f);
    if (mode == crv::code::RENDER_DRAW && GetDot(first) && GetDot(last)) {
        const VECTOR3 a = GetDotPosition(first);
        const VECTOR3 b = GetDotPosition(last);
        glBegin(GL_LINES);
        glVertex2f(a.x, a.y);
        glVertex2f(b.x, b.y);
        glEnd();
    }
}

void Form::prv_DrawEachDot(const std::function<void(size_t)>& colourOf)
{
    glTranslatef(0.0f, 0.0f, 0.02f);
    for (size_t i = 0; i < dots.size(); ++i) {
        colourOf(i);
        const VECTOR3 p = dots[i]->GetPosition();
        glPushMatrix();
        glTranslatef(p.x, p.y, 0.0f);
        crv::ports::Field().DrawDot();
        glPopMatrix();
    }
    glTranslatef(0.0f, 0.0f, -0.02f);
}

void Form::DeleteAllDots(bool removeFromPerformers)
{
    wxLogStatus("Form::DeleteAllDots");
    for (Dot* dot : dots) {
        if (removeFromPerformers) {
            if (std::shared_ptr<Performer> performer = dot->GetPerformer())
                performer->RemoveFormWithName(GetName());
        }
        crv::misc::OwnedPointerClaims::Release(dot);
        delete dot;
    }
    dots.clear();
}

void Form::RelinkDots()
{
    for (Dot* dot : dots)
        dot->SetParentForm(weak_from_this());
}

std::shared_ptr<Form> Form::CreateLineForm()
{
    return std::make_shared<FormLine>();
}

void Form::DragWithExpandWidget(const WidgetExpand& shared, const VECTOR3& point, int handle)
{
    expandWidget.CopyBounds(shared);
    DragExpandWidget(point, handle);
    RecalculateGeometry();
    CalculateDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

void Form::DragWithRotateWidget(const WidgetRotate& shared, const VECTOR3& point, int handle, double angle)
{
    rotateWidget.SetCenter(shared.GetCenter());
    if (handle == WidgetRotate::NAME_HANDLE)
        Rotate(angle);
    else
        DragRotateWidget(point, handle);
    RecalculateGeometry();
    CalculateDots();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void Form::MoveBy(const VECTOR3& offset)
{
    const WidgetRotate::CarryPoints carry;
    const VECTOR2 c = rotateWidget.GetCenter();
    DragRotateWidget(VECTOR3(c.x + offset.x, c.y + offset.y, 0.0f), WidgetRotate::NAME_CENTER);
    RecalculateGeometry();
    CalculateDots();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void Form::MoveAllPerformers()
{
    for (Dot* dot : dots) {
        std::shared_ptr<Performer> performer = dot->GetPerformer();
        if (!performer)
            continue;
        if (performer->HasFormName(GetName())) {
            dot->MovePerformer();
        } else {
            wxLogError("Form::MoveAllPerformers: performer %s doesn't have this form=%s",
                wxString(performer->GetName()), wxString(GetName()));
            dot->SetPerformer(std::string());
        }
    }
    AdjustLabelsIfEnabled();
}

void Form::AdjustLabelsIfEnabled()
{
    if (crv::ports::Settings().GetAdjustLabelsOnForms())
        AdjustPerformerLabels(true);
}

void Form::ShiftPerformers(int places)
{
    const int n = static_cast<int>(dots.size());
    if (n == 0)
        return;
    // Any shift is taken modulo the dot count, so larger slides wrap instead of reading past the list.
    const int k = ((places % n) + n) % n;
    std::vector<std::string> names;
    names.reserve(n);
    for (Dot* dot : dots)
        names.push_back(dot->GetStoredPerformerName());
    for (int i = 0; i < n; ++i)
        dots[i]->SetPerformerName(names[(k + i) % n]);
    MoveAllPerformers();
    for (int& m : groupDotIndices)
        m = ((m - k) % n + n) % n;
}

void Form::ReversePerformers()
{
    const int n = static_cast<int>(dots.size());
    if (n == 0)
        return;
    for (int i = 0; i < n / 2; ++i) {
        const std::string a = dots[i]->GetStoredPerformerName();
        dots[i]->SetPerformerName(dots[n - 1 - i]->GetStoredPerformerName());
        dots[n - 1 - i]->SetPerformerName(a);
    }
    MoveAllPerformers();
    for (int& m : groupDotIndices)
        m = n - 1 - m;
}

void Form::ReverseSelectedPerformers()
{
    if (!groupOrderValid || groupDotIndices.empty())
        return;
    const int m = static_cast<int>(groupDotIndices.size());
    for (int i = 0; i < m / 2; ++i) {
        Dot* a = GetDot(groupDotIndices[i]);
        Dot* b = GetDot(groupDotIndices[m - 1 - i]);
        if (!a || !b)
            continue;
        const std::string name = a->GetStoredPerformerName();
        a->SetPerformerName(b->GetStoredPerformerName());
        b->SetPerformerName(name);
    }
    MoveAllPerformers();
}

bool Form::SwapPerformerOnDot(const std::shared_ptr<Performer>& a, const std::shared_ptr<Performer>& b)
{
    wxLogStatus("Form::SwapPerformerOnDot: formName=%s", wxString(GetName()));
    if (!a || !b)
        return false;
    const int ia = GetDotIndexOfPerformer(a->GetName());
    if (ia == -1) {
        wxLogError("Form::SwapPerformerOnDot: Could not find performer %s on form %s", wxString(a->GetName()),
            wxString(GetName()));
        return false;
    }
    const int ib = GetDotIndexOfPerformer(b->GetName());
    if (ib == -1) {
        dots[ia]->SetPerformer(b->GetName());
        return false;
    }
    dots[ia]->SetPerformerName(b->GetName());
    dots[ib]->SetPerformerName(a->GetName());
    return true;
}

void Form::RemoveAllPerformers(bool pop)
{
    wxLogStatus("Form::RemoveAllPerformers formName=%s", wxString(GetName()));
    for (Dot* dot : dots) {
        if (!dot->GetStoredPerformerName().empty() && pop)
            dot->PopPerformer(GetName());
        dot->SetPerformer(std::string());
    }
}

void Form::RemoveAllPerformersExceptGroup(Group* keep, bool pop)
{
    wxLogStatus("Form::RemoveAllPerformersExceptGroup formName=%s", wxString(GetName()));
    for (Dot* dot : dots) {
        const std::string name = dot->GetStoredPerformerName();
        if (name.empty() || !pop || (keep && keep->Contains(name)))
            continue;
        dot->PopPerformer(GetName());
        dot->SetPerformer(std::string());
    }
}

void Form::RemovePerformerByName(std::string name)
{
    wxLogStatus("Form::RemovePerformerByName formName=%s, performerName=%s", wxString(GetName()), wxString(name));
    for (Dot* dot : dots) {
        if (dot->GetPerformerName() == name) {
            dot->PopPerformer(GetName());
            dot->SetPerformer(std::string());
            break;
        }
    }
}

bool Form::PutPerformerOnDot(std::string name, int index)
{
    Dot* dot = GetDot(index);
    if (!dot || !dot->GetPerformerName().empty())
        return false;
    dot->SetPerformer(name);
    dot->SetPerformerForm(GetName());
    return true;
}

int Form::GetDotIndexOfPerformer(std::string name)
{
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i]->GetPerformerName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

int Form::GetNumberOfPerformers()
{
    int count = 0;
    for (Dot* dot : dots) {
        if (!dot->GetPerformerName().empty())
            ++count;
    }
    return count;
}

PerformerGroup* Form::CreatePerformerGroup()
{
    auto* group = new PerformerGroup(GetName(), false, false);
    for (Dot* dot : dots) {
        if (std::shared_ptr<Performer> performer = dot->GetPerformer())
            group->Insert(performer);
    }
    return group;
}

std::vector<std::string> Form::GetPerformerNames() const
{
    std::vector<std::string> names;
    for (Dot* dot : dots) {
        const std::string name = dot->GetPerformerName();
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

bool Form::RemovePerformer(const std::string& performerName)
{
    if (performerName.empty() || GetDotIndexOfPerformer(performerName) < 0)
        return false;
    RemovePerformerByName(performerName);
    return true;
}

std::shared_ptr<GroupableObject> Form::CloneForm(bool withPerformers) const
{
    std::shared_ptr<Form> copy = const_cast<Form*>(this)->Duplicate();
    if (copy && !withPerformers)
        copy->RemoveAllPerformers(false);
    return copy;
}

namespace {
// A new form of the kind, read from the record that follows its type code.
template <class K> std::shared_ptr<Form> LoadKind(boost::archive::text_iarchive& ar, const char* kindName)
{
    wxLogStatus("Form::LoadThisForm type: %s", kindName);
    auto kind = std::make_shared<K>();
    ar >> *kind;
    return kind;
}
} // namespace

std::shared_ptr<Form> Form::LoadThisForm(boost::archive::text_iarchive& ar)
{
    wxLogStatus("Form::LoadThisForm");
    int code = 0;
    ar >> code;
    wxLogStatus("Form::LoadThisForm type: %i", code);
    std::shared_ptr<Form> form;
    switch (code) {
    case FORM_BEZIER:
        form = LoadKind<FormBezier>(ar, "Bezier");
        break;
    case FORM_LINE:
        form = LoadKind<FormLine>(ar, "Line");
        break;
    case FORM_CIRCLE:
        form = LoadKind<FormCircle>(ar, "Circle");
        break;
    case FORM_BLOCK:
        form = LoadKind<FormBlock>(ar, "Block");
        break;
    case FORM_ARC:
        form = LoadKind<FormArc>(ar, "Arc");
        break;
    case FORM_CLONE:
        form = LoadKind<FormClone>(ar, "Clone");
        break;
    default:
        // The record of an unknown kind cannot be skipped, so everything after it would be misread: refuse it.
        wxLogError("Form::LoadThisForm: THIS SHOULD NOT HAPPEN");
        throw std::runtime_error(wxString::Format("Form::LoadThisForm: unknown form type code %d", code).ToStdString());
    }
    if (form->type != code) {
        wxLogWarning("Form::LoadThisForm: record type %d differs from type code %d", form->type, code);
        form->type = code;
    }
    form->AddFirstDot(VECTOR3());
    form->RelinkDots();
    return form;
}

template <class Archive> void Form::save(Archive& ar, const unsigned int /*version*/) const
{
    crv::misc::SavePointerList(ar, dots);
    ar << type;
    ar << labelSide;
    ar << alternateSides;
    ar << canPopPerformers;
    ar << rotateWidget;
    ar << boost::serialization::base_object<GroupableObject>(*this);
}

template <class Archive> void Form::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("Form::Load");
    DeleteAllDots(false);
    // A damaged count must not make the reader allocate without bound: more dots than any form holds is refused.
    crv::misc::LoadPointerList(ar, dots, MAX_DOTS, "Form::load dots");
    ar >> type;
    if (version >= 2) {
        ar >> labelSide;
        ar >> alternateSides;
    }
    if (version >= 3)
        ar >> canPopPerformers;
    if (version >= 4)
        ar >> rotateWidget;
    ar >> boost::serialization::base_object<GroupableObject>(*this);
}

template void Form::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void Form::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);

VECTOR3 Form::FindNearestDots(const VECTOR3& point, int n)
{
    if (GetNumberOfDots() == 0 || dots.empty())
        return VECTOR3(0.0f, 0.0f, 100.0f);
    int k = 0;
    const VECTOR3 nearest = FindNearestDot(point, &k);
    if (n <= 1)
        pickedDotRange[0] = pickedDotRange[1] = k;
    else
        prv_PickRangeAround(point, k, n);
    return nearest;
}

void Form::prv_PickRangeAround(const VECTOR3& point, int k, int n)
{
    const int last = static_cast<int>(dots.size()) - 1;
    if (k != 0 && k != last) {
        prv_GrowRange(
            point, k, n, [last](int i) { return i < last ? i + 1 : -1; }, [](int i) { return i > 0 ? i - 1 : -1; });
        return;
    }
    // From an end dot the range runs inwards until the count is reached or a taken dot ends it, that dot included.
    const int step = k == 0 ? 1 : -1;
    int far = k == 0 ? last : 0;
    if (prv_IsFreeDot(k))
        --n;
    for (int i = k + step; 0 <= i && i <= last; i += step) {
        if (!prv_IsFreeDot(i) || --n <= 0) {
            far = i;
            break;
        }
    }
    pickedDotRange[0] = std::min(k, far);
    pickedDotRange[1] = std::max(k, far);
}

void Form::prv_GrowRange(
    const VECTOR3& point, int k, int n, const std::function<int(int)>& next, const std::function<int(int)>& previous)
{
    auto dist
        = [&point](const VECTOR3& p) { return (p.x - point.x) * (p.x - point.x) + (p.y - point.y) * (p.y - point.y); };
    int r0 = k;
    int r1 = k;
    if (dist(dots[next(k)]->GetPosition()) > dist(dots[previous(k)]->GetPosition()))
        r0 = previous(k);
    else
        r1 = next(k);
    bool lowerClosed = !prv_IsFreeDot(r0);
    if (!lowerClosed)
        --n;
    bool upperClosed = !prv_IsFreeDot(r1);
    if (!upperClosed && n > 0)
        --n;
    // Each end grows onto the free dot past it, the upper end first, and closes at a taken dot or the walk's end.
    auto grow = [this, &n](int& end, bool& closed, const std::function<int(int)>& past) {
        if (closed)
            return;
        const int i = past(end);
        if (i >= 0 && prv_IsFreeDot(i)) {
            end = i;
            --n;
        } else {
            closed = true;
        }
    };
    while (n > 0) {
        grow(r1, upperClosed, next);
        if (n == 0)
            break;
        grow(r0, lowerClosed, previous);
        if (lowerClosed && upperClosed)
            break;
    }
    pickedDotRange[0] = r0;
    pickedDotRange[1] = r1;
}

bool Form::prv_IsFreeDot(int i) const
{
    return dots[i]->GetPerformerName().empty();
}

bool Form::GetFieldBounds(float& minX, float& minY, float& maxX, float& maxY)
{
    BoundsAccumulator bounds;
    GetBounds(bounds);
    if (bounds.IsEmpty())
        return false;
    minX = bounds.GetMinXPoint().x;
    maxX = bounds.GetMaxXPoint().x;
    minY = bounds.GetMinYPoint().y;
    maxY = bounds.GetMaxYPoint().y;
    return true;
}
