#pragma once
// The performers of a group that lack a subset at one moment, noted before a revert gives it to them.

#include "foundation/CountPosition.h"

#include <memory>
#include <string>
#include <vector>

class Group;
class PerformerGroup;

class RevertSnapshot {
public:
    RevertSnapshot() = default;
    RevertSnapshot(const CountPosition& position, const Group& group);

    void CollectPerformers(const Group& group);
    const CountPosition& GetPosition() const { return m_position; }
    void SetPosition(const CountPosition& position) { m_position = position; }
    const std::vector<std::string>& GetNames() const { return m_names; }
    // A new unnamed group of the noted performers that exist.
    std::unique_ptr<PerformerGroup> MakeGroup() const;

private:
    std::vector<std::string> m_names;
    CountPosition m_position { 1, 0, 0 };
};
