#pragma once
// One undo step for performers added to the drill as bull-pen rows (by the new-performers panel or an ensemble):
// undo takes them out of the drill again and puts the bull pen, the other bull-pen performers, the selection and
// the performer numbering and the drill's moment back as they were; redo brings the same performers back.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class Performer;

class UAAddPerformers : public UndoAction {
public:
    // Notes the drill as it is before the addition (before it moves the drill to set 1).
    UAAddPerformers();
    ~UAAddPerformers() override;

    // Notes the performers added and the drill after the addition; call once, when the addition is done.
    void Finish(const std::vector<std::shared_ptr<Performer>>& added);
    void HandleUndo() override;

    int GetAddedCount() const { return static_cast<int>(m_added.size()); }

private:
    // What an addition changes besides the performer list itself.
    struct State {
        int lastNumber = 0;
        // The drill's moment: an addition moves the drill to set 1, count 0.
        int set = 1;
        int count = 0;
        std::vector<std::string> selection;
        std::string bullPen;
        // Copies of the performers standing in the bull pen, whose rows the addition re-arranges in every set.
        std::vector<std::unique_ptr<Performer>> penMembers;
    };
    static void prv_Capture(State& state);
    static void prv_Apply(const State& state);
    static void prv_RestoreMembers(const State& state);

    State m_before;
    State m_after;
    std::vector<std::shared_ptr<Performer>> m_added;
    bool m_undone = false;
};
