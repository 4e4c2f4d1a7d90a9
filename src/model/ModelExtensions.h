#pragma once
// What the drill model asks of the motion paths, count events and forms that live in higher subsystems: small
// abstract interfaces those subsystems implement, and a registry of factories they fill at start-up.
//
// With no factory registered the model works on its own: a set data has no motion object (a performer walks in a
// straight line from one subset start to the next), no count events, and a subset has no form pod.
//
// Set-data convention: the dot position of set s is where the performer stands at count 0 of set s. The motion of
// set s carries the performer from that dot, through the starts of the set's later subsets, to the dot of set
// s + 1 (the last set's motion ends where it starts). The model keeps the ends in step through
// SetStartPosition / SetEndPosition / SetSubsetStartPosition.

#include "foundation/VECTOR3.h"
#include "model/CountEventBase.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Bezier;
class wxJSONValue;
class GroupableObject;
class Group;
class Groups;
class Performer;

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

namespace crv::misc {
class ArchiveTokenWriter;
} // namespace crv::misc

namespace crv {

// The count-event state of one performer at one moment (a CountEventState). The model only keeps, copies and
// resets it; what it holds belongs to the count events.
class PerformerEventStateBase {
public:
    virtual ~PerformerEventStateBase() = default;
    virtual std::unique_ptr<PerformerEventStateBase> Clone() const = 0;
    // Copies another state of the same kind.
    virtual void Assign(const PerformerEventStateBase& other) = 0;
    // Puts the value of one event type (1700 ... 1708) back to the performer's default (instrument, uniform, ...).
    virtual void ResetToDefault(int eventType, const Performer& performer) = 0;
    // The state's value of one event type, as an event; null for a code of no kind.
    virtual const CountEventBase* GetEventOfType(int /*eventType*/) const { return nullptr; }
};

// The count events of one performer in one set (a CountControl plus the state at the set's start).
class PerformerCountEventsBase {
public:
    virtual ~PerformerCountEventsBase() = default;
    virtual std::unique_ptr<PerformerCountEventsBase> Clone() const = 0;
    virtual void Assign(const PerformerCountEventsBase& other) = 0;

    // The state at a count from the set start: the start state with the events of counts 0 ... count applied.
    virtual void StateAt(int count, PerformerEventStateBase& out) const = 0;
    // During playback, on reaching a count: applies the events standing at exactly that count to the performer's
    // current state, each after its delay. The default rebuilds the state at once, as StateAt does.
    virtual void ApplyCountDuringPlayback(int count, PerformerEventStateBase& state) const { StateAt(count, state); }
    // The state at the start of the set.
    virtual PerformerEventStateBase& GetStartState() = 0;
    virtual bool IsEmpty() const = 0;
    // The profile names the events of a type carry, start state included: uniforms of the uniform-change events
    // (1707), drum-set or flag profiles of the equipment-texture events (1708).
    virtual std::vector<std::string> GetProfileNames(int /*eventType*/) const { return {}; }

    // Single events, counts from the set start. The performer builds its count-event operations on these.
    // Stores a copy of the event at the count, replacing the event of its type there.
    virtual void SetEventAt(int count, const CountEventBase& event) = 0;
    // Removes the event of the type at exactly the count; false when there is none.
    virtual bool RemoveEventAt(int type, int count) = 0;
    // The event of the type at exactly the count; null when there is none.
    virtual const CountEventBase* GetEventAt(int type, int count) const = 0;
    // Some event of the type stands at a count after the given one.
    virtual bool HasLaterEvent(int type, int count) const = 0;
    // The start state's value of the event's type takes the event's values.
    virtual void ApplyToStartState(const CountEventBase& event) = 0;
    // Adds the tally's "CURRENT_PERFORMER" to the group named by the type name of every event at exactly the
    // count; false when there is no event there.
    virtual bool AddToEventTally(int count, Groups& tallyGroups) const = 0;
    // False when no event can stand at exactly the count, so a tally of thousands of performers skips them cheaply.
    virtual bool MayHaveEventAt(int /*count*/) const { return true; }

    // Replaces the events of counts first ... last by those of the source.
    virtual void CopyRange(int firstCount, int lastCount, const PerformerCountEventsBase& source) = 0;
    // Appends the other's events, their counts raised by shift (a set joined onto the end of this one).
    virtual void AppendShifted(const PerformerCountEventsBase& other, int shift) = 0;
    // Removes the events at the count and later and returns them with their counts lowered by it (a set split).
    virtual std::unique_ptr<PerformerCountEventsBase> SplitOffAt(int count) = 0;

