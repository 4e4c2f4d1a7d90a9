#include "model/Performer.h"

#include "foundation/ArchiveBlock.h"
#include "foundation/ArchiveTokenReader.h"
#include "foundation/ArchiveTokenWriter.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/CountPosition.h"
#include "foundation/DrillRevision.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/ModelJson.h"
#include "model/PerformerBlocks.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerMetadata.h"
#include "model/SettingsPort.h"
#include "platform/json/wxJSONValue.h"

#include <cstring>
#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Performers carrying a prop; while there are none the surface search is skipped. A large drill's performers are
// freed on several threads at once.
std::atomic<int> g_propCount { 0 };

DrillSetListSingleton& Sets()
{
    return DrillSetListSingleton::GetInstance();
}

float Distance(const VECTOR3& a, const VECTOR3& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

VECTOR3 Lerp(const VECTOR3& a, const VECTOR3& b, float t)
{
    return a + (b - a) * t;
}

} // namespace

Performer::Performer(std::string name)
    : GroupableObject(std::move(name))
    , m_currentState(crv::ModelExtensions::MakeEventState())
{
}

std::shared_ptr<Performer> Performer::Make(std::string name)
{
    return std::allocate_shared<Performer>(crv::slab::Allocator<Performer>(), std::move(name));
}

Performer::Performer(const Performer& other)
    : GroupableObject(other)
    , std::enable_shared_from_this<Performer>()
{
    *this = other;
}

Performer& Performer::operator=(const Performer& other)
{
    crv::MarkDrillChanged();
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_groupNames = other.m_groupNames;
    m_personName = other.m_personName;
    m_tag = other.m_tag;
    m_instrument = other.m_instrument;
    m_uniform = other.m_uniform;
    m_chair = other.m_chair;
    m_ability = other.m_ability;
    m_marker = other.m_marker;
    m_colour = other.m_colour;
    m_modelName = other.m_modelName;
    m_modelSetIndex = other.m_modelSetIndex;
    // A prop belongs to one performer; a copy carries none.
    m_hidden = other.m_hidden;
    m_drawn = other.m_drawn;
    m_eventSelections = 0;
    m_setData.clear();
    for (const auto& d : other.m_setData)
        m_setData.push_back(std::make_unique<PerformerSetData>(*d));
    m_currentPosition = other.m_currentPosition;
    m_currentState = other.m_currentState ? other.m_currentState->Clone() : crv::ModelExtensions::MakeEventState();
    return *this;
}

Performer::~Performer()
{
    if (m_prop)
        --g_propCount;
}

void Performer::AddGroupName(std::string groupName)
{
    if (std::find(m_groupNames.begin(), m_groupNames.end(), groupName) == m_groupNames.end())
        m_groupNames.push_back(std::move(groupName));
}

void Performer::RemoveGroupName(std::string groupName)
{
    m_groupNames.erase(std::remove(m_groupNames.begin(), m_groupNames.end(), groupName), m_groupNames.end());
}

void Performer::SetInstrument(const wxString& instrument)
{
    m_instrument = instrument;
    SetDefaultEventValue(1702);
}

void Performer::SetUniform(const wxString& uniform)
{
    m_uniform = uniform;
    SetDefaultEventValue(1707);
}

void Performer::SetMetadata(const PerformerMetadata& entry)
{
    m_personName = entry.name;
    m_tag = entry.tag.ToStdString(wxConvUTF8);
    m_instrument = entry.instrument;
    m_chair = entry.chair;
    m_marker = entry.marker + ".png";
    prv_ResetEventDefaults({ 1702, 1706, 1701 });
}

void Performer::prv_ResetEventDefaults(std::initializer_list<int> types)
{
    for (int t : types)
        SetDefaultEventValue(t);
}

void Performer::SetDefaultEventValue(int eventType)
{
    if (m_currentState)
        m_currentState->ResetToDefault(eventType, *this);
}

bool Performer::IsSelected() const
{
    auto* selection = PerformerListSingleton::GetInstance().GetSelectionGroup(true);
    return selection && selection->Contains(m_name);
}

void Performer::SetProp(std::unique_ptr<crv::PerformerPropBase> prop)
{
    if (m_prop)
        --g_propCount;
    m_prop = std::move(prop);
    if (m_prop)
        ++g_propCount;
}

std::unique_ptr<crv::PerformerPropBase> Performer::ReleaseProp()
{
    if (m_prop)
        --g_propCount;
    return std::move(m_prop);
}

PerformerSetData* Performer::GetSetData(int set) const
{
    if (set < 1 || set > GetSetDataCount()) {
        wxLogDebug("Performer::GetSetData: performer %s has no data for set %d", m_name, set);
        return nullptr;
    }
    return m_setData[set - 1].get();
}

