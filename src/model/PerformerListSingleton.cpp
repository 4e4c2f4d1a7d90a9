#include "model/PerformerListSingleton.h"

#include "model/GOFunction.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/Codes.h"
#include "foundation/DrillRevision.h"
#include "foundation/IsolatedWork.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/MessagesPort.h"
#include "model/ModelJson.h"
#include "model/ObjectGroup.h"
#include "model/Performer.h"
#include "model/PerformerBlocks.h"
#include "model/PerformerMetadata.h"
#include "model/SettingsPort.h"
#include "model/TimelinePort.h"
#include "model/ToolsPort.h"
#include "model/ViewsPort.h"
#include "platform/json/wxJSONValue.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace {

std::unique_ptr<PerformerListSingleton, void (*)(PerformerListSingleton*)> g_instance(nullptr, nullptr);

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

// The performer number a name stands for, or -1 when the name is not a number.
long NameNumber(const std::string& name)
{
    if (name.empty() || name.size() > 9 || !std::all_of(name.begin(), name.end(), ::isdigit))
        return -1;
    return std::strtol(name.c_str(), nullptr, 10);
}

// Numbers the playbacks of the whole process, so that a list made anew never repeats a number a clock has seen.
unsigned g_playbackRuns = 0;

PerformerListSingleton::Stream* g_stream = nullptr;

constexpr const char* kDrawCallback = "DrawAllPerformers";
constexpr const char* kTickCallback = "update";

std::shared_ptr<GroupableObject> MakeDrawCallback()
{
    return std::make_shared<GOFunction>(&PerformerListSingleton::DrawAllPerformersCallback, kDrawCallback);
}

std::shared_ptr<GroupableObject> MakeTickCallback()
{
    return std::make_shared<GOFunction>(&PerformerListSingleton::DrawPlaybackFrame, kTickCallback);
}

} // namespace

PerformerListSingleton::PerformerListSingleton()
{
    Initialize();
}

PerformerListSingleton::~PerformerListSingleton() = default;

PerformerListSingleton& PerformerListSingleton::GetInstance()
{
    if (!g_instance)
        g_instance = decltype(g_instance)(new PerformerListSingleton(), [](PerformerListSingleton* p) { delete p; });
    return *g_instance;
}

void PerformerListSingleton::DestroyInstance()
{
    if (!g_instance)
        return;
    // Members that look for their performer during the teardown find none.
    g_instance->ClearAll();
    g_instance.reset();
}

void PerformerListSingleton::Initialize()
{
    // The per-frame callback group with the drawing callback that the field view calls every frame.
    if (!m_groups.GetObjectGroup(kCallbackGroupName))
        m_groups.AddToObjectGroup(kCallbackGroupName, MakeDrawCallback());
    m_drawPerformers = true;
    m_drawProps = true;
    m_hidden = false;
}

void PerformerListSingleton::Reset()
{
    crv::MarkDrillChanged();
    m_selection.Clear();
    m_groups.Clear();
    // A reading child leaves the program's performers it was copied with as they are (see InReadingChild).
    if (crv::misc::InReadingChild())
        new std::vector<std::shared_ptr<Performer>>(std::move(m_performers));
    prv_FreePerformers();
    m_nameIndex.clear();
    m_clipboard.clear();
    m_lastPerformerNumber = 0;
    m_pickedGroupName.clear();
    Initialize();
}

void PerformerListSingleton::prv_FreePerformers()
{
    // Freeing a large drill's tens of thousands of objects took as long as reading one: a drill opened over
    // another waited for it twice. The performers are freed in runs on the job threads, all before this returns.
    const size_t threads = crv::PerformerBlocks::JobThreadsFor(m_performers);
    std::vector<std::shared_ptr<Performer>> performers = std::move(m_performers);
    m_performers.clear();
    if (threads == 0)
        return;
    const size_t runs = threads + 1, each = (performers.size() + runs - 1) / runs;
    try {
        crv::misc::ParallelJobs jobs(threads);
        jobs.AddMany(runs, [&performers, each](size_t run) {
            for (size_t i = run * each; i < std::min(performers.size(), (run + 1) * each); ++i)
                performers[i].reset();
        });
        jobs.WaitAll();
    } catch (const std::exception& e) {
        wxLogWarning("PerformerListSingleton::Reset: the performers are freed here (%s)", e.what());
    }
}

void PerformerListSingleton::ClearAll()
{
    crv::MarkDrillChanged();
    m_selection.Clear();
    m_groups.Clear();
    m_performers.clear();
    m_nameIndex.clear();
    m_clipboard.clear();
}

void PerformerListSingleton::prv_RebuildIndex()
{
    m_nameIndex.clear();
    for (size_t i = 0; i < m_performers.size(); ++i)
        m_nameIndex[m_performers[i]->GetName()] = static_cast<int>(i);
}

std::shared_ptr<Performer> PerformerListSingleton::GetPerformerByName(const std::string& name) const
{
    if (NameNumber(name) < 0)
        wxLogDebug("PerformerListSingleton::GetPerformerByName: '%s' is not a performer number", name);
    auto p = FindPerformer(name);
    if (!p)
        wxLogDebug("PerformerListSingleton::GetPerformerByName: no performer %s", name);
    return p;
}

std::shared_ptr<Performer> PerformerListSingleton::FindPerformer(const std::string& name) const
{
    auto it = m_nameIndex.find(name);
    if (it == m_nameIndex.end() || it->second >= static_cast<int>(m_performers.size()))
        return nullptr;
    return m_performers[it->second];
}

std::shared_ptr<Performer> PerformerListSingleton::AddPerformer(float x, float y, const std::string& modelName)
{
    auto p = Performer::Make(std::to_string(m_lastPerformerNumber + 1));
    p->SetTag(p->GetName());
    p->SetModelName(modelName);
    for (int set = 1; set <= Sets().GetNumberOfSets(); ++set)
        p->AppendSetData(std::make_unique<PerformerSetData>(VECTOR3(x, y, 0.0f)));
    for (int type : { 1700, 1701, 1704, 1702, 1705, 1706, 1707, 1708 })
        p->SetDefaultEventValue(type);
    if (!AddPerformer(p))
        return nullptr;
    return p;
}

