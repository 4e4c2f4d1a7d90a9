#pragma once
// The set strip of a drill page laid out as drawing items: a count ruler of at most 16 places over the sets
// around the page (set and subset start lines, count ticks, ellipsis dots), the page marker, the set and subset
// labels, the count labels with their leader lines, the title and the halt notice. Pure layout, so the rules of
// which counts show can be checked without a device context.

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

namespace crv {

// What the strip reads of the drill.
struct SetStripDrill {
    int set = 1; // the page's set (from 1)
    int subset = 0; // the page's subset within it (0 = its first)
    int setCount = 1; // sets in the drill
    std::function<int(int set)> totalCounts;
    std::function<int(int set, int subset)> subsetCounts;
    std::function<int(int set)> subsetsOf;
    std::function<wxString(int set)> setLabel;
    std::function<wxString(int set, int subset)> subsetSuffix;
    // The title's set label (set and subset of the page), its rehearsal mark ("" for none) and whether the page's
    // subset is a halt.
    wxString pageLabel;
    wxString rehearsalMark;
    bool halt = false;
};

struct SetStripItem {
    enum Kind { Line, Dot, Marker, Text };
    // Text styles: the bold title, a label, a count label, the red bold halt notice.
    enum Style { Title, Label, CountLabel, HaltNotice };
    Kind kind = Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a line; a dot's or marker's centre in x1, y1; a dot's radius in x2
    wxString text;
    Style style = Label;
    bool centred = false; // text centred on (x1, y1), else its top-left there
};

struct SetStripLayout {
    std::vector<SetStripItem> items;
    // The count places from left to right: 'T' tick, '.' ellipsis dot, '_' blank; '|' a set start line, ':' a
    // subset start line, '^' the page marker (for checking the layout).
    std::string places;
    int countsLaidOut = 0;
};

// Lays the strip out for the unit s (h10 / 13.6 pixels) and the surface's pixels per millimetre; textWidth
// measures a label in the label font.
SetStripLayout LayOutSetStrip(const SetStripDrill& drill, double s, double pixelsPerMm,
    const std::function<int(const wxString&)>& textWidth, const std::function<int(const wxString&)>& textHeight);

} // namespace crv