void Performer::AppendSetData(std::unique_ptr<PerformerSetData> data)
{
    crv::MarkDrillChanged();
    InsertSetData(GetSetDataCount() + 1, std::move(data));
}

void Performer::InsertSetData(int set, std::unique_ptr<PerformerSetData> data)
{
    crv::MarkDrillChanged();
    if (!data || set < 1 || set > GetSetDataCount() + 1)
        return;
    const VECTOR3 dot = data->GetPosition();
    // A new motion knows nothing of the set's counts yet.
    if (auto* m = data->GetMotionControl()) {
        const int counts = Sets().GetTotalCountsForSet(set);
        if (counts > 0)
            m->RecalculatePercents(counts);
    }
    m_setData.insert(m_setData.begin() + (set - 1), std::move(data));
    // The set before now walks to the new dot.
    if (set > 1)
        if (auto* m = m_setData[set - 2]->GetMotionControl())
            m->SetEndPosition(dot);
    if (set < GetSetDataCount())
        if (auto* m = m_setData[set - 1]->GetMotionControl())
            m->SetEndPosition(m_setData[set]->GetPosition());
}

std::unique_ptr<PerformerSetData> Performer::RemoveSetData(int set, bool carryEnds)
{
    crv::MarkDrillChanged();
    if (set < 1 || set > GetSetDataCount())
        return nullptr;
    auto removed = std::move(m_setData[set - 1]);
    m_setData.erase(m_setData.begin() + (set - 1));
    if (carryEnds && set > 1) {
        PerformerSetData& before = *m_setData[set - 2];
        if (auto* m = before.GetMotionControl()) {
            // The set before walks to the next dot, or stands at its last subset's start when it is now last.
            if (set <= GetSetDataCount())
                m->SetEndPosition(m_setData[set - 1]->GetPosition());
            else
                m->SetEndPosition(GetPositionAtSubset(set - 1, before.GetLastSubset()));
        }
    }
    return removed;
}

void Performer::DeleteOrphanedSetsAndSubsets()
{
    crv::MarkDrillChanged();
    const int sets = Sets().GetNumberOfSets();
    for (int set = GetSetDataCount(); set >= 1; --set) {
        if (set > sets) {
            wxLogStatus("Performer::DeleteOrphanedSetsAndSubsets() Found Orphaned Set %i", set);
            m_setData.erase(m_setData.begin() + (set - 1));
        } else {
            m_setData[set - 1]->DeleteOrphanedSubsets(set);
        }
    }
}

void Performer::NormaliseSetData(int set)
{
    crv::MarkDrillChanged();
    PerformerSetData* psd = GetSetData(set);
    if (!psd)
        return;
    psd->DeleteOrphanedSubsets(set);
    auto* motion = psd->GetMotionControl();
    if (!motion)
        return;
    for (int s : motion->GetSubsets())
        if (s > 0 && !psd->HasSubset(s))
            motion->DeleteSubset(s);
    const std::vector<int> present = motion->GetSubsets();
    for (const auto& d : psd->GetSubsetDataList())
        if (std::find(present.begin(), present.end(), d.GetSubset()) == present.end())
            motion->InsertSubsetAtCount(d.GetSubset(), prv_SubsetStartCount(set, d.GetSubset()));
    motion->RecalculatePercents(Sets().GetTotalCountsForSet(set));
}

int Performer::prv_SubsetStartCount(int set, int subset)
{
    if (!Sets().IsValidSubset(set, subset))
        return 0;
    return Sets().GetSetCountFromSubsetCount(set, subset, 0);
}

void Performer::SetPosition(const VECTOR3& point, int set, int subset)
{
    crv::MarkDrillChanged();
    const int count = GetSetDataCount();
    if (set == count + 1 && subset == 0) {
        AppendSetData(std::make_unique<PerformerSetData>(point));
        return;
    }
    PerformerSetData* psd = (set >= 1 && set <= count) ? m_setData[set - 1].get() : nullptr;
    if (!psd) {
        wxLogDebug("Performer::SetPosition: performer %s has no set %d", m_name, set);
        return;
    }
    PerformerSubsetData* d = psd->GetSubsetData(subset);
    if (!d) {
        wxLogDebug("Performer::SetPosition: performer %s has no subset %d in set %d", m_name, subset, set);
        return;
    }
    auto* motion = psd->GetMotionControl();
    if (subset == 0) {
        psd->SetPosition(point);
        if (motion)
            motion->SetStartPosition(point);
        if (set > 1)
            if (auto* before = m_setData[set - 2]->GetMotionControl())
                before->SetEndPosition(point);
    } else {
        d->SetStartPosition(point);
        if (motion)
            motion->SetSubsetStartPosition(subset, point);
    }
    // The last set stands still at the start of its last subset.
    if (set == count && motion && d->GetSubset() == psd->GetLastSubset())
        motion->SetEndPosition(point);
}

