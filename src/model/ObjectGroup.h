#pragma once
// A group that owns shared pointers to groupable objects (callbacks, placeholders, undo snapshots).

#include "model/Group.h"

class ObjectGroup : public Group {
public:
    explicit ObjectGroup(
        std::string name = std::string(), bool isCopy = false, bool notifyMembers = false, bool isSubsetGroup = false);
    std::unique_ptr<Group> Clone() const override;
    Kind GetKind() const override { return kObjectGroup; }

    // Replaces the member of that name by the object (the playback tick swaps the named callback this way);
    // appends it when there is none.
    void Replace(const std::string& name, const std::shared_ptr<GroupableObject>& object);

protected:
    bool prv_OwnsMembers() const override { return true; }
};
