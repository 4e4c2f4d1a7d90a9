#include "files/ProductionInfo.h"

#include "foundation/ArchiveTypes.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/filename.h>
#include <wx/log.h>

#include <stdexcept>
#include <string>

namespace {

// The show file keeps its segments in the token form of a vector of segment pointers: vector preamble (0 0),
// count, item version 0, then before each segment the class id the archive gives the segment class. It is written
// by hand so that reading never lets a class id from the file choose what Boost constructs.
constexpr int kSegmentClassId = 2;
constexpr int kMaxSegments = 10000;

wxString NotesToFile(const wxString& notes)
{
    wxString out(notes);
    out.Replace("\n", wxString(wxUniChar(0x0F)));
    return out;
}

wxString NotesFromFile(const wxString& notes)
{
    wxString out(notes);
    out.Replace(wxString(wxUniChar(0x0F)), "\n");
    return out;
}

} // namespace

ProductionInfo::ProductionInfo()
{
    _segmentList.push_back(std::make_unique<ProductionSegment>());
}

ProductionInfo::ProductionInfo(const ProductionInfo& other)
    : _currentSegment(other._currentSegment)
    , _productionPath(other._productionPath)
{
    *this = other;
}

ProductionInfo& ProductionInfo::operator=(const ProductionInfo& other)
{
    if (this == &other)
        return *this;
    _name = other._name;
    _ensemble = other._ensemble;
    _notes = other._notes;
    _segmentList.clear();
    for (const auto& s : other._segmentList)
        _segmentList.push_back(std::make_unique<ProductionSegment>(*s));
    _saveDate = other._saveDate;
    return *this;
}

void ProductionInfo::CopyAll(const ProductionInfo& other)
{
    *this = other;
    _currentSegment = other._currentSegment;
    _productionPath = other._productionPath;
}

ProductionSegment* ProductionInfo::GetSegment(int index) const
{
    if (index == -1)
        index = _currentSegment;
    if (index < 0 || index >= GetSegmentCount())
        return nullptr;
    return _segmentList[static_cast<size_t>(index)].get();
}

ProductionSegment& ProductionInfo::EnsureCurrentSegment()
{
    if (ProductionSegment* current = GetCurrentSegment())
        return *current;
    if (_segmentList.empty())
        _segmentList.push_back(std::make_unique<ProductionSegment>());
    if (!GetCurrentSegment())
        _currentSegment = 0;
    return *GetCurrentSegment();
}

void ProductionInfo::Clear()
{
    _segmentList.clear();
    _currentSegment = 0;
    _name.clear();
    _ensemble.clear();
    _notes.clear();
    _productionPath.clear();
}

int ProductionInfo::FindSegmentByTitle(const wxString& title) const
{
    for (int i = GetSegmentCount() - 1; i >= 0; --i)
        if (_segmentList[static_cast<size_t>(i)]->GetTitle() == title)
            return i;
    return -1;
}

void ProductionInfo::MergeSegment(const ProductionSegment& segment)
{
    const int found = FindSegmentByTitle(segment.GetTitle());
    if (found >= 0) {
        _currentSegment = found;
        return;
    }
    SetSegmentCount(GetSegmentCount() + 1);
    *_segmentList.back() = segment;
    _currentSegment = GetSegmentCount() - 1;
}

void ProductionInfo::SetSegmentCount(int count)
{
    if (count < 0)
        count = 0;
    while (GetSegmentCount() > count)
        _segmentList.pop_back();
    while (GetSegmentCount() < count)
        _segmentList.push_back(std::make_unique<ProductionSegment>());
}

void ProductionInfo::InsertSegment(int index)
{
    if (index < 0 || index >= GetSegmentCount())
        return;
    _segmentList.insert(_segmentList.begin() + index, std::make_unique<ProductionSegment>());
}

void ProductionInfo::RemoveSegment(int index)
{
    if (index < 0 || index >= GetSegmentCount())
        return;
    _segmentList.erase(_segmentList.begin() + index);
    if (_currentSegment == index)
        _currentSegment = 0;
    else if (_currentSegment > index)
        --_currentSegment;
}

bool ProductionInfo::MoveSegmentUp(int index)
{
    if (index < 1) {
        wxLogError("ProductionInfo::MoveSegmentUp(%i) loc is too small.", index);
        return false;
    }
    if (index >= GetSegmentCount()) {
        wxLogError("ProductionInfo::MoveSegmentUp(%i) loc is too big.", index);
        return false;
    }
    std::swap(_segmentList[static_cast<size_t>(index)], _segmentList[static_cast<size_t>(index - 1)]);
    if (_currentSegment == index)
        _currentSegment = index - 1;
    else if (_currentSegment == index - 1)
        _currentSegment = index;
    return true;
}

