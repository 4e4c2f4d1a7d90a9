#pragma once
// Every user setting the lower subsystems read, and the settings file calls the drill files make. The application's
// settings wire it; the defaults are the values a new installation has.

#include "foundation/Port.h"
#include "foundation/VECTOR4.h"

#include <wx/colour.h>
#include <wx/string.h>

class wxJSONValue;

namespace crv {

// The grid names of the user settings that readable positions use.
enum class GridName {
    FrontSideline,
    BackSideline,
    StageRight,
    StageLeft,
    Inside,
    Outside,
    InFront,
    Behind,
    BackHash,
    FrontHash
};

} // namespace crv

namespace crv::ports {

struct SettingsPort {
    SettingsPort();

    // Skip halt subsets when counting in / out and printing.
    PortSlot<bool()> GetSkipHaltSubsets;
    // Dot sheets say "Small" / "Medium" / "Large" instead of steps per 5 yards.
    PortSlot<bool()> GetDotSheetColloquialStepSize;
    // Turn performer labels when a form changes.
    PortSlot<bool()> GetAdjustLabelsOnForms;
    // Props draw their face pictures.
    PortSlot<bool()> GetPropTextures;
    // Print every performer in the one print colour.
    PortSlot<bool()> GetColourAllPerformers;
    PortSlot<wxColour()> GetPerformerPrintColour;
    // The colour the 2D and 3D views draw performer labels in (red, green, blue, alpha from 0 to 1).
    PortSlot<VECTOR4()> GetLabelColour;
    // 1 stands, 2 stadium.
    PortSlot<int()> GetSceneryType;

    // Display settings of the current view: 40 grass, 41 paper.
    PortSlot<int()> GetCanvasTextureType;
    PortSlot<bool()> GetCanvasTextures;
    PortSlot<bool()> GetShowGrid;
    PortSlot<bool()> GetShowScenery;
    PortSlot<bool()> GetShowLabels;
    PortSlot<bool()> GetShowPaths;
    PortSlot<bool()> GetShowForms;
    PortSlot<bool()> GetShowGroups;
    // How the current view draws performers: 40 full performer, 41 simple 3D, 42 2D marquee; -1 draws full
    // performers in the 3D views and marquees in the others.
    PortSlot<int()> GetPerformerStyle;

    // A grid name, full or abbreviated, already translated.
    PortSlot<wxString(GridName name, bool abbreviated)> GetGridName;
    // The program runs in a Chinese locale (the page view then takes a Chinese face).
    PortSlot<bool()> IsChineseLocale;

    // The grid names in the drill JSON file (default: nothing written, nothing read).
    PortSlot<void(wxJSONValue& root)> WriteGridNamesJson;
    PortSlot<void(const wxJSONValue& names)> ReadGridNamesJson;
    // The recent-drill list and writing the settings file. The file is written on a thread of its own, so
    // opening or saving a drill does not wait for the disk; the settings' end waits for it.
    PortSlot<void(const wxString& path)> SetLastOpenedDrill;
    PortSlot<void()> SaveSettings;
};

SettingsPort& Settings();

} // namespace crv::ports
