#pragma once
// One performer of the drill: identity and look, one set data per set, and where it stands now.

#include "foundation/SlabPool.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "model/GroupableObject.h"
#include "model/ModelExtensions.h"
#include "model/PerformerSetData.h"

#include <wx/string.h>

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxJSONValue;
class CountPosition;
class PerformanceEventTally;
struct PerformerMetadata;

class Performer : public GroupableObject, public std::enable_shared_from_this<Performer> {
public:
    explicit Performer(std::string name = std::string());
    // A performer of the drill: made in the pool, so performers made one after another lie together in the order
    // playback walks them.
    static std::shared_ptr<Performer> Make(std::string name = std::string());
    Performer(const Performer& other);
    Performer& operator=(const Performer& other);
    ~Performer() override;

    // Group membership: the names of the groups that told the performer it is a member.
    void AddGroupName(std::string groupName) override;
    void RemoveGroupName(std::string groupName) override;
    const std::vector<std::string>& GetGroupNames() const { return m_groupNames; }

    // Identity.
    const wxString& GetPersonName() const { return m_personName; }
    void SetPersonName(const wxString& name) { m_personName = name; }
    // The label shown beside the dot and printed on dot sheets.
    std::string GetTag() const { return m_tag; }
    void SetTag(const std::string& tag) { m_tag = tag; }
    const wxString& GetInstrument() const { return m_instrument; }
    // Also resets the default of the equipment-change event (1702).
    void SetInstrument(const wxString& instrument);
    const wxString& GetUniform() const { return m_uniform; }
    // Also resets the default of the uniform-change event (1707).
    void SetUniform(const wxString& uniform);
    const wxString& GetChair() const { return m_chair; }
    void SetChair(const wxString& chair) { m_chair = chair; }
    int GetAbility() const { return m_ability; }
    void SetAbility(int ability) { m_ability = ability; }
    const wxString& GetMarker() const { return m_marker; }
    void SetMarker(const wxString& marker) { m_marker = marker; }
    const VECTOR4& GetColour() const { return m_colour; }
    void SetColour(const VECTOR4& colour) { m_colour = colour; }
    // "James" for a musician, "Sally" for a guard member.
    const std::string& GetModelName() const { return m_modelName; }
    void SetModelName(const std::string& name) { m_modelName = name; }
    int GetModelSetIndex() const { return m_modelSetIndex; }
    void SetModelSetIndex(int index) { m_modelSetIndex = index; }
    // Person name, tag, instrument, chair and marker file from a roster entry; then resets event defaults.
    void SetMetadata(const PerformerMetadata& entry);

