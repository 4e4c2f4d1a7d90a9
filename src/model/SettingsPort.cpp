#include "model/SettingsPort.h"

#include <wx/intl.h>

namespace crv::ports {

namespace {

// The names a new installation has.
wxString DefaultGridName(GridName name, bool abbreviated)
{
    struct Names {
        const char* full;
        const char* shortName;
    };
    static const Names table[] = {
        { "Front Sideline", "FS" },
        { "Back Sideline", "BS" },
        { "Stage Right", "St.R" },
        { "Stage Left", "St.L" },
        { "Inside", "In" },
        { "Outside", "Out" },
        { "In Front", "F" },
        { "Behind", "B" },
        { "Back Hash", "BH" },
        { "Front Hash", "FH" },
    };
    const Names& n = table[static_cast<int>(name)];
    return wxGetTranslation(wxString::FromUTF8(abbreviated ? n.shortName : n.full));
}

} // namespace

SettingsPort::SettingsPort()
    : GetSkipHaltSubsets("Settings.GetSkipHaltSubsets")
    , GetDotSheetColloquialStepSize("Settings.GetDotSheetColloquialStepSize")
    , GetAdjustLabelsOnForms("Settings.GetAdjustLabelsOnForms", [] { return true; })
    , GetPropTextures("Settings.GetPropTextures", [] { return true; })
    , GetColourAllPerformers("Settings.GetColourAllPerformers")
    , GetPerformerPrintColour("Settings.GetPerformerPrintColour", [] { return wxColour(0, 0, 0); })
    , GetLabelColour("Settings.GetLabelColour", [] { return VECTOR4(0.2f, 0.2f, 0.2f, 1.0f); })
    , GetSceneryType("Settings.GetSceneryType", [] { return 1; })
    , GetCanvasTextureType("Settings.GetCanvasTextureType", [] { return 40; })
    , GetCanvasTextures("Settings.GetCanvasTextures", [] { return true; })
    , GetShowGrid("Settings.GetShowGrid", [] { return true; })
    , GetShowScenery("Settings.GetShowScenery")
    , GetShowLabels("Settings.GetShowLabels", [] { return true; })
    , GetShowPaths("Settings.GetShowPaths")
    , GetShowForms("Settings.GetShowForms", [] { return true; })
    , GetShowGroups("Settings.GetShowGroups")
    , GetPerformerStyle("Settings.GetPerformerStyle", [] { return -1; })
    , GetGridName("Settings.GetGridName", &DefaultGridName)
    , IsChineseLocale("Settings.IsChineseLocale")
    , WriteGridNamesJson("Settings.WriteGridNamesJson")
    , ReadGridNamesJson("Settings.ReadGridNamesJson")
    , SetLastOpenedDrill("Settings.SetLastOpenedDrill")
    , SaveSettings("Settings.SaveSettings")
{
}

SettingsPort& Settings()
{
    static SettingsPort port;
    return port;
}

} // namespace crv::ports
