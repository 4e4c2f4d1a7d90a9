#include "model/PerformerSetData.h"

#include "foundation/ArchiveStreamScope.h"
#include "foundation/ArchiveTokenReader.h"
#include "foundation/ArchiveTokenWriter.h"
#include "foundation/DrillRevision.h"
#include "foundation/PlainRecords.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPosition.h"
#include "model/ModelJson.h"
#include "platform/json/wxJSONValue.h"

#include <wx/log.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <stdexcept>

// Here rather than in a source of its own: the set data is what writes a FieldPosition through its pointer, so
// the registration is always linked in with it.
BOOST_CLASS_EXPORT_IMPLEMENT(FieldPosition)

namespace {
// Each thread reads records of its own (a drill's performers are read on several).
thread_local PerformerSetData* g_readingContext = nullptr;
} // namespace

namespace crv {
// Version 0 records held the subset data as the library's vector: read it as one, then keep it in place.
template <class Archive>
void serialize(Archive& ar, SmallVector<PerformerSubsetData, 1>& subsets, const unsigned int version)
{
    static_assert(Archive::is_loading::value, "subset data are written as plain numbers");
    std::vector<PerformerSubsetData> read;
    boost::serialization::load(ar, read, version);
    subsets.assign(read.begin(), read.end());
}
} // namespace crv

PerformerSetData::PerformerSetData()
    : PerformerSetData(VECTOR3())
{
}

PerformerSetData::PerformerSetData(const VECTOR3& dot)
    : m_position(dot)
    , m_motion(crv::ModelExtensions::MakeMotion())
    , m_countEvents(crv::ModelExtensions::MakeCountEvents())
{
    m_subsets.emplace_back(0);
    m_subsets.front().SetStartPosition(dot);
    if (m_motion) {
        m_motion->SetStartPosition(dot);
        m_motion->SetEndPosition(dot);
    }
}

PerformerSetData::PerformerSetData(ForReading)
{
    m_subsets.emplace_back(0);
}

PerformerSetData::PerformerSetData(const PerformerSetData& other)
{
    *this = other;
}

PerformerSetData& PerformerSetData::operator=(const PerformerSetData& other)
{
    if (this == &other)
        return *this;
    m_position = other.m_position;
    m_subsets = other.m_subsets;
    m_motion = other.m_motion ? other.m_motion->Clone() : nullptr;
    m_countEvents = other.m_countEvents ? other.m_countEvents->Clone() : nullptr;
    return *this;
}

PerformerSetData::~PerformerSetData() = default;

VECTOR3 PerformerSetData::GetPosition() const
{
    return m_position.GetPosition();
}

void PerformerSetData::SetPosition(const VECTOR3& point)
{
    crv::MarkDrillChanged();
    m_position.SetPosition(point);
    InsertSubset(0).SetStartPosition(point);
}

PerformerSubsetData* PerformerSetData::GetSubsetData(int subset)
{
    for (auto& d : m_subsets)
        if (d.GetSubset() == subset)
            return &d;
    return nullptr;
}

const PerformerSubsetData* PerformerSetData::GetSubsetData(int subset) const
{
    for (const auto& d : m_subsets)
        if (d.GetSubset() == subset)
            return &d;
    return nullptr;
}

PerformerSubsetData& PerformerSetData::InsertSubset(int subset)
{
    crv::MarkDrillChanged();
    auto it = std::find_if(m_subsets.begin(), m_subsets.end(), [&](const auto& d) { return d.GetSubset() >= subset; });
    if (it != m_subsets.end() && it->GetSubset() == subset)
        return *it;
    return *m_subsets.insert(it, PerformerSubsetData(subset));
}

bool PerformerSetData::RemoveSubsetData(int subset)
{
    crv::MarkDrillChanged();
    auto it = std::find_if(m_subsets.begin(), m_subsets.end(), [&](const auto& d) { return d.GetSubset() == subset; });
    if (it == m_subsets.end())
        return false;
    m_subsets.erase(it);
    return true;
}

