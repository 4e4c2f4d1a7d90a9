#pragma once
// Every performer of the drill, the selection and the permanent groups, the label font and the playback state.

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "model/Groups.h"
#include "model/ModelExtensions.h"
#include "model/PerformerGroup.h"

#include <wx/font.h>
#include <wx/string.h>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Performer;
class ObjectGroup;
class PerformanceEventTally;
class RasterFont;
class wxDC;
class wxJSONValue;

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

class PerformerListSingleton {
public:
    static constexpr const char* kSelectionGroupName = "SELECTION";
    static constexpr const char* kCallbackGroupName = "PLS";
    // Class version of the list's record.
    static constexpr unsigned kArchiveVersion = 7;

    static PerformerListSingleton& GetInstance();
    static void DestroyInstance();
    // Empties the drill's performers, groups and clipboard and puts the list back in its start state.
    void Reset();
    // Empties everything for shut-down (the start state is not restored).
    void ClearAll();

    // Performers, in list order.
    const std::vector<std::shared_ptr<Performer>>& GetPerformerList() const { return m_performers; }
    int GetPerformerCount() const { return static_cast<int>(m_performers.size()); }
    // Empty when no performer has the name; a name that is not a number is logged.
    std::shared_ptr<Performer> GetPerformerByName(const std::string& name) const;
    // The same without any log line (group references looking for their performer).
    std::shared_ptr<Performer> FindPerformer(const std::string& name) const;
    int GetLastPerformerNumber() const { return m_lastPerformerNumber; }
    // Undoing an addition of performers puts the number back, so the next performer is numbered as before it.
    void SetLastPerformerNumber(int number) { m_lastPerformerNumber = number; }

    // A new performer with a dot at (x, y) in every set, named by the next number; model "James" or "Sally".
    std::shared_ptr<Performer> AddPerformer(float x, float y, const std::string& modelName = "James");
    // Takes a performer built elsewhere (a file reader); refused when its name is empty or taken.
    bool AddPerformer(const std::shared_ptr<Performer>& performer);
    // As AddPerformer, at a place in the list (an undo puts a deleted performer back where it was).
    bool InsertPerformer(const std::shared_ptr<Performer>& performer, size_t index);
    void DeletePerformer(const std::string& name);
    void DeleteGroupPerformers(const Group& group);
    void DeleteSelectedPerformers();
    // Removes the set's data from every performer; only while the drill has at least 2 sets.
    void DeleteSetFromPerformers(int set);
    // Gives every performer a new set data before set (1 ... sets + 1), at its dot of the set before.
    void InsertSetIntoPerformers(int set);
    void DeleteSubsetFromPerformers(int set, int subset);

    // New groups owned by the caller.
    std::unique_ptr<PerformerGroup> GetPerformersInSubset(int set, int subset) const;
    std::unique_ptr<PerformerGroup> GetPropGroup() const;
    std::unique_ptr<Groups> GetInstrumentGroups() const;
    static wxString GetInstrumentMarkerLetter(int equipmentCode);
    // "Halt", or steps per 5 yards ("%4.2f to 5"), or "Small" / "Medium" / "Large".
    static wxString GetStepSizeText(float stepLength);

    // Selection, in the order performers were selected.
    PerformerGroup* GetSelectionGroup(bool evenWhenEmpty = false);
    int GetSelectionCount() const;
    bool SelectPerformer(const std::string& name, bool clearFirst = false);
    void DeselectPerformer(const std::string& name);
    void RemoveFromSelection(const std::string& name) { DeselectPerformer(name); }
    void ClearSelection();
    void AddGroupToSelection(const Group& group, bool clearFirst);
    void RemoveGroupFromSelection(const Group& group);
    // Clears the selection and selects every performer that a selected count-event flag of the timeline marks
    // (its event-selection count is above 0).
    void SelectMarkedPerformers();
    void SelectAll();
    // Writes the selection count and the largest step (of the selected performers, of all when none is selected,
    // in the current set and subset) into the information pane's read-outs, each only when its text changed.
    void WriteSelectionReadouts();
    // The largest step size of those performers in the current set and subset; 0 without performers.
    float GetLargestSelectedStep() const;
    std::string GetPickedGroupName() const { return m_pickedGroupName; }
    void SetPickedGroupName(const std::string& name) { m_pickedGroupName = name; }
    void SetPickedName(const wxString& name) { m_pickedName = name; }
    const wxString& GetPickedName() const { return m_pickedName; }