float Performer::prv_SurfaceHeightAt(const VECTOR3& point) const
{
    if (IsProp() || g_propCount == 0)
        return point.z;
    float height = 0.0f;
    for (const auto& p : PerformerListSingleton::GetInstance().GetPerformerList())
        if (p.get() != this && p->GetProp())
            height = std::max(height, p->GetProp()->GetSurfaceHeightAt(point));
    return height;
}

VECTOR3 Performer::prv_LinearPositionAt(int set, int count) const
{
    const PerformerSetData& psd = *m_setData[set - 1];
    const auto& subsets = psd.GetSubsetDataList();
    // The subset data holding the count, and where the walk goes next.
    int startCount = 0;
    VECTOR3 from = psd.GetPosition();
    int endCount = Sets().GetTotalCountsForSet(set);
    VECTOR3 to = set < GetSetDataCount() ? m_setData[set]->GetPosition() : from;
    bool last = true;
    for (size_t i = 0; i < subsets.size(); ++i) {
        const int s = prv_SubsetStartCount(set, subsets[i].GetSubset());
        if (s > count && i > 0) {
            endCount = s;
            to = subsets[i].GetStartPosition();
            last = false;
            break;
        }
        startCount = s;
        from = subsets[i].GetSubset() == 0 ? psd.GetPosition() : subsets[i].GetStartPosition();
    }
    if (last && set >= GetSetDataCount())
        to = from;
    const int span = endCount - startCount;
    if (span <= 0)
        return from;
    return Lerp(from, to, static_cast<float>(count - startCount) / static_cast<float>(span));
}

VECTOR3 Performer::GetPositionAtCount(int set, int count) const
{
    if (set < 1 || set > GetSetDataCount()) {
        const int current = Sets().GetCurrentSet();
        if (current >= 1 && current <= GetSetDataCount())
            return m_setData[current - 1]->GetPosition();
        return m_currentPosition;
    }
    const PerformerSetData& psd = *m_setData[set - 1];
    const int total = Sets().GetTotalCountsForSet(set);
    // At count 0 the performer stands on its dot, even where a path read from a file starts elsewhere.
    if (total <= 0 || count <= 0 || count >= total)
        return psd.GetPosition();
    if (auto* motion = psd.GetMotionControl())
        return motion->GetPositionAtPercent(static_cast<float>(count) / static_cast<float>(total));
    return prv_LinearPositionAt(set, count);
}

void Performer::UpdatePosition(int set, int count)
{
    VECTOR3 p = GetPositionAtCount(set, count);
    p.z = prv_SurfaceHeightAt(p);
    m_currentPosition = p;
}

void Performer::SetCurrentSetAndCount(int set, int count)
{
    UpdatePosition(set, count);
    if (!m_currentState || set < 1 || set > GetSetDataCount())
        return;
    auto* events = m_setData[set - 1]->GetCountEvents();
    if (!events)
        return;
    // While playback steps on by one count, the count's events land on the live state (delayed ones after
    // their delay); any other move rebuilds the state at that moment.
    const bool nextCount = set == m_stateSet && count == m_stateCount + 1;
    if (nextCount && PerformerListSingleton::GetInstance().IsPlaying())
        events->ApplyCountDuringPlayback(count, *m_currentState);
    else
        events->StateAt(count, *m_currentState);
    m_stateSet = set;
    m_stateCount = count;
}

VECTOR3 Performer::GetPositionAtSubset(int set, int subset) const
{
    if (set < 1 || set > GetSetDataCount())
        return m_currentPosition;
    const PerformerSetData& psd = *m_setData[set - 1];
    const PerformerSubsetData* d = psd.GetSubsetData(subset);
    if (!d || subset == 0)
        return psd.GetPosition();
    if (auto* motion = psd.GetMotionControl())
        return motion->GetSubsetStartPosition(subset);
    return d->GetStartPosition();
}

VECTOR3 Performer::GetPreviousSubsetStartPosition(int set, int subset) const
{
    int s = set, u = subset;
    GetPreviousSubset(set, subset, s, u);
    return GetPositionAtSubset(s, u);
}

void Performer::PlaceAtSubsetStart(int set, int subset)
{
    if (!HasSubset(set, subset))
        return;
    VECTOR3 p = GetPositionAtSubset(set, subset);
    p.z = prv_SurfaceHeightAt(p);
    m_currentPosition = p;
}

void Performer::CopySubsetPosition(int sourceSet, int sourceSubset, int destSet, int destSubset)
{
    const VECTOR3 p = GetPositionAtSubset(sourceSet, sourceSubset);
    const VECTOR2 direction = GetLabelDirection(sourceSet, 0);
    const float length = GetLabelLength(sourceSet, 0);
    if (destSubset > 0 && Sets().IsValidSubset(destSet, destSubset))
        InsertSubset(destSet, destSubset, prv_SubsetStartCount(destSet, destSubset));
    SetPosition(p, destSet, destSubset);
    UpdatePosition(Sets().GetCurrentSet(), Sets().GetCurrentCount());
    SetLabel(direction, length, destSet, destSubset);
}