void PerformerSetData::ShiftSubsetData(int firstSubset, int amount)
{
    crv::MarkDrillChanged();
    for (auto& d : m_subsets)
        if (d.GetSubset() >= firstSubset)
            d.SetSubset(d.GetSubset() + amount);
    std::stable_sort(
        m_subsets.begin(), m_subsets.end(), [](const auto& a, const auto& b) { return a.GetSubset() < b.GetSubset(); });
}

int PerformerSetData::GetLastSubset() const
{
    return m_subsets.empty() ? 0 : m_subsets.back().GetSubset();
}

void PerformerSetData::DeleteOrphanedSubsets(int set)
{
    crv::MarkDrillChanged();
    m_subsets.erase(std::remove_if(m_subsets.begin(), m_subsets.end(),
                        [&](const auto& d) { return d.GetSubset() > 0 && !IsValidSubset(set, d.GetSubset()); }),
        m_subsets.end());
}

crv::PerformerEventStateBase* PerformerSetData::GetCountEventState() const
{
    return m_countEvents ? &m_countEvents->GetStartState() : nullptr;
}

void PerformerSetData::SetStartHold(int subset, int counts)
{
    crv::MarkDrillChanged();
    if (!m_motion)
        return;
    if (m_motion->IsSubholdAtSubsetStart(subset)) {
        if (counts <= 0)
            m_motion->RemoveStartHold(subset);
        else
            m_motion->SetStartHoldCounts(subset, counts);
    } else if (counts > 0) {
        m_motion->AddStartHold(subset, counts);
    }
}

void PerformerSetData::SetEndHold(int subset, int counts)
{
    crv::MarkDrillChanged();
    if (!m_motion)
        return;
    if (m_motion->IsSubholdAtSubsetEnd(subset)) {
        if (counts <= 0)
            m_motion->RemoveEndHold(subset);
        else
            m_motion->SetEndHoldCounts(subset, counts);
    } else if (counts > 0) {
        m_motion->AddEndHold(subset, counts);
    }
}

void PerformerSetData::CopyFrom(int set, int firstSubset, int firstCount, const PerformerSetData& source,
    int lastSubset, int lastCount, bool copyPaths)
{
    crv::MarkDrillChanged();
    wxLogStatus("PerformerSetData::CopyFrom Set=%d, subset=%d, endSubset=%d", set, firstSubset, lastSubset);
    if (m_countEvents && source.m_countEvents && lastCount >= firstCount)
        m_countEvents->CopyRange(firstCount, lastCount, *source.m_countEvents);
    if (m_motion && source.m_motion)
        m_motion->CopyFrom(firstSubset, *source.m_motion, lastSubset, copyPaths);

    // The subset records of the range (only the first one's start without paths).
    const int last
        = copyPaths ? (lastSubset < 0 ? std::max(source.GetLastSubset(), GetLastSubset()) : lastSubset) : firstSubset;
    if (copyPaths)
        m_subsets.erase(std::remove_if(m_subsets.begin(), m_subsets.end(),
                            [&](const auto& d) {
                                return d.GetSubset() > 0 && d.GetSubset() >= firstSubset && d.GetSubset() <= last
                                    && !source.HasSubset(d.GetSubset());
                            }),
            m_subsets.end());
    for (const auto& d : source.m_subsets) {
        if (d.GetSubset() < firstSubset || d.GetSubset() > last)
            continue;
        PerformerSubsetData& mine = InsertSubset(d.GetSubset());
        if (copyPaths)
            mine = d;
        else
            mine.SetStartPosition(d.GetStartPosition());
        if (d.GetSubset() == 0)
            m_position.SetPosition(source.GetPosition());
    }
    if (firstSubset == 0 && copyPaths && m_countEvents && source.m_countEvents)
        m_countEvents->GetStartState().Assign(source.m_countEvents->GetStartState());
}

