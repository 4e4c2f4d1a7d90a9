#include "motion/MotionControl.h"

#include "foundation/ArchiveStreamScope.h"
#include "foundation/ArchiveTokenReader.h"
#include "foundation/ArchiveTokenWriter.h"
#include "foundation/DrillRevision.h"
#include "foundation/PlainFields.h"
#include "foundation/PlainRecords.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "motion/MOBezier.h"
#include "motion/MotionArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <GL/gl.h>
#include <wx/log.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <typeinfo>

namespace {
float JsonNumber(const wxJSONValue& v)
{
    return v.IsDouble() ? static_cast<float>(v.AsDouble()) : static_cast<float>(v.AsInt());
}

// A JSON point [x, y] in tenths of a field unit; false when the value holds no point.
bool JsonPoint(const wxJSONValue& v, VECTOR3& out)
{
    if (!v.IsArray() || v.Size() < 2 || !v[0].IsNumber() || !v[1].IsNumber())
        return false;
    out = VECTOR3(JsonNumber(v[0]) / 10.0f, JsonNumber(v[1]) / 10.0f, 0.0f);
    return true;
}

wxJSONValue ToJson(const VECTOR3& p)
{
    wxJSONValue a(wxJSONTYPE_ARRAY);
    (p * 10.0f).ToJson(a, false);
    return a;
}
} // namespace

MotionControl::MotionControl()
{
    pathList.push_back(MotionObject::CreateMO(MotionObject::kBezier));
    // The single path ends the set: percentOfSet 1, as the list's invariant asks.
    RecalculatePercents(GetTotalCounts());
}

MotionControl::MotionControl(const MotionControl& other)
    : crv::PerformerMotionBase()
    , countControl(other.countControl ? std::make_unique<CountControl>(*other.countControl) : nullptr)
    , countEventsElsewhere(other.countEventsElsewhere)
{
    for (const auto& p : other.pathList)
        pathList.push_back(p->Clone());
}

MotionControl& MotionControl::operator=(const MotionControl& other)
{
    if (this == &other)
        return *this;
    if (countControl)
        *countControl = other.GetCountControl();
    else if (other.countControl)
        countControl = std::make_unique<CountControl>(*other.countControl);
    pathList.clear();
    for (const auto& p : other.pathList)
        pathList.push_back(p->Clone());
    return *this;
}

MotionControl::~MotionControl() = default;

CountControl& MotionControl::GetCountControl()
{
    if (!countControl)
        countControl = std::make_unique<CountControl>();
    return *countControl;
}

const CountControl& MotionControl::GetCountControl() const
{
    static const CountControl fresh;
    return countControl ? *countControl : fresh;
}

// ---- moment to position ----

int MotionControl::GetMOIndexAtPercent(float fraction) const
{
    for (size_t i = 0; i < pathList.size(); ++i)
        if (!(pathList[i]->GetPercentOfSet() < fraction))
            return static_cast<int>(i);
    return static_cast<int>(pathList.size()) - 1;
}

float MotionControl::prv_LocalFraction(int index, float fraction) const
{
    const float own = pathList.at(index)->GetPercentOfSet();
    if (index == 0)
        return own == 0.0f ? 0.0f : fraction / own;
    const float before = pathList.at(index - 1)->GetPercentOfSet();
    const float span = own - before;
    return span == 0.0f ? 0.0f : (fraction - before) / span;
}

VECTOR3& MotionControl::GetPositionAtPercent(VECTOR3& out, float fraction) const
{
    const int index = GetMOIndexAtPercent(fraction);
    const float local = std::min(prv_LocalFraction(index, fraction), 1.0f);
    return pathList.at(index)->GetPointAt(out, local);
}

VECTOR3 MotionControl::GetPositionAtPercent(float fraction) const
{
    VECTOR3 p;
    return GetPositionAtPercent(p, fraction);
}

float MotionControl::GetAngleAtPercent(float fraction) const
{
    if (GetLength() == 0.0f)
        return 0.0f;
    const int index = GetMOIndexAtPercent(fraction);
    const float local = std::min(prv_LocalFraction(index, fraction), 1.0f);
    return pathList.at(index)->GetAngleAt(local);
}

int MotionControl::GetMOIndexAtCount(int count, int& runningTotal) const
{
    int running = 0;
    for (size_t i = 0; i < pathList.size(); ++i) {
        running += pathList[i]->GetCounts();
        if (running > count) {
            runningTotal = running;
            return static_cast<int>(i);
        }
    }
    runningTotal = running;
    return static_cast<int>(pathList.size()) - 1;
}

int MotionControl::GetMOIndexAndFractionAtCount(int count, float& fraction) const
{
    int running = 0;
    for (size_t i = 0; i < pathList.size(); ++i) {
        const int c = pathList[i]->GetCounts();
        if (running + c > count) {
            fraction = c == 0 ? 0.0f : static_cast<float>(count - running) / static_cast<float>(c);
            return static_cast<int>(i);
        }
        running += c;
    }
    return static_cast<int>(pathList.size()) - 1;
}

float MotionControl::GetAngleAtCount(int count) const
{
    if (GetLength() == 0.0f)
        return 0.0f;
    float fraction = 0.0f;
    const int index = GetMOIndexAndFractionAtCount(count, fraction);
    return pathList.at(index)->GetAngleAt(std::clamp(fraction, 0.0f, 1.0f));
}

float MotionControl::prv_StepSize(const MotionObject& path)
{
    const float length = path.GetLength();
    if (path.GetCounts() <= 0 || length == 0.0f)
        return 0.0f;
    // A stretch shorter than one step still takes one: no infinite step size.
    const int steps = std::max(1, static_cast<int>(static_cast<float>(path.GetCounts()) * path.GetCountFactor()));
    return length / static_cast<float>(steps);
}

