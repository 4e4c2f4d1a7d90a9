#pragma once
// A tool that works on the performer selection (switch performer, follow the leader, rotate path): the frame hands
// it the selection right after opening it, also when it was open already.

class PerformerGroup;

class SelectionTaker {
public:
    virtual ~SelectionTaker() = default;
    // The selection in selection order; the tool keeps what it needs, not the group.
    virtual void TakeSelection(const PerformerGroup& selection) = 0;
};
