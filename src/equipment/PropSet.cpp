#include "equipment/PropSet.h"

#include "foundation/Codes.h"
#include "model/ViewsPort.h"

#include <GL/gl.h>

void PropSet::prv_MakeModelProp(Prop& prop, const wxString& configPath)
{
    prop.SetModelName(configPath);
    prop.SetType(PROP_MODEL, false);
}

void PropSet::prv_DrawAt(Prop& prop, int renderMode, float x, float y, float angle)
{
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    prop.DrawGL(renderMode, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    glPopMatrix();
}

PropStands::PropStands()
{
    prv_MakeModelProp(_stands, ModelFiles()[0]);
}

void PropStands::Draw(int /*renderMode*/)
{
    glEnable(GL_DEPTH_TEST);
    prv_DrawAt(_stands, crv::code::RENDER_DRAW, 0.0f, -16.0f, -90.0f);
    prv_DrawAt(_stands, crv::code::RENDER_DRAW, 0.0f, 16.0f, 90.0f);
    glDisable(GL_DEPTH_TEST);
}

PropStadium::PropStadium()
{
    const std::vector<wxString> files = ModelFiles();
    prv_MakeModelProp(_side, files[0]);
    prv_MakeModelProp(_end, files[1]);
    prv_MakeModelProp(_lights, files[2]);
}

void PropStadium::Draw(int /*renderMode*/)
{
    glEnable(GL_DEPTH_TEST);
    prv_DrawAt(_side, crv::code::RENDER_DRAW, 0.0f, -19.0f, -90.0f);
    prv_DrawAt(_side, crv::code::RENDER_DRAW, 0.0f, 19.0f, 90.0f);
    prv_DrawAt(_end, crv::code::RENDER_DRAW, 30.0f, 0.0f, -90.0f);
    prv_DrawAt(_end, crv::code::RENDER_DRAW, -30.0f, 0.0f, 90.0f);
    for (float x : { -20.0f, 0.0f, 20.0f }) {
        prv_DrawAt(_lights, crv::code::RENDER_DRAW, x, 28.0f, 90.0f);
        prv_DrawAt(_lights, crv::code::RENDER_DRAW, x, -28.0f, -90.0f);
    }
    glDisable(GL_DEPTH_TEST);
}

PropUDArena::PropUDArena()
{
    prv_MakeModelProp(_arena, "data/Extras/BasketballArena.cfg");
    // The floor model is not drawn by the arena (the canvas is its floor), so it is not loaded.
    prv_MakeModelProp(_ceiling, "data/Extras/BasketballArenaCeiling.cfg");
    prv_MakeModelProp(_outside, "data/Extras/BasketballArenaOutside.cfg");
}

void PropUDArena::Draw(int renderMode)
{
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glTranslatef(0.0f, -0.65f, 0.0f);
    glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    _arena.DrawGL(renderMode, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    crv::ports::ViewsPort& views = crv::ports::Views();
    const bool view3D = views.HasCamera() && views.GetViewMode() == crv::code::VIEW_3D;
    if (view3D && views.GetCameraLocation().z < 6.0f)
        _ceiling.DrawGL(renderMode, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    // The outside shell and its roof are the building seen from outside in the 3D view; from above, in the plan
    // views, its roof would cover the floor and the drill on it.
    if (view3D) {
        const float zoom = views.GetZoomFraction();
        if (zoom != _lastZoom) {
            _lastZoom = zoom;
            _outside.SetModelOpacity(std::clamp(5.0f * zoom - 0.2f, 0.0f, 1.0f));
        }
        _outside.DrawGL(renderMode, false, VECTOR3(1.0f, 0.0f, 0.0f), 1.0f);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    glDisable(GL_NORMALIZE);
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
}