void PerformerSetData::EmitJson(wxJSONValue& setObject, int set) const
{
    setObject["setId"] = set - 1;
    setObject["dot"] = crv::misc::FieldPointToJson(GetPosition());
    wxJSONValue subsets(wxJSONTYPE_ARRAY);
    for (const auto& d : m_subsets) {
        wxJSONValue s(wxJSONTYPE_OBJECT);
        s["subset"] = d.GetSubset();
        s["labelDirection"] = crv::misc::VectorToJson(d.GetLabelDirection());
        s["labelLength"] = static_cast<double>(d.GetLabelLength()) / 10.0;
        s["formName"] = d.GetFormName();
        s["position"] = crv::misc::FieldPointToJson(d.GetStartPosition());
        subsets.Append(std::move(s));
    }
    setObject["subsets"] = std::move(subsets);
    if (m_motion)
        m_motion->EmitJson(setObject);
    if (m_countEvents)
        m_countEvents->EmitJson(setObject);
}

void PerformerSetData::ConvertJson(const wxJSONValue& setObject)
{
    crv::MarkDrillChanged();
    VECTOR3 dot;
    if (crv::misc::FieldPointFromJson(setObject["dot"], dot))
        SetPosition(dot);
    const wxJSONValue& subsets = setObject["subsets"];
    if (subsets.IsArray()) {
        for (int i = 0; i < subsets.Size(); ++i) {
            const wxJSONValue& s = subsets[i];
            const int subset = crv::misc::JsonInt(s, "subset", -1);
            if (subset < 0) {
                wxLogWarning("PerformerSetData::ConvertJson: subset entry %d has no valid \"subset\", skipped", i);
                continue;
            }
            PerformerSubsetData& d = InsertSubset(subset);
            VECTOR2 direction = d.GetLabelDirection();
            crv::misc::VectorFromJson(s["labelDirection"], direction);
            const float length
                = static_cast<float>(crv::misc::JsonNumber(s, "labelLength", d.GetLabelLength() / 10.0) * 10.0);
            d.SetLabel(direction, length);
            d.SetFormName(s["formName"].StringUtf8());
            VECTOR3 start = d.GetStartPosition();
            if (crv::misc::FieldPointFromJson(s["position"], start))
                d.SetStartPosition(subset == 0 ? GetPosition() : start);
        }
    }
    if (m_motion && setObject["moves"].IsArray())
        m_motion->ConvertJson(setObject);
    if (m_countEvents)
        m_countEvents->ConvertJson(setObject);
}

PerformerSetData* PerformerSetData::GetReadingContext()
{
    return g_readingContext;
}

int PerformerSetData::GetSetCountForSubset(int set, int subset)
{
    return DrillSetListSingleton::GetInstance().GetSetCountFromSubsetCount(set, subset, 0);
}

bool PerformerSetData::IsValidSubset(int set, int subset)
{
    return DrillSetListSingleton::GetInstance().IsValidSubset(set, subset);
}

namespace {
// More subsets than a set can have counts: a record claiming them is broken or crafted.
constexpr int kMaxSubsets = 100000;
} // namespace

namespace {
// Stands for the set data's records in an archive's noted versions.
const char kRecordKey = 0;
} // namespace

void PerformerSetData::LoadRecord(boost::archive::text_iarchive& ar)
{
    crv::misc::ReadRecord(ar, *this, &kRecordKey);
}

void PerformerSetData::SaveRecord(crv::misc::ArchiveTokenWriter& out) const
{
    crv::misc::WriteRecord(out, *this, &kRecordKey, [this](crv::misc::ArchiveTokenWriter& w) { prv_SaveFields(w); });
}

template <class Archive> void PerformerSetData::save(Archive& ar, const unsigned int version) const
{
    crv::misc::ArchiveStreamScope::NoteVersion(&ar, &kRecordKey, version);
    crv::misc::ArchiveTokenWriter out(ar);
    prv_SaveFields(out);
}