    // Permanent groups, "SELECTION2", "COPY", the callback group "PLS" and copies of the subset groups.
    Groups& GetGroups() { return m_groups; }
    ObjectGroup* GetCallbackGroup() const;
    void AddSubsetGroups();
    void RemoveSubsetGroups();
    // Tallies the count events at the count (from the set start) of the selected performers or, when none is
    // selected, of the performers of set 1, subset 0 (Performer::GetPerformanceEventTally); true when any was added.
    bool AddCountEventsToTally(int set, int count, PerformanceEventTally& tally);
    // How many performers AddCountEventsToTally asks: the selected ones, else those of set 1, subset 0. A flag's
    // share of them gives its colour, so that with nobody selected the flags still tell how many have the event.
    int GetTalliedPerformerCount() const;

    // Subset structure across performers.
    void InsertSubset(int set, int subset, int count, const Group& group);
    // Starts the subset at its first count for every performer that has the set.
    void InsertSubsetAt(int set, int subset, bool all = true);
    void MoveSubsetStart(int newStartCount, int set, int subset);
    void CropFromSubset(const Group& group, int set, int subset);
    void RemoveFromSubset(const Group& group, int set, int subset);
    void RemoveGroupFromForms(const Group& group, int set, int subset);
    // Logs each performer whose subset data and motion subsets differ; returns the number of mismatches.
    int ValidatePerformerSetData() const;

    // Positions.
    void UpdatePositions();
    void CopyPerformerPositions(const Group& group, int set, int subset);
    void PastePerformerPositions(int set, int subset);
    bool HasCopiedPositions() const { return !m_clipboard.empty(); }
    // The copied positions by performer name. Reading a drill empties them, so whoever carries a copy from one
    // drill into another takes them out before the read and puts them back after it.
    struct CopiedPosition {
        VECTOR3 position;
        VECTOR2 labelDirection;
        float labelLength = 40.0f;
    };
    using PositionClipboard = std::map<std::string, CopiedPosition>;
    const PositionClipboard& GetCopiedPositions() const { return m_clipboard; }
    void SetCopiedPositions(PositionClipboard copied) { m_clipboard = std::move(copied); }
    void MoveSelectedPerformers(const VECTOR3& delta);
    // Mirrors the selection about its centre (axis 0 mirrors x, 1 mirrors y) in the current set and subset.
    void FlipSelected(int axis);
    void RevertSelectionTo(int targetSet, int targetSubset, bool stepThrough);
    // Member j takes the motion of member (j + k) mod n from the current subset up to the until subset.
    void SwitchPerformers(const PerformerGroup& group, int rotation, int untilSet, int untilSubset);

    // Hiding and drawing.
    void HideSelected();
    void ShowAll();
    bool HasHiddenPerformers() const;

    // Remakes every performer's set data set after set, so that the data playback reads at one moment (each
    // performer's data of one set) lies together in memory. A read makes it performer after performer, on
    // several threads, which leaves one set's data spread over the whole drill.
    void LayOutSetDataBySet();
    bool GetDrawPerformers() const { return m_drawPerformers; }
    void SetDrawPerformers(bool draw) { m_drawPerformers = draw; }
    bool GetDrawProps() const { return m_drawProps; }
    void SetDrawProps(bool draw) { m_drawProps = draw; }
    void SetShowProps(bool show) { m_drawProps = show; }

    // Profile names in use, sorted: drum sets of musicians ("James"), flags of guards ("Sally"), and the uniforms
    // of a model (each performer's own plus those its uniform-change events name).
    std::set<std::string> GetUsedDrumSets() const;
    std::set<std::string> GetUsedFlags() const;
    std::set<std::string> GetUsedUniforms(const std::string& modelName) const;
    // The uniforms worn in the drill as (base name of the ".uni" file, model name) pairs, for "James" and "Sally";
    // a uniform name its model group does not know is left out.
    std::set<std::pair<std::string, std::string>> FindAllUsedUniforms() const;