bool PerformerListSingleton::AddPerformer(const std::shared_ptr<Performer>& performer)
{
    if (!performer || performer->GetName().empty() || FindPerformer(performer->GetName())) {
        wxLogWarning("PerformerListSingleton::AddPerformer: a performer needs a name no other performer has");
        return false;
    }
    m_lastPerformerNumber = std::max<long>(m_lastPerformerNumber, NameNumber(performer->GetName()));
    crv::MarkDrillChanged();
    m_performers.push_back(performer);
    m_nameIndex[performer->GetName()] = static_cast<int>(m_performers.size()) - 1;
    if (Sets().GetNumberOfSets() > 0)
        performer->SetCurrentSetAndCount(Sets().GetCurrentSet(), Sets().GetCurrentCount());
    return true;
}

bool PerformerListSingleton::InsertPerformer(const std::shared_ptr<Performer>& performer, size_t index)
{
    if (!AddPerformer(performer))
        return false;
    if (index + 1 < m_performers.size()) {
        std::rotate(
            m_performers.begin() + static_cast<std::ptrdiff_t>(index), m_performers.end() - 1, m_performers.end());
        prv_RebuildIndex();
    }
    return true;
}

void PerformerListSingleton::DeletePerformer(const std::string& name)
{
    const size_t before = m_performers.size();
    m_performers.erase(
        std::remove_if(m_performers.begin(), m_performers.end(), [&](const auto& p) { return p->GetName() == name; }),
        m_performers.end());
    if (m_performers.size() == before)
        return;
    crv::MarkDrillChanged();
    m_selection.Remove(name);
    m_clipboard.erase(name);
    prv_RebuildIndex();
}

void PerformerListSingleton::DeleteGroupPerformers(const Group& group)
{
    const std::vector<std::string> names = group.GetMemberNames();
    bool fromPen = false;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (const auto p = FindPerformer(*it)) {
            fromPen = fromPen || !crv::ports::Field().GetBullPenPlaceName(*it).empty();
            prv_TakeOffForms(*p);
        }
    // The whole group in one pass: a pass and an index rebuild per name made deleting thousands take seconds.
    const std::unordered_set<std::string> doomed(names.begin(), names.end());
    // Held until the selection has let them go: it finds its members through their links.
    std::vector<std::shared_ptr<Performer>> gone;
    m_performers.erase(std::remove_if(m_performers.begin(), m_performers.end(),
                           [&](const auto& p) {
                               if (doomed.count(p->GetName()) == 0)
                                   return false;
                               gone.push_back(p);
                               return true;
                           }),
        m_performers.end());
    if (!gone.empty()) {
        crv::MarkDrillChanged();
        PerformerGroup removed;
        for (const auto& p : gone) {
            removed.Insert(p);
            m_clipboard.erase(p->GetName());
        }
        m_selection.RemoveMembersOf(removed);
        prv_RebuildIndex();
    }
    if (fromPen)
        crv::ports::Field().ArrangeBullPen();
}

// A deleted performer leaves no name on a dot: forms and bull-pen rows would keep a place for nobody.
void PerformerListSingleton::prv_TakeOffForms(const Performer& performer)
{
    for (int set = 1; set <= performer.GetSetDataCount(); ++set)
        for (const auto& data : performer.GetSetData(set)->GetSubsetDataList()) {
            const std::string form = performer.GetFormName(set, data.GetSubset());
            if (!form.empty())
                Sets().RemovePerformerFromFormByName(performer.GetName(), form);
        }
}

void PerformerListSingleton::DeleteSelectedPerformers()
{
    const PerformerGroup selection = m_selection;
    DeleteGroupPerformers(selection);
    m_selection.Clear();
}

void PerformerListSingleton::DeleteSetFromPerformers(int set)
{
    if (Sets().GetNumberOfSets() < 2)
        return;
    for (const auto& p : m_performers)
        p->RemoveSetData(set);
}

void PerformerListSingleton::InsertSetIntoPerformers(int set)
{
    for (const auto& p : m_performers) {
        const int count = p->GetSetDataCount();
        if (set < 1 || set > count + 1)
            continue;
        VECTOR3 dot = p->GetCurrentPosition();
        if (set <= count)
            dot = p->GetSetData(set)->GetPosition();
        else if (count > 0)
            dot = p->GetPositionAtSubset(count, p->GetSetData(count)->GetLastSubset());
        p->InsertSetData(set, std::make_unique<PerformerSetData>(dot));
    }
}

void PerformerListSingleton::DeleteSubsetFromPerformers(int set, int subset)
{
    if (set == -1)
        set = Sets().GetCurrentSet(&subset);
    for (const auto& p : m_performers) {
        if (p->GetSetDataCount() < set)
            continue;
        p->DeleteSubset(set, subset);
        PerformerSetData* psd = p->GetSetData(set);
        psd->ShiftSubsetData(subset + 1, -1);
        if (auto* m = psd->GetMotionControl())
            m->ShiftSubsets(subset + 1, -1);
    }
}

std::unique_ptr<PerformerGroup> PerformerListSingleton::GetPerformersInSubset(int set, int subset) const
{
    auto group = std::make_unique<PerformerGroup>();
    for (const auto& p : m_performers)
        if (p->HasSubset(set, subset))
            group->Insert(p);
    return group;
}

std::unique_ptr<PerformerGroup> PerformerListSingleton::GetPropGroup() const
{
    auto group = std::make_unique<PerformerGroup>();
    for (const auto& p : m_performers)
        if (p->IsProp())
            group->Insert(p);
    return group;
}

std::unique_ptr<Groups> PerformerListSingleton::GetInstrumentGroups() const
{
    auto groups = std::make_unique<Groups>(false);
    for (const auto& p : m_performers)
        groups->AddToPerformerGroup(p->GetInstrument().ToStdString(wxConvUTF8), p);
    return groups;
}

wxString PerformerListSingleton::GetInstrumentMarkerLetter(int code)
{
    struct Row {
        int first, last;
        const char* letter;
    };
    static const Row table[] = {
        { 1801, 1801, "S" },
        { 1802, 1802, "N" },
        { 1810, 1817, "D" },
        { 1820, 1820, "Y" },
        { 1821, 1821, "J" },
        { 1901, 1901, "T" },
        { 1902, 1902, "M" },
        { 1903, 1903, "B" },
        { 1904, 1904, "R" },
        { 1905, 1905, "Q" },
        { 1906, 1907, "U" },
        { 1908, 1908, "E" },
        { 1910, 1910, "L" },
        { 1930, 1930, "C" },
        { 1931, 1931, "I" },
        { 1940, 1940, "F" },
        { 1960, 1960, "W" },
        { 1961, 1961, "A" },
        { 1962, 1962, "X" },
        { 1963, 1963, "Z" },
        { 1980, 1980, "P" },
        { 2000, std::numeric_limits<int>::max(), "G" },
    };
    for (const auto& row : table)
        if (code >= row.first && code <= row.last)
            return row.letter;
    return wxString();
}