float MotionControl::GetStepSizeAtCount(int count) const
{
    int running = 0;
    const int index = GetMOIndexAtCount(count, running);
    return prv_StepSize(*pathList.at(index));
}

float MotionControl::GetMaxStepSizeOfSubset(int subset) const
{
    int index = 0;
    const auto first = GetMOForSubset(subset, &index);
    if (!first)
        return 0.0f;
    const int own = first->GetSubset();
    float largest = 0.0f;
    for (size_t i = index; i < pathList.size() && pathList[i]->GetSubset() == own; ++i)
        if (!pathList[i]->IsSubhold())
            largest = std::max(largest, prv_StepSize(*pathList[i]));
    return largest;
}

// ---- counts, lengths, percents ----

int MotionControl::GetTotalCounts() const
{
    int total = 0;
    for (const auto& p : pathList)
        total += p->GetCounts();
    return total;
}

int MotionControl::GetCountsOfSubset(int subset) const
{
    int total = 0;
    for (const auto& p : pathList) {
        if (p->GetSubset() > subset)
            break;
        if (p->GetSubset() == subset)
            total += p->GetCounts();
    }
    return total;
}

float MotionControl::GetLength() const
{
    float total = 0.0f;
    for (const auto& p : pathList)
        total += p->GetLength();
    return total;
}

float MotionControl::GetLengthOfSubsetPath(int subset) const
{
    int index = 0;
    GetMOForSubset(subset, &index);
    float total = 0.0f;
    for (size_t i = index; i < pathList.size() && pathList[i]->GetSubset() <= subset; ++i)
        if (!pathList[i]->IsSubhold())
            total += pathList[i]->GetLength();
    return total;
}

float MotionControl::GetLengthBetweenCounts(int a, int b) const
{
    const int total = GetTotalCounts();
    if (total == 0)
        return 0.0f;
    return GetLengthBetweenPercents(static_cast<float>(a) / total, static_cast<float>(b) / total);
}

float MotionControl::GetLengthBetweenPercents(float a, float b) const
{
    const int ia = GetMOIndexAtPercent(a);
    const int ib = GetMOIndexAtPercent(b);
    const float la = prv_LocalFraction(ia, a);
    const float lb = prv_LocalFraction(ib, b);
    if (ia == ib)
        return pathList.at(ia)->GetLengthBetween(la, lb);
    float total = pathList.at(ia)->GetLengthBetween(la, 1.0f);
    for (int i = ia + 1; i < ib; ++i)
        total += pathList.at(i)->GetLength();
    return total + pathList.at(ib)->GetLengthBetween(0.0f, lb);
}

void MotionControl::RecalculatePercents(int setCounts)
{
    crv::MarkDrillChanged();
    int remaining = setCounts;
    int running = 0;
    for (size_t i = 0; i < pathList.size(); ++i) {
        MotionObject& p = *pathList[i];
        running += p.GetCounts();
        if (p.GetCounts() == -1 || i + 1 == pathList.size()) {
            p.SetPercentOfSet(1.0f);
            // When the other paths take more than the set has, the last one is left with none, not fewer.
            p.SetCounts(std::max(0, remaining));
        } else {
            remaining -= p.GetCounts();
            p.SetPercentOfSet(setCounts == 0 ? 1.0f : static_cast<float>(running) / static_cast<float>(setCounts));
        }
    }
}

void MotionControl::RecalculatePaths()
{
    crv::MarkDrillChanged();
    for (auto& p : pathList)
        p->Recalculate();
}

// ---- subset queries ----

bool MotionControl::FindSubset(int subset, int& index) const
{
    for (size_t i = 0; i < pathList.size(); ++i) {
        const int s = pathList[i]->GetSubset();
        if (s == subset) {
            index = static_cast<int>(i);
            return true;
        }
        if (s > subset)
            break;
    }
    index = 0;
    return false;
}

int MotionControl::FindLastIndexOfSubset(int subset) const
{
    for (int i = static_cast<int>(pathList.size()) - 1; i >= 0; --i)
        if (pathList[i]->GetSubset() == subset)
            return i;
    return -1;
}

bool MotionControl::FindPathStartingAtCount(int count, short& index) const
{
    int running = 0;
    for (size_t i = 0; i < pathList.size(); ++i) {
        if (running == count) {
            index = static_cast<short>(i);
            return true;
        }
        running += pathList[i]->GetCounts();
        if (running > count)
            break;
    }
    index = 0;
    return false;
}

std::shared_ptr<MotionObject> MotionControl::GetMOForSubset(int subset, int* index) const
{
    int lowerIndex = -1;
    int lowerSubset = -1;
    for (size_t i = 0; i < pathList.size(); ++i) {
        const MotionObject& p = *pathList[i];
        if (p.IsSubhold())
            continue;
        if (p.GetSubset() == subset) {
            if (index)
                *index = static_cast<int>(i);
            return pathList[i];
        }
        if (p.GetSubset() > 0 && p.GetSubset() < subset && p.GetSubset() > lowerSubset) {
            lowerSubset = p.GetSubset();
            lowerIndex = static_cast<int>(i);
        }
    }
    const int chosen = lowerIndex >= 0 ? lowerIndex : 0;
    if (pathList.empty())
        return nullptr;
    if (index)
        *index = chosen;
    return pathList[chosen];
}

int MotionControl::GetNextSubset(int subset, int* pathsBefore) const
{
    for (size_t i = 0; i < pathList.size(); ++i)
        if (pathList[i]->GetSubset() > subset) {
            if (pathsBefore)
                *pathsBefore = static_cast<int>(i);
            return pathList[i]->GetSubset();
        }
    return -1;
}