    // Selection and display.
    bool IsSelected() const;
    // Shown when neither hidden nor undrawn.
    bool IsShown() const { return !m_hidden && m_drawn; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    void ClearHidden() { m_hidden = false; }
    bool IsDrawn() const { return m_drawn; }
    void SetDrawn(bool drawn) { m_drawn = drawn; }
    void AddEventSelection() { ++m_eventSelections; }
    void RemoveEventSelection()
    {
        if (m_eventSelections > 0)
            --m_eventSelections;
    }
    int GetEventSelectionCount() const { return m_eventSelections; }

    // Props: the performer owns the prop it carries.
    bool IsProp() const { return m_prop != nullptr; }
    crv::PerformerPropBase* GetProp() const { return m_prop.get(); }
    // Takes ownership; the previous prop is deleted.
    void SetProp(std::unique_ptr<crv::PerformerPropBase> prop);
    // Hands the prop to the caller (null when there is none).
    std::unique_ptr<crv::PerformerPropBase> ReleaseProp();

    // Set data, set numbered from 1; null with a log line when there is none.
    PerformerSetData* GetSetData(int set) const;
    int GetSetDataCount() const { return static_cast<int>(m_setData.size()); }
    void AppendSetData(std::unique_ptr<PerformerSetData> data);
    // Inserts before set (1 ... count + 1).
    void InsertSetData(int set, std::unique_ptr<PerformerSetData> data);
    // Removes and returns the set data; with carryEnds the set before is walked to the new next dot.
    std::unique_ptr<PerformerSetData> RemoveSetData(int set, bool carryEnds = true);
    // Drops set data past the drill's sets and subset data of subsets that no longer exist.
    void DeleteOrphanedSetsAndSubsets();
    // Deletes orphaned subsets of the set and makes the motion's subsets match the set's subsets.
    void NormaliseSetData(int set);

    // Positions.
    const VECTOR3& GetCurrentPosition() const { return m_currentPosition; }
    void SetCurrentPosition(const VECTOR3& point) { m_currentPosition = point; }
    // Records the point as the dot of the set and subset (carried into the paths on both sides).
    void SetPosition(const VECTOR3& point, int set, int subset);
    // Places the performer at its position for that moment (count from the set start).
    void UpdatePosition(int set, int count);
    VECTOR3 GetPositionAtCount(int set, int count) const;
    // Position at the start of the subset; the set's dot when the subset does not exist.
    VECTOR3 GetPositionAtSubset(int set, int subset) const;
    VECTOR3 GetPreviousSubsetStartPosition(int set, int subset) const;
    void PlaceAtSubsetStart(int set, int subset);
    // The source's position and label (of the source set's first subset) become the destination's.
    void CopySubsetPosition(int sourceSet, int sourceSubset, int destSet, int destSubset);
    void CopySetPosition(int sourceSet, int sourceSubset, int destSet, int destSubset)
    {
        CopySubsetPosition(sourceSet, sourceSubset, destSet, destSubset);
    }
    // Step length in field units per count at the subset's first count.
    float GetStepSize(int set, int subset) const;
    // The subsets GetStepSize(set, subset) takes the largest step of, each with the count it starts at: the
    // subset itself and, with "skip halt subsets", the halt subsets right after it. The same for every performer,
    // so a walk over many finds them once.
    struct StepMoment {
        int set;
        int subset;
        int startCount;
    };
    static std::vector<StepMoment> GetStepMoments(int set, int subset);
    float GetStepSize(const std::vector<StepMoment>& moments) const;
    float GetLengthOfPathForSet(int set, int subset) const;
    // Recomputes position and count-event state for a moment.
    void SetCurrentSetAndCount(int set, int count);

    // Subsets of the performer's motion.
    bool HasSubset(int set, int subset) const;
    // Starts the subset at the count (from the set start); a performer that has it is left as it is.
    void InsertSubset(int set, int subset, int count);
    void DeleteSubset(int set, int subset);
    // The curve becomes the performer's only path through the subset (holds there go); false when the performer's
    // motion lacks the set or the subset.
    bool SetPathForSubset(int set, int subset, const Bezier& path);
    bool GetNextSubset(int set, int subset, int& outSet, int& outSubset) const;
    void GetPreviousSubset(int set, int subset, int& outSet, int& outSubset) const;
    // Moves the position to the start of the next (previous) subset in the performer's motion.
    void MoveToNextSubset(CountPosition& position) const;
    void MoveToPreviousSubset(CountPosition& position) const;

    // Sub-holds.
    int GetSubsetStartHold(int set, int subset) const;
    int GetSubsetEndHold(int set, int subset) const;
    void SetSubsetStartHold(int set, int subset, int counts);
    void SetSubsetEndHold(int set, int subset, int counts);
    bool HasSubHold(int set, int subset) const;
    int RemoveSubHolds(int set, int subset);
    float GetCountFactor(int set, int subset) const;
    void SetCountFactor(int set, int subset, float factor);

    // Labels: the label stands at the position minus direction x length / 100.
    VECTOR2 GetLabelDirection(int set, int subset) const;
    float GetLabelLength(int set, int subset) const;
    VECTOR2 GetLabelOffset(int set, int subset) const;
    void SetLabelDirection(const VECTOR2& direction, int set, int subset);
    void SetLabelLength(float length, int set, int subset);
    void SetLabel(const VECTOR2& direction, float length, int set, int subset);
    void SetLabelOffset(int set, int subset, const VECTOR2& offset);

    // Forms the performer stands on ("Form n Set s Subset u").
    std::string GetFormName(int set, int subset) const;
    void SetFormW(const std::string& formName);
    void RemoveFormWithName(const std::string& formName);
    bool HasFormName(const std::string& formName) const;
    // Reads set and subset out of a form name; false when it does not parse.
    static bool ParseFormSetAndSubset(const std::string& formName, int& set, int& subset);

    // Count events: the state at the drill's current moment (null without count events).
    crv::PerformerEventStateBase* GetCurrentEventState() const { return m_currentState.get(); }
    crv::PerformerEventStateBase* GetCountEventState() const { return m_currentState.get(); }
    void SetDefaultEventValue(int eventType);

    // Count-event operations; set from 1, counts from the set start. Each re-places the performer at the drill's
    // current moment. They keep the start states of the sets in step with the events: a set's start state holds
    // the values in force when it begins.
    //
    // Stores a copy of the event at the count, replacing the performer's event of its type there. At count 0
    // without delay the copy is also the set's start value; an event that propagates is also written into the
    // start state of the following sets, one after another, until a set has an event of the type at a later
    // count (in the following sets: after count 0), there is no next set, or the next set has one at count 0.
    // False (nothing changed) when the performer has no count events for the set.
    bool AddCountEvent(int set, int count, const crv::CountEventBase& event);
    // Removes the event of the type at exactly that count, then re-applies the value in force just before it (the
    // latest earlier event of the type, else the value the set started with; at count 0 what the set before
    // handed on, in set 1 the type's default) wherever the removed event had reached. False when there was none.
    bool RemoveCountEvent(int set, int count, int type);
    // Moves the event of the type from the old moment to the new one: a copy is added there (replacing one of
    // that type), then the old one is removed. Nothing (false) when the moments are equal, there is no such event
    // at the old moment, or the performer has no count events for the new set.
    bool MoveCountEvent(int type, int newSet, int newCount, int oldSet, int oldCount);
    // Adds this performer to the tally's group of every event type it has at exactly that count of the set
    // (passing through the tally's temporary group "CURRENT_PERFORMER"); true when it added any. A set outside the
    // performer's set data is logged and gives false. The performer must be held by a shared pointer.
    bool GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally);

