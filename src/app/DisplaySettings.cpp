#include "app/DisplaySettings.h"

#include "foundation/Codes.h"
#include "model/FieldPort.h"
#include "model/ViewsPort.h"

void DisplaySettings::SetCanvasTextureType(int type)
{
    _canvasTextureType = type;
    crv::ports::FieldPort& field = crv::ports::Field();
    field.CreateSkyboxTextures();
    field.CreateField();
    field.CreateGrid();
}

void DisplaySettings::SetCanvasTextures(bool on)
{
    _canvasTextures = on;
    if (crv::ports::Views().GetDisplayMode() != crv::code::VIEW_PRINT)
        crv::ports::Field().CreateField();
}

void DisplaySettings::SetShowGrid(bool on)
{
    _showGrid = on;
    crv::ports::Field().CreateGrid();
}

bool DisplaySettings::operator==(const DisplaySettings& o) const
{
    return _performerStyle == o._performerStyle && _canvasTextureType == o._canvasTextureType
        && _canvasTextures == o._canvasTextures && _showGrid == o._showGrid && _showGroups == o._showGroups
        && _showLabels == o._showLabels && _showForms == o._showForms && _showPathsFrom == o._showPathsFrom
        && _showPathsTo == o._showPathsTo && _showAllPaths == o._showAllPaths && _showPathColours == o._showPathColours
        && _showScenery == o._showScenery;
}
