#include "view/FieldViewRegistration.h"

#include "field/Gui.h"
#include "frame/PanelMain.h"
#include "model/ViewsPort.h"
#include "platform/gl/DriverWarmUp.h"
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
    // The canvas textures are decoded while the GL canvas and the rest of the window are built.
    Gui::GetInstance()->StartTextureDecode();
    // The driver the program started loading must be set up for the toolkit's connection before the canvas asks
    // for its visual; the canvas's context, made once it is shown, ends the warm-up.
    platform::WaitForGLDriverWarmUp();
    return new GL_Window(parent, GL_Window::DefaultAttributes(), wxID_ANY, wxPoint(0, 0), wxSize(800, 600),
        wxBORDER_NONE | wxCLIP_CHILDREN, "myGLCanvas");
}

void DrawLabelTexts(const std::vector<ports::FieldLabel>& labels)
{
    GL_Window* view = View();
    RasterFont* font = view ? view->GetRasterFont() : nullptr;
    if (!font)
        return;
    std::vector<RasterFont::PlacedText> texts;
    texts.reserve(labels.size());
    for (const ports::FieldLabel& label : labels) {
        std::string bytes = wxString::FromUTF8(label.text).Upper().ToStdString();
        // Centred on the label point: the text starts half its width (in bytes, as typed) to the left.
        const float moveX = -static_cast<float>(bytes.size()) * RasterFont::kAdvance / 2.0f;
        texts.push_back({ label.at, moveX, -5.0f, std::move(bytes) });
    }
    font->PrintStrings(texts);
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
    views.DrawLabelTexts = &DrawLabelTexts;
    if (withModels) {
        WireToProvider(
            views.DrawPerformerModel, &View, [](GL_Window& view, const Performer& performer, int renderMode) {
                g_figure.SetFrame(view.GetFrameNumber());
                return g_figure.Draw(performer, renderMode);
            });
        views.FinishPerformerModels = [] { PerformerFigure::FinishFrame(); };
        WireToProvider(views.DrawPerformerMarker, &View,
            [](GL_Window&, const Performer& performer) { return g_figure.DrawMarker(performer); });
    } else {
        views.DrawPerformerModel = nullptr;
        views.FinishPerformerModels = nullptr;
        views.DrawPerformerMarker = nullptr;
    }
}

int ClaimPerformerModelSet(ModelGroup& group, const Performer& performer)
{
    return g_figure.ClaimModelSet(group, performer);
}

void ForgetPerformerFigures()
{
    g_figure.Forget();
}

void UnregisterFieldView()
{
    PanelMain::SetFieldViewFactory(nullptr);
    ports::ViewsPort& views = ports::Views();
    for (PortSlotBase* slot : std::initializer_list<PortSlotBase*> { &views.HasCamera, &views.GetViewMode,
             &views.GetZoom, &views.GetOrthoZoom, &views.GetCameraLocation, &views.GetZoomFraction,
             &views.SetFollowCamera, &views.IsKeyDown, &views.IsControlAloneDown, &views.DrawLabelTexts,
             &views.DrawPerformerModel, &views.FinishPerformerModels, &views.DrawPerformerMarker })
        slot->Reset();
}

} // namespace crv