float Performer::GetStepSize(int set, int subset) const
{
    return GetStepSize(GetStepMoments(set, subset));
}

std::vector<Performer::StepMoment> Performer::GetStepMoments(int set, int subset)
{
    std::vector<StepMoment> moments { { set, subset, prv_SubsetStartCount(set, subset) } };
    if (!crv::ports::Settings().GetSkipHaltSubsets())
        return moments;
    int s = set, u = subset;
    int guard = Sets().GetTotalSubsetCount();
    while (guard-- > 0 && Sets().GetNextSubset(s, u, s, u)) {
        const Subset* sub = Sets().GetSubset(s, u);
        if (!sub || !sub->IsHalt())
            break;
        moments.push_back({ s, u, prv_SubsetStartCount(s, u) });
    }
    return moments;
}

float Performer::GetStepSize(const std::vector<StepMoment>& moments) const
{
    const auto stepAt = [this](const StepMoment& m) -> float {
        const PerformerSetData* psd = (m.set >= 1 && m.set <= GetSetDataCount()) ? m_setData[m.set - 1].get() : nullptr;
        if (!psd || !psd->HasSubset(m.subset))
            return 0.0f;
        if (auto* motion = psd->GetMotionControl())
            return motion->GetStepSizeAtCount(m.startCount);
        const int counts = Sets().GetCountsForSubset(m.set, m.subset);
        return counts > 0 ? GetLengthOfPathForSet(m.set, m.subset) / static_cast<float>(counts) : 0.0f;
    };
    float step = moments.empty() ? 0.0f : stepAt(moments.front());
    for (size_t i = 1; i < moments.size(); ++i)
        step = std::max(step, stepAt(moments[i]));
    return step;
}

float Performer::GetLengthOfPathForSet(int set, int subset) const
{
    if (!HasSubset(set, subset)) {
        wxLogDebug("Performer::GetLengthOfPathforSet: Subset (%d, %d) does not exist.", set, subset);
        return 0.0f;
    }
    const PerformerSetData& psd = *m_setData[set - 1];
    if (auto* motion = psd.GetMotionControl())
        return motion->GetLengthOfSubsetPath(subset);
    const int start = prv_SubsetStartCount(set, subset);
    const int counts = Sets().GetCountsForSubset(set, subset);
    const VECTOR3 from = GetPositionAtSubset(set, subset);
    const int end = start + counts;
    const int total = Sets().GetTotalCountsForSet(set);
    VECTOR3 to;
    if (end >= total)
        to = set < GetSetDataCount() ? m_setData[set]->GetPosition() : from;
    else
        to = prv_LinearPositionAt(set, end);
    return Distance(from, to);
}

bool Performer::HasSubset(int set, int subset) const
{
    return set >= 1 && set <= GetSetDataCount() && m_setData[set - 1]->HasSubset(subset);
}

void Performer::InsertSubset(int set, int subset, int count)
{
    crv::MarkDrillChanged();
    if (set < 1 || set > GetSetDataCount() || HasSubset(set, subset))
        return;
    PerformerSetData& psd = *m_setData[set - 1];
    const VECTOR3 start = GetPositionAtCount(set, count);
    const PerformerSubsetData* earlier = prv_NearestSubsetData(set, subset);
    const VECTOR2 direction = earlier ? earlier->GetLabelDirection() : VECTOR2(0.0f, 1.0f);
    const float length = earlier ? earlier->GetLabelLength() : 40.0f;
    PerformerSubsetData& d = psd.InsertSubset(subset);
    d.SetStartPosition(start);
    d.SetLabel(direction, length);
    if (auto* motion = psd.GetMotionControl()) {
        motion->InsertSubsetAtCount(subset, count);
        motion->RecalculatePercents(Sets().GetTotalCountsForSet(set));
    }
}

bool Performer::SetPathForSubset(int set, int subset, const Bezier& path)
{
    crv::MarkDrillChanged();
    if (!HasSubset(set, subset))
        return false;
    auto* motion = m_setData[set - 1]->GetMotionControl();
    if (!motion)
        return false;
    motion->SetSubsetPath(subset, path);
    motion->RecalculatePercents(Sets().GetTotalCountsForSet(set));
    return true;
}

void Performer::DeleteSubset(int set, int subset)
{
    crv::MarkDrillChanged();
    if (subset <= 0 || !HasSubset(set, subset))
        return;
    PerformerSetData& psd = *m_setData[set - 1];
    if (auto* motion = psd.GetMotionControl()) {
        motion->DeleteSubset(subset);
        motion->RecalculatePercents(Sets().GetTotalCountsForSet(set));
    }
    psd.RemoveSubsetData(subset);
}

