#include "model/DrillSetListSingleton.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/Codes.h"
#include "foundation/CountPort.h"
#include "foundation/DrillRevision.h"
#include "model/FieldPort.h"
#include "model/FilesPort.h"
#include "model/FramePort.h"
#include "model/GroupableObject.h"
#include "model/MessagesPort.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/SettingsPort.h"
#include "model/TimelinePort.h"
#include "model/ToolsPort.h"
#include "model/ViewsPort.h"
#include "platform/json/wxJSONValue.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace {

std::unique_ptr<DrillSetListSingleton, void (*)(DrillSetListSingleton*)> g_instance(nullptr, nullptr);

PerformerListSingleton& Performers()
{
    return PerformerListSingleton::GetInstance();
}

crv::FormLinkBase* Link(const std::shared_ptr<GroupableObject>& form)
{
    return dynamic_cast<crv::FormLinkBase*>(form.get());
}

} // namespace

DrillSetListSingleton::DrillSetListSingleton()
    : m_formSelection(crv::ModelExtensions::MakeSubsetForms())
    , m_formClipboard(crv::ModelExtensions::MakeSubsetForms())
{
    if (m_formSelection)
        m_formSelection->Configure("FormSelection", false, false);
    if (m_formClipboard)
        m_formClipboard->Configure("COPY", true, false);
}

DrillSetListSingleton::~DrillSetListSingleton() = default;

DrillSetListSingleton& DrillSetListSingleton::GetInstance()
{
    if (!g_instance)
        g_instance = decltype(g_instance)(new DrillSetListSingleton(), [](DrillSetListSingleton* p) { delete p; });
    return *g_instance;
}

void DrillSetListSingleton::DestroyInstance()
{
    g_instance.reset();
}

bool DrillSetListSingleton::HasInstance()
{
    return g_instance != nullptr;
}

DrillSet* DrillSetListSingleton::GetDrillSetAt(int set) const
{
    if (m_sets.empty()) {
        wxLogError("DrillSetListSingleton::GetDrillSetAt: the drill has no sets");
        return nullptr;
    }
    if (set <= 0)
        set = GetCurrentSet();
    set = std::min(set, GetNumberOfSets());
    return m_sets[set - 1].get();
}

DrillSet* DrillSetListSingleton::FindDrillSet(int set) const
{
    if (set == -1)
        set = m_currentSet;
    if (set < 1 || set > GetNumberOfSets())
        return nullptr;
    return m_sets[set - 1].get();
}

Subset* DrillSetListSingleton::GetSubset(int set, int subset) const
{
    DrillSet* s = FindDrillSet(set);
    return s ? s->GetSubset(subset) : nullptr;
}

bool DrillSetListSingleton::IsValidSubset(int set, int subset) const
{
    DrillSet* s = (set >= 1 && set <= GetNumberOfSets()) ? m_sets[set - 1].get() : nullptr;
    return s && subset >= 0 && subset < s->GetNumberOfSubsets();
}

void DrillSetListSingleton::AppendSet(std::unique_ptr<DrillSet> set)
{
    if (set)
        m_sets.push_back(std::move(set));
}

int DrillSetListSingleton::GetTotalCountsForSet(int set) const
{
    DrillSet* s = FindDrillSet(set);
    return s ? s->GetTotalCounts() : -1;
}

int DrillSetListSingleton::GetCountsForSubset(int set, int subset) const
{
    DrillSet* s = FindDrillSet(set);
    if (!s) {
        wxLogDebug("DLS::GetCountsForSubset drillset %i doesn't exist!", set);
        return 1;
    }
    Subset* u = s->GetSubset(subset);
    return u ? u->GetCounts() : 1;
}

int DrillSetListSingleton::GetSetCountFromSubsetCount(int set, int subset, int count) const
{
    DrillSet* s = FindDrillSet(set);
    if (!s || subset < 0 || subset >= s->GetNumberOfSubsets())
        return 1;
    int total = count;
    for (int i = 0; i < subset; ++i)
        total += s->GetSubset(i)->GetCounts();
    return total;
}

int DrillSetListSingleton::GetCountInSubset(int set, int count) const
{
    DrillSet* s = FindDrillSet(set);
    if (!s || count < 0)
        return -1;
    for (int i = 0; i < s->GetNumberOfSubsets(); ++i) {
        const int c = s->GetSubset(i)->GetCounts();
        if (count < c)
            return count;
        count -= c;
    }
    return -1;
}

int DrillSetListSingleton::GetSubsetAtCount(int set, int count) const
{
    DrillSet* s = FindDrillSet(set);
    if (!s)
        return 0;
    int start = 0;
    for (int i = 0; i < s->GetNumberOfSubsets(); ++i) {
        start += s->GetSubset(i)->GetCounts();
        if (count < start)
            return i;
    }
    return s->GetNumberOfSubsets() - 1;
}

int DrillSetListSingleton::GetStartCountOfSet(int set) const
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n - 1)
        set = n;
    int start = 0;
    for (int i = 1; i < set; ++i)
        start += m_sets[i - 1]->GetTotalCounts();
    return start;
}

bool DrillSetListSingleton::IsSubsetStart(int set, int count) const
{
    if (set == -1)
        set = m_currentSet;
    if (count == -1)
        count = m_currentCount;
    DrillSet* s = FindDrillSet(set);
    if (!s)
        return false;
    int start = 0;
    for (int i = 0; i < s->GetNumberOfSubsets(); ++i) {
        if (count == start)
            return true;
        start += s->GetSubset(i)->GetCounts();
    }
    return false;
}

int DrillSetListSingleton::CountsBetween(int setA, int subsetA, int setB, int subsetB) const
{
    if (!IsValidSubset(setA, subsetA) || !IsValidSubset(setB, subsetB))
        return 0;
    if (setB < setA || (setB == setA && subsetB <= subsetA))
        return 0;
    auto absolute = [this](int set, int subset) {
        int total = 0;
        for (int i = 1; i < set; ++i)
            total += m_sets[i - 1]->GetTotalCounts();
        return total + GetSetCountFromSubsetCount(set, subset, 0);
    };
    return absolute(setB, subsetB) - absolute(setA, subsetA);
}

