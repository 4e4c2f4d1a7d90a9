#pragma once
// Takes back creating a prop performer: deletes it, or puts it back under its own name so that the actions
// recorded after it still find it.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class Performer;
class Prop;
class PropBase;
class PropMulti;

class UANewProp : public UndoAction {
public:
    // Built right after the prop performer was created.
    UANewProp(const PropBase& prop, const std::string& performerName);
    ~UANewProp() override;
    void HandleUndo() override;
    const std::string& GetPerformerName() const { return m_name; }

private:
    void prv_Recreate();

    std::string m_name;
    std::unique_ptr<Prop> m_plain;
    std::unique_ptr<PropMulti> m_multi;
    bool m_exists = true;
    // The performer taken out of the drill, kept whole while it is out.
    std::shared_ptr<Performer> m_removed;
};