bool Performer::GetNextSubset(int set, int subset, int& outSet, int& outSubset) const
{
    if (set < 1 || set > GetSetDataCount()) {
        wxLogError("Performer::GetNextSubset: performer %s has no set %d", m_name, set);
        outSet = Sets().GetNumberOfSets();
        outSubset = 0;
        return false;
    }
    for (const auto& d : m_setData[set - 1]->GetSubsetDataList())
        if (d.GetSubset() > subset) {
            outSet = set;
            outSubset = d.GetSubset();
            return true;
        }
    if (set < GetSetDataCount()) {
        outSet = set + 1;
        outSubset = 0;
        return true;
    }
    return false;
}

void Performer::GetPreviousSubset(int set, int subset, int& outSet, int& outSubset) const
{
    outSet = 1;
    outSubset = 0;
    if (!HasSubset(set, subset))
        return;
    const auto& list = m_setData[set - 1]->GetSubsetDataList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->GetSubset() < subset) {
            outSet = set;
            outSubset = it->GetSubset();
            return;
        }
    if (set > 1) {
        outSet = set - 1;
        outSubset = m_setData[set - 2]->GetLastSubset();
    }
}

void Performer::MoveToNextSubset(CountPosition& position) const
{
    int set = position.GetSet(), subset = position.GetSubset();
    if (GetNextSubset(position.GetSet(), position.GetSubset(), set, subset))
        position.Set(set, prv_SubsetStartCount(set, subset), subset);
}

void Performer::MoveToPreviousSubset(CountPosition& position) const
{
    int set = 1, subset = 0;
    GetPreviousSubset(position.GetSet(), position.GetSubset(), set, subset);
    position.Set(set, prv_SubsetStartCount(set, subset), subset);
}

int Performer::GetSubsetStartHold(int set, int subset) const
{
    if (set < 1 || set > GetSetDataCount())
        return -1;
    auto* motion = m_setData[set - 1]->GetMotionControl();
    return motion ? motion->GetStartHoldCounts(subset) : 0;
}

int Performer::GetSubsetEndHold(int set, int subset) const
{
    if (set < 1 || set > GetSetDataCount())
        return -1;
    auto* motion = m_setData[set - 1]->GetMotionControl();
    return motion ? motion->GetEndHoldCounts(subset) : 0;
}

void Performer::SetSubsetStartHold(int set, int subset, int counts)
{
    crv::MarkDrillChanged();
    PerformerSetData* psd = GetSetData(set);
    if (!psd)
        return;
    if (!psd->HasSubset(subset))
        InsertSubset(set, subset, prv_SubsetStartCount(set, subset));
    psd->SetStartHold(subset, counts);
}

void Performer::SetSubsetEndHold(int set, int subset, int counts)
{
    crv::MarkDrillChanged();
    PerformerSetData* psd = GetSetData(set);
    if (!psd)
        return;
    if (!psd->HasSubset(subset))
        InsertSubset(set, subset, prv_SubsetStartCount(set, subset));
    psd->SetEndHold(subset, counts);
}

bool Performer::HasSubHold(int set, int subset) const
{
    if (!HasSubset(set, subset))
        return false;
    auto* motion = m_setData[set - 1]->GetMotionControl();
    return motion && motion->HasSubhold(subset);
}

int Performer::RemoveSubHolds(int set, int subset)
{
    crv::MarkDrillChanged();
    if (!HasSubset(set, subset))
        return 0;
    auto* motion = m_setData[set - 1]->GetMotionControl();
    return motion ? motion->RemoveSubholds(subset) : 0;
}

float Performer::GetCountFactor(int set, int subset) const
{
    if (set < 1 || set > GetSetDataCount())
        return 1.0f;
    auto* motion = m_setData[set - 1]->GetMotionControl();
    return motion ? motion->GetCountFactorForSubset(subset) : 1.0f;
}

void Performer::SetCountFactor(int set, int subset, float factor)
{
    crv::MarkDrillChanged();
    if (!HasSubset(set, subset))
        return;
    if (auto* motion = m_setData[set - 1]->GetMotionControl())
        motion->SetCountFactorForSubset(subset, factor);
}

const PerformerSubsetData* Performer::prv_NearestSubsetData(int set, int subset) const
{
    if (set < 1 || set > GetSetDataCount())
        return nullptr;
    const PerformerSubsetData* best = nullptr;
    for (const auto& d : m_setData[set - 1]->GetSubsetDataList())
        if (d.GetSubset() <= subset)
            best = &d;
    return best;
}

VECTOR2 Performer::GetLabelDirection(int set, int subset) const
{
    const PerformerSubsetData* d = prv_NearestSubsetData(set, subset);
    return d ? d->GetLabelDirection() : VECTOR2(0.0f, 1.0f);
}