int DrillSetListSingleton::GetCountsIn(int set, int subset) const
{
    int s = set, u = subset;
    if (!GetPreviousSubset(set, subset, s, u) || (s == set && u == subset))
        return 0;
    if (crv::ports::Settings().GetSkipHaltSubsets()) {
        // Back over halts, never past the first subset of a set.
        while (u > 0 && GetSubset(s, u)->IsHalt())
            --u;
    }
    return CountsBetween(s, u, set, subset);
}

int DrillSetListSingleton::GetCountsOut(int set, int subset) const
{
    int s = set, u = subset;
    const bool found = crv::ports::Settings().GetSkipHaltSubsets() ? GetNextNonHaltSubset(set, subset, s, u)
                                                                   : GetNextSubset(set, subset, s, u);
    return found ? CountsBetween(set, subset, s, u) : 0;
}

int DrillSetListSingleton::GetTotalSubsetCount() const
{
    int total = 0;
    for (const auto& s : m_sets)
        total += s->GetNumberOfSubsets();
    return total;
}

int DrillSetListSingleton::GetSubsetIndex(int set, int subset) const
{
    int index = 0;
    for (int i = 1; i < set && i <= GetNumberOfSets(); ++i)
        index += m_sets[i - 1]->GetNumberOfSubsets();
    return index + subset;
}

void DrillSetListSingleton::GetSetAndSubsetFromIndex(int index, int& set, int& subset) const
{
    if (index < 0)
        return;
    for (int i = 1; i <= GetNumberOfSets(); ++i) {
        const int n = m_sets[i - 1]->GetNumberOfSubsets();
        if (index < n) {
            set = i;
            subset = index;
            return;
        }
        index -= n;
    }
}

int DrillSetListSingleton::GetCurrentSubsetIndex() const
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    return GetSubsetIndex(set, subset);
}

int DrillSetListSingleton::CountSubsetsInRange(int startSet, int startSubset, int endSet, int endSubset) const
{
    int n = 1;
    int s = startSet, u = startSubset;
    while (s < endSet || (s == endSet && u < endSubset)) {
        int ns = s, nu = u;
        if (!GetNextSubset(s, u, ns, nu))
            break;
        s = ns;
        u = nu;
        ++n;
    }
    return n;
}

int DrillSetListSingleton::CountNonHaltSubsetsInRange(int startSet, int startSubset, int endSet, int endSubset) const
{
    int n = 0;
    int s = startSet, u = startSubset;
    while (true) {
        if (Subset* sub = GetSubset(s, u); sub && !sub->IsHalt())
            ++n;
        if (!(s < endSet || (s == endSet && u < endSubset)))
            break;
        int ns = s, nu = u;
        if (!GetNextSubset(s, u, ns, nu))
            break;
        s = ns;
        u = nu;
    }
    return n;
}

bool DrillSetListSingleton::GetNextSubset(int set, int subset, int& outSet, int& outSubset) const
{
    if (set == -1)
        set = GetCurrentSet(&subset);
    if (!IsValidSubset(set, subset)) {
        // An invalid start gives the drill's last subset.
        if (!m_sets.empty()) {
            outSet = GetNumberOfSets();
            outSubset = m_sets.back()->GetNumberOfSubsets() - 1;
        }
        return false;
    }
    if (subset + 1 < m_sets[set - 1]->GetNumberOfSubsets()) {
        outSet = set;
        outSubset = subset + 1;
        return true;
    }
    if (set < GetNumberOfSets()) {
        outSet = set + 1;
        outSubset = 0;
        return true;
    }
    outSet = set;
    outSubset = subset;
    return false;
}

bool DrillSetListSingleton::GetPreviousSubset(int set, int subset, int& outSet, int& outSubset) const
{
    if (set == -1)
        set = GetCurrentSet(&subset);
    if (!IsValidSubset(set, subset)) {
        outSet = 1;
        outSubset = 0;
        return false;
    }
    if (subset > 0) {
        outSet = set;
        outSubset = subset - 1;
        return true;
    }
    if (set > 1) {
        outSet = set - 1;
        outSubset = m_sets[set - 2]->GetNumberOfSubsets() - 1;
        return true;
    }
    outSet = set;
    outSubset = subset;
    return false;
}

bool DrillSetListSingleton::GetNextNonHaltSubset(int set, int subset, int& outSet, int& outSubset) const
{
    int s = set, u = subset;
    while (true) {
        int ns = s, nu = u;
        if (!GetNextSubset(s, u, ns, nu))
            return false;
        s = ns;
        u = nu;
        // Reaching a following set ends the search.
        if (!GetSubset(s, u)->IsHalt() || (u == 0 && s > set)) {
            outSet = s;
            outSubset = u;
            return true;
        }
    }
}

bool DrillSetListSingleton::GetNextPrintedSubset(int set, int subset, int& outSet, int& outSubset) const
{
    if (crv::ports::Settings().GetSkipHaltSubsets())
        return GetNextNonHaltSubset(set, subset, outSet, outSubset);
    return GetNextSubset(set, subset, outSet, outSubset);
}

void DrillSetListSingleton::MoveToNextSubset(int& set, int& subset, int& count) const
{
    int s = set, u = subset;
    if (!GetNextSubset(set, subset, s, u))
        return;
    set = s;
    subset = u;
    count = GetSetCountFromSubsetCount(s, u, 0);
}

void DrillSetListSingleton::MoveToPreviousSubset(int& set, int& subset, int& count) const
{
    int s = set, u = subset;
    if (!GetPreviousSubset(set, subset, s, u))
        return;
    set = s;
    subset = u;
    count = GetSetCountFromSubsetCount(s, u, 0);
}

void DrillSetListSingleton::MoveToNextSubset(CountPosition& position) const
{
    int set = position.GetSet(), subset = position.GetSubset(), count = position.GetCount();
    MoveToNextSubset(set, subset, count);
    position.Set(set, count, subset);
}

void DrillSetListSingleton::MoveToPreviousSubset(CountPosition& position) const
{
    int set = position.GetSet(), subset = position.GetSubset(), count = position.GetCount();
    MoveToPreviousSubset(set, subset, count);
    position.Set(set, count, subset);
}

CountPosition DrillSetListSingleton::GetCurrentCountPosition() const
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    return CountPosition(set, m_currentCount, subset);
}

int DrillSetListSingleton::GetCurrentSet(int* subset) const
{
    if (m_currentSet < 1 || m_currentSet > GetNumberOfSets()) {
        wxLogError("DrillSetListSingleton::GetCurrentSet: out of range. currentSet=%i", m_currentSet);
        if (subset)
            *subset = 0;
        return 1;
    }
    if (subset)
        *subset = m_sets[m_currentSet - 1]->GetCurrentSubsetIndex();
    return m_currentSet;
}