int MotionControl::GetPreviousSubset(int subset, int* index) const
{
    int found = 0;
    if (!FindSubset(subset - 1, found))
        return -1;
    if (index)
        *index = found;
    return subset - 1;
}

int MotionControl::GetNumberOfSubsets() const
{
    int rises = 0;
    int last = -1;
    for (const auto& p : pathList)
        if (p->GetSubset() > last) {
            ++rises;
            last = p->GetSubset();
        }
    return rises;
}

int MotionControl::GetLastSubset(int* index) const
{
    if (pathList.empty())
        return -1;
    if (index)
        *index = static_cast<int>(pathList.size()) - 1;
    return pathList.back()->GetSubset();
}

int MotionControl::GetSubsetAt(int index) const
{
    return IsValidIndex(index) ? pathList[index]->GetSubset() : -1;
}

bool MotionControl::IsValidIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(pathList.size());
}

VECTOR3& MotionControl::GetSubsetStartPosition(VECTOR3& out, int subset) const
{
    int index = 0;
    FindSubset(subset, index);
    return pathList.at(index)->GetPointAt(out, 0.0f);
}

VECTOR3 MotionControl::GetSubsetStartPosition(int subset) const
{
    VECTOR3 p;
    return GetSubsetStartPosition(p, subset);
}

float MotionControl::GetCountFactorForSubset(int subset) const
{
    const auto p = GetMOForSubset(subset);
    return p ? p->GetCountFactor() : 1.0f;
}

bool MotionControl::HasSubhold(int subset) const
{
    for (const auto& p : pathList)
        if (p->GetSubset() == subset && p->IsSubhold())
            return true;
    return false;
}

bool MotionControl::IsSubholdAtSubsetStart(int subset) const
{
    int index = 0;
    return FindSubset(subset, index) && pathList[index]->IsSubhold();
}

bool MotionControl::IsSubholdAtSubsetEnd(int subset) const
{
    const int last = FindLastIndexOfSubset(subset);
    return last >= 0 && pathList[last]->IsSubhold();
}

int MotionControl::GetStartHoldCounts(int subset) const
{
    int index = 0;
    return FindSubset(subset, index) && pathList[index]->IsSubhold() ? pathList[index]->GetCounts() : 0;
}

int MotionControl::GetEndHoldCounts(int subset) const
{
    const int last = FindLastIndexOfSubset(subset);
    return last >= 0 && pathList[last]->IsSubhold() ? pathList[last]->GetCounts() : 0;
}

std::vector<int> MotionControl::GetSubsets() const
{
    std::vector<int> subsets;
    for (const auto& p : pathList)
        if (subsets.empty() || subsets.back() != p->GetSubset())
            subsets.push_back(p->GetSubset());
    return subsets;
}

void MotionControl::SetPathList(const PathList& paths)
{
    crv::MarkDrillChanged();
    if (paths.empty())
        return;
    pathList = paths;
}

void MotionControl::prv_DeletePathList(int firstSubset, int lastSubset)
{
    int begin = 0;
    if (!FindSubset(firstSubset, begin)) {
        wxLogError("MotionControl::prv_DeletePathList: Deleting path list doesn't have subsetBegin=%d", firstSubset);
        return;
    }
    int end = static_cast<int>(pathList.size()) - 1;
    if (lastSubset != -1 && !FindSubset(lastSubset, end)) {
        wxLogError("MotionControl::prv_DeletePathList: Deleting path list doesn't have subsetEnd=%d", lastSubset);
        return;
    }
    if (end < begin)
        return;
    pathList.erase(pathList.begin() + begin, pathList.begin() + end + 1);
}

// ---- drawing and picking ----

void MotionControl::Draw(int glMode, bool selected)
{
    glPushName(0);
    GLuint drawn = 0;
    for (const auto& p : pathList) {
        if (p->IsSubhold())
            continue;
        glLoadName(drawn++);
        p->Draw(glMode, selected);
    }
    glPopName();
}

void MotionControl::DrawSubset(int subset, int glMode, bool selected)
{
    int index = 0;
    if (!FindSubset(subset, index))
        return;
    for (size_t i = index; i < pathList.size() && pathList[i]->GetSubset() == subset; ++i) {
        if (pathList[i]->IsSubhold())
            continue;
        glPushName(static_cast<GLuint>(i));
        pathList[i]->Draw(glMode, selected);
        glPopName();
    }
}

void MotionControl::MovePickedPoint(int nameCount, const int* names, const VECTOR3& point, bool recalculate)
{
    crv::MarkDrillChanged();
    // Pick names come from the view; a stale one must not reach past the list.
    if (nameCount < 1 || !names || !IsValidIndex(names[0]))
        return;
    pathList[names[0]]->MovePickedPoint(nameCount - 1, names + 1, point, recalculate);
}

void MotionControl::HandlePick(int nameCount, const int* names, const VECTOR3& point)
{
    crv::MarkDrillChanged();
    if (nameCount < 1 || !names || !IsValidIndex(names[0]))
        return;
    pathList[names[0]]->HandlePick(nameCount - 1, names + 1, point);
}

void MotionControl::SetColour(const VECTOR4& colour)
{
    for (auto& p : pathList)
        p->SetColour(colour);
}

void MotionControl::LogSubsets() const
{
    wxString text = wxString::Format("Size=%d\n", static_cast<int>(pathList.size()));
    for (size_t i = 0; i < pathList.size(); ++i) {
        const MotionObject& p = *pathList[i];
        text += wxString::Format("#%d: Subset=%d, counts=%d, percentOfSet=%f, type=%d\n", static_cast<int>(i),
            p.GetSubset(), p.GetCounts(), static_cast<double>(p.GetPercentOfSet()), p.GetType());
    }
    wxLogDebug("MotionControl::LogSubsets: %s", text);
}

