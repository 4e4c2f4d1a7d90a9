#include "view/PerformerFigure.h"

#include "app/GlobalSettings.h"
#include "equipment/EquipmentCatalogue.h"
#include "equipment/PropBase.h"
#include "equipment/Uniform.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "foundation/SteadyClock.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerSetData.h"
#include "motion/CEAngleLowerBody.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CEEquipmentChange.h"
#include "motion/CEEquipmentTexture.h"
#include "motion/CEInstrumentPose.h"
#include "motion/CEMarchingTechnique.h"
#include "motion/CEUniformChange.h"
#include "motion/CountEventCodes.h"
#include "motion/CountEventState.h"
#include "view/CallyModel.h"
#include "view/ModelControl.h"
#include "view/ModelGroup.h"
#include "view/ModelSetInstance.h"

#include <GL/gl.h>
#include <cal3d/corematerial.h>
#include <cal3d/coremodel.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace crv {

BodyFacing PerformerFacing(const Performer& performer)
{
    BodyFacing facing;
    const auto* state = dynamic_cast<const CountEventState*>(performer.GetCurrentEventState());
    if (!state)
        return facing;
    if (const CEAngleLowerBody* lower = state->GetAngleLowerBody())
        facing.lower = lower->GetAngle();
    const CEAngleUpperBody* upper = state->GetAngleUpperBody();
    if (!upper)
        return facing;
    facing.upper = upper->GetAngle();
    // While the performer travels, the facing type ties the upper body to the lower body.
    auto& sets = DrillSetListSingleton::GetInstance();
    const PerformerSetData* data = performer.GetSetData(sets.GetCurrentSet());
    const crv::PerformerMotionBase* motion = data ? data->GetMotionControl() : nullptr;
    if (!motion || motion->GetStepSizeAtCount(sets.GetCurrentCount()) <= 0.0f)
        return facing;
    switch (upper->GetFacingType()) {
    case FacingType::faceDot:
        facing.upper = facing.lower;
        break;
    case FacingType::faceDotReverse:
        facing.upper = facing.lower - 180.0f;
        break;
    case FacingType::side1:
        facing.upper = facing.lower - 90.0f;
        break;
    case FacingType::side2:
        facing.upper = facing.lower + 90.0f;
        break;
    default:
        break;
    }
    return facing;
}

MarchingGait PerformerGait(const Performer& performer, float lowerFacing)
{
    // One full step: 22.5 inches (eight to five yards), in field units of 10 feet.
    constexpr float kFullStep = 22.5f / 12.0f / 10.0f;
    MarchingGait gait;
    auto& sets = DrillSetListSingleton::GetInstance();
    const PerformerSetData* data = performer.GetSetData(sets.GetCurrentSet());
    const crv::PerformerMotionBase* motion = data ? data->GetMotionControl() : nullptr;
    const int count = sets.GetCurrentCount();
    const float step = motion ? motion->GetStepSizeAtCount(count) : 0.0f;
    if (step <= 0.0f)
        return gait;
    const float stride = std::clamp(step / kFullStep, 0.0f, 1.0f);
    gait.angle = std::fmod(motion->GetAngleAtCount(count) - lowerFacing + 720.0f, 360.0f);
    // The cycles blend between neighbouring strides: mark time, then forward 0.35, 0.6, 0.8 and 1.0 of a full
    // step; backward 0.4, 0.7 and 1.0.
    auto between = [stride](float from, float to) { return std::clamp((stride - from) / (to - from), 0.0f, 1.0f); };
    // A crabbing performer moving at an angle to its facing blends the crab cycles with the straight ones of the
    // quarter it moves in (the weights follow the angle).
    const auto* state = dynamic_cast<const CountEventState*>(performer.GetCurrentEventState());
    const CEMarchingTechnique* technique = state ? state->GetMarchingTechnique() : nullptr;
    if (technique && technique->GetStyle() == MarchingStyle::crab && gait.angle != 0.0f) {
        const float a = gait.angle;
        const int group = a >= 270.0f ? 1613 : a <= 90.0f ? 1616 : a >= 180.0f ? 1623 : 1626;
        if (stride < 0.4f)
            gait = { group, between(0.0f, 0.4f), a };
        else if (stride < 0.7f)
            gait = { group + 1, between(0.4f, 0.7f), a };
        else
            gait = { group + 2, between(0.7f, 1.0f), a };
        return gait;
    }
    if (gait.angle > 90.0f && gait.angle < 270.0f) {
        if (stride < 0.4f)
            gait = { 1620, between(0.0f, 0.4f), gait.angle };
        else if (stride < 0.7f)
            gait = { 1621, between(0.4f, 0.7f), gait.angle };
        else
            gait = { 1622, between(0.7f, 1.0f), gait.angle };
    } else {
        if (stride < 0.35f)
            gait = { 1610, between(0.0f, 0.35f), gait.angle };
        else if (stride < 0.6f)
            gait = { 1611, between(0.35f, 0.6f), gait.angle };
        else
            gait = { 1612, between(0.8f, 1.0f), gait.angle };
    }
    return gait;
}

