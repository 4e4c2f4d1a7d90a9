#pragma once
// Base of everything kept in a group (performers, forms, per-frame callbacks): a name the groups find it by.

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <string>

class GroupableObject {
public:
    explicit GroupableObject(std::string name = std::string())
        : m_name(std::move(name))
    {
    }
    virtual ~GroupableObject() = default;

    virtual const std::string& GetName() const { return m_name; }
    // Told by a group that notifies its members; the base keeps no list.
    virtual void AddGroupName(std::string /*groupName*/) { }
    virtual void RemoveGroupName(std::string /*groupName*/) { }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Record (version 0): the name.
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/) { ar& m_name; }

protected:
    std::string m_name;
};

BOOST_CLASS_VERSION(GroupableObject, 0)
BOOST_CLASS_TRACKING(GroupableObject, boost::serialization::track_never)
