#pragma once
// The sets of the drill and the current moment (set from 1, its subset, count from the set start), with the form
// selection and the form clipboard.

#include "foundation/CountPosition.h"
#include "model/DrillSet.h"

#include <wx/string.h>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <memory>
#include <string>
#include <vector>

class GroupableObject;
class wxJSONValue;

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

class DrillSetListSingleton {
public:
    static constexpr unsigned kArchiveVersion = 1;

    static DrillSetListSingleton& GetInstance();
    static void DestroyInstance();
    static bool HasInstance();

    // The drill file's format version, read before any nested record; 0.9 in a new drill.
    float GetDrillVersion() const { return formatVersion; }
    void SetDrillVersion(float version) { formatVersion = version; }
    float formatVersion = 0.9f;

    // Sets, set number n at index n - 1.
    const std::vector<std::unique_ptr<DrillSet>>& GetSets() const { return m_sets; }
    int GetNumberOfSets() const { return static_cast<int>(m_sets.size()); }
    int GetSetCount() const { return GetNumberOfSets(); }
    // -1 or 0 is the current set; past the last gives the last; null (logged) only without sets.
    DrillSet* GetDrillSetAt(int set) const;
    // The set when it exists (-1 current), else null.
    DrillSet* FindDrillSet(int set) const;
    Subset* GetSubset(int set, int subset) const;
    bool IsValidSubset(int set, int subset) const;
    // Appends a set built elsewhere.
    void AppendSet(std::unique_ptr<DrillSet> set);

    // Counts.
    int GetTotalCountsForSet(int set) const;
    int GetCountsForSubset(int set, int subset) const;
    int GetSetCountFromSubsetCount(int set, int subset, int count) const;
    int GetCountInSubset(int set, int count) const;
    // Index of the subset holding the count (from the set start); the last subset past the end.
    int GetSubsetAtCount(int set, int count) const;
    int GetStartCountOfSet(int set) const;
    bool IsSubsetStart(int set, int count) const;
    int CountsBetween(int setA, int subsetA, int setB, int subsetB) const;
    int GetCountsIn(int set, int subset) const;
    int GetCountsOut(int set, int subset) const;
    int GetTotalSubsetCount() const;
    int GetSubsetIndex(int set, int subset) const;
    void GetSetAndSubsetFromIndex(int index, int& set, int& subset) const;
    int GetCurrentSubsetIndex() const;
    int CountSubsetsInRange(int startSet, int startSubset, int endSet, int endSubset) const;
    int CountNonHaltSubsetsInRange(int startSet, int startSubset, int endSet, int endSubset) const;

    // Navigation; an invalid start leaves the outputs unchanged and returns false.
    bool GetNextSubset(int set, int subset, int& outSet, int& outSubset) const;
    bool GetPreviousSubset(int set, int subset, int& outSet, int& outSubset) const;
    bool GetNextNonHaltSubset(int set, int subset, int& outSet, int& outSubset) const;
    bool GetNextPrintedSubset(int set, int subset, int& outSet, int& outSubset) const;
    // Moves (set, subset, count from the set start) to the start of the next / previous subset.
    void MoveToNextSubset(int& set, int& subset, int& count) const;
    void MoveToPreviousSubset(int& set, int& subset, int& count) const;
    void MoveToNextSubset(CountPosition& position) const;
    void MoveToPreviousSubset(CountPosition& position) const;
    Subset* GetSubsetAtPosition(const CountPosition& position) const
    {
        return GetSubset(position.GetSet(), position.GetSubset());
    }

    // The current moment.
    int GetCurrentSet(int* subset = nullptr) const;
    int GetCurrentCount() const { return m_currentCount; }
    int GetCurrentCountInSubset() const;
    CountPosition GetCurrentCountPosition() const;
    // Moves the whole drill to the moment; every performer's position and state are updated.
    bool SetCurrentSetAndCount(int set, int count);
    bool SetCurrentSubsetAndCount(int set, int subset, int count);
    bool SetCurrentCountInSubset(int count);
    bool NextCount();
    bool PreviousCount();
    // The read-outs the last move wrote.
    const wxString& GetSetCountInfo() const { return m_setCountInfo; }
    const wxString& GetTempoInfo() const { return m_tempoInfo; }
    // The tempo read-out of a moment ms into the show (negative: none known) in a set of the tempo: minutes in
    // full, seconds and milliseconds ("01:05:250"), then the tempo with one decimal. Written on every tick of
    // playback, so without the formatting machinery.
    static wxString TempoInfoText(long long ms, float tempo);