// ---- editing ----

void MotionControl::InsertSubsetAtCount(int subset, int count)
{
    crv::MarkDrillChanged();
    int existing = 0;
    if (FindSubset(subset, existing))
        return;
    int running = 0;
    int index = GetMOIndexAtCount(count, running);
    const int oldSubset = pathList.at(index)->GetSubset();
    if (RemoveSubholds(oldSubset) > 0)
        index = GetMOIndexAtCount(count, running);
    const std::shared_ptr<MotionObject> path = pathList.at(index);
    const int c = path->GetCounts();
    // A count past the end of the set splits at the end, not beyond it.
    const int a = std::clamp(count - (running - c), 0, std::max(c, 0));
    const float fraction = c == 0 ? 0.5f : static_cast<float>(a) / static_cast<float>(c);
    std::shared_ptr<MotionObject> first = path->SplitAt(fraction);
    first->SetCounts(a);
    first->SetSubset(oldSubset);
    // The old subset keeps its step timing.
    first->SetCountFactor(path->GetCountFactor());
    path->SetCounts(c - a);
    path->SetSubset(subset);
    pathList.insert(pathList.begin() + index, first);
}

bool MotionControl::DeleteSubset(int subset)
{
    crv::MarkDrillChanged();
    int index = 0;
    if (!FindSubset(subset, index))
        return false;
    if (index == 0) {
        wxLogError("MotionControl::DeleteSubset: subset %d begins the set and has no path before it", subset);
        return false;
    }
    int total = 0;
    while (index < static_cast<int>(pathList.size()) && pathList[index]->GetSubset() == subset) {
        total += pathList[index]->GetCounts();
        const VECTOR3 end = pathList[index]->PointAt(1.0f);
        MotionObject& before = *pathList.at(index - 1);
        if (before.IsSubhold()) {
            before.SetEndPoint(end);
            before.SetStartPoint(end);
            if (index >= 2)
                pathList.at(index - 2)->SetEndPoint(end);
        } else {
            before.SetEndPoint(end);
        }
        pathList.erase(pathList.begin() + index);
    }
    MotionObject& last = *pathList.at(index - 1);
    last.SetCounts(last.GetCounts() + total);
    return true;
}

int MotionControl::RemoveSubholds(int subset)
{
    crv::MarkDrillChanged();
    const int subsetCounts = GetCountsOfSubset(subset);
    const int setCounts = GetTotalCounts();
    int index = 0;
    if (!FindSubset(subset, index))
        return 0;
    int removed = 0;
    for (size_t i = index; i < pathList.size() && pathList[i]->GetSubset() == subset;) {
        if (pathList[i]->IsSubhold()) {
            pathList.erase(pathList.begin() + i);
            ++removed;
        } else {
            ++i;
        }
    }
    if (removed == 0)
        return 0;
    if (index < static_cast<int>(pathList.size()) && pathList[index]->GetSubset() == subset) {
        const int last = FindLastIndexOfSubset(subset);
        pathList[index]->SetEndPoint(pathList[last]->PointAt(1.0f));
        pathList.erase(pathList.begin() + index + 1, pathList.begin() + last + 1);
        pathList[index]->SetCounts(subsetCounts);
    }
    RecalculatePercents(setCounts);
    return removed;
}

int MotionControl::RemoveAllSubholds()
{
    crv::MarkDrillChanged();
    int removed = RemoveSubholds(0);
    for (int s = GetNextSubset(0); s > 0; s = GetNextSubset(s))
        removed += RemoveSubholds(s);
    return removed;
}