bool PerformerFigure::DrawProp(const Performer& performer, int renderMode)
{
    auto* prop = dynamic_cast<PropBase*>(performer.GetProp());
    if (!prop || !PerformerListSingleton::GetInstance().GetDrawProps())
        return true;
    const VECTOR3 p = performer.GetCurrentPosition();
    const auto* state = dynamic_cast<const CountEventState*>(performer.GetCurrentEventState());
    const CEAngleUpperBody* facing = state ? state->GetAngleUpperBody() : nullptr;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glPushMatrix();
    glTranslatef(p.x, p.y, 0.0f);
    glRotatef(facing ? facing->GetAngle() : 0.0f, 0.0f, 0.0f, 1.0f);
    prop->DrawGL(renderMode, false, VECTOR3(0.0f, 0.0f, 0.0f), 1.0f);
    glPopMatrix();
    glPopAttrib();
    return true;
}

bool PerformerFigure::Draw(const Performer& performer, int renderMode)
{
    // A prop performer carries its prop instead of marching.
    if (performer.IsProp())
        return DrawProp(performer, renderMode);
    ModelControl& models = ModelControl::GetInstance();
    Looked& looked = m_looked[&performer];
    ModelGroup* group = prv_Group(models, looked, performer);
    if (!group)
        return false;
    // Every performer owns one model set of its model (its uniform and pose), made on first drawing. The index a
    // performer carries is not taken on trust: a copy of a performer carries its original's.
    const int index = prv_Instance(models, *group, group->GetName(), performer);
    if (index < 0)
        return false;
    const auto* state = dynamic_cast<const CountEventState*>(performer.GetCurrentEventState());
    prv_Dress(*group, index, looked, performer, state);
    models.SetCurrentModel(*group, index);
    const VECTOR3 p = performer.GetCurrentPosition();
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    const bool lit = Gui::GetInstance()->GetLightingValue() == 40;
    // Each half under its own turn, so that the upper body can face another way than the lower body.
    const BodyFacing facing = PerformerFacing(performer);
    Posed& posed = m_posed[{ group, index }];
    prv_Equip(models, *group, index, posed, looked, performer, state);
    prv_Pose(models, posed, performer, facing.lower);
    const CallyModel::GatherScope gathered;
    glPushMatrix();
    glRotatef(facing.lower, 0.0f, 0.0f, 1.0f);
    models.RenderCurrentModelBottom(lit);
    glPopMatrix();
    glRotatef(facing.upper, 0.0f, 0.0f, 1.0f);
    models.RenderCurrentModelTop(lit);
    glPopMatrix();
    (void)renderMode;
    return true;
}

ModelGroup* PerformerFigure::prv_Group(ModelControl& models, Looked& looked, const Performer& performer)
{
    // The group found last time is taken while the performer names the same model and that group is still
    // loaded (by its name too: a group loaded anew may sit where another was).
    if (looked.group && looked.modelName == performer.GetModelName()) {
        for (const auto& loaded : models.GetModelGroups())
            if (loaded.get() == looked.group && loaded->GetName() == looked.modelText)
                return loaded.get();
    }
    looked.modelName = performer.GetModelName();
    looked.modelText = wxString::FromUTF8(looked.modelName);
    looked.group = nullptr;
    const wxString& name = looked.modelText;
    if (m_unavailable.count(name))
        return nullptr;
    ModelGroup* group = models.GetModelGroup(name);
    if (!group) {
        // Logged once by the registry; the performer is drawn as a plain figure from now on.
        m_unavailable.insert(name);
        return nullptr;
    }
    looked.group = group;
    looked.drumSet = group->GetName() == "James";
    return group;
}

bool PerformerFigure::DrawMarker(const Performer& performer)
{
    if (performer.IsProp())
        return DrawProp(performer, code::RENDER_DRAW);
    ModelControl& models = ModelControl::GetInstance();
    // The marker is loaded with the first model.
    if (!models.GetMarkerCoreModel())
        models.GetModelGroup(wxString::FromUTF8(performer.GetModelName()));
    CalCoreModel* core = models.GetMarkerCoreModel();
    if (!core || core->getCoreMaterialCount() == 0)
        return false;
    const VECTOR4& c = performer.GetColour();
    auto colour = [&c](float share) {
        auto byte = [share](float v) { return static_cast<unsigned char>(std::clamp(v * share, 0.0f, 1.0f) * 255.0f); };
        return CalCoreMaterial::Color { byte(c[0]), byte(c[1]), byte(c[2]), 255 };
    };
    CalCoreMaterial* material = core->getCoreMaterial(0);
    material->setDiffuseColor(colour(1.0f));
    material->setSpecularColor(colour(1.0f));
    material->setAmbientColor(colour(0.8f));
    const VECTOR3 p = performer.GetCurrentPosition();
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    glRotatef(PerformerFacing(performer).lower, 0.0f, 0.0f, 1.0f);
    models.RenderMarker();
    glPopMatrix();
    return true;
}

