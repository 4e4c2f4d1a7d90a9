#include "app/SettingsWiring.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "model/SettingsPort.h"

namespace crv {

namespace {

// The settings record when it exists: code that runs before the settings are made (or without them, in tests) gets
// what a new installation has.
GlobalSettings* Record()
{
    return GlobalSettings::HasInstance() ? GlobalSettings::GetInstance() : nullptr;
}

// The slot records the caller's line as its wiring.
template <class Signature, class Read>
void Wire(PortSlot<Signature>& slot, Read read, WiringSite site = WiringSite::Here())
{
    WireToProvider(slot, &Record, read, site);
}

// A display setting of the current view.
template <class R, class Read> void WireDisplay(PortSlot<R()>& slot, Read read, WiringSite site = WiringSite::Here())
{
    Wire(
        slot, [read](GlobalSettings&) { return read(GlobalSettings::GetCurrentDisplaySettings()); }, site);
}

wxString GridNameOf(const GlobalSettings& s, GridName name, bool abbreviated)
{
    switch (name) {
    case GridName::FrontSideline:
        return abbreviated ? s.shortSidelineFront : s.sidelineFront;
    case GridName::BackSideline:
        return abbreviated ? s.shortSidelineBack : s.sidelineBack;
    case GridName::StageRight:
        return abbreviated ? s.shortStageRight : s.stageRight;
    case GridName::StageLeft:
        return abbreviated ? s.shortStageLeft : s.stageLeft;
    case GridName::Inside:
        return abbreviated ? s.shortInside : s.inside;
    case GridName::Outside:
        return abbreviated ? s.shortOutside : s.outside;
    case GridName::InFront:
        return abbreviated ? s.shortInFront : s.inFront;
    case GridName::Behind:
        return abbreviated ? s.shortBehind : s.behind;
    case GridName::BackHash:
        return abbreviated ? s.shortBackHash : s.backHash;
    case GridName::FrontHash:
        return abbreviated ? s.shortFrontHash : s.frontHash;
    }
    return wxString();
}

} // namespace

void WireSettings()
{
    ports::SettingsPort& port = ports::Settings();
    Wire(port.GetSkipHaltSubsets, [](GlobalSettings& s) { return s.GetSkipHaltSubsets(); });
    Wire(port.GetDotSheetColloquialStepSize, [](GlobalSettings& s) { return s.GetColloquialStepSize(); });
    Wire(port.GetAdjustLabelsOnForms, [](GlobalSettings& s) { return s.GetAdjustLabelsOnForms(); });
    Wire(port.GetPropTextures, [](GlobalSettings& s) { return s.GetPropTextures(); });
    Wire(port.GetColourAllPerformers, [](GlobalSettings& s) { return s.GetColourAllPerformers(); });
    Wire(port.GetPerformerPrintColour, [](GlobalSettings& s) { return s.GetPerformerPrintColour(); });
    Wire(port.GetSceneryType, [](GlobalSettings& s) { return s.GetSceneryType(); });
    Wire(port.GetLabelColour, [](GlobalSettings& s) { return s.GetLabelColour(); });

    WireDisplay(port.GetCanvasTextureType, [](const DisplaySettings& d) { return d.GetCanvasTextureType(); });
    WireDisplay(port.GetCanvasTextures, [](const DisplaySettings& d) { return d.GetCanvasTextures(); });
    WireDisplay(port.GetShowGrid, [](const DisplaySettings& d) { return d.GetShowGrid(); });
    WireDisplay(port.GetShowScenery, [](const DisplaySettings& d) { return d.GetShowScenery(); });
    WireDisplay(port.GetShowLabels, [](const DisplaySettings& d) { return d.GetShowLabels(); });
    WireDisplay(port.GetShowPaths,
        [](const DisplaySettings& d) { return d.GetShowAllPaths() || d.GetShowPathsFrom() || d.GetShowPathsTo(); });
    WireDisplay(port.GetShowForms, [](const DisplaySettings& d) { return d.GetShowForms(); });
    WireDisplay(port.GetShowGroups, [](const DisplaySettings& d) { return d.GetShowGroups(); });
    WireDisplay(port.GetPerformerStyle, [](const DisplaySettings& d) { return d.GetPerformerStyle(); });

    Wire(port.GetGridName, &GridNameOf);
    port.IsChineseLocale = [] {
        Corvanta* app = Corvanta::GetRunning();
        return app && app->IsChineseLocale();
    };

    Wire(port.WriteGridNamesJson, [](GlobalSettings& s, wxJSONValue& root) { s.WriteGridNamesJson(root); });
    Wire(port.ReadGridNamesJson, [](GlobalSettings& s, const wxJSONValue& names) { s.ReadGridNamesJson(names); });
    Wire(port.SetLastOpenedDrill,
        [](GlobalSettings& s, const wxString& path) { s.GetAdministrationSettings()->SetLastOpenedDrill(path); });
    Wire(port.SaveSettings, [](GlobalSettings& s) { s.SaveSoon(); });
}

} // namespace crv