wxString PerformerListSingleton::GetStepSizeText(float stepLength)
{
    if (stepLength <= 0.01f)
        return "Halt";
    const double n = 8.0 / (stepLength / 0.1875);
    if (crv::ports::Settings().GetDotSheetColloquialStepSize())
        return n >= 12.0 ? "Small" : (n >= 7.0 ? "Medium" : "Large");
    return wxString::Format("%4.2f", n) + " to 5";
}

PerformerGroup* PerformerListSingleton::GetSelectionGroup(bool evenWhenEmpty)
{
    if (!evenWhenEmpty && m_selection.IsEmpty())
        return nullptr;
    return &m_selection;
}

int PerformerListSingleton::GetSelectionCount() const
{
    return m_selection.GetCount();
}

bool PerformerListSingleton::SelectPerformer(const std::string& name, bool clearFirst)
{
    if (clearFirst)
        m_selection.Clear();
    auto p = FindPerformer(name);
    return p && m_selection.Insert(p);
}

void PerformerListSingleton::DeselectPerformer(const std::string& name)
{
    m_selection.Remove(name);
}

void PerformerListSingleton::ClearSelection()
{
    m_selection.Clear();
}

void PerformerListSingleton::AddGroupToSelection(const Group& group, bool clearFirst)
{
    if (clearFirst)
        m_selection.Clear();
    m_selection.InsertGroup(group);
}

void PerformerListSingleton::SelectMarkedPerformers()
{
    m_selection.Clear();
    for (const auto& p : m_performers)
        if (p->GetEventSelectionCount() > 0)
            m_selection.Insert(p);
}

bool PerformerListSingleton::AddCountEventsToTally(int set, int count, PerformanceEventTally& tally)
{
    bool added = false;
    if (m_selection.GetCount() == 0) {
        // The performers of the drill's first subset, in list order, as GetPerformersInSubset(1, 0) gives them,
        // without making a group of them: a group checks each member it takes against all it holds.
        for (const auto& p : m_performers)
            if (p->HasSubset(1, 0))
                added = p->GetPerformanceEventTally(set, count, tally) || added;
        return added;
    }
    for (const auto& p : m_selection.GetPerformers())
        added = p->GetPerformanceEventTally(set, count, tally) || added;
    return added;
}

int PerformerListSingleton::GetTalliedPerformerCount() const
{
    const int selected = m_selection.GetCount();
    return selected > 0 ? selected : GetPerformersInSubset(1, 0)->GetCount();
}

void PerformerListSingleton::RemoveGroupFromSelection(const Group& group)
{
    m_selection.RemoveMembersOf(group);
}

void PerformerListSingleton::SelectAll()
{
    for (const auto& p : m_performers)
        m_selection.Insert(p);
    Sets().SetSelectionInfo(_("# Selected: ") + wxString::Format("%d", GetSelectionCount()));
    // The rotate and scale handles go around the new selection, not where the last pick or drag left them.
    UpdateSelectionWidgets(true, true);
}

float PerformerListSingleton::GetLargestSelectedStep() const
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const std::vector<Performer::StepMoment> moments = Performer::GetStepMoments(set, subset);
    float largest = 0.0f;
    for (const auto& p : m_selection.IsEmpty() ? m_performers : m_selection.GetPerformers())
        largest = std::max(largest, p->GetStepSize(moments));
    return largest;
}

void PerformerListSingleton::WriteSelectionReadouts()
{
    DrillSetListSingleton& sets = Sets();
    const wxString selection = _("# Selected: ") + std::to_wstring(GetSelectionCount());
    // The selection setter also shows the text in the status bar and refreshes the timeline: only a change does.
    if (sets.GetSelectionInfo() != selection)
        sets.SetSelectionInfo(selection);
    // Every seek and every idle moment come here: the steps are gone through again only when the drill, the
    // selection or the subsets they are taken over changed.
    StepReadoutKey key = prv_StepReadoutKey();
    const bool colloquial = crv::ports::Settings().GetDotSheetColloquialStepSize();
    // Read-outs of another drill or selection can never match again.
    m_stepReadouts.erase(
        std::remove_if(m_stepReadouts.begin(), m_stepReadouts.end(),
            [&key](const StepReadout& r) { return r.key.drill != key.drill || r.key.selection != key.selection; }),
        m_stepReadouts.end());
    const auto kept = std::find_if(m_stepReadouts.begin(), m_stepReadouts.end(),
        [&key, colloquial](const StepReadout& r) { return r.colloquial == colloquial && r.key == key; });
    if (kept != m_stepReadouts.end()) {
        std::rotate(m_stepReadouts.begin(), kept, kept + 1);
    } else {
        if (m_stepReadouts.size() == kKeptStepReadouts)
            m_stepReadouts.pop_back();
        wxString text = GetStepSizeText(GetLargestSelectedStep());
        m_stepReadouts.insert(m_stepReadouts.begin(), StepReadout { std::move(key), colloquial, std::move(text) });
    }
    sets.SetLargestStepInfo(m_performers.empty() ? wxString() : m_stepReadouts.front().text);
    // Without a selection there are no handles whose turn or scale could be read: the read-out shows its resting
    // text again, unless a form's handle wrote it since.
    if (m_selection.GetCount() == 0 && !m_angleReadout.empty() && sets.GetRotationInfo() == m_angleReadout) {
        m_angleReadout.clear();
        sets.SetAngleInfo(_("Angle: 0"));
    }
}

PerformerListSingleton::StepReadoutKey PerformerListSingleton::prv_StepReadoutKey() const
{
    StepReadoutKey key;
    // The selection first: a query drops members that are gone, which moves its count.
    m_selection.GetCount();
    key.selection = m_selection.GetChangeCount();
    key.drill = crv::DrillRevision();
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    for (const Performer::StepMoment& m : Performer::GetStepMoments(set, subset))
        key.moments.insert(
            key.moments.end(), { m.set, m.subset, m.startCount, Sets().GetCountsForSubset(m.set, m.subset) });
    return key;
}

ObjectGroup* PerformerListSingleton::GetCallbackGroup() const
{
    return m_groups.GetObjectGroup(kCallbackGroupName);
}