    const wxFont& GetLabelFont() const { return m_labelFont; }
    void SetLabelFont(const wxFont& font) { m_labelFont = font; }

    // Playback; IsPlaying and GetMillisecondsPerCount may be read from other threads.
    bool IsPlaying() const { return m_playing.load(); }
    int GetPlaybackSpeed() const { return m_playbackSpeed; }
    void SetPlaybackSpeed(int speed) { m_playbackSpeed = speed; }
    int64_t GetMillisecondsPerCount() const { return m_msPerCount.load(); }
    // Plays the timeline's playback range (from the current moment without a timeline), with the music when it is
    // ready and the speed is normal; a second call stops. Needs two sets.
    void StartPlayback();
    // Counts the playbacks started: a clock that drives update sees a new playback by it, however the last one
    // was stopped, and measures the time from that playback's own start.
    unsigned GetPlaybackRun() const { return m_playbackRun; }
    void StopPlayback();
    // The playback tick: advances the drill by the counts whose time has come at timeMs since the start; starts
    // the metronome at count 1 of a set; at the range's end stops (and with Loop on plays the range again).
    void update(int64_t timeMs);

    // Pointer points of the views: the press (or previous drag) point and the current one.
    VECTOR3 dragAnchor;
    VECTOR3 dragPoint;

    // Field view drawing; render mode 7168 draws, 7170 draws for picking with GL names. Set -1 is the current set
    // and subset, -2 the same for picking.
    void DrawAllPerformers(int renderMode, int set = -1, int subset = -1);
    // The performers of a set and subset (-1: the current ones) on a drill page, in page units (field (x, y) at
    // (100 x + ox, -100 y + oy) with the canvas's page origin): dot in its colour, label as text, props as squares;
    // with showSelection the selected ones ringed (screen only).
    void DrawOnDC(wxDC& dc, bool pdf, int set = -1, int subset = -1, bool showSelection = false);
    // The per-frame callbacks of "PLS" (the argument is ignored): the drill as it stands, and during playback.
    void DrawAllPerformersCallback(int);
    void DrawPlaybackFrame(int);
    void DrawPaths(int renderMode);
    // Labels of the shown performers with a line to each; the text is drawn through the views port.
    void DrawPerformerLabels(const RasterFont* rasterFont);
    void DrawSelectionGroup(int renderMode);
    void DrawHoverHighlights(int renderMode);
    void DrawGroups(int renderMode);
    void DrawPathHandles(int renderMode, int set, int subset, bool withNames);
    // The rubber-band square from dragAnchor to dragPoint.
    void DrawSelectionSquare(int);

    // Field view picking: the names of one hit record after its category name 204.
    void ProcessMouseHits(int nameCount, const unsigned int* names);
    // True when the point lies on the dot drawn for the selected performer at the index. The dot shows through
    // the selection's handle marbles, so a press on it is meant for the performer; under the current projection.
    bool IsOnSelectedDot(unsigned index, const VECTOR3& point) const;
    void HoverHits(int nameCount, const unsigned int* names);
    void ClearHover();
    bool IsHoverHighlighted(const std::string& name) const { return m_hoverNames.count(name) != 0; }
    // Drags the picked performers to the field point (x, y), snapped to the grid.
    void MouseInput(double x, double y);
    void EndDrag();
    // Records a move of the selection at the current set and subset on the undo list.
    void RecordMoveUndo();
    const std::vector<unsigned int>& GetSelectionNames() const { return m_selectionNames; }
    // Re-centres the selection's handles around the selected performers' current positions.
    void UpdateSelectionWidgets(bool placeRotate, bool second);
    // The selection's bounds after the last UpdateSelectionWidgets: min x, min y, max x, max y.
    const float* GetSelectionBounds() const { return m_selectionBounds; }
    // Shows or hides the rotate and scale handles drawn around a selection of several performers in performer mode
    // (tools with handles of their own hide them).
    void SetSelectionWidgetsShown(bool shown) { m_selectionWidgetsShown = shown; }
    // Given -1, every shown performer takes the position and count-event state of the drill's current moment, which
    // its 3D model is posed by when next drawn; any other argument does nothing.
    void UpdateModelAnimations(int which);
    bool AreSelectionWidgetsShown() const { return m_selectionWidgetsShown; }
    // Null while no handles are registered.
    crv::SelectionHandlesBase* GetSelectionHandles();