int PerformerFigure::prv_Instance(
    ModelControl& models, ModelGroup& group, const wxString& name, const Performer& performer)
{
    const std::weak_ptr<const Performer> who = performer.weak_from_this();
    const std::weak_ptr<const Performer> none;
    const bool shared = who.owner_before(none) || none.owner_before(who);
    auto it = m_instances.find(&performer);
    if (it != m_instances.end()) {
        Owned& owned = it->second;
        // Another performer made where a gone one was, or the performer's model changed: the old set is free.
        const bool same = owned.shared == shared && !owned.who.owner_before(who) && !who.owner_before(owned.who);
        if (same && owned.group == &group && owned.index < group.GetModelSetCount())
            return owned.index;
        if (owned.index >= 0)
            m_free[owned.group].push_back(owned.index);
        m_instances.erase(it);
    }
    prv_Sweep();
    std::vector<int>& free = m_free[&group];
    while (!free.empty() && free.back() >= group.GetModelSetCount())
        free.pop_back();
    int index = -1;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
        // Made anew: the instrument, flag, drum set and pose of the performer that had it are not this one's, and
        // a performer naming none of them is drawn with what a new set has.
        group.RenewModelSetInstance(index);
        m_posed.erase({ &group, index });
    } else {
        index = models.NewModelSetInstance(name);
    }
    if (index >= 0)
        m_instances[&performer] = { who, shared, &group, index };
    return index;
}

int PerformerFigure::ClaimModelSet(ModelGroup& group, const Performer& performer)
{
    // Performers gone since the last frame leave their sets now, not at the next frame.
    m_sweptFrame = m_frame + 1;
    return prv_Instance(ModelControl::GetInstance(), group, group.GetName(), performer);
}

void PerformerFigure::Forget()
{
    m_looked.clear();
    m_unavailable.clear();
    m_instances.clear();
    m_free.clear();
    m_posed.clear();
    m_sweptFrame = static_cast<unsigned long long>(-1);
}

void PerformerFigure::prv_Sweep()
{
    if (m_sweptFrame == m_frame)
        return;
    m_sweptFrame = m_frame;
    for (auto it = m_instances.begin(); it != m_instances.end();) {
        if (it->second.shared && it->second.who.expired()) {
            m_free[it->second.group].push_back(it->second.index);
            m_looked.erase(it->first);
            it = m_instances.erase(it);
        } else {
            ++it;
        }
    }
}

void PerformerFigure::FinishFrame()
{
    CallyModel::FlushGathered();
}

void PerformerFigure::SetFrame(unsigned long long frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    m_frameTimeRead = false;
    m_countsRead = false;
}

long long PerformerFigure::prv_FrameTime()
{
    if (!m_frameTimeRead) {
        m_frameTime
            = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::Now().time_since_epoch()).count();
        // 0 stands for "never drawn".
        m_frameTime = std::max(m_frameTime, 1LL);
        m_frameTimeRead = true;
    }
    return m_frameTime;
}

// Blends the marching cycle of the moment (only when it changed, over a quarter second) and, with animation on,
// puts the cycles at the drill's moment: one cycle of two steps every two counts.
void PerformerFigure::prv_Pose(ModelControl& models, Posed& posed, const Performer& performer, float lowerFacing)
{
    const MarchingGait gait = PerformerGait(performer, lowerFacing);
    if (!posed.valid || posed.gait.code != gait.code || posed.gait.blend != gait.blend
        || (gait.code != 0 && posed.gait.angle != gait.angle)) {
        models.SetMotionBlend(gait.code, gait.blend, 0.25f, gait.angle);
        posed.valid = true;
        posed.gait = gait;
    }
    const GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!settings || !settings->GetAnimation())
        return;
    const int counts = prv_CountsSoFar();
    const long long now = prv_FrameTime();
    const double elapsed
        = posed.lastDraw == 0 ? 0.0 : std::min(static_cast<double>(now - posed.lastDraw) / 1000.0, 0.25);
    posed.lastDraw = now;
    // The fades of the blend run on real time; the cycles' phase follows the drill.
    models.SetAnimationTime(static_cast<float>(counts * 0.5 - elapsed));
    models.UpdateAnimation(elapsed, 15);
}

