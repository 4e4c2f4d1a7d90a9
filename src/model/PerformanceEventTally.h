#pragma once
// One count of a set as the timeline tallies it: the performers in question grouped by the count-event types they
// have at that count (one performer group per type, named by the type name), and the flags drawn for them.

#include <memory>
#include <string>
#include <vector>

class Groups;
class PerformanceEventRect;

class PerformanceEventTally {
public:
    // Empty groups and no flags. The groups do not tell their members about membership: the tally is a passing
    // view, and a performer's recorded group names are written to the drill file.
    PerformanceEventTally();
    // Deletes the flags, then the groups.
    ~PerformanceEventTally();
    PerformanceEventTally(const PerformanceEventTally&) = delete;
    PerformanceEventTally& operator=(const PerformanceEventTally&) = delete;

    // Null only after DropGroups.
    Groups* GetGroups() const { return m_groups.get(); }
    void DropGroups();
    // Members of the group of that type name; 0 when there is none.
    int GetMemberCount(const std::string& typeName) const;

    std::vector<std::unique_ptr<PerformanceEventRect>>& GetRects() { return m_rects; }
    const std::vector<std::unique_ptr<PerformanceEventRect>>& GetRects() const { return m_rects; }
    // The flag of that type name; null when there is none.
    PerformanceEventRect* FindRect(const std::string& typeName) const;
    void DeleteRects();

    // Set number (from 1), count from the set start, and the count index over the drill (the set's start count
    // plus count).
    int set = 0;
    int count = 0;
    int totalCounts = 0;

private:
    std::unique_ptr<Groups> m_groups;
    std::vector<std::unique_ptr<PerformanceEventRect>> m_rects;
};