float Performer::GetLabelLength(int set, int subset) const
{
    const PerformerSubsetData* d = prv_NearestSubsetData(set, subset);
    return d ? d->GetLabelLength() : 40.0f;
}

VECTOR2 Performer::GetLabelOffset(int set, int subset) const
{
    return GetLabelDirection(set, subset) * GetLabelLength(set, subset);
}

void Performer::SetLabelDirection(const VECTOR2& direction, int set, int subset)
{
    if (HasSubset(set, subset))
        m_setData[set - 1]->GetSubsetData(subset)->SetLabelDirection(direction);
}

void Performer::SetLabelLength(float length, int set, int subset)
{
    if (HasSubset(set, subset))
        m_setData[set - 1]->GetSubsetData(subset)->SetLabelLength(length);
}

void Performer::SetLabel(const VECTOR2& direction, float length, int set, int subset)
{
    if (HasSubset(set, subset))
        m_setData[set - 1]->GetSubsetData(subset)->SetLabel(direction, length);
}

void Performer::SetLabelOffset(int set, int subset, const VECTOR2& offset)
{
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length <= 0.0f) {
        SetLabelLength(0.0f, set, subset);
        return;
    }
    SetLabel(VECTOR2(offset.x / length, offset.y / length), length, set, subset);
}

bool Performer::ParseFormSetAndSubset(const std::string& formName, int& set, int& subset)
{
    int number = 0, s = 0, u = 0;
    char tail = 0;
    // "Form n Set s Subset u" for forms, "BullPen n Set 1 Subset 0" for the bull pen's rows.
    char kind[16] = {};
    if (std::sscanf(formName.c_str(), "%15s %d Set %d Subset %d%c", kind, &number, &s, &u, &tail) != 4)
        return false;
    if (std::strcmp(kind, "Form") != 0 && std::strcmp(kind, "BullPen") != 0)
        return false;
    if (s < 1 || u < 0)
        return false;
    set = s;
    subset = u;
    return true;
}

std::string Performer::GetFormName(int set, int subset) const
{
    const std::string place = crv::ports::Field().GetBullPenPlaceName(m_name);
    if (!place.empty())
        return place;
    if (!HasSubset(set, subset))
        return std::string();
    return m_setData[set - 1]->GetSubsetData(subset)->GetFormName();
}

void Performer::SetFormW(const std::string& formName)
{
    int set = 0, subset = 0;
    if (!ParseFormSetAndSubset(formName, set, subset)) {
        wxLogWarning("Performer::SetFormW: form name '%s' can't be parsed", formName);
        return;
    }
    if (!HasSubset(set, subset)) {
        wxLogWarning(
            "Performer::SetFormW: performer %s has no subset (%d, %d) for form '%s'", m_name, set, subset, formName);
        return;
    }
    m_setData[set - 1]->GetSubsetData(subset)->SetFormName(formName);
}

void Performer::RemoveFormWithName(const std::string& formName)
{
    int set = 0, subset = 0;
    if (!ParseFormSetAndSubset(formName, set, subset) || !HasSubset(set, subset)) {
        wxLogError("Performer::RemoveFormWithName: PSD doesn't exist. Form name=%s", formName);
        return;
    }
    PerformerSubsetData* d = m_setData[set - 1]->GetSubsetData(subset);
    if (d->GetFormName() == formName)
        d->SetFormName(std::string());
}

bool Performer::HasFormName(const std::string& formName) const
{
    int set = 0, subset = 0;
    if (!ParseFormSetAndSubset(formName, set, subset) || !HasSubset(set, subset))
        return false;
    return m_setData[set - 1]->GetSubsetData(subset)->GetFormName() == formName;
}

void Performer::Revert(int tSet, int tSubset, int cSet, int cSubset, bool stepThrough, bool forward)
{
    crv::MarkDrillChanged();
    if (tSet == cSet && tSubset == cSubset) {
        wxLogDebug("Performer::Revert: Start and end are the same.");
        return;
    }
    if (!stepThrough) {
        const std::string form = GetFormName(cSet, cSubset);
        if (!form.empty())
            Sets().RemovePerformerFromFormByName(m_name, form);
        CopySubsetPosition(tSet, tSubset, cSet, cSubset);
        return;
    }

    if (forward) {
        for (int s = tSet; s < cSet; ++s)
            NormaliseSetData(s);
    } else {
        for (int s = tSet; s >= cSet; --s)
            NormaliseSetData(s);
    }
    const VECTOR3 p = GetPositionAtSubset(tSet, tSubset);
    int s = tSet, u = tSubset;
    // A chain that never reaches c (the performer lacks a subset of it) stops after one walk over the drill.
    int guard = Sets().GetTotalSubsetCount() + 1;
    while ((s != cSet || u != cSubset) && guard-- > 0) {
        int ns = s, nu = u;
        if (forward) {
            if (!GetNextSubset(s, u, ns, nu))
                break;
        } else {
            GetPreviousSubset(s, u, ns, nu);
            if (ns == s && nu == u)
                break;
        }
        // The earlier of the two in drill order walks straight again.
        const bool stepIsLater = ns > s || (ns == s && nu > u);
        const int es = stepIsLater ? s : ns;
        const int eu = stepIsLater ? u : nu;
        if (PerformerSetData* psd = GetSetData(es))
            if (auto* motion = psd->GetMotionControl())
                motion->ResetSubsetPath(eu);
        SetPosition(p, s, u);
        const std::string form = GetFormName(ns, nu);
        wxLogStatus("Performer::Revert formName='%s' tSet=%i tSubset=%i.", form, ns, nu);
        if (!form.empty())
            Sets().RemovePerformerFromFormByName(m_name, form);
        CopySubsetPosition(s, u, ns, nu);
        s = ns;
        u = nu;
    }
}

