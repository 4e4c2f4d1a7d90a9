#pragma once
// The flag the timeline draws for one count-event type at one tallied count: where it stands on the strip, which
// type it shows and whether it is selected. Selecting it marks the performers of its tally group.

#include <wx/gdicmn.h>

#include <string>

class PerformanceEventTally;

class PerformanceEventRect {
public:
    // One row of the strip's event area: type name, type code and the flag's top in strip pixels.
    struct Row {
        const char* typeName;
        int typeCode;
        int y;
    };
    // The eight rows, from the top of the strip down.
    static const Row* GetRows(int& count);
    // The row of a type name; null for a name of no row.
    static const Row* FindRow(const std::string& typeName);

    // Copies keep the selected flag and the parent (the dragged copies share it) but never mark anyone.
    PerformanceEventRect() = default;
    PerformanceEventRect(const PerformanceEventRect&) = default;
    PerformanceEventRect& operator=(const PerformanceEventRect&) = default;

    bool IsSelected() const { return m_selected; }
    // Changing the state raises (or lowers) the event-selection count of every live member of the parent's group
    // named typeName; setting the same state again does nothing.
    void SetSelected(bool select);

    wxRect rect;
    std::string typeName;
    int typeCode = 0;
    // The tally the flag belongs to; not owned.
    PerformanceEventTally* parent = nullptr;

private:
    bool m_selected = false;
};