bool ProductionInfo::MoveSegmentDown(int index)
{
    if (index < 0) {
        wxLogError("ProductionInfo::MoveSegmentDown(%i) loc is too small.", index);
        return false;
    }
    if (index + 1 >= GetSegmentCount()) {
        wxLogError("ProductionInfo::MoveSegmentDown(%i) loc is too big.", index);
        return false;
    }
    std::swap(_segmentList[static_cast<size_t>(index)], _segmentList[static_cast<size_t>(index + 1)]);
    if (_currentSegment == index)
        _currentSegment = index + 1;
    else if (_currentSegment == index + 1)
        _currentSegment = index;
    return true;
}

bool ProductionInfo::SetSegmentTitle(const wxString& title, int index)
{
    if (index == -1)
        index = _currentSegment;
    ProductionSegment* segment = GetSegment(index);
    if (title.empty() || !segment)
        return false;
    for (int i = 0; i < GetSegmentCount(); ++i)
        if (i != index && _segmentList[static_cast<size_t>(i)]->GetTitle() == title)
            return false;
    segment->SetTitle(title);
    return true;
}

void ProductionInfo::SetProductionPath(const wxString& path)
{
    _productionPath = path;
    for (auto& s : _segmentList)
        s->SetProductionPath(path);
}

void ProductionInfo::SetMusicPath(const wxString& path)
{
    if (ProductionSegment* current = GetCurrentSegment())
        current->SetMusicPath(path);
    else
        wxLogWarning("ProductionInfo::SetMusicPath the show has no current production");
}

void ProductionInfo::SetWriter(const wxString& writer)
{
    for (auto& s : _segmentList)
        s->SetWriter(writer);
}

bool ProductionInfo::SegmentFileExists(int index) const
{
    const ProductionSegment* segment = index < 0 ? nullptr : GetSegment(index);
    return segment && wxFileName::FileExists(segment->GetFullPath());
}

void ProductionInfo::EmitJson(wxJSONValue& root) const
{
    root.Remove("productionData");
    wxJSONValue& data = root["productionData"];
    data = wxJSONValue(wxJSONTYPE_OBJECT);
    data["notes"] = _notes;
    data["ensemble"] = _ensemble;
    data["name"] = _name;
    data["saveDate"] = wxDateTime::Now().FormatISOCombined('T');
    if (const ProductionSegment* current = GetCurrentSegment())
        current->EmitJson(data);
    else
        wxLogWarning("ProductionInfo::EmitJson the show has no current production");
}

void ProductionInfo::ConvertJson(const wxJSONValue& data)
{
    if (data["notes"].IsString())
        _notes = data["notes"].AsString();
    if (data["ensemble"].IsString())
        _ensemble = data["ensemble"].AsString();
    if (data["name"].IsString())
        _name = data["name"].AsString();
    _saveDate = wxDateTime();
    if (data["saveDate"].IsString()) {
        wxDateTime date;
        wxString::const_iterator end;
        if (date.ParseDateTime(data["saveDate"].AsString(), &end))
            _saveDate = date;
    }
}

void ProductionInfo::Save(boost::archive::text_oarchive& ar) const
{
    ar << _name << _ensemble;
    const wxString notes = NotesToFile(_notes);
    ar << notes;
    ar << _productionPath;
    const int vectorTracking = 0, vectorVersion = 0, itemVersion = 0;
    const int count = GetSegmentCount();
    ar << vectorTracking << vectorVersion << count << itemVersion;
    for (const auto& s : _segmentList) {
        ar << kSegmentClassId;
        const ProductionSegment& segment = *s;
        ar << segment;
    }
}

void ProductionInfo::Load(boost::archive::text_iarchive& ar, unsigned int version)
{
    Clear();
    try {
        if (version > kArchiveVersion)
            throw std::runtime_error("ProductionInfo: record version " + std::to_string(version) + " is too new");
        ar >> _name >> _ensemble;
        ar >> _notes;
        _notes = NotesFromFile(_notes);
        ar >> _productionPath;
        int vectorTracking = -1, vectorVersion = -1, count = -1, itemVersion = -1;
        ar >> vectorTracking >> vectorVersion >> count >> itemVersion;
        if (vectorTracking != 0 || vectorVersion != 0 || itemVersion != 0 || count < 0 || count > kMaxSegments)
            throw std::runtime_error("ProductionInfo: the production list is damaged");
        std::vector<std::unique_ptr<ProductionSegment>> segments;
        for (int i = 0; i < count; ++i) {
            int classId = -1;
            ar >> classId;
            if (classId != kSegmentClassId)
                throw std::runtime_error("ProductionInfo: unexpected class id " + std::to_string(classId));
            auto segment = std::make_unique<ProductionSegment>();
            ar >> *segment;
            segments.push_back(std::move(segment));
        }
        _segmentList = std::move(segments);
    } catch (...) {
        Clear();
        throw;
    }
}