    // The record inside the set data's archive record, written through the set data's own token writer; set data
    // records before version 1 hold the layout LoadFullLayout reads.
    virtual void Save(crv::misc::ArchiveTokenWriter& out) const = 0;
    virtual void Load(boost::archive::text_iarchive& ar) = 0;
    virtual void LoadFullLayout(boost::archive::text_iarchive& ar) = 0;
    // Writes the set object's "countEvents" (the set object is passed); the reader adds what it finds there.
    virtual void EmitJson(wxJSONValue& setObject) const = 0;
    virtual void ConvertJson(const wxJSONValue& setObject) = 0;
};

// The motion paths of one performer in one set (a MotionControl). Subset numbers are those of the set.
class PerformerMotionBase {
public:
    virtual ~PerformerMotionBase() = default;
    virtual std::unique_ptr<PerformerMotionBase> Clone() const = 0;
    virtual void Assign(const PerformerMotionBase& other) = 0;

    // Moment to position and angle; fraction is count / set counts.
    virtual VECTOR3 GetPositionAtPercent(float fraction) const = 0;
    virtual float GetAngleAtCount(int count) const = 0;
    virtual float GetStepSizeAtCount(int count) const = 0;
    virtual float GetMaxStepSizeOfSubset(int subset) const = 0;

    // Counts and lengths.
    virtual int GetTotalCounts() const = 0;
    virtual float GetLength() const = 0;
    virtual float GetLengthOfSubsetPath(int subset) const = 0;
    virtual void RecalculatePercents(int setCounts) = 0;

    // Subsets: the distinct subset numbers of the paths, in order.
    virtual std::vector<int> GetSubsets() const = 0;
    virtual int GetNumberOfPaths() const = 0;
    virtual VECTOR3 GetSubsetStartPosition(int subset) const = 0;
    // Starts a new subset at a count from the set start by splitting the path covering it (percents not redone).
    virtual void InsertSubsetAtCount(int subset, int count) = 0;
    // Gives the subset's counts and end to the path before it; false when the subset has no path.
    virtual bool DeleteSubset(int subset) = 0;
    // Adds amount to the subset number of every path of subset first or later.
    virtual void ShiftSubsets(int firstSubset, int amount) = 0;
    virtual void MoveSubsetStart(int subset, int newStartCount) = 0;
    // Removes the paths of the subset and later ones and returns them, renumbered from 0 (a subset made a set).
    virtual std::unique_ptr<PerformerMotionBase> SplitOffFromSubset(int subset) = 0;
    // Appends clones of the other's paths, their subsets raised by lastSubset + 1 (a set made subsets).
    virtual void AppendFrom(const PerformerMotionBase& other, int lastSubset) = 0;
    // Copies the source's paths of the subset range (or only the start position of the first subset).
    virtual void CopyFrom(int firstSubset, const PerformerMotionBase& source, int lastSubset, bool copyPaths) = 0;

    // Sub-holds at the start and end of a subset.
    virtual int GetStartHoldCounts(int subset) const = 0;
    virtual int GetEndHoldCounts(int subset) const = 0;
    virtual bool IsSubholdAtSubsetStart(int subset) const = 0;
    virtual bool IsSubholdAtSubsetEnd(int subset) const = 0;
    virtual bool HasSubhold(int subset) const = 0;
    virtual void AddStartHold(int subset, int counts) = 0;
    virtual void AddEndHold(int subset, int counts) = 0;
    virtual void SetStartHoldCounts(int subset, int counts) = 0;
    virtual void SetEndHoldCounts(int subset, int counts) = 0;
    virtual void RemoveStartHold(int subset) = 0;
    virtual void RemoveEndHold(int subset) = 0;
    virtual int RemoveSubholds(int subset) = 0;

    // Carrying a moved dot into the paths.
    virtual void SetStartPosition(const VECTOR3& point) = 0;
    virtual void SetEndPosition(const VECTOR3& point) = 0;
    virtual void SetSubsetStartPosition(int subset, const VECTOR3& point) = 0;
    // Makes the subset's path a straight line between its ends again.
    virtual void ResetSubsetPath(int subset) = 0;
    // A copy of the curve becomes the subset's only path (its holds go; counts and share of the set stay).
    virtual void SetSubsetPath(int subset, const Bezier& path) = 0;
    virtual float GetCountFactorForSubset(int subset) const = 0;
    virtual void SetCountFactorForSubset(int subset, float factor) = 0;

