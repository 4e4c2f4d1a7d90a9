#include "tools/equipment/EditorPreview.h"

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "model/ViewsPort.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/ModelControl.h"

#include <GL/gl.h>
#include <wx/log.h>

namespace {

Camera* ViewCamera()
{
    GL_Window* view = GL_Window::GetCurrent();
    return view ? &view->GetCamera() : nullptr;
}

} // namespace

EditorPreview::EditorPreview(const wxString& modelName)
    : m_modelName(modelName)
    , m_logoProp(VECTOR3(0.35f, 0.1f, 0.1f), VECTOR3(0.0f, 0.0f, 0.0f))
{
    GlobalSettings* settings = GlobalSettings::GetInstance();
    m_savedPropTextures = settings->GetPropTextures();
    settings->SetPropTextures(true);
}

EditorPreview::~EditorPreview()
{
    if (m_instance >= 0) {
        ModelControl& models = ModelControl::GetInstance();
        models.SetCurrentModel(m_modelName, m_instance);
        if (ModelGroup* group = GetModelGroup())
            group->DeleteModelSetInstance(m_instance);
    }
    GlobalSettings::GetInstance()->SetPropTextures(m_savedPropTextures);
}

ModelGroup* EditorPreview::GetModelGroup() const
{
    return ModelControl::GetInstance().GetModelGroup(m_modelName);
}

bool EditorPreview::CreateInstance(const wxString& equipment)
{
    ModelControl& models = ModelControl::GetInstance();
    if (!GetModelGroup())
        return false;
    m_instance = models.NewModelSetInstance(m_modelName);
    models.SetCurrentModel(m_modelName, m_instance);
    models.SetEquipment(equipment);
    return m_instance >= 0;
}

void EditorPreview::MakeCurrent() const
{
    if (m_instance >= 0)
        ModelControl::GetInstance().SetCurrentModel(m_modelName, m_instance);
}

bool EditorPreview::SetBanner(const wxImage& banner)
{
    // The face textures are made in the field view's context.
    if (GL_Window* view = GL_Window::GetCurrent())
        view->SetCurrentContext();
    const bool valid = banner.IsOk();
    for (int face : { 0, 1 }) {
        if (valid)
            m_logoProp.SetTextureImage(banner, face);
        m_logoProp.SetFaceEnabled(face, valid);
    }
    return valid;
}

bool EditorPreview::IsBannerShown() const
{
    return m_logoProp.GetFace(0).enabled && m_logoProp.GetFace(1).enabled;
}

void EditorPreview::PushAndSetUpCamera()
{
    Camera* camera = ViewCamera();
    if (!camera)
        return;
    camera->PushState();
    camera->SetViewMode(crv::code::VIEW_3D);
    camera->SetZoomMax(3.0f, crv::code::VIEW_3D);
    camera->SetViewMode(crv::code::VIEW_3D_PREVIEW);
    camera->SetViewModeLocked(true);
    camera->SetPanMode(false);
    camera->SetLocationAndFocus(VECTOR3(-0.6f, -0.6f, 0.6f), VECTOR3(0.0f, 0.0f, 0.0f));
    crv::ports::Views().RefreshViews();
}

void EditorPreview::RestoreCamera()
{
    Camera* camera = ViewCamera();
    if (!camera)
        return;
    camera->SetViewModeLocked(false);
    camera->PopState();
}

void EditorPreview::DrawSurroundings(int renderMode)
{
    const VECTOR3 noHighlight(0.0f, 0.0f, 0.0f);
    glPushMatrix();
    glTranslatef(0.5f, 0.5f, -0.3f);
    glRotatef(-45.0f, 0.0f, 0.0f, 1.0f);
    m_logoProp.DrawGL(renderMode, false, noHighlight, 1.0f);
    glLoadIdentity();
    glTranslatef(-0.5f, 0.5f, -0.3f);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    m_logoProp.DrawGL(renderMode, false, noHighlight, 1.0f);
    glPopMatrix();
    Gui::GetInstance()->DrawPreviewBackdrop();
}

void EditorPreview::DrawModel()
{
    if (m_instance < 0)
        return;
    ModelControl& models = ModelControl::GetInstance();
    const bool lit = Gui::GetInstance()->GetLightingValue() == 40;
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -0.3f);
    MakeCurrent();
    glPushMatrix();
    models.RenderCurrentModelBottom(lit);
    glPopMatrix();
    glPushMatrix();
    models.RenderCurrentModelTop(lit);
    glPopMatrix();
    glPopMatrix();
}

void EditorPreview::AdvanceAnimation() const
{
    if (m_instance < 0 || !GlobalSettings::GetInstance()->GetAnimation())
        return;
    MakeCurrent();
    ModelControl::GetInstance().UpdateAnimation(kAnimationStep, 15);
}