    // Tempo, clamped to 40 ... 300.
    float GetTempo(int set) const;
    void SetTempo(float tempo, int set);

    // Numbering and labels.
    int GetStartingSet() const { return m_startingSet; }
    void SetStartingSet(int startingSet);
    int GetDisplaySetNumber(int set) const { return set + m_startingSet - 1; }
    // The set number as shown, then the subset's letter ("Halt" for a halt).
    wxString GetSetLabel(int set, int subset) const;
    wxString GetSubsetSuffix(int set, int subset, bool withNumber) const;
    bool HasRehearsalMark(int set, int subset) const;
    wxString GetRehearsalMarkText(int set, int subset) const;

    // Printing helpers.
    int GetPageCount() const;
    int GetPageNumber(int set, int subset) const;
    bool GetSetAndSubsetFromPage(int page, int& set, int& subset) const;
    void UpdateSubsetPrintFlags();

    // Structural edits.
    void AddNewSet(int counts, int set, bool addToPerformers, bool append);
    void PrependSet();
    void DeleteSet(int set);
    void DeleteSubset(int set, int subset);
    // The structural part of deleting a subset (above 0) or a whole set: with mergeCounts a deleted set's music
    // time goes and its counts join the set before. False when nothing was deleted (the last set stays).
    bool RemoveSetOrSubset(int set, int subset, bool mergeCounts);
    void ClearSets();
    void ConvertSetToSubset(int set, bool halt);
    void ConvertSubsetToSet(int set, int subset);
    // Splits the subset holding the count there; returns the new subset's index, -1 when nothing was split.
    int SplitSubsetAtCount(int set, int count);
    bool SwapFirstSubsets(int setA, int setB);
    void MoveSubsetStart(int newStartCount, int set, int subset);
    void SetCountsForSet(int set, int total);

    // Forms across the drill.
    void AdjustDrillFormNamesFrom(int set);
    void ClearFormSelection();
    void DeSelectAllForms(const std::string& formName);
    void SelectAllFormsOfSubset(int set, int subset);
    bool HasSelectedForm() const;
    void CopySelectedForms();
    bool HasCopiedForms() const;
    // Adds clones of the copied forms to the current subset; returns how many.
    int PasteForms();
    // Asks for a form file and adds its forms to the current subset the way pasted forms are added (names made
    // free, no performers); returns how many. A cancelled question or an unreadable file changes nothing.
    int LoadForms();
    // Asks for a file name and writes the selected forms of the current subset to a form file (without their
    // performers); false when nothing was written (nothing selected, cancelled, or the file could not be written).
    bool SaveSelectedForms();
    void CopyAllFormsOfSubset(int set, int subset);
    void DeleteAllFormsOfSubset(int set, int subset);
    void DeleteSelectedForms();
    void MoveSelectedForms(const VECTOR3& delta);
    void FlipSelectedForms(int axis);
    // Takes the performer off the named form of the form's set and subset, or off its bull-pen row.
    bool RemovePerformerFromFormByName(const std::string& performerName, const std::string& formName);
    crv::SubsetFormsBase* GetFormSelection() const { return m_formSelection.get(); }
    crv::SubsetFormsBase* GetFormClipboard() const { return m_formClipboard.get(); }