void PerformerListSingleton::AddSubsetGroups()
{
    Subset* subset = Sets().GetSubset(-1, -1);
    if (!subset)
        return;
    const Groups& groups = subset->GetGroups();
    for (int i = 0; i < groups.GetSize(); ++i) {
        auto copy = groups.GetGroupAt(i)->Clone();
        copy->SetIsSubsetGroup(true);
        if (!m_groups.AddGroup(std::move(copy)))
            wxLogDebug("PerformerListSingleton::AddSubsetGroups: group %s is already in the list",
                groups.GetGroupAt(i)->GetName());
    }
}

void PerformerListSingleton::RemoveSubsetGroups()
{
    m_groups.RemoveSubsetGroups();
}

void PerformerListSingleton::InsertSubset(int set, int subset, int count, const Group& group)
{
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i))
            p->InsertSubset(set, subset, count);
}

void PerformerListSingleton::InsertSubsetAt(int set, int subset, bool all)
{
    const int start = Sets().GetSetCountFromSubsetCount(set, subset, 0);
    for (const auto& p : m_performers) {
        if (p->GetSetDataCount() < set)
            continue;
        PerformerSetData* psd = p->GetSetData(set);
        psd->ShiftSubsetData(subset, 1);
        if (auto* m = psd->GetMotionControl())
            m->ShiftSubsets(subset, 1);
        if (all)
            p->InsertSubset(set, subset, start);
    }
}

void PerformerListSingleton::MoveSubsetStart(int newStartCount, int set, int subset)
{
    for (const auto& p : m_performers)
        if (p->HasSubset(set, subset))
            if (auto* m = p->GetSetData(set)->GetMotionControl())
                m->MoveSubsetStart(subset, newStartCount);
}

void PerformerListSingleton::CropFromSubset(const Group& group, int set, int subset)
{
    for (const auto& p : m_performers)
        if (!group.Contains(p->GetName()))
            p->DeleteSubset(set, subset);
}

void PerformerListSingleton::RemoveFromSubset(const Group& group, int set, int subset)
{
    if (set == -1)
        set = Sets().GetCurrentSet(&subset);
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i)) {
            p->DeleteSubset(set, subset);
            p->UpdatePosition(Sets().GetCurrentSet(), Sets().GetCurrentCount());
        }
}

void PerformerListSingleton::RemoveGroupFromForms(const Group& group, int set, int subset)
{
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i)) {
            const std::string form = p->GetFormName(set, subset);
            if (!form.empty())
                Sets().RemovePerformerFromFormByName(p->GetName(), form);
        }
}

int PerformerListSingleton::ValidatePerformerSetData() const
{
    int mismatches = 0;
    for (const auto& p : m_performers)
        for (int set = 1; set <= p->GetSetDataCount(); ++set) {
            const PerformerSetData* psd = p->GetSetData(set);
            if (!psd->GetMotionControl())
                continue;
            std::vector<int> data;
            for (const auto& d : psd->GetSubsetDataList())
                data.push_back(d.GetSubset());
            if (data != psd->GetMotionControl()->GetSubsets()) {
                ++mismatches;
                wxLogWarning("PerformerListSingleton::ValidatePerformerSetData: performer %s set %d: subset data and "
                             "paths differ",
                    p->GetName(), set);
            }
        }
    return mismatches;
}

void PerformerListSingleton::UpdatePositions()
{
    if (Sets().GetNumberOfSets() == 0)
        return;
    const int set = Sets().GetCurrentSet();
    const int count = Sets().GetCurrentCount();
    for (const auto& p : m_performers)
        p->UpdatePosition(set, count);
}

void PerformerListSingleton::CopyPerformerPositions(const Group& group, int set, int subset)
{
    if (set == -1)
        set = Sets().GetCurrentSet(&subset);
    m_clipboard.clear();
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto p = group.GetPerformerAt(i))
            m_clipboard[p->GetName()] = CopiedPosition { p->GetPositionAtSubset(set, subset),
                p->GetLabelDirection(set, subset), p->GetLabelLength(set, subset) };
}

void PerformerListSingleton::PastePerformerPositions(int set, int subset)
{
    if (set == -1)
        set = Sets().GetCurrentSet(&subset);
    for (const auto& [name, copied] : m_clipboard) {
        auto p = FindPerformer(name);
        if (!p) {
            wxLogWarning("PerformerListSingleton::PastePerformerPositions: performer %s no longer exists", name);
            continue;
        }
        if (subset > 0 && !p->HasSubset(set, subset))
            p->InsertSubset(set, subset, Sets().GetSetCountFromSubsetCount(set, subset, 0));
        p->SetPosition(copied.position, set, subset);
        p->SetLabel(copied.labelDirection, copied.labelLength, set, subset);
        p->UpdatePosition(Sets().GetCurrentSet(), Sets().GetCurrentCount());
    }
}

void PerformerListSingleton::MoveSelectedPerformers(const VECTOR3& delta)
{
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    const int start = Sets().GetSetCountFromSubsetCount(set, subset, 0);
    for (const auto& p : m_selection.GetPerformers()) {
        if (!p->HasSubset(set, subset))
            p->InsertSubset(set, subset, start);
        p->SetPosition(p->GetPositionAtSubset(set, subset) + delta, set, subset);
        const std::string form = p->GetFormName(set, subset);
        if (!form.empty())
            Sets().RemovePerformerFromFormByName(p->GetName(), form);
        p->UpdatePosition(set, Sets().GetCurrentCount());
    }
}

void PerformerListSingleton::FlipSelected(int axis)
{
    const auto selected = m_selection.GetPerformers();
    if (selected.empty() || (axis != 0 && axis != 1))
        return;
    int subset = 0;
    const int set = Sets().GetCurrentSet(&subset);
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const auto& p : selected) {
        const VECTOR3 q = p->GetPositionAtSubset(set, subset);
        const float v = axis == 0 ? q.x : q.y;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const float centre = (lo + hi) / 2.0f;
    const int start = Sets().GetSetCountFromSubsetCount(set, subset, 0);
    for (const auto& p : selected) {
        if (!p->HasSubset(set, subset))
            p->InsertSubset(set, subset, start);
        VECTOR3 q = p->GetPositionAtSubset(set, subset);
        (axis == 0 ? q.x : q.y) = 2.0f * centre - (axis == 0 ? q.x : q.y);
        p->SetPosition(q, set, subset);
        p->UpdatePosition(set, Sets().GetCurrentCount());
    }
}

