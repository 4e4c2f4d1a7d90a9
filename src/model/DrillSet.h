#pragma once
// One set of the drill: its tempo, its subsets and which of them is current.

#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "model/Subset.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GroupableObject;
class wxJSONValue;

class DrillSet {
public:
    // Tempo 160, one new subset, current subset 0.
    DrillSet();
    DrillSet(const DrillSet& other);
    DrillSet& operator=(const DrillSet& other);
    ~DrillSet();

    float GetTempo() const { return m_tempo; }
    void SetTempo(float tempo) { m_tempo = tempo; }

    int GetNumberOfSubsets() const { return static_cast<int>(m_subsets.size()); }
    // -1 is the current subset; a subset that does not exist gives null.
    Subset* GetSubset(int index = -1) const;
    int GetCurrentSubsetIndex() const { return m_currentSubset; }
    // Makes the subset current (deselecting forms when it changes); false for an invalid index.
    bool SetCurrentSubset(int index);
    // The set's counts: the sum of its subsets'.
    int GetTotalCounts() const;
    // The last subset takes the total minus the others' counts (at least 1 when there are several).
    void SetTotalCounts(int total);

    // Inserts a subset at index (0 ... count); the set takes ownership.
    void InsertSubset(int index, std::unique_ptr<Subset> subset);
    std::unique_ptr<Subset> RemoveSubset(int index);
    // Exchanges the subset objects at index with another set's.
    void SwapSubset(int index, DrillSet& other, int otherIndex);

    Groups* GetCurrentSubsetGroups() const;

    // A mark of the field view on one performer of a focus of the current subset.
    struct FocusMarker {
        VECTOR3 position;
        VECTOR4 colour;
        // Degrees about the vertical.
        float angle;
    };
    // The marks of the secondary, then the primary focus of the current subset, each while the timeline shows it
    // and its name is not "None": one on every member of the group of that name, looked up among the instrument
    // groups, then the performer list's groups, then the subset's own.
    std::vector<FocusMarker> GetFocusMarkers() const;
    // Draws GetFocusMarkers in the draw mode (7168) only.
    void DrawFocusMarkers(int renderMode) const;
    // Pages on paper: 1 for the first subset, plus 1 for every later subset that is not a halt.
    int GetPageCount() const;
    void GetPageScale(double& x, double& y) const;
    void SetPageScale(double x, double y);
    void GetPageOffset(VECTOR2& out) const;
    // The page text boxes of a subset (-1 the current one); an empty list for a subset that does not exist.
    std::list<DrillTextCtrlObj>& GetTextCtrlList(int subset = -1);
    // The current subset's page arrows.
    std::vector<std::shared_ptr<Bezier>>& GetArrowList() { return GetSubset(-1)->GetArrowList(); }
    void SetPageOffset(const VECTOR2& offset);

    // Forms of the current subset (setNumber names them "Form n Set s Subset u").
    bool AddForm(const std::shared_ptr<GroupableObject>& form, int setNumber, bool select = true);
    void RemoveFormByName(const std::string& name);
    // Replaces the named form of the current subset by the form it converts into (an arc by a line), keeping its
    // name and its performers; the new form, or null (logged) when there is no such form or no conversion.
    std::shared_ptr<GroupableObject> ConvertForm(const std::string& name);
    std::shared_ptr<GroupableObject> GetFormByName(const std::string& name) const;
    int GetFormCount() const;
    void RemoveSelectedForms();
    // Visits the form links of the current subset in their order, each with its form.
    using FormLinkVisitor = std::function<void(crv::FormLinkBase&, const std::shared_ptr<GroupableObject>&)>;
    void ForEachFormLink(const FormLinkVisitor& visit) const;
    std::shared_ptr<GroupableObject> GetFormWithDotRange() const;
    bool HasFormWithDotRange() const { return GetFormWithDotRange() != nullptr; }
    // Renames the forms of every subset, last subset first.
    void RenameForms(int setNumber);

    // Record (version 0): tempo, current subset, number of subsets, each subset.
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // A set object of "setData": "tempo", "counts", "subsets".
    void EmitJson(wxJSONValue& setObject) const;
    void ConvertJson(const wxJSONValue& setObject);
    // Why a set object cannot be used (counts that are no whole number from 1 to kMaxCounts, also added up over
    // its subsets); empty when ConvertJson may read it.
    static wxString CheckJson(const wxJSONValue& setObject);

    // Count events address a count of a set in 16 bits, so no set of a file may have more counts.
    static constexpr int kMaxCounts = 32767;

private:
    float m_tempo = 160.0f;
    std::vector<std::unique_ptr<Subset>> m_subsets;
    int m_currentSubset = 0;
};

BOOST_CLASS_VERSION(DrillSet, 0)
BOOST_CLASS_TRACKING(DrillSet, boost::serialization::track_never)