void MotionControl::MoveSubsetStart(int subset, int newStartCount)
{
    crv::MarkDrillChanged();
    int index = 0;
    if (!FindSubset(subset, index))
        return;
    if (index == 0) {
        wxLogError("MotionControl::MoveSubsetStart: subset %d begins the set and cannot move", subset);
        return;
    }
    const int previousSubset = pathList[index - 1]->GetSubset();
    RemoveSubholds(subset);
    RemoveSubholds(previousSubset);
    FindSubset(subset, index);
    int start = 0;
    for (int i = 0; i < index; ++i)
        start += pathList[i]->GetCounts();
    MotionObject& own = *pathList.at(index);
    MotionObject& before = *pathList.at(index - 1);
    // Neither path may be left with fewer than 0 counts.
    const int shift = std::clamp(newStartCount - start, -before.GetCounts(), own.GetCounts());
    own.SetCounts(own.GetCounts() - shift);
    before.SetCounts(before.GetCounts() + shift);
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::AddEndHold(int subset, int counts)
{
    crv::MarkDrillChanged();
    int index = 0;
    if (!FindSubset(subset, index))
        return;
    while (index + 1 < static_cast<int>(pathList.size()) && pathList[index + 1]->GetSubset() <= subset)
        ++index;
    prv_SplitOffHold(index, subset, counts, true);
}

void MotionControl::AddStartHold(int subset, int counts)
{
    crv::MarkDrillChanged();
    int index = 0;
    if (!FindSubset(subset, index))
        return;
    prv_SplitOffHold(index, subset, counts, false);
}

void MotionControl::prv_SplitOffHold(int index, int subset, int counts, bool atEnd)
{
    const int setCounts = GetTotalCounts();
    MotionObject& path = *pathList[index];
    const int c = path.GetCounts();
    int rest = c - counts;
    if (rest <= 0) {
        rest = 1;
        counts = c - 1;
    }
    // A path of one count has nothing to give: no hold of 0 counts.
    if (counts <= 0)
        return;
    auto hold = MotionObject::CreateMO(MotionObject::kBezier);
    const VECTOR3 at = path.PointAt(atEnd ? 1.0f : 0.0f);
    hold->SetStartPoint(at);
    hold->SetEndPoint(at);
    hold->SetCounts(counts);
    hold->SetSubset(subset);
    hold->SetSubhold(true);
    hold->SetCountFactor(path.GetCountFactor());
    path.SetCounts(rest);
    pathList.insert(pathList.begin() + index + (atEnd ? 1 : 0), hold);
    RecalculatePercents(setCounts);
}

void MotionControl::SetEndHoldCounts(int subset, int counts)
{
    crv::MarkDrillChanged();
    if (!IsSubholdAtSubsetEnd(subset))
        return;
    if (counts <= 0) {
        RemoveEndHold(subset);
        return;
    }
    const int last = FindLastIndexOfSubset(subset);
    if (last < 1)
        return;
    MotionObject& hold = *pathList[last];
    MotionObject& path = *pathList[last - 1];
    const int sum = hold.GetCounts() + path.GetCounts();
    int rest = sum - counts;
    if (rest <= 0) {
        rest = 1;
        counts = sum - 1;
    }
    hold.SetCounts(counts);
    path.SetCounts(rest);
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::SetStartHoldCounts(int subset, int counts)
{
    crv::MarkDrillChanged();
    if (!IsSubholdAtSubsetStart(subset))
        return;
    if (counts <= 0) {
        RemoveStartHold(subset);
        return;
    }
    int first = 0;
    FindSubset(subset, first);
    if (first + 1 >= static_cast<int>(pathList.size()))
        return;
    MotionObject& hold = *pathList[first];
    MotionObject& path = *pathList[first + 1];
    const int sum = hold.GetCounts() + path.GetCounts();
    int rest = sum - counts;
    if (rest <= 0) {
        rest = 1;
        counts = sum - 1;
    }
    hold.SetCounts(counts);
    path.SetCounts(rest);
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::RemoveEndHold(int subset)
{
    crv::MarkDrillChanged();
    if (!IsSubholdAtSubsetEnd(subset))
        return;
    const int last = FindLastIndexOfSubset(subset);
    if (last < 1)
        return;
    MotionObject& path = *pathList[last - 1];
    path.SetCounts(path.GetCounts() + pathList[last]->GetCounts());
    pathList.erase(pathList.begin() + last);
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::RemoveStartHold(int subset)
{
    crv::MarkDrillChanged();
    if (!IsSubholdAtSubsetStart(subset))
        return;
    int first = 0;
    FindSubset(subset, first);
    if (first + 1 >= static_cast<int>(pathList.size()))
        return;
    MotionObject& path = *pathList[first + 1];
    path.SetCounts(path.GetCounts() + pathList[first]->GetCounts());
    pathList.erase(pathList.begin() + first);
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::ShiftSubsets(int firstSubset, int amount)
{
    crv::MarkDrillChanged();
    for (auto& p : pathList)
        if (p->GetSubset() >= firstSubset)
            p->SetSubset(p->GetSubset() + amount);
}

void MotionControl::SetMOForSubset(std::shared_ptr<MotionObject> path, int subset)
{
    crv::MarkDrillChanged();
    if (!path)
        return;
    RemoveSubholds(subset);
    int index = 0;
    const auto current = GetMOForSubset(subset, &index);
    if (!current) {
        wxLogError("MotionControl::SetMOForSubset: Couldn't find any MO's for subset=%d", subset);
        return;
    }
    path->SetPercentOfSet(current->GetPercentOfSet());
    path->SetCounts(current->GetCounts());
    path->SetSubset(current->GetSubset());
    path->SetCountFactor(current->GetCountFactor());
    pathList.at(index) = std::move(path);
}

void MotionControl::ResetPathToLine(int index)
{
    crv::MarkDrillChanged();
    if (!IsValidIndex(index))
        return;
    const MotionObject& old = *pathList[index];
    auto line = MotionObject::CreateMO(MotionObject::kBezier);
    line->SetStartPoint(old.PointAt(0.0f));
    line->SetEndPoint(old.PointAt(1.0f));
    SetMOForSubset(line, old.GetSubset());
}

void MotionControl::ResetSubsetPath(int subset)
{
    crv::MarkDrillChanged();
    int index = 0;
    FindSubset(subset, index);
    ResetPathToLine(index);
}

void MotionControl::SetSubsetPath(int subset, const Bezier& path)
{
    crv::MarkDrillChanged();
    // The new path holds its own copy of the curve: the caller's route stays the caller's to edit.
    const auto mo = MOBezier::Make();
    mo->SetBezier(std::make_shared<Bezier>(path));
    SetMOForSubset(mo, subset);
}

void MotionControl::StraightenSubset(int subset)
{
    crv::MarkDrillChanged();
    int first = 0;
    if (!FindSubset(subset, first))
        return;
    const int last = FindLastIndexOfSubset(subset);
    auto line = MotionObject::CreateMO(MotionObject::kBezier);
    line->SetStartPoint(pathList[first]->PointAt(0.0f));
    line->SetEndPoint(pathList[last]->PointAt(1.0f));
    SetMOForSubset(line, subset);
}

void MotionControl::SetStartPosition(const VECTOR3& point)
{
    crv::MarkDrillChanged();
    MotionObject& first = *pathList.at(0);
    first.SetStartPoint(point);
    if (first.IsSubhold()) {
        first.SetEndPoint(point);
        if (pathList.size() > 1)
            pathList[1]->SetStartPoint(point);
    }
}

void MotionControl::SetEndPosition(const VECTOR3& point)
{
    crv::MarkDrillChanged();
    const size_t n = pathList.size();
    MotionObject& last = *pathList.at(n - 1);
    last.SetEndPoint(point);
    if (last.IsSubhold()) {
        last.SetStartPoint(point);
        if (n > 1)
            pathList[n - 2]->SetEndPoint(point);
    }
}

void MotionControl::SetSubsetStartPosition(int subset, const VECTOR3& point)
{
    crv::MarkDrillChanged();
    int index = 0;
    if (!FindSubset(subset, index))
        return;
    MotionObject& first = *pathList[index];
    if (first.IsSubhold()) {
        first.SetEndPoint(point);
        if (index + 1 < static_cast<int>(pathList.size()))
            pathList[index + 1]->SetStartPoint(point);
    }
    first.SetStartPoint(point);
    if (index > 0) {
        MotionObject& before = *pathList[index - 1];
        before.SetEndPoint(point);
        if (before.IsSubhold()) {
            before.SetStartPoint(point);
            if (index > 1)
                pathList[index - 2]->SetEndPoint(point);
        }
    }
}

void MotionControl::SetCountFactorForSubset(int subset, float factor)
{
    crv::MarkDrillChanged();
    int index = 0;
    if (!FindSubset(subset, index))
        return;
    for (size_t i = index; i < pathList.size() && pathList[i]->GetSubset() == subset; ++i)
        pathList[i]->SetCountFactor(factor);
}

void MotionControl::DeleteDuplicates()
{
    crv::MarkDrillChanged();
    for (size_t i = 0; i < pathList.size();) {
        if (pathList[i]->GetSubset() < 0) {
            pathList.erase(pathList.begin() + i);
            continue;
        }
        if (i + 1 < pathList.size()) {
            const MotionObject& next = *pathList[i + 1];
            if ((next.GetSubset() == pathList[i]->GetSubset() && next.IsSubhold() == pathList[i]->IsSubhold())
                || next.GetSubset() < 0) {
                wxLogWarning("MotionControl::DeleteDuplicates: Deleting a duplicate with subset=%d", next.GetSubset());
                pathList.erase(pathList.begin() + i + 1);
                continue;
            }
        }
        ++i;
    }
    // A list made only of broken entries still keeps one path.
    if (pathList.empty())
        pathList.push_back(MotionObject::CreateMO(MotionObject::kBezier));
}

void MotionControl::CopyFrom(int /*set*/, int firstSubset, int firstCount, const MotionControl& source, int lastSubset,
    int lastCount, bool copyPaths)
{
    crv::MarkDrillChanged();
    int sourceBegin = 0;
    if (!source.FindSubset(firstSubset, sourceBegin)) {
        wxLogError("MotionControl::CopyFrom Doesn't have begin subset. subset=%d", firstSubset);
        return;
    }
    int sourceEnd = static_cast<int>(source.pathList.size()) - 1;
    if (lastSubset != -1) {
        while (lastSubset > firstSubset && !source.FindSubset(lastSubset, sourceEnd))
            --lastSubset;
        source.FindSubset(lastSubset, sourceEnd);
    }
    // Between two new controls the copy changes nothing.
    if (firstCount <= lastCount && (countControl || source.countControl))
        GetCountControl().CopyRange(
            static_cast<short>(firstCount), static_cast<short>(lastCount), source.GetCountControl());
    if (!copyPaths) {
        SetSubsetStartPosition(firstSubset, source.GetSubsetStartPosition(firstSubset));
        return;
    }
    int ownLast = lastSubset == -1 ? GetLastSubset() : lastSubset;
    int found = 0;
    while (ownLast > 0 && !FindSubset(ownLast, found))
        --ownLast;
    prv_DeletePathList(firstSubset, ownLast);
    for (int i = sourceBegin; i <= sourceEnd; ++i) {
        auto copy = source.pathList[i]->Clone();
        if (i < static_cast<int>(pathList.size()))
            pathList.insert(pathList.begin() + i, copy);
        else
            pathList.push_back(copy);
    }
}

void MotionControl::CopyFrom(int firstSubset, const crv::PerformerMotionBase& source, int lastSubset, bool copyPaths)
{
    crv::MarkDrillChanged();
    if (const auto* other = dynamic_cast<const MotionControl*>(&source))
        CopyFrom(0, firstSubset, 0, *other, lastSubset, -1, copyPaths);
}

void MotionControl::AppendFrom(const MotionControl& other, int lastSubset)
{
    crv::MarkDrillChanged();
    if (&other == this)
        return;
    if (countControl || other.countControl)
        GetCountControl().AppendShifted(other.GetCountControl(), GetTotalCounts());
    for (const auto& p : other.pathList) {
        auto copy = p->Clone();
        copy->SetSubset(copy->GetSubset() + lastSubset + 1);
        pathList.push_back(copy);
    }
    RecalculatePercents(GetTotalCounts());
}

void MotionControl::AppendFrom(const crv::PerformerMotionBase& other, int lastSubset)
{
    crv::MarkDrillChanged();
    if (const auto* o = dynamic_cast<const MotionControl*>(&other))
        AppendFrom(*o, lastSubset);
}

std::unique_ptr<crv::PerformerMotionBase> MotionControl::SplitOffFromSubset(int subset)
{
    crv::MarkDrillChanged();
    auto rest = std::make_unique<MotionControl>();
    rest->countEventsElsewhere = countEventsElsewhere;
    int index = 0;
    if (!FindSubset(subset, index) || index == 0) {
        // Nothing to hand over: the new set stands still where this one ends.
        const VECTOR3 end = pathList.back()->PointAt(1.0f);
        rest->pathList.front()->SetStartPoint(end);
        rest->pathList.front()->SetEndPoint(end);
        rest->pathList.front()->SetCounts(0);
        rest->RecalculatePercents(0);
        return rest;
    }
    int startCount = 0;
    for (int i = 0; i < index; ++i)
        startCount += pathList[i]->GetCounts();
    rest->pathList.assign(pathList.begin() + index, pathList.end());
    pathList.erase(pathList.begin() + index, pathList.end());
    for (auto& p : rest->pathList)
        p->SetSubset(p->GetSubset() - subset);
    // A new control splits into two new ones.
    if (countControl)
        rest->GetCountControl() = std::move(*countControl->SplitOffAt(static_cast<short>(startCount)));
    RecalculatePercents(GetTotalCounts());
    rest->RecalculatePercents(rest->GetTotalCounts());
    return rest;
}

// ---- JSON ----

void MotionControl::ConvertJson(const wxJSONValue& setObject)
{
    crv::MarkDrillChanged();
    const wxJSONValue& moves = setObject["moves"];
    PathList read;
    std::vector<int> startCounts;
    for (int i = 0; moves.IsArray() && i < moves.Size(); ++i) {
        const wxJSONValue& move = moves[i];
        if (!move.IsObject())
            continue;
        const wxJSONValue& pathValue = move["path"];
        const std::string& kind = pathValue["type"].StringUtf8();
        auto path = MotionObject::CreateMO(kind == "rotate" ? MotionObject::kRotate : MotionObject::kBezier);
        VECTOR3 begin, end;
        const bool hasBegin = JsonPoint(move["positionBegin"], begin);
        const bool hasEnd = JsonPoint(move["positionEnd"], end);
        if (hasBegin)
            path->SetStartPoint(begin);
        if (hasEnd)
            path->SetEndPoint(end);
        // A subset lasts a count at least, so a number past the counts a set can have names none.
        const wxJSONValue& subset = move["subset"];
        const bool subsetUsable
            = subset.IsNumber() && subset.AsInt64() >= 0 && subset.AsInt64() <= DrillSet::kMaxCounts;
        path->SetSubset(subsetUsable ? subset.AsInt() : (read.empty() ? 0 : read.back()->GetSubset()));
        path->SetSubhold(move["isSubhold"].IsBool() && move["isSubhold"].AsBool());
        if (kind != "line" && pathValue.IsObject())
            path->ConvertJson(pathValue);
        read.push_back(path);
        startCounts.push_back(move["count"].IsNumber() ? move["count"].AsInt() : -1);
    }
    if (read.empty()) {
        // A set without moves keeps the paths it had: the list must never be empty.
        wxLogWarning("MotionControl::ConvertJson: the set holds no moves; its paths are kept");
    } else {
        const DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
        const wxJSONValue& setId = setObject["setId"];
        int setCounts = -1;
        if (setId.IsNumber() && setId.AsInt64() >= 0 && setId.AsInt64() < sets.GetNumberOfSets())
            setCounts = sets.GetTotalCountsForSet(static_cast<int>(setId.AsInt64()) + 1);
        // A move without its count starts where the one before it does, and no move starts before the one before
        // it or past the set: the paths' counts then add up to the set's without overflowing.
        const int last = setCounts >= 0 ? setCounts : DrillSet::kMaxCounts;
        for (size_t i = 0; i < startCounts.size(); ++i) {
            const int earliest = i == 0 ? 0 : startCounts[i - 1];
            startCounts[i] = startCounts[i] < 0 ? earliest : std::clamp(startCounts[i], earliest, last);
        }
        if (setCounts < 0)
            setCounts = startCounts.back() + 8;
        for (int i = static_cast<int>(read.size()) - 1; i >= 0; --i) {
            const int next = i + 1 < static_cast<int>(read.size()) ? startCounts[i + 1] : setCounts;
            read[i]->SetCounts(std::max(0, next - startCounts[i]));
        }
        pathList = std::move(read);
        RecalculatePercents(setCounts);
    }
    const wxJSONValue& events = setObject["countEvents"];
    if (!countEventsElsewhere && events.IsArray() && events.Size() > 0)
        GetCountControl().ConvertJson(events);
}

void MotionControl::EmitJson(wxJSONValue& setObject) const
{
    int running = 0;
    for (const auto& p : pathList) {
        wxJSONValue move(wxJSONTYPE_OBJECT);
        const VECTOR3 begin = p->PointAt(0.0f);
        move["subset"] = p->GetSubset();
        move["count"] = running;
        move["position"] = ToJson(begin);
        move["positionBegin"] = ToJson(begin);
        move["positionEnd"] = ToJson(p->PointAt(1.0f));
        move["isSubhold"] = p->IsSubhold();
        p->EmitJson(move);
        setObject["moves"].Append(move);
        setObject["dots"].Append(std::move(move));
        running += p->GetCounts();
    }
    if (!countEventsElsewhere) {
        wxJSONValue events(wxJSONTYPE_ARRAY);
        EmitCountEventsJson(events);
        setObject["countEvents"] = std::move(events);
    }
}

void MotionControl::EmitCountEventsJson(wxJSONValue& value) const
{
    GetCountControl().EmitJson(value);
}

// ---- the drill model's view, and the record ----

std::unique_ptr<crv::PerformerMotionBase> MotionControl::Clone() const
{
    return std::make_unique<MotionControl>(*this);
}

void MotionControl::Assign(const crv::PerformerMotionBase& other)
{
    crv::MarkDrillChanged();
    if (const auto* o = dynamic_cast<const MotionControl*>(&other))
        *this = *o;
}

namespace {
// Stands for the motion records in an archive's noted versions (see ArchiveStreamScope::KnownVersion): a drill
// has one per performer and set, framed by the library only the first time.
const char kRecordKey = 0;
} // namespace

void MotionControl::Save(crv::misc::ArchiveTokenWriter& out) const
{
    crv::misc::WriteRecord(out, *this, &kRecordKey, [this](crv::misc::ArchiveTokenWriter& w) { prv_SaveFields(w); });
}

void MotionControl::Load(boost::archive::text_iarchive& ar)
{
    crv::MarkDrillChanged();
    crv::misc::ReadRecord(ar, *this, &kRecordKey);
}

namespace {
// Parts of a motion record (from version 1) that its layout word says are left out: most motions are a new set's,
// and the library's records of their count control and straight path cost far more than the file's numbers.
// The count control is the one a new motion has.
constexpr int kLayoutNewCountControl = 1;
// The one path is plain straight (MOBezier::IsPlainStraight): its ends, counts and share of the set follow.
constexpr int kLayoutStraightMove = 2;
// Every path has a record of plain fields (MotionObject::HasPlainRecord), each after its type code, in place of
// its type-tagged record. Never with a plain straight path.
constexpr int kLayoutPlainPaths = 4;
constexpr int kLayoutKnown = kLayoutNewCountControl | kLayoutStraightMove | kLayoutPlainPaths;
} // namespace

template <class Archive> void MotionControl::save(Archive& ar, const unsigned int version) const
{
    crv::misc::ArchiveStreamScope::NoteVersion(&ar, &kRecordKey, version);
    crv::misc::ArchiveTokenWriter out(ar);
    prv_SaveFields(out);
}

void MotionControl::prv_SaveFields(crv::misc::ArchiveTokenWriter& out) const
{
    // Only a path of exactly that kind is plain straight: its type is compared, not searched for.
    const MotionObject* only = pathList.size() == 1 ? pathList.front().get() : nullptr;
    const auto* straight = only && typeid(*only) == typeid(MOBezier) ? static_cast<const MOBezier*>(only) : nullptr;
    const bool plainStraight = straight && straight->IsPlainStraight();
    const bool plainPaths = !plainStraight
        && std::all_of(pathList.begin(), pathList.end(), [](const auto& p) { return p->HasPlainRecord(); });
    const int layout = (GetCountControl().IsAsNew() ? kLayoutNewCountControl : 0)
        | (plainStraight ? kLayoutStraightMove : 0) | (plainPaths ? kLayoutPlainPaths : 0);
    out << layout;
    if (!(layout & kLayoutNewCountControl))
        out << GetCountControl();
    if (layout & kLayoutStraightMove) {
        const Bezier& line = *straight->GetCurve();
        const VECTOR3& a = line.GetNode(0)->Position();
        const VECTOR3& b = line.GetNode(1)->Position();
        const int counts = straight->GetCounts();
        const float percent = straight->GetPercentOfSet();
        out << a.x << a.y << a.z << b.x << b.y << b.z << counts << percent;
        return;
    }
    const int n = static_cast<int>(pathList.size());
    out << n;
    if (layout & kLayoutPlainPaths) {
        crv::misc::PlainFieldsOut plain(out);
        crv::misc::SaveTagged(plain, pathList);
        return;
    }
    for (const auto& p : pathList)
        p->SaveThisMO(out.Archive(), 0);
}

template <class Archive> void MotionControl::load(Archive& ar, const unsigned int version)
{
    crv::motion::RefuseNewerVersion(version, 1, "MotionControl");
    crv::misc::ArchiveStreamScope::NoteVersion(&ar, &kRecordKey, version);
    // Read everything aside first, so that a broken record leaves this motion as it was.
    crv::misc::ArchiveTokenReader in(ar);
    int layout = 0;
    if (version >= 1) {
        in >> layout;
        if ((layout & ~kLayoutKnown) || ((layout & kLayoutStraightMove) && (layout & kLayoutPlainPaths)))
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::other_exception, "motion record of an unknown layout");
    }
    crv::misc::RequirePlainRecords(
        version >= 1 && (layout & kLayoutNewCountControl) && (layout & (kLayoutStraightMove | kLayoutPlainPaths)),
        "a motion with a count control or a path in its full record");
    std::optional<CountControl> readControl;
    if (!(layout & kLayoutNewCountControl)) {
        readControl.emplace();
        readControl->Clear();
        in >> *readControl;
    }
    PathList read;
    if (layout & kLayoutStraightMove) {
        VECTOR3 a, b;
        int counts = 0;
        float percent = 0.0f;
        in >> a.x >> a.y >> a.z >> b.x >> b.y >> b.z >> counts >> percent;
        // A motion made for reading holds a plain straight path of its own: taking it over spares making it again
        // for every set of every performer.
        auto* own = pathList.size() == 1 && pathList.front().use_count() == 1
            ? dynamic_cast<MOBezier*>(pathList.front().get())
            : nullptr;
        if (own && own->BecomeStraight(a, b, counts, percent)) {
            read.push_back(pathList.front());
        } else {
            read.push_back(MOBezier::MakeStraight(a, b, counts, percent));
        }
    } else {
        int n = 0;
        in >> n;
        if (n < 0)
            throw std::runtime_error("MotionControl::load: negative number of motion paths");
        if (layout & kLayoutPlainPaths) {
            crv::misc::PlainFieldsIn plain(in);
            crv::misc::LoadTagged(
                plain, n, read, &MotionObject::CreateForRecord, "motion record with a path of an unknown type");
        } else {
            for (int i = 0; i < n; ++i)
                read.push_back(MotionObject::LoadThisMO(ar, version));
        }
    }
    if (read.empty()) {
        wxLogError("MotionControl::load: No MOs found to be loaded");
        read.push_back(MotionObject::CreateMO(MotionObject::kBezier));
    }
    if (readControl)
        GetCountControl() = std::move(*readControl);
    else if (countControl && !countControl->IsAsNew())
        *countControl = CountControl();
    pathList = std::move(read);
}

template void MotionControl::save(boost::archive::text_oarchive&, const unsigned int) const;
template void MotionControl::load(boost::archive::text_iarchive&, const unsigned int);
