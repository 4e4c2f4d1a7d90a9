#pragma once
// The show manager's rules that need no window: the titles it gives productions, where Add and Prefix put a new
// one, which controls the panel enables, the texts of its read-outs, where the drill files of a relinked show may
// lie, and turning the loaded drill into the first drill of a production that has none.

#include "files/ProductionInfo.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <vector>

namespace crv::showmanager {

// What the panel enables for the production at the selected index.
struct Enables {
    bool loadedSelected = false; // the production fields, the spin control and both music buttons
    bool load = false; // "Load" under "Load Production from File:"
    bool up = false;
    bool down = false;
    bool remove = false;
    bool updateFirst = false;
    bool updateLast = false;
};
Enables ComputeEnables(const ProductionInfo& show, int selected);

// "n: title", n counted from 1.
wxString ListItem(int index, const wxString& title);
// The last path component ('/' or '\' separated); the whole text without a separator.
wxString MusicFileName(const wxString& path);
// "%Y.%m.%d " then the local time of day; "Never" for an invalid date.
wxString SaveDateText(const wxDateTime& date);

// Gives the production at index the first of "Untitled1", "Untitled2", ... that no other production has.
void NameNewProduction(ProductionInfo& show, int index);
// The first of "title(1)", "title(2)", ... that no production of the show has.
wxString FirstFreeNumberedTitle(const ProductionInfo& show, const wxString& title);

// A new default production after the selected one (appended when it is the last) or before it; the current index
// keeps designating the loaded production. Returns the index of the new production.
int AddProductionAfter(ProductionInfo& show, int selected);
int PrefixProductionBefore(ProductionInfo& show, int selected);

// A production record of an outside show file names a drill file that Save and the switches use. Its folder must
// be one of roots or lie below one, and its file name must be a plain name; otherwise the record is pointed at the
// plain file name in home. True when the record was changed.
bool ConfineDrillFile(ProductionSegment& segment, const std::vector<wxString>& roots, const wxString& home);
// After the show file at showFile was read into show: the loaded drill's record is merged by title and keeps its
// own drill file (where the drill really is), every other record is confined to the show file's folder and the
// Drills folder, and the show path is written into the show and all records. Returns how many records were
// confined.
int RelinkShow(ProductionInfo& show, const wxString& showFile, const ProductionSegment& loaded);

// Turns the loaded drill (n sets) into the first drill of a production placed before it (before: only set 1
// stays, numbered 1) or after it (the last set stays, keeping its number, and starts with explicit count events
// reproducing the state the earlier sets built up). Set 1 then has 8 counts; the selection is cleared. The
// undo lists are cleared, as the deleted sets cannot be undone, and the drill counts as changed. The new starting
// set is stored in the show's current production, so the caller makes the new production current first.
void KeepBoundarySet(bool before);

} // namespace crv::showmanager