void PerformerListSingleton::RevertSelectionTo(int targetSet, int targetSubset, bool stepThrough)
{
    PerformerGroup* selection = GetSelectionGroup(false);
    if (!selection) {
        wxLogDebug("PLS::RevertSelectionTo: Selection is null");
        return;
    }
    int cSubset = 0;
    const int cSet = Sets().GetCurrentSet(&cSubset);
    if (targetSet == cSet && targetSubset == cSubset) {
        wxLogDebug("PLS::RevertSelectionTo: Reverting to current set, don't process");
        return;
    }
    InsertSubset(cSet, cSubset, Sets().GetSetCountFromSubsetCount(cSet, cSubset, 0), *selection);
    if (!Sets().IsValidSubset(targetSet, targetSubset)) {
        wxLogWarning("PLS::RevertSelectionTo: subset (%d, %d) does not exist", targetSet, targetSubset);
        return;
    }
    InsertSubset(targetSet, targetSubset, Sets().GetSetCountFromSubsetCount(targetSet, targetSubset, 0), *selection);
    const bool targetAfter = targetSet > cSet || (targetSet == cSet && targetSubset > cSubset);
    const bool forward = !(stepThrough && targetAfter);
    for (const auto& p : selection->GetPerformers())
        p->Revert(targetSet, targetSubset, cSet, cSubset, stepThrough, forward);
    if (DrillSet* ds = Sets().FindDrillSet(cSet))
        ds->RenameForms(cSet);
    UpdatePositions();
}

void PerformerListSingleton::SwitchPerformersForms(const PerformerGroup& group, int rotation, int set, int subset)
{
    const auto members = group.GetPerformers();
    const int n = static_cast<int>(members.size());
    std::vector<std::string> forms(n);
    for (int j = 0; j < n; ++j)
        forms[j] = members[j]->GetFormName(set, subset);
    // Member j takes the place of member (j + k) mod n; placeholders keep a cycle of swaps from colliding.
    for (int j = 0; j < n; ++j) {
        const int from = (j + rotation) % n;
        if (forms[from].empty())
            continue;
        Subset* s = Sets().GetSubset(set, subset);
        auto form = s && s->GetForms() ? s->GetForms()->FindByName(forms[from]) : nullptr;
        if (auto* link = dynamic_cast<crv::FormLinkBase*>(form.get()))
            link->ReplacePerformer(members[from]->GetName(), "~" + members[j]->GetName());
    }
    for (int j = 0; j < n; ++j) {
        const int from = (j + rotation) % n;
        if (forms[from].empty())
            continue;
        Subset* s = Sets().GetSubset(set, subset);
        auto form = s && s->GetForms() ? s->GetForms()->FindByName(forms[from]) : nullptr;
        if (auto* link = dynamic_cast<crv::FormLinkBase*>(form.get()))
            link->ReplacePerformer("~" + members[j]->GetName(), members[j]->GetName());
    }
}

void PerformerListSingleton::prv_SwitchPerformers(
    const PerformerGroup& group, int rotation, int set, int firstSubset, int finalSubset, bool copyPaths)
{
    wxLogStatus("PerformerListSingleton::prv_SwitchPerformers: set=%d, subset=%d,finalSubset=%d, copyPath=%d", set,
        firstSubset, finalSubset, copyPaths ? 1 : 0);
    const auto members = group.GetPerformers();
    const int n = static_cast<int>(members.size());
    const int firstCount = Sets().GetSetCountFromSubsetCount(set, firstSubset, 0);
    int lastCount = 0;
    if (finalSubset < 0)
        lastCount = Sets().GetTotalCountsForSet(set) - 1;
    else if (finalSubset > 0)
        lastCount = Sets().GetSetCountFromSubsetCount(set, finalSubset, 0) - 1;
    if (!copyPaths)
        lastCount = firstCount - 1;
    std::vector<PerformerSetData> copies;
    copies.reserve(n);
    for (int j = 0; j < n; ++j) {
        const PerformerSetData* psd = members[(j + rotation) % n]->GetSetData(set);
        copies.push_back(psd ? *psd : PerformerSetData());
    }
    const int last = finalSubset < 0 ? Sets().FindDrillSet(set)->GetNumberOfSubsets() - 1 : finalSubset;
    for (int u = firstSubset; u <= (copyPaths ? last : firstSubset); ++u)
        SwitchPerformersForms(group, rotation, set, u);
    for (int j = 0; j < n; ++j)
        if (PerformerSetData* psd = members[j]->GetSetData(set))
            psd->CopyFrom(set, firstSubset, firstCount, copies[j], finalSubset, lastCount, copyPaths);
}

void PerformerListSingleton::SwitchPerformers(const PerformerGroup& group, int rotation, int untilSet, int untilSubset)
{
    const int n = group.GetCount();
    if (n < 2 || rotation < 1 || rotation >= n) {
        wxLogWarning("PerformerListSingleton::SwitchPerformers: rotation %d does not fit a group of %d", rotation, n);
        return;
    }
    int cSubset = 0;
    const int cSet = Sets().GetCurrentSet(&cSubset);
    if (!Sets().IsValidSubset(untilSet, untilSubset))
        return;
    const bool untilFirst = untilSet < cSet || (untilSet == cSet && untilSubset < cSubset);
    const int sSet = untilFirst ? untilSet : cSet, sSub = untilFirst ? untilSubset : cSubset;
    const int eSet = untilFirst ? cSet : untilSet, eSub = untilFirst ? cSubset : untilSubset;
    InsertSubset(sSet, sSub, Sets().GetSetCountFromSubsetCount(sSet, sSub, 0), group);
    InsertSubset(eSet, eSub, Sets().GetSetCountFromSubsetCount(eSet, eSub, 0), group);

    // Paths of every subset from S up to E are exchanged; at E only the starting dots.
    if (sSet != eSet || sSub != eSub) {
        if (sSet == eSet) {
            prv_SwitchPerformers(group, rotation, sSet, sSub, eSub, true);
        } else {
            prv_SwitchPerformers(group, rotation, sSet, sSub, -1, true);
            for (int s = sSet + 1; s < eSet; ++s)
                prv_SwitchPerformers(group, rotation, s, 0, -1, true);
            if (eSub > 0)
                prv_SwitchPerformers(group, rotation, eSet, 0, eSub, true);
        }
    }
    prv_SwitchPerformers(group, rotation, eSet, eSub, eSub, false);

    // Dots at the subset starts of the span follow from the exchanged motion.
    for (const auto& p : group.GetPerformers()) {
        for (int s = sSet; s <= eSet; ++s) {
            PerformerSetData* psd = p->GetSetData(s);
            if (!psd)
                continue;
            for (const auto& d : PerformerSetData::SubsetList(psd->GetSubsetDataList())) {
                const int u = d.GetSubset();
                if ((s == sSet && u <= sSub) || (s == eSet && u > eSub) || !psd->GetMotionControl())
                    continue;
                p->SetPosition(p->GetPositionAtCount(s, Sets().GetSetCountFromSubsetCount(s, u, 0)), s, u);
            }
        }
        p->UpdatePosition(Sets().GetCurrentSet(), Sets().GetCurrentCount());
    }
}

