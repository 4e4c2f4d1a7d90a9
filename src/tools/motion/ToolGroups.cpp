#include "tools/motion/ToolGroups.h"

#include "forms/Form.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Groups.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "tools/motion/ToolGRPanel.h"

#include <wx/log.h>

namespace {
DrillSet* CurrentDrillSet()
{
    return DrillSetListSingleton::GetInstance().GetDrillSetAt(-1);
}

UAGroupEdit::Place CurrentSubsetPlace()
{
    int subset = 0;
    const int set = DrillSetListSingleton::GetInstance().GetCurrentSet(&subset);
    return { false, set, subset };
}

// The form's performers in the order of its dots, as a group the caller owns.
std::unique_ptr<PerformerGroup> FormGroup(const std::string& name)
{
    DrillSet* set = CurrentDrillSet();
    auto form = set ? std::dynamic_pointer_cast<Form>(set->GetFormByName(name)) : nullptr;
    if (!form) {
        wxLogError("ToolGroups::SetCurrentGroup form does not exist: %s", wxString::FromUTF8(name));
        return nullptr;
    }
    return std::unique_ptr<PerformerGroup>(form->CreatePerformerGroup());
}
} // namespace

ToolGroups::ToolGroups()
    : Tool(false)
{
}

ToolGroups::~ToolGroups() = default;

ToolPanel* ToolGroups::MakePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolGRPanel(mainFrame);
    panel->SetOwnerTool(this);
    return panel;
}

void ToolGroups::OnPanelMade()
{
    GetPanel()->UpdateToolDisplay();
}

void ToolGroups::OnSelectionCleared()
{
    SetCurrentGroup(std::string(), true);
}

Group* ToolGroups::GetCurrentGroup() const
{
    if (m_owned)
        return m_owned.get();
    if (m_name.empty())
        return nullptr;
    // A set group belongs to the subset it was chosen in; elsewhere it is not current.
    if (!m_place.permanent) {
        const UAGroupEdit::Place now = CurrentSubsetPlace();
        if (now.set != m_place.set || now.subset != m_place.subset)
            return nullptr;
    }
    Groups* list = UAGroupEdit::Resolve(m_place);
    return list ? list->GetGroupByName(m_name) : nullptr;
}

void ToolGroups::prv_Release()
{
    m_owned.reset();
    m_name.clear();
    m_place = {};
}

void ToolGroups::prv_Own(const Group& source)
{
    m_owned = std::make_unique<PerformerGroup>("newGroup");
    static_cast<Group&>(*m_owned) = source;
}

void ToolGroups::SetCurrentGroup(const std::string& name, bool permanent)
{
    prv_Release();
    if (!name.empty()) {
        if (permanent) {
            auto instruments = PerformerListSingleton::GetInstance().GetInstrumentGroups();
            if (Group* instrument = instruments->GetGroupByName(name))
                prv_Own(*instrument);
            else if (PerformerListSingleton::GetInstance().GetGroups().GetGroupByName(name))
                m_name = name;
        } else if (IsAForm(name)) {
            if (auto group = FormGroup(name))
                prv_Own(*group);
        } else if (DrillSet* set = CurrentDrillSet()) {
            if (Groups* groups = set->GetCurrentSubsetGroups(); groups && groups->GetGroupByName(name)) {
                m_name = name;
                m_place = CurrentSubsetPlace();
            }
        } else {
            wxLogError("ToolGroups::SetCurrentGroup drillSet does not exist: set %i",
                DrillSetListSingleton::GetInstance().GetCurrentSet());
        }
    }
    UpdateToolDisplay();
}

void ToolGroups::SetCurrentGroupCopy(const Group* group)
{
    prv_Release();
    if (group && !group->IsEmpty())
        prv_Own(*group);
    UpdateToolDisplay();
}

void ToolGroups::FollowCurrentName(const std::string& name)
{
    if (!m_owned && !m_name.empty())
        m_name = name;
}

std::unique_ptr<PerformerGroup> ToolGroups::GetGroupByName(const std::string& name, bool permanent) const
{
    auto copy = std::make_unique<PerformerGroup>();
    if (name.empty())
        return copy;
    if (permanent) {
        auto instruments = PerformerListSingleton::GetInstance().GetInstrumentGroups();
        if (Group* instrument = instruments->GetGroupByName(name))
            static_cast<Group&>(*copy) = *instrument;
        else if (Group* user = PerformerListSingleton::GetInstance().GetGroups().GetGroupByName(name))
            static_cast<Group&>(*copy) = *user;
    } else if (IsAForm(name)) {
        if (auto group = FormGroup(name))
            static_cast<Group&>(*copy) = *group;
    } else if (DrillSet* set = CurrentDrillSet()) {
        if (Groups* groups = set->GetCurrentSubsetGroups())
            if (Group* group = groups->GetGroupByName(name))
                static_cast<Group&>(*copy) = *group;
    } else {
        wxLogError("ToolGroups::GetGroupByName drillSet does not exist: set %i",
            DrillSetListSingleton::GetInstance().GetCurrentSet());
    }
    return copy;
}

bool ToolGroups::IsAForm(const std::string& name) const
{
    DrillSet* set = CurrentDrillSet();
    if (!set) {
        wxLogError("ToolGroups::IsAForm drillSet does not exist: set %i",
            DrillSetListSingleton::GetInstance().GetCurrentSet());
        return false;
    }
    return set->GetFormByName(name) != nullptr;
}
