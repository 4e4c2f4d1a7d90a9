#pragma once
// A list of named groups (performer groups and object groups), in order.

#include "model/Group.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <memory>
#include <string>
#include <vector>

class PerformerGroup;
class ObjectGroup;

class Groups {
public:
    explicit Groups(bool notifyMembers = false);
    Groups(const Groups& other);
    Groups& operator=(const Groups& other);
    ~Groups();

    int GetSize() const { return static_cast<int>(m_groups.size()); }
    Group* GetGroupAt(int index) const;
    Group* GetGroupByName(const std::string& name) const;
    PerformerGroup* GetPerformerGroup(const std::string& name) const;
    ObjectGroup* GetObjectGroup(const std::string& name) const;
    int GetGroupMemberCount(const std::string& name) const;

    // Takes a group into the list; refused (false) when it is empty or its name is taken.
    bool AddGroup(std::unique_ptr<Group> group);
    // The same at a place in the order (clamped to the list), so an undone deletion comes back where it was.
    bool InsertGroupAt(int index, std::unique_ptr<Group> group);
    // Place of the group of that name in the order, -1 when none.
    int IndexOfGroup(const std::string& name) const;
    // Adds the performer to the performer group of that name, creating the group when it is missing.
    bool AddToPerformerGroup(const std::string& groupName, const std::shared_ptr<Performer>& performer);
    // Adds to the object group of that name (created when missing); false when a member has the object's name.
    bool AddToObjectGroup(const std::string& groupName, const std::shared_ptr<GroupableObject>& object);
    bool AddToObjectGroup(const std::shared_ptr<GroupableObject>& object, const std::string& groupName)
    {
        return AddToObjectGroup(groupName, object);
    }
    // Every member of the group into the performer group of that name; true when each was inserted.
    bool AddGroupToPerformerGroup(const Group& group, const std::string& name);
    // Replaces any group of that name by a performer group with the source's members, description and flags.
    bool CopyGroup(const Group& source, const std::string& name);

    // Sets the group's copy flag, then removes and deletes it; nothing when there is none.
    void RemoveGroup(const std::string& name, bool copyFlag = false);
    // Removes the named object from the named group.
    bool RemoveFromGroup(const std::string& groupName, const std::string& objectName);
    // Removes every group marked as a subset group.
    void RemoveSubsetGroups();
    void Clear();

    bool GetNotifyMembers() const { return m_notifyMembers; }

    // Record (version 0): notify flag, number of groups, then each group: kind, name, description, colour,
    // copy / notify / subset-group flags, stored names, member names. Object groups keep only member names,
    // read back as named placeholders.
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    std::vector<std::unique_ptr<Group>> m_groups;
    bool m_notifyMembers = false;
};

BOOST_CLASS_VERSION(Groups, 0)
BOOST_CLASS_TRACKING(Groups, boost::serialization::track_never)