    // The follow camera. Switching it on (with performers) keeps a target that names a live performer, else
    // takes the first selected performer (or the first of the list) by name, and lifts the camera's focus and
    // makes drags orbit; switching it off lowers the focus and makes drags pan again. The flag now in force.
    bool IsFollowCam() const { return m_followCam; }
    bool SetFollowCam(bool on);
    // Stores the target's name (empty for none) without checking it or changing the flag.
    void SetFollowCamTarget(const std::string& name) { m_followTarget = name; }
    void SetFollowTarget(const std::string& name) { m_followTarget = name; }
    const std::string& GetFollowCamTarget() const { return m_followTarget; }
    std::shared_ptr<Performer> GetFollowedPerformer() const;

    // "performers" (roster) and "positionData"; nothing and a log line without performers.
    void EmitJson(wxJSONValue& root) const;
    void EmitEnsembleJson(wxJSONValue& root) const;
    // Resets the list, then reads "performers" and "positionData".
    void ConvertJson(const wxJSONValue& root);
    // Why the root's "performers" or "positionData" cannot be used (present but not a list of objects, or a
    // position record whose "sets" is not a list of objects); empty when ConvertJson may read them.
    static wxString CheckJson(const wxJSONValue& root);

    // The list as one object of class version 7. Loading resets first; a failed load throws and leaves the
    // list as it was.
    void SaveToArchive(boost::archive::text_oarchive& ar) const;
    void LoadFromArchive(boost::archive::text_iarchive& ar);

    // Lets a reader write the list on while it still reads it (the reading child, whose reply then overlaps its
    // read). While one is set, load hands it the record's head and then each performer as soon as its record was
    // read whole, and save writes the head and the performers it hands back in place of the list's own; the rest
    // of the record is the list's, written once the stream says the list holds it. The save of one performer
    // then runs on another thread while the load reads the next: a performer's record must be read and written
    // without state that the other changes.
    class Stream {
    public:
        virtual ~Stream() = default;
        // Load: the last performer number and the number of performer records the file gives.
        virtual void HeadRead(int last, int count) = 0;
        // Load: one performer, read whole, and its set data block made for writing it again (empty when none
        // was made). The list leaves it as it is until PerformersRead returned.
        virtual void PerformerRead(const std::shared_ptr<const Performer>& performer, std::string block) = 0;
        // Load: every performer record was read; returns once the performers handed over may change.
        virtual void PerformersRead() = 0;
        // Save: the head HeadRead was given.
        virtual void WrittenHead(int& last, int& count) = 0;
        // Save: the next performer handed over and the block handed with it (a throw gives the write up).
        virtual std::shared_ptr<const Performer> NextPerformer(std::string& block) = 0;
        // Save: returns once the list holds what the rest of its record is written from (a throw gives it up).
        virtual void BeforeTail() = 0;
    };
    // Null for none (the default); the reading child sets one for the one read and write it streams.
    static void SetStream(Stream* stream);

