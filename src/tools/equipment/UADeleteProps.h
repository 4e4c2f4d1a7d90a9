#pragma once
// Takes back deleting prop performers (the props editor's Delete, and the performers a combine takes in): each
// comes back whole, with its drill, its prop and its place in the list; redo deletes them again.

#include "undo/UndoAction.h"

#include <memory>
#include <string>
#include <vector>

class Performer;
class PropBase;

class UADeleteProps : public UndoAction {
public:
    // Built before the deletion, from the performers about to go (names of no performer are skipped).
    explicit UADeleteProps(const std::vector<std::string>& performerNames);
    ~UADeleteProps() override;
    void HandleUndo() override;

private:
    struct Kept {
        std::shared_ptr<Performer> performer;
        size_t index = 0;
        std::unique_ptr<PropBase> prop;
        bool selected = false;
        bool drawn = true;
    };
    // In list order, so that putting them back in turn restores every place.
    std::vector<Kept> m_kept;
    bool m_deleted = true;
};
