#pragma once
// The cascade tool: staggers the step-offs and halts of the selected performers within one subset. It keeps the
// cascade's parameters, puts the performers into a departure and an arrival order, keeps group counts and sizes
// consistent with the selection and the subset's counts, and writes the cascade as start and end holds. Every
// count here is a count within the subset (count 1 is its first).

#include "tools/framework/Tool.h"

#include <memory>
#include <vector>

class Group;
class Performer;

class ToolCascade : public Tool {
public:
    // Departure orders (the ids of their radio buttons).
    static constexpr int kDepSelection = 1110;
    static constexpr int kDepReverse = 1111;
    static constexpr int kDepByDistance = 1112;
    static constexpr int kDepRandom = 1113;
    // Arrival orders.
    static constexpr int kArrMatch = 1114;
    static constexpr int kArrReverseStepoff = 1115;
    static constexpr int kArrSelection = 1116;
    static constexpr int kArrReverse = 1117;
    static constexpr int kArrByDistance = 1118;
    static constexpr int kArrRandom = 1119;
    // The spin controls, which also name the setting changed last.
    static constexpr int kArrFirstCount = 1120;
    static constexpr int kDepFirstCount = 1121;
    static constexpr int kDepGroupSize = 1122;
    static constexpr int kDepGroupCount = 1123;
    static constexpr int kArrGroupSize = 1124;
    static constexpr int kArrGroupCount = 1125;
    static constexpr int kArrInterval = 1126;
    static constexpr int kDepInterval = 1127;
    // The selection's size changed: every group setting starts again from one group of everybody.
    static constexpr int kSelectionChanged = 1128;
    // Balanced; nothing further to adjust until the next change.
    static constexpr int kBalanced = 1129;

    using Order = std::vector<std::shared_ptr<Performer>>;

    ToolCascade();
    ~ToolCascade() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void OnPanelMade() override;

    void SetDepartureEnabled(bool on) { m_departure = on; }
    void SetArrivalEnabled(bool on) { m_arrival = on; }
    bool IsDepartureEnabled() const { return m_departure; }
    bool IsArrivalEnabled() const { return m_arrival; }
    void SetDepartureOrder(int order) { m_departureOrder = order; }
    void SetArrivalOrder(int order) { m_arrivalOrder = order; }
    int GetDepartureOrder() const { return m_departureOrder; }
    int GetArrivalOrder() const { return m_arrivalOrder; }
    void SetDepartureInterval(int counts) { m_depInterval = counts; }
    void SetArrivalInterval(int counts) { m_arrInterval = counts; }
    int GetDepartureInterval() const { return m_depInterval; }
    int GetArrivalInterval() const { return m_arrInterval; }
    void SetDepartureFirstCount(int count) { m_depFirstCount = count; }
    void SetArrivalFirstCount(int count) { m_arrFirstCount = count; }
    int GetDepartureFirstCount() const { return m_depFirstCount; }
    int GetArrivalFirstCount() const { return m_arrFirstCount; }
    void SetDepartureGroupSize(int size) { m_depGroupSize = size; }
    void SetArrivalGroupSize(int size) { m_arrGroupSize = size; }
    int GetDepartureGroupSize() const { return m_depGroupSize; }
    int GetArrivalGroupSize() const { return m_arrGroupSize; }
    void SetDepartureGroupCount(int count) { m_depGroupCount = count; }
    void SetArrivalGroupCount(int count) { m_arrGroupCount = count; }
    int GetDepartureGroupCount() const { return m_depGroupCount; }
    int GetArrivalGroupCount() const { return m_arrGroupCount; }
    void SetLastSelectionCount(int count) { m_lastSelectionCount = count; }
    int GetLastSelectionCount() const { return m_lastSelectionCount; }
    void SetLastChangedControl(int id) { m_lastChanged = id; }
    int GetLastChangedControl() const { return m_lastChanged; }

    const Order& GetDepartureList() const { return m_departureList; }
    const Order& GetArrivalList() const { return m_arrivalList; }

    void BuildDepartureOrder(const Group& selection, int set, int subset);
    // Reads the departure list, so it runs after BuildDepartureOrder.
    void BuildArrivalOrder(const Group& selection, int set, int subset);
    // n performers selected, c counts in the subset.
    void BalanceGroups(int n, int c);
    // Writes the start holds of the departure list, then the end holds of the arrival list.
    void ApplyCascade(int set, int subset, int c);
    void ClearHolds(int set, int subset, const Group& group);

    bool IsArrivalOrderMatching() const;
    int GetEarliestArrivalCount() const;
    // "By Distance": the longer way first, then the greater y, then the greater x at the subset's start.
    static bool CompareByDistance(const Performer& a, const Performer& b, int set, int subset);

private:
    Order m_departureList;
    Order m_arrivalList;
    bool m_arrival = false;
    bool m_departure = true;
    int m_departureOrder = kDepByDistance;
    int m_arrivalOrder = kArrMatch;
    int m_depFirstCount = 1;
    int m_depInterval = 1;
    int m_depGroupSize = 4;
    int m_depGroupCount = 1;
    int m_arrFirstCount = 5;
    int m_arrInterval = 1;
    int m_arrGroupSize = 1;
    int m_arrGroupCount = 1;
    int m_lastSelectionCount = 0;
    int m_lastChanged = 0;
};