    // Field view drawing and picking of the current subset's forms (render mode 7168 draw, 7170 pick).
    void DrawForms(int renderMode);
    void DrawFormsOfCurrentSet(int renderMode);
    // The names of one hit record after its category name 203.
    void ProcessMouseHits(int nameCount, const unsigned int* names);
    void HoverHits(int nameCount, const unsigned int* names);
    void ClearHover();
    // Drags the picked forms or form parts to the field point; dragAnchor of the performer list is the previous one.
    // The form selection's rotate (902) and scale (909) handles turn, move and scale every selected form.
    void DragForms(double x, double y);
    void DragPickedForm(double x, double y) { DragForms(x, y); }
    // The release that ends a form drag: the shared handles settle around the forms again.
    void EndFormDrag();
    // Re-places the form selection's handles around the selected forms (on the one form's own rotate handle when
    // one is selected); with refresh the views are redrawn.
    void UpdateRotateWidget(bool place, bool refresh);
    // Selects the forms of the current subset that lie inside the rectangle of the two corners.
    void SelectFormsInRect(const VECTOR3& firstCorner, const VECTOR3& secondCorner);
    const std::vector<int>& GetPickedFormNames() const { return m_pickedFormNames; }
    // The pointer's position read-outs of the information pane.
    void SetMousePositionInfo(const wxString& horizontal, const wxString& vertical);
    const wxString& GetMousePositionInfo(bool vertical) const { return vertical ? m_mouseInfo[1] : m_mouseInfo[0]; }

    // Read-out texts, shown through the views port.
    void SetSelectionInfo(const wxString& text);
    void SetRotationInfo(const wxString& text);
    void SetAngleInfo(const wxString& text) { SetRotationInfo(text); }
    void SetLargestStepInfo(const wxString& text);
    const wxString& GetSelectionInfo() const { return m_selectionInfo; }
    const wxString& GetRotationInfo() const { return m_rotationInfo; }
    const wxString& GetLargestStepInfo() const { return m_largestStepInfo; }
    void UpdateTimeline();

    // "setData": one object per set.
    void EmitJson(wxJSONValue& root) const;
    // Empties the list and rebuilds it from a "setData" array; a bad array leaves the list as it was.
    bool ConvertJson(const wxJSONValue& setData);
    // Why a "setData" value cannot be used (not a non-empty list of usable set objects); empty when it can.
    static wxString CheckJson(const wxJSONValue& setData);

    // Record layout (version 1): number of sets, each DrillSet record, current set, current count, starting set.
    // The format version is the drill file's and is written by it before the list.
    // Drills older than format 0.9 keep each set's forms after the set list: a count and the forms, for the current
    // subset of every set in order. Nothing happens for newer drills.
    void LoadLegacyForms(boost::archive::text_iarchive& ar);
    void SaveToArchive(boost::archive::text_oarchive& ar) const;
    void LoadFromArchive(boost::archive::text_iarchive& ar);
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    friend class boost::serialization::access;
    DrillSetListSingleton();
    ~DrillSetListSingleton();
    DrillSetListSingleton(const DrillSetListSingleton&) = delete;
    DrillSetListSingleton& operator=(const DrillSetListSingleton&) = delete;

    // The set-and-count and the time-and-tempo read-outs of the current moment.
    void prv_WriteMomentReadouts();
    // The forms of a subset in the selected state.
    std::vector<std::shared_ptr<GroupableObject>> prv_SelectedForms() const;
    // Makes the form selection hold exactly the selected forms of the current subset; their count.
    int prv_SyncFormSelection();
    // A pick of the shared rotate or scale handle; false when the names are not one.
    bool prv_PickSharedHandle(int nameCount, const unsigned int* names);

    std::vector<std::unique_ptr<DrillSet>> m_sets;
    int m_currentSet = 1;
    int m_currentCount = 0;
    int m_startingSet = 1;
    std::unique_ptr<crv::SubsetFormsBase> m_formSelection;
    std::unique_ptr<crv::SubsetFormsBase> m_formClipboard;
    wxString m_setCountInfo;
    wxString m_tempoInfo;
    wxString m_selectionInfo;
    wxString m_rotationInfo;
    wxString m_largestStepInfo;
    std::vector<int> m_pickedFormNames;
    // A drag of the selection's shared handles is under way: they are not re-placed until it ends.
    bool m_sharedHandleDrag = false;
    std::vector<int> m_hoverFormNames;
    wxString m_mouseInfo[2];
};

BOOST_CLASS_VERSION(DrillSetListSingleton, 1)
BOOST_CLASS_TRACKING(DrillSetListSingleton, boost::serialization::track_never)