void PerformerListSingleton::HideSelected()
{
    if (m_selection.IsEmpty())
        return;
    for (const auto& p : m_selection.GetPerformers())
        p->SetHidden(true);
    m_hidden = true;
}

void PerformerListSingleton::ShowAll()
{
    for (const auto& p : m_performers)
        p->ClearHidden();
    m_hidden = false;
}

bool PerformerListSingleton::HasHiddenPerformers() const
{
    return std::any_of(m_performers.begin(), m_performers.end(), [](const auto& p) { return p->IsHidden(); });
}

namespace {
std::set<std::string> ProfileNames(
    const std::vector<std::shared_ptr<Performer>>& performers, const std::string& model, int eventType)
{
    std::set<std::string> names;
    for (const auto& p : performers) {
        if (p->GetModelName() != model)
            continue;
        for (int set = 1; set <= p->GetSetDataCount(); ++set)
            if (auto* events = p->GetSetData(set)->GetCountEvents())
                for (const auto& name : events->GetProfileNames(eventType))
                    if (!name.empty())
                        names.insert(name);
    }
    return names;
}
} // namespace

std::set<std::string> PerformerListSingleton::GetUsedDrumSets() const
{
    return ProfileNames(m_performers, "James", 1708);
}

std::set<std::string> PerformerListSingleton::GetUsedFlags() const
{
    return ProfileNames(m_performers, "Sally", 1708);
}

std::set<std::string> PerformerListSingleton::GetUsedUniforms(const std::string& modelName) const
{
    std::set<std::string> names = ProfileNames(m_performers, modelName, 1707);
    for (const auto& p : m_performers)
        if (p->GetModelName() == modelName && !p->GetUniform().empty())
            names.insert(p->GetUniform().ToStdString(wxConvUTF8));
    return names;
}

std::set<std::pair<std::string, std::string>> PerformerListSingleton::FindAllUsedUniforms() const
{
    std::set<std::pair<std::string, std::string>> used;
    for (const char* model : { "James", "Sally" })
        for (const std::string& uniform : GetUsedUniforms(model)) {
            const std::string file = crv::ports::Views().GetUniformFileBaseName(model, uniform);
            wxLogDebug("PerformerListSingleton::FindAllUsedUniforms: %s uniform '%s' file '%s'", model,
                wxString::FromUTF8(uniform), wxString::FromUTF8(file));
            if (!file.empty())
                used.emplace(file, model);
        }
    return used;
}

void PerformerListSingleton::StartPlayback()
{
    if (IsPlaying()) {
        StopPlayback();
        return;
    }
    if (Sets().GetNumberOfSets() < 2) {
        wxLogStatus("NOTHING TO PLAY");
        return;
    }
    if (crv::ports::Tools().IsToolBusy()) {
        crv::ports::Messages().Beep();
        return;
    }
    wxLogStatus("PLS::StartPlayback()");
    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    CountPosition start, end;
    if (timeline.GetPlaybackRange(start, end))
        Sets().SetCurrentSetAndCount(start.GetSet(), start.GetCount());
    m_nextCountTime = 0;
    m_playbackRun = ++g_playbackRuns;
    m_playing = true;
    timeline.PlaybackStarted();
    if (ObjectGroup* callbacks = GetCallbackGroup())
        callbacks->Replace(kDrawCallback, MakeTickCallback());
    if (crv::ports::Views().GetDisplayMode() != crv::code::VIEW_FRAME_STEPPED && timeline.IsMusicReady()
        && m_playbackSpeed == 0) {
        const long long t = timeline.GetTimeAtSetAndCount(Sets().GetCurrentSet(), Sets().GetCurrentCount());
        if (t >= 0)
            timeline.PlayMusicAt(t);
        else
            timeline.PlayMusicAfter(-t);
    }
    Sets().UpdateTimeline();
}

void PerformerListSingleton::UpdateModelAnimations(int which)
{
    if (which != -1)
        return;
    auto& sets = DrillSetListSingleton::GetInstance();
    const int set = sets.GetCurrentSet();
    const int count = sets.GetCurrentCount();
    for (const auto& performer : m_performers)
        if (performer && performer->IsShown())
            performer->SetCurrentSetAndCount(set, count);
}

void PerformerListSingleton::StopPlayback()
{
    wxLogStatus("PLS::StopPlayback()");
    crv::ports::TimelinePort& timeline = crv::ports::Timeline();
    // Stops a pending delayed start as well, so the music never starts after the drill has stopped.
    timeline.StopMusic();
    timeline.StopMetronome();
    const bool was = m_playing.exchange(false);
    if (was)
        timeline.PlaybackStopped(m_loopRestart);
    if (ObjectGroup* callbacks = GetCallbackGroup())
        callbacks->Replace(kTickCallback, MakeDrawCallback());
    if (was && Sets().GetNumberOfSets() > 0)
        Sets().SetCurrentCountInSubset(0);
}

bool PerformerListSingleton::prv_AtPlaybackEnd() const
{
    CountPosition start, end;
    if (!crv::ports::Timeline().GetPlaybackRange(start, end))
        return false;
    const auto before = [](int set, int count, const CountPosition& p) {
        return set < p.GetSet() || (set == p.GetSet() && count < p.GetCount());
    };
    // An empty range plays on to the end of the drill.
    if (!before(start.GetSet(), start.GetCount(), end))
        return false;
    // The next count would pass the end: the drill never shows a count beyond it.
    return !before(Sets().GetCurrentSet(), Sets().GetCurrentCount(), end);
}

void PerformerListSingleton::prv_EndOfRange()
{
    const bool loop = crv::ports::Timeline().IsLoopOn();
    m_loopRestart = loop;
    StopPlayback();
    m_loopRestart = false;
    if (loop)
        StartPlayback();
}

