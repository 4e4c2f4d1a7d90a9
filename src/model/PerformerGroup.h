#pragma once
// An ordered group of performer references; a reference whose performer was replaced finds it again by name.

#include "model/Group.h"

class PerformerGroup : public Group {
public:
    explicit PerformerGroup(
        std::string name = std::string(), bool isCopy = false, bool notifyMembers = false, bool isSubsetGroup = false);
    std::unique_ptr<Group> Clone() const override;
    Kind GetKind() const override { return kPerformerGroup; }

    // Only performers are accepted.
    bool Insert(const std::shared_ptr<GroupableObject>& member) override;
    // Appends a member by name alone (a record being read); it is found when first asked for.
    void InsertName(const std::string& name) { prv_InsertName(name); }
    // The members' performers in order.
    std::vector<std::shared_ptr<Performer>> GetPerformers() const;
    std::shared_ptr<Performer> FindPerformer(const std::string& name) const;
    // Removes the member at an index; gives the index of the next one.
    int Erase(int index);

    // Ordering used by the ordering tool.
    void MoveUp(int index);
    void MoveDown(int index);
    // Ascending x (y) of the current positions.
    void SortHorizontal();
    void SortVertical();
    // Even positions first, then odd ones ascending (straight) or descending (loop); under 3 members nothing.
    void ABStraightOrder();
    void ABLoopOrder();

protected:
    std::shared_ptr<GroupableObject> prv_Resolve(Member& member) const override;

private:
    void prv_Reorder(const std::vector<int>& order);
};
