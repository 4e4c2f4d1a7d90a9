#pragma once
// A show: its name, ensemble, notes and show file, and the ordered productions it owns, one of them current.

#include "files/ProductionSegment.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <memory>
#include <vector>

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

class ProductionInfo {
public:
    static constexpr unsigned kArchiveVersion = 0;

    ProductionInfo();
    ProductionInfo(const ProductionInfo& other);
    // Copies name, ensemble, notes, segments and save date; the current index and show path stay.
    ProductionInfo& operator=(const ProductionInfo& other);
    // Copies everything, the current index and the show path as well (putting a kept show back).
    void CopyAll(const ProductionInfo& other);

    const wxString& GetName() const { return _name; }
    void SetName(const wxString& name) { _name = name; }
    const wxString& GetEnsemble() const { return _ensemble; }
    void SetEnsemble(const wxString& ensemble) { _ensemble = ensemble; }
    const wxString& GetNotes() const { return _notes; }
    void SetNotes(const wxString& notes) { _notes = notes; }
    const wxString& GetProductionPath() const { return _productionPath; }
    const wxDateTime& GetSaveDate() const { return _saveDate; }
    void SetSaveDate(const wxDateTime& date) { _saveDate = date; }

    int GetSegmentCount() const { return static_cast<int>(_segmentList.size()); }
    int GetCurrentSegmentIndex() const { return _currentSegment; }
    void SetCurrentSegment(int index) { _currentSegment = index; }
    // -1 stands for the current segment; null outside the list.
    ProductionSegment* GetSegment(int index = -1) const;
    ProductionSegment* GetCurrentSegment() const { return GetSegment(-1); }
    // A current segment, creating a default one (and pointing the index at it) when there is none.
    ProductionSegment& EnsureCurrentSegment();

    void Clear();
    int FindSegmentByTitle(const wxString& title) const;
    bool HasSegmentTitle(const wxString& title) const { return FindSegmentByTitle(title) != -1; }
    void MergeSegment(const ProductionSegment& segment);
    void SetSegmentCount(int count);
    void InsertSegment(int index);
    void RemoveSegment(int index);
    bool MoveSegmentUp(int index);
    bool MoveSegmentDown(int index);
    bool SetSegmentTitle(const wxString& title, int index);
    void SetProductionPath(const wxString& path);
    void SetMusicPath(const wxString& path);
    void SetWriter(const wxString& writer);
    bool SegmentFileExists(int index) const;

    // "productionData": EmitJson replaces it in the root and writes show and current segment keys; ConvertJson
    // reads the four show keys of the object.
    void EmitJson(wxJSONValue& root) const;
    void ConvertJson(const wxJSONValue& productionData);

    // The show file record (after the preamble the caller's archive writes).
    void Save(boost::archive::text_oarchive& ar) const;
    // Clears first; a failure leaves the show cleared (never half read) and rethrows.
    void Load(boost::archive::text_iarchive& ar, unsigned int version);

private:
    int _currentSegment = 0;
    wxString _name;
    wxString _ensemble;
    wxString _notes;
    wxString _productionPath;
    std::vector<std::unique_ptr<ProductionSegment>> _segmentList;
    wxDateTime _saveDate;
};