void PerformerListSingleton::update(int64_t timeMs)
{
    if (!IsPlaying())
        return;
    // Bounded, so a clock jump cannot hold the GUI thread.
    for (int steps = 0; steps < 100000; ++steps) {
        float tempo = Sets().GetTempo(-1);
        if (tempo <= 0.0f)
            tempo = 1.0f;
        int64_t ms = static_cast<int64_t>(60000.0f / tempo);
        if (m_playbackSpeed == 2)
            ms /= 4;
        else if (m_playbackSpeed == 1)
            ms *= 4;
        ms = std::max<int64_t>(ms, 1);
        m_msPerCount = ms;
        if (timeMs < m_nextCountTime + ms)
            return;
        m_nextCountTime += ms;
        if (prv_AtPlaybackEnd() || !Sets().NextCount()) {
            prv_EndOfRange();
            return;
        }
        if (Sets().GetCurrentCount() == 1 && crv::ports::Timeline().IsMetronomeOn()) {
            const float setTempo = Sets().GetTempo(-1);
            crv::ports::Timeline().StartMetronome(
                setTempo == 0.0f ? 1.0f : setTempo, Sets().GetTotalCountsForSet(Sets().GetCurrentSet()));
        }
    }
}

void PerformerListSingleton::EmitJson(wxJSONValue& root) const
{
    if (m_performers.empty()) {
        wxLogDebug("PerformerListSingleton::EmitJson: No performers to emit.");
        return;
    }
    EmitEnsembleJson(root);
    wxJSONValue positions(wxJSONTYPE_ARRAY);
    for (const auto& p : m_performers) {
        wxJSONValue record(wxJSONTYPE_OBJECT);
        p->EmitPositionJson(record);
        positions.Append(std::move(record));
    }
    root["positionData"] = std::move(positions);
}

void PerformerListSingleton::EmitEnsembleJson(wxJSONValue& root) const
{
    if (m_performers.empty()) {
        wxLogDebug("PerformerListSingleton::EmitEnsembleJson: No performers to emit.");
        return;
    }
    wxJSONValue roster(wxJSONTYPE_ARRAY);
    for (const auto& p : m_performers) {
        wxJSONValue entry(wxJSONTYPE_OBJECT);
        p->EmitRosterJson(entry);
        roster.Append(entry);
    }
    root["performers"] = roster;
}

namespace {
// An absent member is allowed; a present one must be a list of objects.
bool IsListOfObjects(const wxJSONValue& v)
{
    if (v.IsNull())
        return true;
    if (!v.IsArray())
        return false;
    for (int i = 0; i < v.Size(); ++i)
        if (!v[i].IsObject())
            return false;
    return true;
}
} // namespace

wxString PerformerListSingleton::CheckJson(const wxJSONValue& root)
{
    if (!IsListOfObjects(root["performers"]))
        return "\"performers\" is not a list of performer objects";
    const wxJSONValue& positions = root["positionData"];
    if (!IsListOfObjects(positions))
        return "\"positionData\" is not a list of position objects";
    for (int i = 0; positions.IsArray() && i < positions.Size(); ++i)
        if (!IsListOfObjects(positions[i]["sets"]))
            return wxString::Format("the sets of position record %d are not a list of set objects", i + 1);
    return wxString();
}

void PerformerListSingleton::ConvertJson(const wxJSONValue& root)
{
    const wxJSONValue& roster = root["performers"];
    if (!roster.IsArray()) {
        wxLogError(
            "PerformerListSingleton::ConvertJson: \"performers\" must be an array; the performers are unchanged");
        return;
    }
    Reset();
    for (int i = 0; i < roster.Size(); ++i) {
        const wxJSONValue& e = roster[i];
        if (!e.IsObject()) {
            wxLogWarning("PerformerListSingleton::ConvertJson: roster entry %d is not an object, skipped", i);
            continue;
        }
        PerformerMetadata m;
        m.type = crv::misc::JsonText(e, "type");
        m.id = crv::misc::JsonText(e, "id");
        m.name = crv::misc::JsonText(e, "name");
        m.tag = crv::misc::JsonText(e, "tag");
        m.instrument = crv::misc::JsonText(e, "instrument");
        m.chair = crv::misc::JsonText(e, "chair");
        m.marker = crv::misc::JsonText(e, "marker");
        std::string name = m.id.ToStdString(wxConvUTF8);
        if (NameNumber(name) < 0 || FindPerformer(name)) {
            wxLogWarning(
                "PerformerListSingleton::ConvertJson: id '%s' is not a free performer number; numbered anew", m.id);
            name = std::to_string(m_lastPerformerNumber + 1);
        }
        auto p = Performer::Make(name);
        p->SetModelName(m.type == "guard" ? "Sally" : "James");
        p->SetMetadata(m);
        AddPerformer(p);
    }
    const wxJSONValue& positions = root["positionData"];
    if (positions.IsArray())
        for (int i = 0; i < positions.Size(); ++i) {
            const wxJSONValue& record = positions[i];
            auto p = FindPerformer(crv::misc::JsonText(record, "id").ToStdString(wxConvUTF8));
            if (!p) {
                wxLogWarning("PerformerListSingleton::ConvertJson: position record %d names no performer, skipped", i);
                continue;
            }
            p->ConvertPositionJson(record);
        }
    // Every performer has data for every set of the drill.
    for (const auto& p : m_performers)
        while (p->GetSetDataCount() < Sets().GetNumberOfSets())
            p->AppendSetData(std::make_unique<PerformerSetData>(
                p->GetSetDataCount() > 0 ? p->GetSetData(p->GetSetDataCount())->GetPosition() : VECTOR3()));
    LayOutSetDataBySet();
    UpdatePositions();
}

