#pragma once
// The calls undo actions make into the main frame, the timeline, the tools and the page view. Those subsystems
// register an implementation at start-up. Without one, the structural calls (adding and deleting sets, splitting
// a subset) do their model part directly, and the window calls do nothing, so actions run and test headless.

#include <string>
#include <vector>

namespace crv {

// The timeline strip (or the music synchronisation dialog) as the timing actions see it.
class UndoTimeline {
public:
    struct State {
        double zoom[2] = { 1.0, 1.0 };
        std::vector<int> setPositions;
        std::vector<int> setTimes;
        bool operator==(const State& o) const
        {
            return zoom[0] == o.zoom[0] && zoom[1] == o.zoom[1] && setPositions == o.setPositions
                && setTimes == o.setTimes;
        }
    };

    virtual ~UndoTimeline() = default;
    virtual State GetState() const = 0;
    virtual void SetState(const State& state) = 0;
    // Recompute the positions of sets and counts; follow the current position.
    virtual void CalculateSetAndCount() { }
    virtual void UpdateToCurrentPosition() { }
};

class UndoHooks {
public:
    virtual ~UndoHooks() = default;

    // Main frame: a new set that becomes set number `set` (1 ... sets + 1; past the last it is appended with 8
    // counts, else it takes the counts of the set before and the first subset of the set it is put in front of).
    virtual void AddSetAt(int set);
    // Main frame: deletes a subset (index above 0) or the whole set; with keepMusicTimes the set's music time goes
    // and its counts are added to the set before; with moveCurrent that set becomes current.
    virtual void DeleteSet(int set, int subset, bool keepMusicTimes, bool moveCurrent);
    // Main frame: splits the subset holding the count at it; false when the count already starts a subset.
    virtual bool InsertSubsetAtCount(int set, int subset, int count);

    // Timeline music times (milliseconds); without a timeline there are none.
    virtual int GetTimeAtSetAndCount(int /*set*/, int /*count*/) { return 0; }
    virtual void InsertSetTime(int /*set*/, int /*ms*/) { }
    virtual void RemoveSetTime(int /*set*/) { }
    virtual void PrependSetTime() { }
    virtual void SetSetTime(int /*set*/, int /*ms*/) { }
    virtual void CalculateSetAndCount() { }
    virtual void CalculateTempoForSet(int /*set*/) { }
    virtual void UpdateToCurrentPosition() { }
    // The timeline the set list is shown on; null without one.
    virtual UndoTimeline* GetTimeline() { return nullptr; }

    // Tool framework.
    virtual bool IsToolActive() { return false; }
    virtual void SetDefaultTool() { }
    // The prop editor is the current tool and edits the prop performer of that name.
    virtual bool IsEditingProp(const std::string& /*performerName*/) { return false; }
    // Field view: place the selection handles again.
    virtual void UpdateSelectionWidgets() { }
    // Page view: place the current subset's text boxes and take the keyboard focus.
    virtual void PositionTextBoxes() { }
    virtual void FocusPageView() { }

    // The registered hooks, or the default instance; never null.
    static UndoHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(UndoHooks* hooks);
};

} // namespace crv
