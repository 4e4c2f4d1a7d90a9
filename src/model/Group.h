#pragma once
// An ordered collection of groupable objects, found by name; members that no longer exist drop out.

#include "foundation/VECTOR4.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GroupableObject;
class Performer;

class Group {
public:
    // Kinds of group, as written in a group list's record.
    enum Kind { kPerformerGroup = 0, kObjectGroup = 1 };

    explicit Group(
        std::string name = std::string(), bool isCopy = false, bool notifyMembers = false, bool isSubsetGroup = false);
    Group(const Group& other);
    virtual ~Group();
    // Clears the group, then takes the other's members, name, description, colour, flags and stored names.
    virtual Group& operator=(const Group& other);
    virtual std::unique_ptr<Group> Clone() const = 0;
    virtual Kind GetKind() const = 0;

    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    const VECTOR4& GetColour() const { return m_colour; }
    void SetColour(const VECTOR4& colour) { m_colour = colour; }
    bool IsCopy() const { return m_isCopy; }
    void SetIsCopy(bool isCopy) { m_isCopy = isCopy; }
    bool GetNotifyMembers() const { return m_notifyMembers; }
    void SetNotifyMembers(bool notify) { m_notifyMembers = notify; }
    bool IsSubsetGroup() const { return m_isSubsetGroup; }
    void SetIsSubsetGroup(bool isSubsetGroup) { m_isSubsetGroup = isSubsetGroup; }
    const std::vector<std::string>& GetStoredNames() const { return m_storedNames; }
    void SetStoredNames(const std::vector<std::string>& names) { m_storedNames = names; }

    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }
    // The member's performer, in group order; empty (and "loc is out of range" logged) for a bad location.
    std::shared_ptr<Performer> GetPerformerAt(int location) const;
    std::shared_ptr<Performer> GetLastPerformer() const;
    // The member object; empty past the end.
    std::shared_ptr<GroupableObject> GetAt(int index) const;
    std::vector<std::string> GetMemberNames() const;
    bool Contains(const std::string& name) const;
    // Index of the member of that name, -1 when none.
    int IndexOf(const std::string& name) const;
    // Moves whenever a member comes or goes or the order changes (members found gone included once a query
    // has seen them go), so that what is worked out from the members can be kept until it moves.
    std::uint64_t GetChangeCount() const { return m_changes; }

    // Appends; refuses an empty pointer or a name already there.
    virtual bool Insert(const std::shared_ptr<GroupableObject>& member);
    // Inserts every member of the other group, in its order.
    void InsertGroup(const Group& other);
    bool Remove(const std::string& name);
    bool RemoveAt(int index);
    // Removes every member that the other group holds, in one pass.
    void RemoveMembersOf(const Group& other);
    // Removes every member, last to first.
    void Clear();

    void Reverse();
    // Starts the order at offset (offset + n when negative), wrapping; 0 and n change nothing.
    void RotateOrder(int offset);

protected:
    struct Member {
        std::string name;
        std::weak_ptr<GroupableObject> link;
        // Object groups own their members; other groups only link them.
        std::shared_ptr<GroupableObject> owned;
    };

    // The live object of a member, or empty when it is gone.
    virtual std::shared_ptr<GroupableObject> prv_Resolve(Member& member) const;
    // Keeps the member when it owns it (object groups).
    virtual bool prv_OwnsMembers() const { return false; }
    // Drops the members whose object no longer exists. It looks at the members only when one may have gone:
    // a linked object died, or a member known by name alone was added.
    void prv_Prune() const;
    void prv_Notify(const std::shared_ptr<GroupableObject>& member, bool added) const;
    // Appends a member known only by name (a record being read); it resolves when asked for.
    void prv_InsertName(const std::string& name);
    // To be called after m_members was reordered or rewritten in place.
    void prv_MembersChanged() const;

    mutable std::vector<Member> m_members;

private:
    static constexpr std::uint64_t kUnchecked = ~std::uint64_t { 0 };

    void prv_Append(Member member);
    void prv_Erase(size_t index) const;
    void prv_Reindex() const;
    int prv_Position(const std::string& name) const;
    std::shared_ptr<GroupableObject> prv_Live(int index) const;

    // Name to position of the members; positions from m_indexedUpTo on may be stale (members were removed
    // before them). With two members of one name (a replacement renamed one) lookups go through the list.
    mutable std::unordered_map<std::string, int> m_index;
    mutable size_t m_indexedUpTo = 0;
    mutable bool m_hasDuplicates = false;
    // The linked-expiry count when every member was last seen alive.
    mutable std::uint64_t m_checkedExpiries = kUnchecked;
    mutable std::uint64_t m_changes = 0;

    std::string m_name;
    wxString m_description;
    VECTOR4 m_colour { 1.0f, 1.0f, 1.0f, 1.0f };
    bool m_isCopy = false;
    bool m_notifyMembers = false;
    bool m_isSubsetGroup = false;
    std::vector<std::string> m_storedNames;

    friend class Groups;
};