int PerformerFigure::prv_CountsSoFar()
{
    auto& sets = DrillSetListSingleton::GetInstance();
    const int set = sets.GetCurrentSet();
    const int count = sets.GetCurrentCount();
    // Summed once a frame: the sets' lengths do not change while a frame is drawn.
    if (m_countsRead && m_countsSet == set && m_countsCount == count)
        return m_counts;
    int counts = count;
    for (int earlier = 1; earlier < set; ++earlier)
        counts += sets.GetTotalCountsForSet(earlier);
    m_countsRead = true;
    m_countsSet = set;
    m_countsCount = count;
    m_counts = counts;
    return counts;
}

// Puts the equipment of the moment into the hands (the latest equipment change, else the performer's own
// instrument) and takes the instrument pose of the moment; only a change does any work.
const wxString* PerformerEquipmentProfile(const CountEventState* state)
{
    const CEEquipmentTexture* texture = state ? state->GetEquipmentTexture() : nullptr;
    return texture && !texture->GetName().empty() ? &texture->GetName() : nullptr;
}

wxString PerformerEquipmentProfile(const Performer& performer)
{
    const wxString* profile
        = PerformerEquipmentProfile(dynamic_cast<const CountEventState*>(performer.GetCurrentEventState()));
    return profile ? *profile : wxString();
}

void PerformerFigure::prv_Equip(ModelControl& models, ModelGroup& group, int index, Posed& posed, Looked& looked,
    const Performer& performer, const CountEventState* state)
{
    ModelSetInstance* instance = group.GetModelSet(index);
    if (!instance)
        return;
    const wxString* equipment = &performer.GetInstrument();
    if (const CEEquipmentChange* change = state ? state->GetEquipmentChange() : nullptr;
        change && change->GetEquipment() > 0) {
        // The catalogue only grows, so an id's name stays what it was while the catalogue keeps its size.
        const EquipmentCatalogue& catalogue = EquipmentCatalogue::GetInstance();
        if (looked.equipmentId != change->GetEquipment()
            || looked.catalogueSize != catalogue.GetEquipmentList().size()) {
            looked.equipmentId = change->GetEquipment();
            looked.catalogueSize = catalogue.GetEquipmentList().size();
            looked.equipmentName = catalogue.GetEquipmentName(looked.equipmentId);
        }
        equipment = &looked.equipmentName;
    }
    const bool newEquipment = !equipment->empty() && instance->GetEquipmentName() != *equipment;
    if (newEquipment)
        models.SetEquipment(*equipment);
    // New equipment comes in its own colours: the profile goes on again.
    if (const wxString* profile = PerformerEquipmentProfile(state)) {
        const wxString& worn = looked.drumSet ? instance->GetDrumSetName() : instance->GetFlagName();
        if (newEquipment || worn != *profile)
            models.SetEquipmentProfile(group.GetName(), *profile);
    }
    const CEInstrumentPose* pose = state ? state->GetInstrumentPose() : nullptr;
    if (!pose)
        return;
    const int code = static_cast<int>(pose->GetPoseType());
    if (posed.poseCode == code && posed.poseAnimation == pose->GetAnimationName())
        return;
    posed.poseCode = code;
    posed.poseAnimation = pose->GetAnimationName();
    if (pose->GetPoseType() == PoseType::other)
        models.SetEquipmentAnimation(pose->GetAnimationName(), 0.0f);
    else
        models.SetInstrumentPose(code, 0.0f);
}

// Puts on the uniform the performer wears now: the one of its latest uniform change, else its own, else the
// model's first loaded uniform. Only a change does any work.
void PerformerFigure::prv_Dress(
    ModelGroup& group, int index, Looked& looked, const Performer& performer, const CountEventState* state)
{
    ModelSetInstance* instance = group.GetModelSet(index);
    if (!instance)
        return;
    const wxString* uniform = &performer.GetUniform();
    if (const CEUniformChange* change = state ? state->GetUniformChange() : nullptr;
        change && !change->GetUniform().empty()) {
        if (looked.changedUniform != change->GetUniform()) {
            looked.changedUniform = change->GetUniform();
            looked.changedUniformText = wxString::FromUTF8(looked.changedUniform);
        }
        uniform = &looked.changedUniformText;
    }
    int id = uniform->empty() ? -1 : group.GetUniformIdByName(*uniform);
    if (id == -1 && !group.GetLoadedUniforms().empty())
        id = group.GetLoadedUniforms().front()->GetId();
    if (id != -1 && instance->wornUniformId != id)
        group.SetUniformById(index, id);
}

} // namespace crv
