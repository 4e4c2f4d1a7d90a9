#include "model/ViewsPort.h"

#include "foundation/Codes.h"

namespace crv::ports {

ViewsPort::ViewsPort()
    : RefreshViews("Views.RefreshViews")
    , RedrawPage("Views.RedrawPage")
    , ShowStatus("Views.ShowStatus")
    , GetDisplayMode("Views.GetDisplayMode", [] { return crv::code::VIEW_2D; })
    , HasCamera("Views.HasCamera")
    , GetViewMode("Views.GetViewMode", [] { return crv::code::VIEW_2D; })
    , GetZoom("Views.GetZoom", [] { return 1.0f; })
    , GetOrthoZoom("Views.GetOrthoZoom", [] { return 0.04f; })
    , GetCameraLocation("Views.GetCameraLocation", [] { return VECTOR3(0.0f, 0.0f, 10.0f); })
    , GetZoomFraction("Views.GetZoomFraction", [] { return 1.0f; })
    , SetFollowCamera("Views.SetFollowCamera")
    , IsKeyDown("Views.IsKeyDown")
    , IsControlAloneDown("Views.IsControlAloneDown")
    , DrawLabelTexts("Views.DrawLabelTexts")
    , DrawPerformerModel("Views.DrawPerformerModel")
    , FinishPerformerModels("Views.FinishPerformerModels")
    , DrawPerformerMarker("Views.DrawPerformerMarker")
    , GetUniformFileBaseName("Views.GetUniformFileBaseName")
    , SetModelEquipment("Views.SetModelEquipment")
    , SetKeyHintContext("Views.SetKeyHintContext")
    , PageSetChanged("Views.PageSetChanged")
    , GetSkipHaltPages("Views.GetSkipHaltPages", [] { return true; })
    , PositionTextBoxes("Views.PositionTextBoxes")
    , FocusPageView("Views.FocusPageView")
    , GetPageViewWindow("Views.GetPageViewWindow")
    , RemovePanelGroup("Views.RemovePanelGroup")
{
}

ViewsPort& Views()
{
    static ViewsPort port;
    return port;
}

} // namespace crv::ports
