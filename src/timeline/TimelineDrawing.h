#pragma once
// The layers of the timeline strip drawn onto a device context from plain values: the music bar, the set and
// subset flags with their count labels and focus rows, the time ruler, the count ticks, the position marker and
// the count-event flags. The pane gathers the values from its model; nothing here keeps state between paints.

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

class wxDC;

class TimelineDrawing {
public:
    // One set or subset flag of the strip, in drill order.
    struct Flag {
        int x = 0;
        bool isSet = true;
        wxString label;
        wxColour colour;
        // Only for a flag that is not the last: the next flag's x, the subset's counts and its focus rows.
        bool last = false;
        int nextX = 0;
        int counts = 0;
        int focusLeft = 0;
        int focusRight = 0;
        wxString focusNames[2];
    };

    static const wxColour kSetColour;
    static const wxColour kRehearsalColour;
    static const wxColour kSubsetColour;
    static const wxColour kGreyColour;
    static const wxColour kAllSharedEventColour;

    // The hit and drawing rectangle of a flag at x: (x, 14 + dy, 24, 11) for a set, (x, 16 + dy, 24, 11) else.
    static wxRect GetFlagRect(bool isSet, int x, int dy);
    // The colour of a flag: rehearsal-marked sets green, other sets red, subsets blue; greyed wins.
    static wxColour FlagColour(bool isSet, bool rehearsalMark, bool greyed);
    // A flag is drawn when its x lies from -30 to the strip's width.
    static bool IsXVisible(int x, int stripWidth) { return x >= -30 && x <= stripWidth; }

    // Returns the music bar's rectangle; the fade strip shows only inside it.
    static wxRect DrawMusicBar(wxDC& dc, int x0, int x1, const wxBitmap* fadeStrip);
    static void DrawSetFlag(wxDC& dc, const Flag& flag);
    static void DrawSets(wxDC& dc, const std::vector<Flag>& flags, double zoom, int height, int stripWidth,
        const wxBitmap& flowSelector);
    // Minutes and seconds along the top; the label spacing widens as the zoom shrinks.
    static void DrawTimeRuler(wxDC& dc, double zoom, int scrollOffset, int stripWidth);
    // Ticks outside 0 .. stripWidth are not drawn: a long drill has thousands of counts off the strip.
    static void DrawCountTicks(
        wxDC& dc, double zoom, const std::vector<int>& countPositions, int height, int stripWidth);
    // markerX is the left of the 10-pixel marker, five pixels left of the current count.
    static void DrawPositionMarker(wxDC& dc, int markerX);

    // The pennant of a count-event flag at the rectangle's top left, in the current brush.
    static void DrawEventFlag(wxDC& dc, const wxRect& rect);
    // members of selected performers share the event: all of them give the deep colour, fewer a paler red. With
    // nothing selected the flag takes its event type's own colour, so the rows stay readable.
    static wxColour EventFlagColour(int members, int selected, int typeCode);
    static wxColour EventTypeColour(int typeCode);

    // The ruler's label spacing in seconds for a zoom.
    static int RulerLabelSpacing(double zoom);
    // "m:ss"-style ruler label of a time in seconds (":05", ":30", "1:00", "2:15").
    static wxString RulerLabel(int seconds);
};
