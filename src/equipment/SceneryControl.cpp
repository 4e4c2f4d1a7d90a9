#include "equipment/SceneryControl.h"

#include "equipment/ModelsPort.h"
#include "foundation/Codes.h"
#include "model/SettingsPort.h"
#include "motion/EquipmentPort.h"

#include <GL/gl.h>

#include <vector>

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

// Only the set the settings show is loaded with the GL set-up; each other set loads when it is first drawn, so
// start-up does not read three sets of models for the one it shows.
void SceneryControl::CreateSets()
{
    const int type = crv::ports::Settings().GetSceneryType();
    if (type == 1)
        prv_Stands();
    else if (type == 2)
        prv_Stadium();
}

void SceneryControl::ReadAhead()
{
    const int type = crv::ports::Settings().GetSceneryType();
    const std::vector<wxString> files = type == 1 ? PropStands::ModelFiles()
        : type == 2                               ? PropStadium::ModelFiles()
                                                  : std::vector<wxString>();
    for (const wxString& file : files)
        crv::ports::Models().ReadPropModelAhead(file);
}

PropStands& SceneryControl::prv_Stands()
{
    if (!_stands)
        _stands = std::make_unique<PropStands>();
    return *_stands;
}

PropStadium& SceneryControl::prv_Stadium()
{
    if (!_stadium)
        _stadium = std::make_unique<PropStadium>();
    return *_stadium;
}

PropUDArena& SceneryControl::prv_Arena()
{
    if (!_arena)
        _arena = std::make_unique<PropUDArena>();
    return *_arena;
}

void SceneryControl::Draw(int renderMode, bool arena)
{
    if (arena) {
        prv_Arena().Draw(renderMode);
        return;
    }
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.7f);
    const int type = crv::ports::Settings().GetSceneryType();
    if (type == 1)
        prv_Stands().Draw(renderMode);
    else if (type == 2)
        prv_Stadium().Draw(renderMode);
    glDisable(GL_ALPHA_TEST);
}
