#include "app/DisplaySettings.h"

#include "app/SettingsHooks.h"
#include "foundation/Codes.h"

void DisplaySettings::SetCanvasTextureType(int type)
{
    _canvasTextureType = type;
    auto& hooks = crv::SettingsHooks::Get();
    hooks.CreateSkyboxTextures();
    hooks.CreateField();
    hooks.CreateGrid();
}

void DisplaySettings::SetCanvasTextures(bool on)
{
    _canvasTextures = on;
    auto& hooks = crv::SettingsHooks::Get();
    if (hooks.GetDisplayMode() != crv::code::VIEW_PRINT)
        hooks.CreateField();
}

void DisplaySettings::SetShowGrid(bool on)
{
    _showGrid = on;
    crv::SettingsHooks::Get().CreateGrid();
}

bool DisplaySettings::operator==(const DisplaySettings& o) const
{
    return _performerStyle == o._performerStyle && _canvasTextureType == o._canvasTextureType
        && _canvasTextures == o._canvasTextures && _showGrid == o._showGrid && _showGroups == o._showGroups
        && _showLabels == o._showLabels && _showForms == o._showForms && _showPathsFrom == o._showPathsFrom
        && _showPathsTo == o._showPathsTo && _showAllPaths == o._showAllPaths && _showPathColours == o._showPathColours
        && _showScenery == o._showScenery;
}