void PerformerSetData::prv_SaveFields(crv::misc::ArchiveTokenWriter& out) const
{
    // The dot and the subset data as plain numbers and texts: the library's pointer, class and collection records
    // version 0 spent on them cost many times the numbers they carry.
    const VECTOR3 dot = m_position.GetPosition();
    out << dot.x << dot.y << dot.z;
    const int subsets = static_cast<int>(m_subsets.size());
    out << subsets;
    for (const auto& d : m_subsets) {
        const int subset = d.GetSubset();
        const VECTOR2& direction = d.GetLabelDirection();
        const float length = d.GetLabelLength();
        const VECTOR3& start = d.GetStartPosition();
        out << subset << direction.x << direction.y << length << d.GetFormName() << start.x << start.y << start.z;
    }
    const bool hasMotion = m_motion != nullptr;
    out << hasMotion;
    if (hasMotion)
        m_motion->Save(out);
    const bool hasEvents = m_countEvents != nullptr;
    out << hasEvents;
    if (hasEvents)
        m_countEvents->Save(out);
}

template <class Archive> void PerformerSetData::load(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error(
            "PerformerSetData: record version " + std::to_string(version) + " is newer than this program");
    // Version 0 keeps the dot and the subsets as the library's records of objects.
    crv::misc::RequirePlainRecords(version >= 1, "set data of version 0");
    crv::misc::ArchiveStreamScope::NoteVersion(&ar, &kRecordKey, version);
    crv::misc::ArchiveTokenReader in(ar);
    SubsetList subsets;
    if (version == 0) {
        Position* position = nullptr;
        ar >> position;
        const std::unique_ptr<Position> read(position);
        m_position.SetPosition(read ? read->GetPosition() : VECTOR3());
        ar >> subsets;
    } else {
        VECTOR3 dot;
        in >> dot.x >> dot.y >> dot.z;
        m_position.SetPosition(dot);
        int n = 0;
        in >> n;
        if (n < 0 || n > kMaxSubsets)
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                "set data record with an impossible number of subsets");
        // The usual one subset lies in place. Grown as the records come: a crafted count ends the input long
        // before it could ask for much memory.
        subsets.reserve(std::min(n, 8));
        for (int i = 0; i < n; ++i) {
            int subset = 0;
            VECTOR2 direction;
            float length = 0.0f;
            std::string formName;
            VECTOR3 start;
            in >> subset >> direction.x >> direction.y >> length >> formName >> start.x >> start.y >> start.z;
            PerformerSubsetData& d = subsets.emplace_back(subset);
            d.SetLabel(direction, length);
            d.SetFormName(formName);
            d.SetStartPosition(start);
        }
    }
    std::sort(
        subsets.begin(), subsets.end(), [](const auto& a, const auto& b) { return a.GetSubset() < b.GetSubset(); });
    subsets.erase(std::unique(subsets.begin(), subsets.end(),
                      [](const auto& a, const auto& b) { return a.GetSubset() == b.GetSubset(); }),
        subsets.end());
    subsets.erase(
        std::remove_if(subsets.begin(), subsets.end(), [](const auto& d) { return d.GetSubset() < 0; }), subsets.end());
    m_subsets = std::move(subsets);
    InsertSubset(0).SetStartPosition(m_position.GetPosition());

    g_readingContext = this;
    bool hasMotion = false;
    in >> hasMotion;
    if (hasMotion) {
        m_motion = crv::ModelExtensions::MakeMotion();
        if (!m_motion)
            throw std::runtime_error("PerformerSetData: the file holds motion paths but motion support is missing");
        m_motion->Load(ar);
    } else {
        m_motion.reset();
    }
    bool hasEvents = false;
    in >> hasEvents;
    if (hasEvents) {
        m_countEvents = crv::ModelExtensions::MakeCountEvents();
        if (!m_countEvents)
            throw std::runtime_error(
                "PerformerSetData: the file holds count events but count-event support is missing");
        if (version >= 1)
            m_countEvents->Load(ar);
        else
            m_countEvents->LoadFullLayout(ar);
    } else {
        m_countEvents.reset();
    }
}

template void PerformerSetData::save(boost::archive::text_oarchive&, const unsigned int) const;
template void PerformerSetData::load(boost::archive::text_iarchive&, const unsigned int);
