#include "equipment/SceneryControl.h"

#include "motion/EquipmentPort.h"
#include "foundation/Codes.h"
#include "model/SettingsPort.h"

#include <GL/gl.h>

std::unique_ptr<SceneryControl> SceneryControl::s_instance;

SceneryControl& SceneryControl::GetInstance()
{
    if (!s_instance)
        s_instance = std::make_unique<SceneryControl>();
    return *s_instance;
}

void SceneryControl::DestroyInstance()
{
    s_instance.reset();
}

SceneryControl::~SceneryControl()
{
    _arena.reset();
    _stadium.reset();
    _stands.reset();
}

void SceneryControl::CreateSets()
{
    if (!_stands) {
        _stands = std::make_unique<PropStands>();
        _stands->Draw(crv::code::RENDER_DRAW);
    }
    if (!_stadium)
        _stadium = std::make_unique<PropStadium>();
    if (!_arena)
        _arena = std::make_unique<PropUDArena>();
}

void SceneryControl::Draw(int renderMode, bool arena)
{
    if (!_stands)
        CreateSets();
    if (arena) {
        if (_arena)
            _arena->Draw(renderMode);
        return;
    }
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.7f);
    const int type = crv::ports::Settings().GetSceneryType();
    if (type == 1 && _stands)
        _stands->Draw(renderMode);
    else if (type == 2 && _stadium)
        _stadium->Draw(renderMode);
    glDisable(GL_ALPHA_TEST);
}