    // The record inside the set data's archive record, written through the set data's own token writer.
    virtual void Save(crv::misc::ArchiveTokenWriter& out) const = 0;
    virtual void Load(boost::archive::text_iarchive& ar) = 0;
    // Appends the set's move objects to "moves" and "dots" of the set object; the reader replaces the paths
    // from "moves".
    virtual void EmitJson(wxJSONValue& setObject) const = 0;
    virtual void ConvertJson(const wxJSONValue& setObject) = 0;
};

// The forms of one subset (a FormPod). Members are forms, seen by the model as groupable objects.
class SubsetFormsBase {
public:
    virtual ~SubsetFormsBase() = default;
    // A deep copy: every form cloned, with its performer links.
    virtual std::unique_ptr<SubsetFormsBase> Clone() const = 0;
    virtual void Assign(const SubsetFormsBase& other) = 0;
    // The name and the copy / notify-members flags of the pod.
    virtual void Configure(const std::string& name, bool isCopy, bool notifyMembers) = 0;

    virtual int GetCount() const = 0;
    virtual std::shared_ptr<GroupableObject> GetAt(int index) const = 0;
    virtual std::shared_ptr<GroupableObject> FindByName(const std::string& name) const = 0;
    // Appends; false for an empty pointer or a name already there.
    virtual bool Add(std::shared_ptr<GroupableObject> form) = 0;
    virtual bool RemoveByName(const std::string& name) = 0;
    virtual void Clear() = 0;
    // Mirrors every form about the pod's centre (axis 0: x, 1: y).
    virtual void Flip(int axis) = 0;

    // The shared handles of a form selection, so that every form it holds turns, moves and scales together.
    // Placing puts the rotate handle on the one form's own handle, or with several forms at the grid-snapped
    // centre of their bounds at angle 0 (only with withRotate), and fits the scale handle around them.
    virtual void PlaceSelectionHandles(bool /*withRotate*/) { }
    // The rotate handle under 902 and, with several forms, the scale handle under 909 (render mode 7168 / 7170).
    virtual void DrawSelectionHandles(int /*mode*/) { }
    // A drag of the shared handle (902 or 909) part to the field point; every form follows.
    virtual void DragSelectionHandle(int /*handleName*/, const VECTOR3& /*point*/, int /*part*/) { }

    // The record inside the subset's archive record; formatVersion is the drill's format version.
    virtual void Save(boost::archive::text_oarchive& ar) const = 0;
    virtual void Load(boost::archive::text_iarchive& ar, float formatVersion) = 0;
    // The subset object's "forms".
    virtual void EmitJson(wxJSONValue& subsetObject) const = 0;
    virtual void ConvertJson(const wxJSONValue& subsetObject) = 0;
};

// What the set list needs of one form beyond its name (a Form implements it).
class FormLinkBase {
public:
    virtual ~FormLinkBase() = default;
    // 530 normal, 531 selected, 532 inactive.
    virtual int GetFormState() const = 0;
    virtual void SetNormalState() = 0;
    virtual void SetSelectedState() = 0;
    virtual void SetInactiveState() = 0;
    // Names of the performers on the form's dots, in dot order.
    virtual std::vector<std::string> GetPerformerNames() const = 0;
    // Takes the performer off the form; false when it is not on it.
    virtual bool RemovePerformer(const std::string& performerName) = 0;
    // Puts another performer on the dot the old one stands on (performers switched); false when the old one is
    // not on the form.
    virtual bool ReplacePerformer(const std::string& /*oldName*/, const std::string& /*newName*/) { return false; }
    // A copy of the form, with or without its performers.
    virtual std::shared_ptr<GroupableObject> CloneForm(bool withPerformers) const = 0;
    virtual void MoveBy(const VECTOR3& delta) = 0;
    virtual bool HasDotRange() const = 0;