    // Record layout (version 7): last performer number, number of performers, each Performer record, the
    // permanent groups (Groups record, without "PLS" and subset-group copies), the selection's member names,
    // the label font, draw-performers and draw-props flags.
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    // The selection's handles are drawn and picked: performer mode, several selected, shown.
    bool prv_SelectionHandlesDrawn();
    // Empties the performer list, freeing the performers no one else holds.
    void prv_FreePerformers();
    // The 2D dots of every shown performer: an outline disc under a disc of its colour.
    void prv_DrawDots(float radius);
    // A drag of the picked selection handle part to the field point.
    void prv_DragSelectionHandle(double x, double y);
    // The selected performers' positions at the current subset (giving them the subset where they have none).
    std::vector<VECTOR3> prv_SelectedPositionsAtSubset();
    void prv_StartScale();
    // The bounds of the selection's current positions; false for an empty selection.
    bool prv_UpdateSelectionBounds();
    // While performers are dragged, the form of the current subset whose nearest dot lies within a pace of the
    // point (the nearest such) takes the drop; the others give back a range chosen before.
    void prv_ChooseFormUnderDrag(const VECTOR3& point);
    static void prv_ForEachFormOfCurrentSubset(const std::function<void(crv::FormLinkBase&)>& visit);
    bool prv_AtPlaybackEnd() const;
    void prv_EndOfRange();
    friend class boost::serialization::access;
    PerformerListSingleton();
    ~PerformerListSingleton();
    PerformerListSingleton(const PerformerListSingleton&) = delete;
    PerformerListSingleton& operator=(const PerformerListSingleton&) = delete;

    void Initialize();
    void prv_RebuildIndex();
    void prv_TakeOffForms(const Performer& performer);
    // Each performer's record, their set data blocks made on several threads meanwhile.
    void prv_SavePerformers(boost::archive::text_oarchive& ar) const;
    void prv_SwitchPerformers(
        const PerformerGroup& group, int rotation, int set, int firstSubset, int finalSubset, bool copyPaths);
    void SwitchPerformersForms(const PerformerGroup& group, int rotation, int set, int subset);

    std::vector<std::shared_ptr<Performer>> m_performers;
    std::map<std::string, int> m_nameIndex;
    int m_lastPerformerNumber = 0;
    PerformerGroup m_selection { kSelectionGroupName };
    Groups m_groups;
    wxFont m_labelFont;
    std::map<std::string, CopiedPosition> m_clipboard;
    std::string m_pickedGroupName;
    wxString m_pickedName;
    bool m_drawPerformers = true;
    bool m_drawProps = true;
    bool m_hidden = false;

    // Picking state of the field view.
    std::vector<unsigned int> m_selectionNames;
    // The selection's positions when a scale drag started, in selection order.
    std::vector<VECTOR3> m_scaleStart;
    std::set<std::string> m_hoverNames;
    std::string m_grabbedName;
    VECTOR3 m_grabOffset;
    float m_selectionBounds[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    std::unique_ptr<crv::SelectionHandlesBase> m_selectionHandles;
    bool m_selectionHandlesMade = false;
    bool m_selectionWidgetsShown = true;
    bool m_followCam = false;
    std::string m_followTarget;

    std::atomic<bool> m_playing { false };
    // What the largest step shown was worked out from: the drill's revision, the selection's change count, and
    // each subset it was taken over with its start and counts. Any difference works it out again.
    struct StepReadoutKey {
        std::uint64_t drill = 0;
        std::uint64_t selection = 0;
        std::vector<int> moments;
        bool operator==(const StepReadoutKey& other) const
        {
            return drill == other.drill && selection == other.selection && moments == other.moments;
        }
    };
    StepReadoutKey prv_StepReadoutKey() const;
    // The text a key gave, in the step-size words the settings asked for then.
    struct StepReadout {
        StepReadoutKey key;
        bool colloquial = false;
        wxString text;
    };
    // The last few moments' read-outs, the latest first: a seek back and forth over a subset's start (clicks on
    // the timeline) finds each step again instead of going through every performer's paths.
    static constexpr size_t kKeptStepReadouts = 4;
    std::vector<StepReadout> m_stepReadouts;
    // Writes the rotate-and-expand read-out and keeps what the selection's handles last showed there.
    void prv_WriteAngleInfo(const wxString& text);
    wxString m_angleReadout;
    std::atomic<int64_t> m_msPerCount { 0 };
    int m_playbackSpeed = 0;
    // Time of the next count during playback.
    int64_t m_nextCountTime = 0;
    // True while the end of the range stops a looping playback that starts again at once.
    bool m_loopRestart = false;
    unsigned m_playbackRun = 0;
};

BOOST_CLASS_VERSION(PerformerListSingleton, 7)
BOOST_CLASS_TRACKING(PerformerListSingleton, boost::serialization::track_never)
