#pragma once
// Base of everything kept in a group (performers, forms, per-frame callbacks): a name the groups find it by.

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <atomic>
#include <cstdint>
#include <string>

class GroupableObject {
public:
    explicit GroupableObject(std::string name = std::string())
        : m_name(std::move(name))
    {
    }
    // A copy is a new object: no group links it yet.
    GroupableObject(const GroupableObject& other)
        : m_name(other.m_name)
    {
    }
    GroupableObject& operator=(const GroupableObject& other)
    {
        m_name = other.m_name;
        return *this;
    }
    virtual ~GroupableObject()
    {
        if (m_linked.load(std::memory_order_relaxed))
            s_linkedExpiries.fetch_add(1, std::memory_order_relaxed);
    }

    // How many objects that a group linked have died: while it stays the same, every member a group has
    // checked is still alive, so the group need not look at its members again.
    static std::uint64_t GetLinkedExpiryCount() { return s_linkedExpiries.load(std::memory_order_relaxed); }
    // Called by a group that links the object without owning it.
    void MarkLinked() const
    {
        if (!m_linked.load(std::memory_order_relaxed))
            m_linked.store(true, std::memory_order_relaxed);
    }

    virtual const std::string& GetName() const { return m_name; }
    // Told by a group that notifies its members; the base keeps no list.
    virtual void AddGroupName(std::string /*groupName*/) { }
    virtual void RemoveGroupName(std::string /*groupName*/) { }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Record (version 0): the name.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/) { ar& m_name; }

protected:
    std::string m_name;

private:
    mutable std::atomic<bool> m_linked { false };
    static inline std::atomic<std::uint64_t> s_linkedExpiries { 0 };
};

BOOST_CLASS_VERSION(GroupableObject, 0)
BOOST_CLASS_TRACKING(GroupableObject, boost::serialization::track_never)