int DrillSetListSingleton::GetCurrentCountInSubset() const
{
    return GetCountInSubset(m_currentSet, m_currentCount);
}

bool DrillSetListSingleton::SetCurrentSetAndCount(int set, int count)
{
    if (crv::ports::Tools().IsToolBusy()) {
        crv::ports::Messages().Beep();
        return false;
    }
    if (set == 0) {
        wxLogDebug("DrillSetListSingleton::SetCurrentSetAndCount: _currentSet should never be 0.");
        return false;
    }
    if (set < 0 || set > GetNumberOfSets()) {
        wxLogDebug("DLS::SetCurentSetAndCount drillset %i, %i doesn't exist.", set, count);
        return false;
    }
    DrillSet& ds = *m_sets[set - 1];
    count = std::clamp(count, 0, std::max(0, ds.GetTotalCounts() - 1));
    const bool setChanged = set != m_currentSet;
    m_currentSet = set;
    m_currentCount = count;
    ds.SetCurrentSubset(GetSubsetAtCount(set, count));
    for (const auto& p : Performers().GetPerformerList())
        p->SetCurrentSetAndCount(set, count);

    // The timeline's update writes the moment's read-outs.
    UpdateTimeline();
    crv::ports::Tools().UpdateToolDisplay();
    if (setChanged)
        crv::ports::Views().PageSetChanged();
    // The largest step belongs to the moment, and a drill replaced under the selection changes its count.
    Performers().WriteSelectionReadouts();
    return true;
}

void DrillSetListSingleton::prv_WriteMomentReadouts()
{
    if (m_currentSet < 1 || m_currentSet > GetNumberOfSets())
        return;
    const DrillSet& ds = *m_sets[m_currentSet - 1];
    m_setCountInfo = _("Set: ") + GetSetLabel(m_currentSet, ds.GetCurrentSubsetIndex()) + _("         Count: ")
        + std::to_wstring(m_currentCount) + L"/" + std::to_wstring(ds.GetTotalCounts());
    m_tempoInfo = TempoInfoText(crv::ports::Timeline().GetTimeMsAt(m_currentSet, m_currentCount), ds.GetTempo());
}

