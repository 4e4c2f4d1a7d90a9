#include "view/FieldViewRegistration.h"

#include "frame/PanelMain.h"
#include "model/ViewsPort.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/PerformerFigure.h"
#include "view/RasterFont.h"

#include <wx/utils.h>

#include <GL/gl.h>

namespace crv {

namespace {

// The program's field view; without one every question gets the port's default answer.
GL_Window* View()
{
    return GL_Window::GetCurrent();
}

Camera* CurrentCamera()
{
    GL_Window* view = View();
    return view ? &view->GetCamera() : nullptr;
}

PanelMainFieldView* CreateFieldView(wxWindow* parent)
{
    return new GL_Window(parent, GL_Window::DefaultAttributes(), wxID_ANY, wxPoint(0, 0), wxSize(800, 600),
        wxBORDER_NONE | wxCLIP_CHILDREN, "myGLCanvas");
}

void DrawLabelText(const wxString& text)
{
    GL_Window* view = View();
    RasterFont* font = view ? view->GetRasterFont() : nullptr;
    if (!font)
        return;
    const std::string bytes = text.Upper().ToStdString();
    glRasterPos3f(0.0f, 0.0f, 0.0f);
    // Centred on the label point: the raster position moves back half the text's width first.
    glBitmap(0, 0, 0.0f, 0.0f, -static_cast<float>(bytes.size()) * RasterFont::kAdvance / 2.0f, -5.0f, nullptr);
    font->PrintString(bytes);
}

PerformerFigure g_figure;

} // namespace

void RegisterFieldView(bool withModels)
{
    PanelMain::SetFieldViewFactory(&CreateFieldView);
    ports::ViewsPort& views = ports::Views();
    views.HasCamera = [] { return CurrentCamera() != nullptr; };
    WireToProvider(views.GetViewMode, &CurrentCamera, [](Camera& c) { return c.GetViewMode(); });
    WireToProvider(views.GetZoom, &CurrentCamera, [](Camera& c) { return c.GetZoom(); });
    WireToProvider(views.GetOrthoZoom, &CurrentCamera, [](Camera& c) { return c.GetOrthoZoom(); });
    WireToProvider(views.GetCameraLocation, &CurrentCamera, [](Camera& c) { return c.GetLocation(); });
    WireToProvider(views.GetZoomFraction, &CurrentCamera, [](Camera& c) { return c.GetZoomFraction(); });
    WireToProvider(views.SetFollowCamera, &CurrentCamera, [](Camera& c, bool following) {
        c.SetFollowFocus(following ? 0.4f : 0.0f);
        c.SetPanMode(!following);
    });
    // The keyboard as the field view's input sees it.
    WireToProvider(
        views.IsKeyDown, &View, [](GL_Window&, int key) { return wxGetKeyState(static_cast<wxKeyCode>(key)); });
    WireToProvider(
        views.IsControlAloneDown, &View, [](GL_Window&) { return wxGetMouseState().GetModifiers() == wxMOD_CONTROL; });
    views.DrawLabelText = &DrawLabelText;
    if (withModels) {
        WireToProvider(views.DrawPerformerModel, &View, [](GL_Window&, const Performer& performer, int renderMode) {
            return g_figure.Draw(performer, renderMode);
        });
        WireToProvider(views.DrawPerformerMarker, &View,
            [](GL_Window&, const Performer& performer) { return g_figure.DrawMarker(performer); });
    } else {
        views.DrawPerformerModel = nullptr;
        views.DrawPerformerMarker = nullptr;
    }
}

void UnregisterFieldView()
{
    PanelMain::SetFieldViewFactory(nullptr);
    ports::ViewsPort& views = ports::Views();
    for (PortSlotBase* slot : std::initializer_list<PortSlotBase*> { &views.HasCamera, &views.GetViewMode,
             &views.GetZoom, &views.GetOrthoZoom, &views.GetCameraLocation, &views.GetZoomFraction,
             &views.SetFollowCamera, &views.IsKeyDown, &views.IsControlAloneDown, &views.DrawLabelText,
             &views.DrawPerformerModel, &views.DrawPerformerMarker })
        slot->Reset();
}

} // namespace crv