void PerformerListSingleton::SaveToArchive(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void PerformerListSingleton::LoadFromArchive(boost::archive::text_iarchive& ar)
{
    ar >> *this;
}

void PerformerListSingleton::SetStream(Stream* stream)
{
    g_stream = stream;
}

template <class Archive> void PerformerListSingleton::save(Archive& ar, const unsigned int /*version*/) const
{
    if (Stream* const stream = g_stream) {
        int last = 0;
        int count = 0;
        stream->WrittenHead(last, count);
        ar << last;
        ar << count;
        for (int i = 0; i < count; ++i) {
            std::string block;
            const std::shared_ptr<const Performer> p = stream->NextPerformer(block);
            if (block.empty()) {
                ar << *p;
            } else {
                const crv::PerformerBlocks::Prepared prepared(*p, block);
                ar << *p;
            }
        }
        stream->BeforeTail();
    } else {
        ar << m_lastPerformerNumber;
        const int count = GetPerformerCount();
        ar << count;
        prv_SavePerformers(ar);
    }
    Groups permanent = m_groups;
    permanent.RemoveGroup(kCallbackGroupName);
    permanent.RemoveSubsetGroups();
    ar << permanent;
    const std::vector<std::string> selection = m_selection.GetMemberNames();
    ar << selection;
    ar << m_labelFont;
    ar << m_drawPerformers;
    ar << m_drawProps;
}

template <class Archive> void PerformerListSingleton::load(Archive& ar, const unsigned int version)
{
    if (version != kArchiveVersion)
        throw std::runtime_error("PerformerListSingleton: record version " + std::to_string(version)
            + " can't be read (this program reads version 7)");
    int last = 0;
    ar >> last;
    int count = 0;
    ar >> count;
    if (count < 0 || count > 1000000)
        throw std::runtime_error("PerformerListSingleton: bad number of performers " + std::to_string(count));
    Stream* const stream = g_stream;
    if (stream)
        stream->HeadRead(last, count);
    std::vector<std::shared_ptr<Performer>> performers;
    {
        // The performers' set data is read on the jobs' threads while the records after it are read here.
        crv::PerformerBlocks::Reading blocks(
            count, stream != nullptr, crv::PerformerBlocks::JobThreadStart(stream != nullptr));
        // Performers read and not yet handed to the stream, with their job.
        std::deque<std::pair<std::shared_ptr<Performer>, std::optional<size_t>>> toHand;
        const auto handReady = [&](bool all) {
            while (!toHand.empty()) {
                auto& [p, job] = toHand.front();
                if (job && !all && !blocks.IsDone(*job))
                    break;
                stream->PerformerRead(p, job ? blocks.Finish(*job) : std::string());
                toHand.pop_front();
            }
        };
        for (int i = 0; i < count; ++i) {
            // Held before it is read: a job of its block may still run when a later part of its record fails.
            const auto& p = performers.emplace_back(Performer::Make());
            ar >> *p;
            if (stream) {
                toHand.emplace_back(p, blocks.TakeJob());
                handReady(false);
            }
        }
        if (stream)
            handReady(true);
        blocks.FinishAll();
    }
    if (stream)
        stream->PerformersRead();
    Groups groups;
    ar >> groups;
    std::vector<std::string> selection;
    ar >> selection;
    wxFont font = m_labelFont;
    ar >> font;
    bool drawPerformers = true, drawProps = true;
    ar >> drawPerformers;
    ar >> drawProps;

    // The whole record was read: now it replaces the list.
    Reset();
    for (const auto& p : performers)
        if (!AddPerformer(p))
            wxLogWarning(
                "PerformerListSingleton::load: performer '%s' is read twice or has no name, dropped", p->GetName());
    m_lastPerformerNumber = std::max(m_lastPerformerNumber, last);
    for (int i = 0; i < groups.GetSize(); ++i)
        if (!m_groups.AddGroup(groups.GetGroupAt(i)->Clone()))
            wxLogWarning(
                "PerformerListSingleton::load: group '%s' is read twice, dropped", groups.GetGroupAt(i)->GetName());
    for (const auto& name : selection)
        if (auto p = FindPerformer(name))
            m_selection.Insert(p);
    m_labelFont = font;
    m_drawPerformers = drawPerformers;
    m_drawProps = drawProps;
    m_hidden = HasHiddenPerformers();
    // A reading child hands its performers on; the one who keeps them lays them out.
    if (!stream && !crv::misc::InReadingChild())
        LayOutSetDataBySet();
}

void PerformerListSingleton::LayOutSetDataBySet()
{
    int sets = 0;
    for (const auto& p : m_performers)
        sets = std::max(sets, p->GetSetDataCount());
    // One set to a job: a job's thread makes its objects one after another in a run of its own. The old data
    // is dropped only once all is remade: slots it gave back would be taken again at once, and the copies would
    // lie where the old data did.
    std::vector<std::vector<std::unique_ptr<PerformerSetData>>> old(static_cast<size_t>(sets));
    for (auto& list : old)
        list.reserve(m_performers.size());
    // A copy that cannot be made leaves that set data where it is: each performer holds either.
    try {
        crv::misc::ParallelJobs jobs(crv::PerformerBlocks::JobThreadsFor(m_performers));
        jobs.AddMany(old.size(), [this, &old](size_t i) {
            for (const auto& p : m_performers)
                if (auto replaced = p->RemakeSetData(static_cast<int>(i) + 1))
                    old[i].push_back(std::move(replaced));
        });
        jobs.WaitAll();
        // Each performer's list of set data after the one before, here on one thread: the list is what playback
        // reads first of a performer. The old lists go only after all were made, or each new one would take its
        // old one's place.
        std::vector<Performer::SetDataList> oldLists;
        oldLists.reserve(m_performers.size());
        for (const auto& p : m_performers)
            oldLists.push_back(p->RemakeSetDataList());
        oldLists.clear();
        jobs.AddMany(old.size(), [&old](size_t i) { old[i].clear(); });
        jobs.WaitAll();
    } catch (const std::exception& e) {
        wxLogWarning("PerformerListSingleton::LayOutSetDataBySet: the set data stays as read (%s)", e.what());
    }
}

void PerformerListSingleton::prv_SavePerformers(boost::archive::text_oarchive& ar) const
{
    crv::misc::ParallelJobs jobs(crv::PerformerBlocks::JobThreadsFor(m_performers));
    std::vector<std::string> blocks(m_performers.size());
    jobs.AddMany(m_performers.size(), [this, &blocks](size_t i) { blocks[i] = m_performers[i]->WriteSetDataBlock(); });
    // The blocks written are freed in batches on another thread: freeing hundreds here held up the writing by
    // most of a millisecond, as the allocator gave their pages back.
    constexpr size_t kFreedTogether = 100;
    std::vector<std::string> written;
    for (size_t i = 0; i < m_performers.size(); ++i) {
        jobs.Wait(i);
        const crv::PerformerBlocks::Prepared prepared(*m_performers[i], blocks[i]);
        ar << *m_performers[i];
        written.push_back(std::move(blocks[i]));
        if (written.size() == kFreedTogether || i + 1 == m_performers.size()) {
            crv::misc::ParallelJobs::RunDetached([freed = std::move(written)] {});
            written = {};
        }
    }
}

template void PerformerListSingleton::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerListSingleton::load(boost::archive::text_iarchive&, const unsigned int);