void Performer::EmitRosterJson(wxJSONValue& entry) const
{
    entry["type"] = m_modelName == "Sally" ? "guard" : "musician";
    entry["id"] = m_name;
    entry["name"] = m_personName;
    entry["tag"] = m_tag;
    entry["instrument"] = m_instrument;
    entry["chair"] = m_chair;
    wxString marker = m_marker;
    marker.EndsWith(".png", &marker);
    entry["marker"] = marker;
}

void Performer::EmitPositionJson(wxJSONValue& record) const
{
    record["id"] = m_name;
    wxJSONValue sets(wxJSONTYPE_ARRAY);
    for (int set = 1; set <= GetSetDataCount(); ++set) {
        wxJSONValue setObject(wxJSONTYPE_OBJECT);
        m_setData[set - 1]->EmitJson(setObject, set);
        sets.Append(std::move(setObject));
    }
    record["sets"] = std::move(sets);
}

void Performer::ConvertPositionJson(const wxJSONValue& record)
{
    crv::MarkDrillChanged();
    const wxJSONValue& sets = record["sets"];
    if (!sets.IsArray())
        return;
    const int drillSets = Sets().GetNumberOfSets();
    // Grown once: growing a large drill's set lists step by step makes the allocator sort its freed blocks anew.
    // (Records past the drill's sets are skipped, so its number of sets bounds the list.)
    m_setData.reserve(static_cast<size_t>(drillSets));
    for (int i = 0; i < sets.Size(); ++i) {
        const wxJSONValue& setObject = sets[i];
        // Compared before the 1 is added, so the largest id cannot overflow.
        const int setId = crv::misc::JsonInt(setObject, "setId", i);
        if (setId < 0 || setId > GetSetDataCount() || (drillSets > 0 && setId >= drillSets)) {
            wxLogWarning("Performer::ConvertPositionJson: performer %s: set id %d is out of order or past the drill, "
                         "skipped",
                m_name, setId);
            continue;
        }
        const int set = setId + 1;
        if (set == GetSetDataCount() + 1)
            AppendSetData(std::make_unique<PerformerSetData>());
        m_setData[set - 1]->ConvertJson(setObject);
        const wxJSONValue& moves = setObject["moves"];
        if (!moves.IsArray() || moves.Size() == 0)
            prv_LayStraightPath(set, setObject["subsets"]);
        if (set > 1)
            if (auto* m = m_setData[set - 2]->GetMotionControl())
                m->SetEndPosition(m_setData[set - 1]->GetPosition());
    }
}

void Performer::prv_LayStraightPath(int set, const wxJSONValue& subsets)
{
    PerformerSetData& psd = *m_setData[set - 1];
    auto* motion = psd.GetMotionControl();
    if (!motion)
        return;
    // The next set's dot becomes the end when that set is read; the last set stands on its own dot.
    motion->SetStartPosition(psd.GetPosition());
    motion->SetEndPosition(psd.GetPosition());
    NormaliseSetData(set);
    for (int i = 0; subsets.IsArray() && i < subsets.Size(); ++i) {
        const int subset = crv::misc::JsonInt(subsets[i], "subset", -1);
        VECTOR3 start;
        if (subset > 0 && psd.HasSubset(subset) && crv::misc::FieldPointFromJson(subsets[i]["position"], start))
            motion->SetSubsetStartPosition(subset, start);
    }
}