namespace {

// The number's decimal digits, at least digits of them, at the end of out.
void AppendDigits(std::wstring& out, long long value, int digits)
{
    wchar_t text[24];
    int n = 0;
    do {
        text[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value > 0 || n < digits);
    while (n > 0)
        out += text[--n];
}

} // namespace

wxString DrillSetListSingleton::TempoInfoText(long long ms, float tempo)
{
    if (ms < 0)
        return wxString("00:00:00") + "   " + _("Tempo:") + " 0";
    std::wstring text;
    text.reserve(40);
    AppendDigits(text, ms / 60000, 2);
    text += L':';
    AppendDigits(text, ms / 1000 % 60, 2);
    text += L':';
    AppendDigits(text, ms % 1000, 3);
    text += L"   ";
    text += _("Tempo:").ToStdWstring();
    text += L' ';
    // The C library writes the decimal point of the locale, as the toolkit's formatting did.
    char number[64];
    const int written = std::snprintf(number, sizeof number, "%3.1f", static_cast<double>(tempo));
    text.append(number, number + std::clamp(written, 0, static_cast<int>(sizeof number) - 1));
    return wxString(text);
}

bool DrillSetListSingleton::SetCurrentSubsetAndCount(int set, int subset, int count)
{
    if (!IsValidSubset(set, subset))
        return false;
    return SetCurrentSetAndCount(set, GetSetCountFromSubsetCount(set, subset, count));
}

bool DrillSetListSingleton::SetCurrentCountInSubset(int count)
{
    int subset = 0;
    const int set = GetCurrentSet(&subset);
    return SetCurrentSubsetAndCount(set, subset, count);
}

bool DrillSetListSingleton::NextCount()
{
    if (m_currentCount + 1 < GetTotalCountsForSet(m_currentSet))
        return SetCurrentSetAndCount(m_currentSet, m_currentCount + 1);
    return SetCurrentSetAndCount(m_currentSet + 1, 0);
}

bool DrillSetListSingleton::PreviousCount()
{
    if (m_currentCount > 0)
        return SetCurrentSetAndCount(m_currentSet, m_currentCount - 1);
    if (m_currentSet > 1)
        return SetCurrentSetAndCount(m_currentSet - 1, GetTotalCountsForSet(m_currentSet - 1) - 1);
    return false;
}

float DrillSetListSingleton::GetTempo(int set) const
{
    DrillSet* s = FindDrillSet(set);
    return s ? s->GetTempo() : 0.0f;
}

void DrillSetListSingleton::SetTempo(float tempo, int set)
{
    DrillSet* s = FindDrillSet(set);
    if (s)
        s->SetTempo(std::clamp(tempo, 40.0f, 300.0f));
    UpdateTimeline();
}

void DrillSetListSingleton::SetStartingSet(int startingSet)
{
    m_startingSet = startingSet;
    crv::ports::Frame().StartingSetChanged(startingSet);
}

wxString DrillSetListSingleton::GetSetLabel(int set, int subset) const
{
    // Written at every count of playback: the number without the formatting machinery.
    wxString label(std::to_wstring(GetDisplaySetNumber(set)));
    if (subset <= 0 || !IsValidSubset(set, subset))
        return label;
    if (GetSubset(set, subset)->IsHalt())
        return label + "Halt";
    int letters = 0;
    for (int u = 1; u <= subset; ++u)
        if (!GetSubset(set, u)->IsHalt())
            ++letters;
    return label + wxString(static_cast<wxChar>('A' - 1 + letters));
}

wxString DrillSetListSingleton::GetSubsetSuffix(int set, int subset, bool withNumber) const
{
    if (subset <= 0 || !IsValidSubset(set, subset))
        return wxString();
    if (GetSubset(set, subset)->IsHalt())
        return "Halt";
    if (withNumber)
        return wxString::Format(" Subset %d", subset);
    int letters = 0;
    for (int u = 1; u <= subset; ++u)
        if (!GetSubset(set, u)->IsHalt())
            ++letters;
    return wxString(static_cast<wxChar>('A' - 1 + letters));
}

bool DrillSetListSingleton::HasRehearsalMark(int set, int subset) const
{
    Subset* s = IsValidSubset(set, subset) ? GetSubset(set, subset) : nullptr;
    if (!s) {
        wxLogDebug("DrillSetListSingleton::HasRehearsalMark: subset (%d, %d) does not exist", set, subset);
        return false;
    }
    return s->HasRehearsalMark();
}

wxString DrillSetListSingleton::GetRehearsalMarkText(int set, int subset) const
{
    if (m_sets.empty())
        return wxString();
    if (set == -1)
        set = GetCurrentSet(&subset);
    if (!IsValidSubset(set, subset)) {
        set = GetNumberOfSets();
        subset = m_sets.back()->GetNumberOfSubsets() - 1;
    }
    const Subset* target = GetSubset(set, subset);
    if (target->GetRehearsalMarkOverride())
        return "[" + *target->GetRehearsalMarkOverride() + "]";
    int marks = 0;
    for (int s = 1; s <= set; ++s) {
        const int last = s == set ? subset : m_sets[s - 1]->GetNumberOfSubsets() - 1;
        for (int u = 0; u <= last; ++u)
            if (m_sets[s - 1]->GetSubset(u)->HasRehearsalMark())
                ++marks;
    }
    // Before the first mark there is no letter to go back from: it reads as the first one.
    const int k = std::max(0, marks - 1 + (crv::ports::Frame().GetStartingRehearsalLetter() - 'A'));
    // Letters count on as columns do: Z, AA ... AZ, BA ... ZZ, AAA.
    wxString letters;
    for (int n = k + 1; n > 0; n = (n - 1) / 26)
        letters.Prepend(wxString(static_cast<wxChar>('A' + (n - 1) % 26)));
    return "[" + letters + "]";
}

int DrillSetListSingleton::GetPageCount() const
{
    if (!crv::ports::Views().GetSkipHaltPages())
        return GetTotalSubsetCount();
    int pages = 0;
    for (const auto& s : m_sets)
        pages += s->GetPageCount();
    return pages;
}

int DrillSetListSingleton::GetPageNumber(int set, int subset) const
{
    if (!crv::ports::Views().GetSkipHaltPages())
        return GetSubsetIndex(set, subset);
    int page = 0;
    for (int s = 1; s < set && s <= GetNumberOfSets(); ++s)
        page += m_sets[s - 1]->GetPageCount();
    DrillSet* ds = FindDrillSet(set);
    if (!ds)
        return page;
    for (int u = 1; u <= subset && u < ds->GetNumberOfSubsets(); ++u)
        if (!ds->GetSubset(u)->IsHalt())
            ++page;
    return page;
}

bool DrillSetListSingleton::GetSetAndSubsetFromPage(int page, int& set, int& subset) const
{
    if (page < 0)
        return false;
    if (!crv::ports::Views().GetSkipHaltPages()) {
        if (page >= GetTotalSubsetCount())
            return false;
        GetSetAndSubsetFromIndex(page, set, subset);
        return true;
    }
    for (int s = 1; s <= GetNumberOfSets(); ++s) {
        const DrillSet& ds = *m_sets[s - 1];
        const int pages = ds.GetPageCount();
        if (page < pages) {
            set = s;
            if (page == 0) {
                subset = 0;
                return true;
            }
            for (int u = 1; u < ds.GetNumberOfSubsets(); ++u)
                if (!ds.GetSubset(u)->IsHalt() && --page == 0) {
                    subset = u;
                    return true;
                }
            return false;
        }
        page -= pages;
    }
    return false;
}

void DrillSetListSingleton::UpdateSubsetPrintFlags()
{
    const auto& performers = Performers().GetPerformerList();
    const int last = GetNumberOfSets();
    for (int s = 1; s <= last; ++s) {
        DrillSet& ds = *m_sets[s - 1];
        for (int u = 0; u < ds.GetNumberOfSubsets(); ++u) {
            // The drill's final subset has no move after it to measure: its flag stays as the designer set it.
            if (s == last && u == ds.GetNumberOfSubsets() - 1)
                break;
            bool still = true;
            for (const auto& p : performers)
                if (p->HasSubset(s, u) && p->GetLengthOfPathForSet(s, u) > 0.0f) {
                    still = false;
                    break;
                }
            ds.GetSubset(u)->SetHalt(still);
        }
    }
}

namespace {
// A new set's page is framed as the one before it: with the default framing it would print zoomed in.
void CopyPageFraming(const DrillSet& from, DrillSet& to)
{
    const Subset& last = *from.GetSubset(from.GetNumberOfSubsets() - 1);
    Subset& first = *to.GetSubset(0);
    double sx = 0, sy = 0;
    last.GetPageScale(sx, sy);
    first.SetPageScale(sx, sy);
    first.SetPageOffset(last.GetPageOffset());
    first.SetPageViewLocked(last.IsPageViewLocked());
}
} // namespace

void DrillSetListSingleton::AddNewSet(int counts, int set, bool addToPerformers, bool append)
{
    counts = std::max(1, counts);
    int at = 0;
    if (m_sets.empty() || append) {
        auto ds = std::make_unique<DrillSet>();
        ds->SetTotalCounts(counts);
        if (!m_sets.empty())
            CopyPageFraming(*m_sets.back(), *ds);
        m_sets.push_back(std::move(ds));
        at = GetNumberOfSets();
    } else {
        at = set == -1 ? m_currentSet : std::clamp(set, 1, GetNumberOfSets());
        const DrillSet& model = *m_sets[std::max(at - 1, 1) - 1];
        auto ds = std::make_unique<DrillSet>();
        ds->SetTotalCounts(model.GetTotalCounts());
        ds->SetTempo(model.GetTempo());
        CopyPageFraming(model, *ds);
        m_sets.insert(m_sets.begin() + (at - 1), std::move(ds));
        SwapFirstSubsets(at, at + 1);
        if (m_currentSet >= at)
            ++m_currentSet;
    }
    if (addToPerformers)
        Performers().InsertSetIntoPerformers(at);
    AdjustDrillFormNamesFrom(at);
    crv::ports::Timeline().TimelineStructureChanged();
}

void DrillSetListSingleton::PrependSet()
{
    if (m_sets.empty()) {
        AddNewSet(8, -1, true, true);
        return;
    }
    const DrillSet& first = *m_sets.front();
    auto ds = std::make_unique<DrillSet>();
    ds->SetTempo(first.GetTempo());
    Subset settings = *first.GetSubset(0);
    if (settings.GetForms())
        settings.GetForms()->Clear();
    settings.GetGroups().Clear();
    *ds->GetSubset(0) = settings;
    ds->SetTotalCounts(first.GetTotalCounts());
    m_sets.insert(m_sets.begin(), std::move(ds));
    ++m_currentSet;
    Performers().InsertSetIntoPerformers(1);
    AdjustDrillFormNamesFrom(2);
    crv::ports::Timeline().TimelineStructureChanged();
}

bool DrillSetListSingleton::RemoveSetOrSubset(int set, int subset, bool mergeCounts)
{
    // The set list takes the set or subset from every performer as well.
    if (subset != 0) {
        const DrillSet* drillSet = GetDrillSetAt(set);
        const int before = drillSet ? drillSet->GetNumberOfSubsets() : 0;
        DeleteSubset(set, subset);
        drillSet = GetDrillSetAt(set);
        return (drillSet ? drillSet->GetNumberOfSubsets() : 0) < before;
    }
    const int counts = GetTotalCountsForSet(set);
    const int before = GetNumberOfSets();
    DeleteSet(set);
    if (GetNumberOfSets() == before)
        return false;
    if (mergeCounts) {
        crv::ports::Timeline().RemoveSetTime(set);
        if (set > 1)
            SetCountsForSet(set - 1, GetTotalCountsForSet(set - 1) + counts);
    }
    if (set < GetNumberOfSets())
        SetCountsForSet(set, GetTotalCountsForSet(set));
    return true;
}

void DrillSetListSingleton::DeleteSet(int set)
{
    if (set == -1)
        set = m_currentSet;
    if (set < 1 || set > GetNumberOfSets())
        return;
    if (GetNumberOfSets() < 2) {
        wxLogWarning("DrillSetListSingleton::DeleteSet: a drill keeps at least one set");
        return;
    }
    Performers().DeleteSetFromPerformers(set);
    m_sets.erase(m_sets.begin() + (set - 1));
    if (m_currentSet > set || m_currentSet > GetNumberOfSets())
        --m_currentSet;
    m_currentSet = std::clamp(m_currentSet, 1, GetNumberOfSets());
    AdjustDrillFormNamesFrom(set);
    crv::ports::Timeline().TimelineStructureChanged();
    SetCurrentSetAndCount(m_currentSet, std::min(m_currentCount, GetTotalCountsForSet(m_currentSet) - 1));
}

void DrillSetListSingleton::DeleteSubset(int set, int subset)
{
    if (set == -1)
        set = GetCurrentSet(&subset);
    if (!IsValidSubset(set, subset))
        return;
    if (subset == 0) {
        // The first subset starts the set's motion; its counts would have nowhere to go.
        wxLogWarning("DrillSetListSingleton::DeleteSubset: the first subset of a set can't be deleted");
        return;
    }
    DrillSet& ds = *m_sets[set - 1];
    Performers().DeleteSubsetFromPerformers(set, subset);
    const int counts = ds.GetSubset(subset)->GetCounts();
    ds.RemoveSubset(subset);
    Subset* before = ds.GetSubset(subset - 1);
    before->SetCounts(before->GetCounts() + counts);
    AdjustDrillFormNamesFrom(set);
    crv::ports::Timeline().TimelineStructureChanged();
    if (set == m_currentSet)
        SetCurrentSetAndCount(m_currentSet, m_currentCount);
}

void DrillSetListSingleton::ClearSets()
{
    m_sets.clear();
    m_startingSet = 1;
    m_currentSet = 1;
    m_currentCount = 0;
}

void DrillSetListSingleton::ConvertSetToSubset(int set, bool halt)
{
    if (set == -1)
        set = m_currentSet;
    if (set < 2 || set > GetNumberOfSets())
        return;
    const int prev = set - 1;
    DrillSet& before = *m_sets[prev - 1];
    DrillSet& joined = *m_sets[set - 1];
    const int lastSubset = before.GetNumberOfSubsets() - 1;
    const int shift = before.GetTotalCounts();
    joined.GetSubset(0)->SetHalt(halt);

    for (const auto& p : Performers().GetPerformerList()) {
        if (p->GetSetDataCount() < set)
            continue;
        PerformerSetData& a = *p->GetSetData(prev);
        // The joined paths already end where the drill goes on.
        std::unique_ptr<PerformerSetData> b = p->RemoveSetData(set, false);
        if (a.GetMotionControl() && b->GetMotionControl())
            a.GetMotionControl()->AppendFrom(*b->GetMotionControl(), lastSubset);
        if (a.GetCountEvents() && b->GetCountEvents())
            a.GetCountEvents()->AppendShifted(*b->GetCountEvents(), shift);
        for (const auto& d : b->GetSubsetDataList()) {
            PerformerSubsetData& moved = a.InsertSubset(d.GetSubset() + lastSubset + 1);
            moved.SetLabel(d.GetLabelDirection(), d.GetLabelLength());
            moved.SetFormName(d.GetFormName());
            moved.SetStartPosition(d.GetSubset() == 0 ? b->GetPosition() : d.GetStartPosition());
        }
    }
    const int moving = joined.GetNumberOfSubsets();
    for (int i = 0; i < moving; ++i)
        before.InsertSubset(before.GetNumberOfSubsets(), joined.RemoveSubset(0));
    m_sets.erase(m_sets.begin() + (set - 1));
    // With music the joined set's time goes with it; the set before now spans both times (and takes its tempo).
    if (crv::ports::Timeline().UsesMusicTimes())
        crv::ports::Timeline().RemoveSetTime(set);
    for (const auto& p : Performers().GetPerformerList())
        if (PerformerSetData* a = p->GetSetData(prev))
            if (auto* m = a->GetMotionControl())
                m->RecalculatePercents(before.GetTotalCounts());
    AdjustDrillFormNamesFrom(prev);
    crv::ports::Timeline().TimelineStructureChanged();
    m_currentSet = prev;
    SetCurrentSubsetAndCount(prev, lastSubset + 1, 0);
}

void DrillSetListSingleton::ConvertSubsetToSet(int set, int subset)
{
    if (set == -1 && subset == -1)
        set = GetCurrentSet(&subset);
    if (subset <= 0 || !IsValidSubset(set, subset))
        return;
    DrillSet& old = *m_sets[set - 1];
    const int start = GetSetCountFromSubsetCount(set, subset, 0);
    // The new set starts where the subset's first count lay on the music (count 1 of a set is its time).
    const bool withMusic = crv::ports::Timeline().UsesMusicTimes();
    const int musicTime = withMusic ? crv::ports::Timeline().GetTimeAtSetAndCount(set, start + 1) : 0;

    for (const auto& p : Performers().GetPerformerList()) {
        if (p->GetSetDataCount() < set)
            continue;
        // Every performer starts the subset, so its motion can be cut there.
        p->InsertSubset(set, subset, start);
        PerformerSetData& a = *p->GetSetData(set);
        auto b = std::make_unique<PerformerSetData>(p->GetPositionAtSubset(set, subset));
        for (const auto& d : a.GetSubsetDataList()) {
            if (d.GetSubset() < subset)
                continue;
            PerformerSubsetData& moved = b->InsertSubset(d.GetSubset() - subset);
            moved.SetLabel(d.GetLabelDirection(), d.GetLabelLength());
            moved.SetFormName(d.GetFormName());
            if (d.GetSubset() > subset)
                moved.SetStartPosition(d.GetStartPosition());
        }
        for (int u = a.GetLastSubset(); u >= subset; --u)
            a.RemoveSubsetData(u);
        if (auto* m = a.GetMotionControl()) {
            b->SetMotionControl(m->SplitOffFromSubset(subset));
            m->RecalculatePercents(start);
        }
        if (auto* e = a.GetCountEvents())
            b->SetCountEvents(e->SplitOffAt(start));
        p->InsertSetData(set + 1, std::move(b));
    }

    auto fresh = std::make_unique<DrillSet>();
    fresh->SetTempo(old.GetTempo());
    const int moving = old.GetNumberOfSubsets() - subset;
    for (int i = 0; i < moving; ++i)
        fresh->InsertSubset(fresh->GetNumberOfSubsets(), old.RemoveSubset(subset));
    fresh->RemoveSubset(0); // the new set's own blank subset
    fresh->GetSubset(0)->SetHalt(false);
    m_sets.insert(m_sets.begin() + set, std::move(fresh));
    for (const auto& p : Performers().GetPerformerList())
        if (PerformerSetData* b = p->GetSetData(set + 1))
            if (auto* m = b->GetMotionControl())
                m->RecalculatePercents(GetTotalCountsForSet(set + 1));
    AdjustDrillFormNamesFrom(set + 1);
    if (withMusic) {
        crv::ports::Timeline().InsertSetTime(set, musicTime);
        crv::ports::Timeline().CalculateTempoForSet(set);
        crv::ports::Timeline().CalculateTempoForSet(set + 1);
    }
    crv::ports::Timeline().TimelineStructureChanged();
    m_currentSet = set + 1;
    SetCurrentSetAndCount(set + 1, 0);
}

int DrillSetListSingleton::SplitSubsetAtCount(int set, int count)
{
    if (set == -1)
        set = m_currentSet;
    DrillSet* ds = FindDrillSet(set);
    if (!ds || count <= 0 || count >= ds->GetTotalCounts())
        return -1;
    const int u = GetSubsetAtCount(set, count);
    const int start = GetSetCountFromSubsetCount(set, u, 0);
    if (count == start)
        return -1;
    Subset& old = *ds->GetSubset(u);
    auto added = std::make_unique<Subset>();
    added->SetCounts(old.GetCounts() - (count - start));
    // The new subset keeps the old one's kind and page framing; marks, notes, forms and groups stay behind.
    added->SetHalt(old.IsHalt());
    double sx = 0, sy = 0;
    old.GetPageScale(sx, sy);
    added->SetPageScale(sx, sy);
    added->SetPageOffset(old.GetPageOffset());
    added->SetPageViewLocked(old.IsPageViewLocked());
    added->GetFocus() = old.GetFocus();
    old.SetCounts(count - start);
    ds->InsertSubset(u + 1, std::move(added));
    Performers().InsertSubsetAt(set, u + 1, true);
    AdjustDrillFormNamesFrom(set);
    crv::ports::Timeline().TimelineStructureChanged();
    return u + 1;
}

bool DrillSetListSingleton::SwapFirstSubsets(int setA, int setB)
{
    DrillSet* a = (setA >= 1 && setA <= GetNumberOfSets()) ? m_sets[setA - 1].get() : nullptr;
    DrillSet* b = (setB >= 1 && setB <= GetNumberOfSets()) ? m_sets[setB - 1].get() : nullptr;
    if (!a || !b)
        return false;
    const int countsA = a->GetSubset(0)->GetCounts();
    const int countsB = b->GetSubset(0)->GetCounts();
    a->SwapSubset(0, *b, 0);
    a->GetSubset(0)->SetCounts(countsA);
    b->GetSubset(0)->SetCounts(countsB);
    return true;
}

void DrillSetListSingleton::MoveSubsetStart(int newStartCount, int set, int subset)
{
    if (subset <= 0 || !IsValidSubset(set, subset))
        return;
    DrillSet& ds = *m_sets[set - 1];
    const int start = GetSetCountFromSubsetCount(set, subset, 0);
    const int shift = newStartCount - start;
    Subset& before = *ds.GetSubset(subset - 1);
    Subset& moved = *ds.GetSubset(subset);
    // Both subsets keep at least one count.
    if (before.GetCounts() + shift < 1 || moved.GetCounts() - shift < 1) {
        wxLogWarning(
            "DrillSetListSingleton::MoveSubsetStart: count %d would empty a subset of set %d", newStartCount, set);
        return;
    }
    before.SetCounts(before.GetCounts() + shift);
    moved.SetCounts(moved.GetCounts() - shift);
    Performers().MoveSubsetStart(newStartCount, set, subset);
    if (!m_sets.empty())
        SetCurrentSetAndCount(GetCurrentSet(), m_currentCount);
}

void DrillSetListSingleton::SetCountsForSet(int set, int total)
{
    if (set == -1 || set > GetNumberOfSets())
        set = m_currentSet;
    DrillSet* ds = FindDrillSet(set);
    if (!ds)
        return;
    if (total < ds->GetNumberOfSubsets()) {
        wxLogWarning("DrillSetListSingleton::SetCountsForSet: %d counts are too few for set %d", total, set);
        return;
    }
    if (set == m_currentSet && m_currentCount >= total)
        m_currentCount = total - 1;
    ds->SetTotalCounts(total);
    const int counts = ds->GetTotalCounts();
    for (const auto& p : Performers().GetPerformerList())
        if (p->GetSetDataCount() >= set)
            if (auto* m = p->GetSetData(set)->GetMotionControl())
                m->RecalculatePercents(counts);
    // With music the set's time span stays; its counts now share it.
    crv::ports::Timeline().CalculateTempoForSet(set);
    UpdateTimeline();
}

void DrillSetListSingleton::AdjustDrillFormNamesFrom(int set)
{
    wxLogStatus("DLS::AdjustDrillFormNamesFrom(set=%i)", set);
    for (int s = GetNumberOfSets(); s >= std::max(set, 1); --s)
        m_sets[s - 1]->RenameForms(s);
}

std::vector<std::shared_ptr<GroupableObject>> DrillSetListSingleton::prv_SelectedForms() const
{
    std::vector<std::shared_ptr<GroupableObject>> out;
    Subset* subset = GetSubset(-1, -1);
    if (!subset || !subset->GetForms())
        return out;
    for (int i = 0; i < subset->GetForms()->GetCount(); ++i) {
        auto form = subset->GetForms()->GetAt(i);
        if (auto* link = Link(form); link && link->GetFormState() == crv::code::FORM_STATE_SELECTED)
            out.push_back(form);
    }
    return out;
}

void DrillSetListSingleton::ClearFormSelection()
{
    if (!m_formSelection)
        return;
    for (int i = 0; i < m_formSelection->GetCount(); ++i)
        if (auto* link = Link(m_formSelection->GetAt(i));
            link && link->GetFormState() == crv::code::FORM_STATE_SELECTED)
            link->SetNormalState();
    m_formSelection->Clear();
}

void DrillSetListSingleton::DeSelectAllForms(const std::string& formName)
{
    for (const auto& form : prv_SelectedForms())
        if (form->GetName() != formName)
            Link(form)->SetInactiveState();
    if (formName.empty() && m_formSelection)
        m_formSelection->Clear();
}

void DrillSetListSingleton::SelectAllFormsOfSubset(int set, int subset)
{
    ClearFormSelection();
    Subset* s = GetSubset(set, subset);
    if (!s || !s->GetForms())
        return;
    for (int i = 0; i < s->GetForms()->GetCount(); ++i) {
        auto form = s->GetForms()->GetAt(i);
        if (auto* link = Link(form))
            link->SetSelectedState();
        if (m_formSelection)
            m_formSelection->Add(form);
    }
}

bool DrillSetListSingleton::HasSelectedForm() const
{
    return !prv_SelectedForms().empty();
}

void DrillSetListSingleton::CopySelectedForms()
{
    const auto selected = prv_SelectedForms();
    if (selected.empty() || !m_formClipboard)
        return;
    m_formClipboard->Clear();
    for (const auto& form : selected) {
        auto copy = Link(form)->CloneForm(false);
        if (auto* link = Link(copy))
            link->SetInactiveState();
        m_formClipboard->Add(copy);
    }
}

bool DrillSetListSingleton::HasCopiedForms() const
{
    return m_formClipboard && m_formClipboard->GetCount() > 0;
}

int DrillSetListSingleton::PasteForms()
{
    DrillSet* ds = FindDrillSet(-1);
    if (!ds || !HasCopiedForms())
        return 0;
    int pasted = 0;
    for (int i = 0; i < m_formClipboard->GetCount(); ++i) {
        auto* link = Link(m_formClipboard->GetAt(i));
        if (link && ds->AddForm(link->CloneForm(false), m_currentSet, false))
            ++pasted;
    }
    return pasted;
}

int DrillSetListSingleton::LoadForms()
{
    DrillSet* ds = FindDrillSet(-1);
    Subset* subset = GetSubset(-1, -1);
    if (!ds || !subset || !subset->GetForms()) {
        wxLogWarning("DLS::LoadForms: the current subset cannot hold forms");
        return 0;
    }
    crv::ports::FilesPort& files = crv::ports::Files();
    const std::optional<wxString> path = files.AskLoadPath();
    if (!path)
        return 0;
    // The file is read whole into a pod of its own first, so a damaged file adds nothing.
    std::unique_ptr<crv::SubsetFormsBase> loaded = crv::ModelExtensions::MakeSubsetForms();
    if (!loaded || !files.ReadForms(*path, *loaded))
        return 0;
    std::vector<std::shared_ptr<GroupableObject>> copies;
    for (int i = 0; i < loaded->GetCount(); ++i) {
        auto* link = Link(loaded->GetAt(i));
        // Performer names in a file belong to another drill: the forms arrive empty, as pasted ones do.
        auto copy = link ? link->CloneForm(false) : nullptr;
        if (auto* copyLink = Link(copy)) {
            copyLink->SetInactiveState();
            copies.push_back(copy);
        }
    }
    int added = 0;
    for (const auto& copy : copies)
        if (ds->AddForm(copy, m_currentSet, false))
            ++added;
    wxLogStatus("DLS::LoadForms: %i forms added from %s", added, *path);
    return added;
}

bool DrillSetListSingleton::SaveSelectedForms()
{
    crv::ports::FilesPort& files = crv::ports::Files();
    const auto selected = prv_SelectedForms();
    if (selected.empty()) {
        crv::ports::Messages().ShowMessage(
            _("No forms are selected.  Select the forms to save first."), _("Save Forms"));
        return false;
    }
    std::unique_ptr<crv::SubsetFormsBase> pod = crv::ModelExtensions::MakeSubsetForms();
    if (!pod)
        return false;
    pod->Configure("COPY", true, false);
    for (const auto& form : selected) {
        // The performers stay with this drill; the file carries the shapes only.
        auto copy = Link(form)->CloneForm(false);
        if (auto* link = Link(copy)) {
            link->SetInactiveState();
            pod->Add(copy);
        }
    }
    const std::optional<wxString> path = files.AskSavePath();
    if (!path)
        return false;
    return files.WriteForms(*path, *pod);
}

void DrillSetListSingleton::CopyAllFormsOfSubset(int set, int subset)
{
    SelectAllFormsOfSubset(set, subset);
    CopySelectedForms();
}

void DrillSetListSingleton::DeleteAllFormsOfSubset(int set, int subset)
{
    SelectAllFormsOfSubset(set, subset);
    DeleteSelectedForms();
}

void DrillSetListSingleton::DeleteSelectedForms()
{
    Subset* subset = GetSubset(-1, -1);
    if (!subset || !subset->GetForms())
        return;
    for (const auto& form : prv_SelectedForms()) {
        for (const auto& name : Link(form)->GetPerformerNames())
            if (auto p = Performers().FindPerformer(name))
                p->RemoveFormWithName(form->GetName());
        subset->GetForms()->RemoveByName(form->GetName());
    }
    ClearFormSelection();
}

void DrillSetListSingleton::MoveSelectedForms(const VECTOR3& delta)
{
    for (const auto& form : prv_SelectedForms())
        Link(form)->MoveBy(delta);
}

void DrillSetListSingleton::FlipSelectedForms(int axis)
{
    if (m_formSelection && m_formSelection->GetCount() > 0)
        m_formSelection->Flip(axis);
}

bool DrillSetListSingleton::RemovePerformerFromFormByName(const std::string& performerName, const std::string& formName)
{
    // A bull-pen row is no form of a set: the pen itself lets the performer go, in every set at once.
    if (formName.rfind("BullPen ", 0) == 0) {
        const bool inPen = crv::ports::Field().GetBullPenPlaceName(performerName) == formName;
        crv::ports::Field().RemoveFromBullPen(formName, performerName);
        return inPen;
    }
    int set = 0, subset = 0;
    bool removed = false;
    if (Performer::ParseFormSetAndSubset(formName, set, subset)) {
        Subset* s = GetSubset(set, subset);
        auto form = s && s->GetForms() ? s->GetForms()->FindByName(formName) : nullptr;
        if (auto* link = Link(form))
            removed = link->RemovePerformer(performerName);
    }
    if (auto p = Performers().FindPerformer(performerName)) {
        removed = removed || p->HasFormName(formName);
        p->RemoveFormWithName(formName);
    }
    return removed;
}

void DrillSetListSingleton::SetSelectionInfo(const wxString& text)
{
    m_selectionInfo = text;
    crv::ports::Views().ShowStatus(text);
    UpdateTimeline();
}

void DrillSetListSingleton::SetRotationInfo(const wxString& text)
{
    m_rotationInfo = text;
}

void DrillSetListSingleton::SetLargestStepInfo(const wxString& text)
{
    m_largestStepInfo = _("Largest Step: ") + text;
}

// Whatever changed the timeline (a tempo, counts, a set's music time) changes the moment's time, tempo or total:
// its read-outs follow at once, not at the next move.
void DrillSetListSingleton::UpdateTimeline()
{
    crv::ports::Timeline().TimelineChanged();
    prv_WriteMomentReadouts();
}

void DrillSetListSingleton::EmitJson(wxJSONValue& root) const
{
    wxJSONValue sets(wxJSONTYPE_ARRAY);
    for (const auto& s : m_sets) {
        wxJSONValue o(wxJSONTYPE_OBJECT);
        s->EmitJson(o);
        sets.Append(std::move(o));
    }
    root["setData"] = std::move(sets);
}

wxString DrillSetListSingleton::CheckJson(const wxJSONValue& setData)
{
    if (!setData.IsArray() || setData.Size() == 0)
        return "\"setData\" is not a list of sets";
    for (int i = 0; i < setData.Size(); ++i) {
        const wxString problem = DrillSet::CheckJson(setData[i]);
        if (!problem.empty())
            return wxString::Format("set %d of \"setData\": %s", i + 1, problem);
    }
    return wxString();
}

bool DrillSetListSingleton::ConvertJson(const wxJSONValue& setData)
{
    crv::MarkDrillChanged();
    if (!setData.IsArray() || setData.Size() == 0) {
        wxLogError("DrillSetListSingleton::ConvertJson: \"setData\" must be a non-empty array; the drill is unchanged");
        return false;
    }
    std::vector<std::unique_ptr<DrillSet>> sets;
    for (int i = 0; i < setData.Size(); ++i) {
        auto ds = std::make_unique<DrillSet>();
        if (setData[i].IsObject())
            ds->ConvertJson(setData[i]);
        else
            wxLogWarning("DrillSetListSingleton::ConvertJson: set %d is not an object; a default set is used", i + 1);
        sets.push_back(std::move(ds));
    }
    m_sets.swap(sets);
    m_currentSet = 1;
    m_currentCount = 0;
    return true;
}

void DrillSetListSingleton::LoadLegacyForms(boost::archive::text_iarchive& ar)
{
    if (formatVersion >= 0.9f)
        return;
    for (const auto& set : m_sets) {
        crv::SubsetFormsBase* forms = set->GetSubset(-1)->GetForms();
        if (!forms)
            throw std::runtime_error("DrillSetListSingleton::LoadLegacyForms: the drill holds forms but form support "
                                     "is missing");
        forms->Load(ar, formatVersion);
    }
}

void DrillSetListSingleton::SaveToArchive(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void DrillSetListSingleton::LoadFromArchive(boost::archive::text_iarchive& ar)
{
    crv::MarkDrillChanged();
    ar >> *this;
}

template <class Archive> void DrillSetListSingleton::save(Archive& ar, const unsigned int /*version*/) const
{
    const int count = GetNumberOfSets();
    ar << count;
    for (const auto& s : m_sets)
        ar << *s;
    ar << m_currentSet;
    ar << m_currentCount;
    ar << m_startingSet;
}

template <class Archive> void DrillSetListSingleton::load(Archive& ar, const unsigned int version)
{
    if (version > kArchiveVersion)
        throw std::runtime_error(
            "DrillSetListSingleton: record version " + std::to_string(version) + " is newer than this program");
    int count = 0;
    ar >> count;
    if (count < 0 || count > 10000)
        throw std::runtime_error("DrillSetListSingleton: bad number of sets " + std::to_string(count));
    std::vector<std::unique_ptr<DrillSet>> sets;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<DrillSet>();
        ar >> *s;
        sets.push_back(std::move(s));
    }
    int currentSet = 1, currentCount = 0, startingSet = 1;
    ar >> currentSet;
    ar >> currentCount;
    ar >> startingSet;
    // Only a complete record replaces the drill's sets.
    m_sets.swap(sets);
    m_currentSet = std::clamp(currentSet, 1, std::max(1, count));
    m_currentCount = std::clamp(currentCount, 0, std::max(0, GetTotalCountsForSet(m_currentSet) - 1));
    m_startingSet = startingSet;
}

template void DrillSetListSingleton::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillSetListSingleton::load(boost::archive::text_iarchive&, const unsigned int);