    // Reverts subset c to subset t (skip over), or re-walks every subset between (step through).
    void Revert(int tSet, int tSubset, int cSet, int cSubset, bool stepThrough, bool forward);

    // Roster entry: "type", "id", "name", "tag", "instrument", "chair", "marker".
    void EmitRosterJson(wxJSONValue& entry) const;
    // Position record of "positionData": "id" and "sets" (one set object per set).
    void EmitPositionJson(wxJSONValue& record) const;
    void ConvertPositionJson(const wxJSONValue& record);

    // Record (version 2): the GroupableObject record (the name), person name, tag, instrument, uniform, chair, ability,
    // marker, colour, model name, hidden, drawn, group names, number of sets, the set data block (a text; versions 0
    // and 1: each set data record in place), current position, the prop's text (from version 1).
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // The set data as a block of records of its own (version 2 holds it so), which the performer list writes and
    // reads on several threads. Reading replaces the set data with the block's sets records, or throws as the
    // archive does and leaves the set data as it was.
    std::string WriteSetDataBlock(size_t sizeHint = 0) const;
    void ReadSetDataBlock(std::string_view block, int sets);
    // The same read for no performer yet: the set data a performer takes later (TakeSetData) in place of its own.
    // A list's array is a slot of the pool, so the lists of performers laid out one after another lie together.
    using SetDataList
        = std::vector<std::unique_ptr<PerformerSetData>, crv::slab::ArrayAllocator<std::unique_ptr<PerformerSetData>>>;
    static SetDataList ReadSetDataList(std::string_view block, int sets);
    void TakeSetData(SetDataList setData);
    // Remakes the set data of the set (from 1) as a copy in newly made objects, so that a caller remaking one set
    // of every performer after another lays each set's data together; the old data comes back for the caller to
    // drop once it made all it wants near each other. Null when the performer has no such set.
    std::unique_ptr<PerformerSetData> RemakeSetData(int set);
    // Remakes the list of set data (not the set data) in a new array, the old one coming back for the caller to
    // drop once it remade those of every performer it wants together.
    SetDataList RemakeSetDataList();

private:
    // Start of the subset (count from the set start) in the set list; 0 when unknown.
    static int prv_SubsetStartCount(int set, int subset);
    // Position within a set from the subset starts when there is no motion object.
    VECTOR3 prv_LinearPositionAt(int set, int count) const;
    // Height of the highest prop surface under the point (0 when none), unless the performer is a prop.
    float prv_SurfaceHeightAt(const VECTOR3& point) const;
    // The subset data of the subset, or of the nearest earlier subset of the set that has data.
    const PerformerSubsetData* prv_NearestSubsetData(int set, int subset) const;
    void prv_ResetEventDefaults(std::initializer_list<int> types);
    crv::PerformerCountEventsBase* prv_CountEvents(int set) const;
    // Writes the value into the start state of the sets after set, with AddCountEvent's stopping rules, as if an
    // event of its type stood at the count of set.
    void prv_CarryForward(int set, int count, const crv::CountEventBase& value);
    // The value of the type in force just before an event at the count of set; atStart: that event was the set's
    // start value. Null without count-event states.
    std::unique_ptr<crv::CountEventBase> prv_ValueBefore(int set, int count, int type, bool atStart) const;
    // Recomputes position and count-event state at the drill's current moment.
    void prv_Replace();
    // A set read from JSON without moves walks straight from its dot through its subsets' starts to the next
    // set's dot.
    void prv_LayStraightPath(int set, const wxJSONValue& subsets);

    std::vector<std::string> m_groupNames;
    wxString m_personName;
    std::string m_tag;
    wxString m_instrument;
    wxString m_uniform;
    wxString m_chair;
    int m_ability = 0;
    wxString m_marker;
    VECTOR4 m_colour { 1.0f, 1.0f, 1.0f, 1.0f };
    std::string m_modelName { "James" };
    int m_modelSetIndex = -1;
    std::unique_ptr<crv::PerformerPropBase> m_prop;
    bool m_hidden = false;
    bool m_drawn = true;
    int m_eventSelections = 0;
    SetDataList m_setData;
    VECTOR3 m_currentPosition;
    std::unique_ptr<crv::PerformerEventStateBase> m_currentState;
    // The moment m_currentState was last brought to, so playback can apply one count at a time.
    int m_stateSet = 0;
    int m_stateCount = -1;
};

BOOST_CLASS_VERSION(Performer, 2)
BOOST_CLASS_TRACKING(Performer, boost::serialization::track_never)