    // The field view's side of a form (render mode 7168 draw, 7170 pick); the defaults do nothing.
    virtual void Draw(int /*mode*/, bool /*formMode*/) { }
    virtual void DrawWidgets(int /*mode*/) { }
    // Drags the picked part (names after the form's index) to the field point.
    virtual void MoveControlPoints(double /*x*/, double /*y*/, int /*nameCount*/, const std::vector<int>& /*names*/) { }
    virtual void HandlePick(int /*nameCount*/, const std::vector<int>& /*names*/) { }
    // The mouse came over the form (the pick names after the form's index) or left it: a form not selected
    // takes its normal look while under the mouse and its inactive look again afterwards.
    virtual void RestoreState(int /*nameCount*/, const std::vector<int>& /*names*/) { }
    virtual void SetInactiveIfNormal() { }
    // The dot range picked for performers dragged onto the form is shown.
    virtual void Highlight() { }
    virtual void Unhighlight() { }
    virtual void Select(bool /*openTool*/) { }
    // While performers are dragged: picks the dots for count performers around the dot nearest the point and
    // returns that dot's position ((0, 0, 100) when the form has no dot).
    virtual VECTOR3 FindNearestDots(const VECTOR3& /*point*/, int /*count*/) { return VECTOR3(0.0f, 0.0f, 100.0f); }
    // Highlights the form with its picked dots as the place a release drops the dragged performers on.
    virtual void ChooseDotRange() { }
    // Takes back a chosen dot range without other change of the form's state.
    virtual void ClearDotRange() { }
    // Puts the group's performers on the form's dots.
    virtual void InsertGroup(Group* /*group*/) { }
    // The form of another kind this one converts into (an arc gives the line from its start to its end point),
    // without performers; null when the kind has no conversion.
    virtual std::shared_ptr<GroupableObject> CreateConvertedForm() const { return nullptr; }
    // The form's extent on the field; false when it has none.
    virtual bool GetFieldBounds(float& /*minX*/, float& /*minY*/, float& /*maxX*/, float& /*maxY*/) { return false; }
};

// The rotate and scale handles around a selection of several performers (a rotate and a scale handle of the
// forms). The performer list places them around the selected performers, draws them and lets a drag of one of
// their parts move the performers' positions.
class SelectionHandlesBase {
public:
    virtual ~SelectionHandlesBase() = default;
    // Fits the scale handle to the box; with placeRotate the rotate handle goes to the box's grid-snapped centre
    // at angle 0.
    virtual void Place(float minX, float minY, float maxX, float maxY, bool placeRotate) = 0;
    // The rotate handle under 902 and the scale handle under 909, in a name slot the caller pushed.
    virtual void Draw(int mode) = 0;
    // A scale drag starts: the scale handle keeps its corners, which every step of the drag maps from.
    virtual void StartScale() = 0;
    // A drag of a part (903 or 904 of 902, 905 to 908 of 909) to the field point, carrying the points with it. A
    // scale step maps the points from the corners kept when the scale started: they must be the points as they
    // were then. The rotate handle stays on the scaled box's snapped centre.
    virtual void Drag(int handleName, int part, const VECTOR3& point, const std::vector<VECTOR3*>& points) = 0;
    virtual double GetAngle() const = 0;
    // The information pane's read-out of a drag of the handle: "Rotate: <angle>" or "x: <w>%  y: <h>%".
    virtual wxString GetReadOut(int handleName) const = 0;
};

// A prop a performer carries (a PropBase implements it): the model asks only for the surface under a point.
class PerformerPropBase {
public:
    virtual ~PerformerPropBase() = default;
    // Height of the prop's top surface above the field point; a negative value when the point is not over it.
    virtual float GetSurfaceHeightAt(const VECTOR3& /*point*/) const { return -1.0f; }
};

// Factories the higher subsystems register; each Make* gives null while nothing is registered.
class ModelExtensions {
public:
    std::function<std::unique_ptr<PerformerMotionBase>()> makeMotion;
    std::function<std::unique_ptr<PerformerCountEventsBase>()> makeCountEvents;
    std::function<std::unique_ptr<PerformerEventStateBase>()> makeEventState;
    std::function<std::unique_ptr<SubsetFormsBase>()> makeSubsetForms;
    std::function<std::unique_ptr<SelectionHandlesBase>()> makeSelectionHandles;
    // A performer's prop kept in the drill as the text of its prop file, and read back from it (null and an error
    // text when the text holds no prop); registered by the files subsystem.
    std::function<std::string(const PerformerPropBase& prop)> writeProp;
    std::function<std::unique_ptr<PerformerPropBase>(const std::string& text, std::string& error)> readProp;

    static ModelExtensions& Get();
    // Forgets every factory (tests).
    static void Reset();

    static std::unique_ptr<PerformerMotionBase> MakeMotion();
    static std::unique_ptr<PerformerCountEventsBase> MakeCountEvents();
    static std::unique_ptr<PerformerEventStateBase> MakeEventState();
    static std::unique_ptr<SubsetFormsBase> MakeSubsetForms();
    static std::unique_ptr<SelectionHandlesBase> MakeSelectionHandles();
};

} // namespace crv