template <class Archive> void Performer::save(Archive& ar, const unsigned int /*version*/) const
{
    const auto& writeProp = crv::ModelExtensions::Get().writeProp;
    if (m_prop && !writeProp)
        throw std::runtime_error("Performer: the drill holds a prop but prop support is missing");
    ar << boost::serialization::base_object<GroupableObject>(*this);
    // The texts, numbers and flags as the archive writes them (a wxString is its archive text), the objects
    // through the archive.
    using crv::misc::ToArchiveBytes;
    crv::misc::ArchiveTokenWriter out(ar);
    out << ToArchiveBytes(m_personName) << m_tag << ToArchiveBytes(m_instrument) << ToArchiveBytes(m_uniform)
        << ToArchiveBytes(m_chair) << m_ability << ToArchiveBytes(m_marker);
    out.Archive() << m_colour;
    // Only the props editor clears the drawn flag, while it draws a prop itself: a drill saved meanwhile must not
    // keep the prop hidden (every drill written before has the flag set).
    const bool drawn = true;
    out << m_modelName << m_hidden << drawn;
    out.Archive() << m_groupNames;
    out << crv::PerformerBlocks::SetsToWrite(*this);
    if (const std::string* prepared = crv::PerformerBlocks::PreparedFor(*this))
        out << *prepared;
    else
        out << WriteSetDataBlock();
    out.Archive() << m_currentPosition;
    out << (m_prop ? writeProp(*m_prop) : std::string());
}

template <class Archive> void Performer::load(Archive& ar, const unsigned int version)
{
    if (version > 2)
        throw std::runtime_error(
            "Performer: record version " + std::to_string(version) + " is newer than this program");
    ar >> boost::serialization::base_object<GroupableObject>(*this);
    ar >> m_personName;
    ar >> m_tag;
    ar >> m_instrument;
    ar >> m_uniform;
    ar >> m_chair;
    ar >> m_ability;
    ar >> m_marker;
    ar >> m_colour;
    ar >> m_modelName;
    ar >> m_hidden;
    ar >> m_drawn;
    ar >> m_groupNames;
    int sets = 0;
    ar >> sets;
    // A count that cannot be right would read past the record (or allocate without end).
    if (sets < 0 || sets > 100000)
        throw std::runtime_error("Performer: bad number of sets " + std::to_string(sets));
    if (version >= 2) {
        std::string storage;
        std::string_view block;
        crv::misc::ArchiveTokenReader(ar).ReadText(block, storage);
        if (!crv::PerformerBlocks::ReadLater(*this, sets, block, storage))
            ReadSetDataBlock(block, sets);
    } else {
        m_setData.clear();
        for (int i = 0; i < sets; ++i) {
            auto d = std::make_unique<PerformerSetData>(PerformerSetData::ForReading {});
            d->LoadRecord(ar);
            m_setData.push_back(std::move(d));
        }
    }
    ar >> m_currentPosition;
    m_prop.reset();
    if (version >= 1) {
        std::string prop;
        ar >> prop;
        if (!prop.empty()) {
            const auto& readProp = crv::ModelExtensions::Get().readProp;
            if (!readProp)
                throw std::runtime_error("Performer: the file holds a prop but prop support is missing");
            std::string error;
            m_prop = readProp(prop, error);
            if (!m_prop)
                throw std::runtime_error("Performer " + GetName() + ": its prop cannot be read: " + error);
        }
    }
    if (m_ability < 0 || m_ability > 5)
        m_ability = std::clamp(m_ability, 0, 5);
}

std::string Performer::WriteSetDataBlock(size_t sizeHint) const
{
    return crv::misc::WriteArchiveBlock(
        [this](boost::archive::text_oarchive& ar) {
            crv::misc::ArchiveTokenWriter out(ar);
            for (const auto& d : m_setData)
                d->SaveRecord(out);
        },
        sizeHint);
}

void Performer::ReadSetDataBlock(std::string_view block, int sets)
{
    crv::MarkDrillChanged();
    m_setData = ReadSetDataList(block, sets);
}

void Performer::TakeSetData(SetDataList setData)
{
    crv::MarkDrillChanged();
    m_setData = std::move(setData);
}

std::unique_ptr<PerformerSetData> Performer::RemakeSetData(int set)
{
    if (set < 1 || set > GetSetDataCount() || !m_setData[set - 1])
        return nullptr;
    auto copy = std::make_unique<PerformerSetData>(*m_setData[set - 1]);
    m_setData[set - 1].swap(copy);
    return copy;
}

Performer::SetDataList Performer::RemakeSetDataList()
{
    SetDataList list;
    list.reserve(m_setData.size());
    for (auto& d : m_setData)
        list.push_back(std::move(d));
    m_setData.swap(list);
    return list;
}

Performer::SetDataList Performer::ReadSetDataList(std::string_view block, int sets)
{
    SetDataList read;
    read.reserve(static_cast<size_t>(std::max(sets, 0)));
    crv::misc::ReadArchiveBlock(block, [&read, sets](boost::archive::text_iarchive& ar) {
        for (int i = 0; i < sets; ++i) {
            auto d = std::make_unique<PerformerSetData>(PerformerSetData::ForReading {});
            d->LoadRecord(ar);
            read.push_back(std::move(d));
        }
    });
    return read;
}

template void Performer::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Performer::load(boost::archive::text_iarchive&, const unsigned int);
