#include "view/CallyModel.h"

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/DebugBuffer.h"

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <map>
#include <vector>
#include <wx/log.h>

namespace {

// Drawing buffers shared by every instance (drawn one after the other on the GUI thread); grown, never shrunk.
// Positions and normals interleaved (x y z nx ny nz), as the renderer gives them in one skinning pass.
std::vector<float> s_vertices;
std::vector<float> s_texCoords;
std::vector<CalIndex> s_faces;

// One cycle of a motion code: the slot and the weight index (-1: full weight).
struct CycleWeight {
    int slot;
    int weight;
};

const std::map<int, std::vector<CycleWeight>>& MotionCycles()
{
    static const std::map<int, std::vector<CycleWeight>> table {
        { 0, { { 0, -1 } } },
        { 1610, { { 1, 0 }, { 2, 1 } } },
        { 1611, { { 2, 0 }, { 3, 1 } } },
        { 1612, { { 4, 0 }, { 5, 1 } } },
        { 1613, { { 1, 0 }, { 9, 1 }, { 6, 3 } } },
        { 1614, { { 9, 0 }, { 10, 1 }, { 6, 2 }, { 7, 3 } } },
        { 1615, { { 10, 0 }, { 11, 1 }, { 7, 2 }, { 8, 3 } } },
        { 1616, { { 1, 0 }, { 12, 1 }, { 6, 3 } } },
        { 1617, { { 12, 0 }, { 13, 1 }, { 6, 2 }, { 7, 3 } } },
        { 1618, { { 13, 0 }, { 14, 1 }, { 7, 2 }, { 8, 3 } } },
        { 1620, { { 1, 0 }, { 15, 1 } } },
        { 1621, { { 15, 0 }, { 16, 1 } } },
        { 1622, { { 16, 0 }, { 17, 1 } } },
        { 1623, { { 1, 0 }, { 18, 1 }, { 15, 3 } } },
        { 1624, { { 18, 0 }, { 19, 1 }, { 15, 2 }, { 16, 3 } } },
        { 1625, { { 19, 0 }, { 20, 1 }, { 16, 2 }, { 17, 3 } } },
        { 1626, { { 1, 0 }, { 21, 1 }, { 15, 3 } } },
        { 1627, { { 21, 0 }, { 22, 1 }, { 15, 2 }, { 16, 3 } } },
        { 1628, { { 22, 0 }, { 23, 1 }, { 16, 2 }, { 17, 3 } } },
    };
    return table;
}

void SetMaterialColours(CalRenderer& renderer, bool lighting)
{
    unsigned char colour[4];
    float ambient[4], diffuse[4], specular[4];
    renderer.getAmbientColor(colour);
    for (int i = 0; i < 4; ++i)
        ambient[i] = colour[i] / 255.0f;
    renderer.getDiffuseColor(colour);
    for (int i = 0; i < 4; ++i)
        diffuse[i] = colour[i] / 255.0f;
    renderer.getSpecularColor(colour);
    for (int i = 0; i < 4; ++i)
        specular[i] = colour[i] / 255.0f;
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);
    if (!lighting)
        glColor4fv(diffuse);
}

GLuint HeldTexture(CalRenderer& renderer, int map, bool& present)
{
    auto* holder = static_cast<GLuint*>(renderer.getMapUserData(map));
    present = holder != nullptr;
    return holder ? *holder : 0;
}

} // namespace

CallyModel::CallyModel()
{
    for (int i = 0; i < kSlotCount; ++i)
        _slots[i] = i;
}

CallyModel::~CallyModel() = default;

void CallyModel::InitInstance(CalCoreModel* coreModel, const wxString& equipmentName)
{
    _coreModel = coreModel;
    _equipmentName.clear();
    if (!coreModel)
        return;
    _calModel = std::make_unique<CalModel>(coreModel);
    if (equipmentName.empty()) {
        for (int id = 0; id < coreModel->getCoreMeshCount(); ++id)
            _calModel->attachMesh(id);
    } else if (coreModel->getCoreMeshCount() > 0) {
        _calModel->attachMesh(0);
    }
    _calModel->setMaterialSet(0);
    _calModel->update(0.0f);
}

void CallyModel::FreeCalModel()
{
    _calModel.reset();
}

void CallyModel::Render(bool lighting)
{
    renderMesh(lighting);
}

void CallyModel::renderMesh(bool lighting)
{
    CalRenderer* renderer = _calModel ? _calModel->getRenderer() : nullptr;
    if (!renderer) {
        wxLogError("CallyModel::renderMesh calModel doesn't exist");
        return;
    }
    if (!renderer->beginRendering()) {
        wxLogStatus("CallyModel::renderMesh Not rendering.");
        return;
    }
    if (!crv::gl::ActiveTextureARB)
        crv::gl::LookUpMultitexture();
    const bool textures = GlobalSettings::GetInstance()->GetPerformerTextures();
    glPolygonMode(GL_FRONT, GL_FILL);
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);

    const int meshCount = renderer->getMeshCount();
    for (int mesh = 0; mesh < meshCount; ++mesh) {
        const int submeshCount = renderer->getSubmeshCount(mesh);
        for (int sub = 0; sub < submeshCount; ++sub) {
            if (!renderer->selectMeshSubmesh(mesh, sub))
                continue;
            SetMaterialColours(*renderer, lighting);
            const int vertexCount = renderer->getVertexCount();
            const int faceCount = renderer->getFaceCount();
            if (vertexCount <= 0 || faceCount <= 0)
                continue;
            if (s_vertices.size() < static_cast<size_t>(vertexCount) * 6)
                s_vertices.resize(static_cast<size_t>(vertexCount) * 6);
            if (s_texCoords.size() < static_cast<size_t>(vertexCount) * 2)
                s_texCoords.resize(static_cast<size_t>(vertexCount) * 2);
            if (s_faces.size() < static_cast<size_t>(faceCount) * 3)
                s_faces.resize(static_cast<size_t>(faceCount) * 3);
            renderer->getVerticesAndNormals(s_vertices.data());
            const int texCount = renderer->getTextureCoordinates(0, s_texCoords.data());
            const int faces = renderer->getFaces(s_faces.data());

            const int maps = renderer->getMapCount();
            const bool textured = textures && maps > 0 && texCount > 0;
            const bool multi = textured && maps >= 2 && crv::gl::ActiveTextureARB && crv::gl::ClientActiveTextureARB;
            if (textured && !multi) {
                bool present = false;
                const GLuint texture = HeldTexture(*renderer, 0, present);
                if (present) {
                    glEnable(GL_TEXTURE_2D);
                    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                    glBindTexture(GL_TEXTURE_2D, texture);
                    glTexCoordPointer(2, GL_FLOAT, 0, s_texCoords.data());
                } else {
                    wxLogError("CallyModel::renderMesh texture0 does not exist");
                }
            } else if (multi) {
                for (int unit = 0; unit < 2; ++unit) {
                    bool present = false;
                    const GLuint texture = HeldTexture(*renderer, unit, present);
                    if (!present) {
                        wxLogError(unit == 0 ? "CallyModel::renderMesh alpha texture0 does not exist"
                                             : "CallyModel::renderMesh alpha texture1 does not exist");
                        continue;
                    }
                    crv::gl::ActiveTextureARB(GL_TEXTURE0_ARB + unit);
                    crv::gl::ClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
                    glEnable(GL_TEXTURE_2D);
                    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                    glBindTexture(GL_TEXTURE_2D, texture);
                    glTexCoordPointer(2, GL_FLOAT, 0, s_texCoords.data());
                }
            }
            glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), s_vertices.data());
            glNormalPointer(GL_FLOAT, 6 * sizeof(float), s_vertices.data() + 3);
            glDrawElements(
                GL_TRIANGLES, faces * 3, sizeof(CalIndex) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, s_faces.data());
            if (multi) {
                for (int unit = 1; unit >= 0; --unit) {
                    crv::gl::ActiveTextureARB(GL_TEXTURE0_ARB + unit);
                    crv::gl::ClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
                    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                    glDisable(GL_TEXTURE_2D);
                }
            } else if (textured) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(GL_TEXTURE_2D);
            }
        }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (lighting) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        glDisable(GL_NORMALIZE);
    }
    renderer->endRendering();
}

void CallyModel::Update(double seconds)
{
    if (_calModel)
        _calModel->update(static_cast<float>(seconds));
}

void CallyModel::SetAnimationTime(float seconds)
{
    if (_calModel)
        _calModel->getMixer()->setAnimationTime(seconds);
}

void CallyModel::setMotionBlend(const float weights[4], int motionCode, float delay)
{
    for (int i = 0; i < 4; ++i)
        _weights[i] = weights[i];
    StopAction(0.0f);
    if (!_calModel)
        return;
    CalMixer* mixer = _calModel->getMixer();
    if (motionCode != _lastMotionCode) {
        const int n = static_cast<int>(mixer->getAnimationVector().size());
        for (int i = 0; i < n; ++i) {
            // Past the slot table the lower body's ids are their own slot numbers.
            const int id = i < kSlotCount ? _slots[i] : i;
            if (id >= 0 && id < n)
                mixer->clearCycle(id, delay);
        }
    }
    const auto& table = MotionCycles();
    const auto found = table.find(motionCode);
    if (found == table.end()) {
        GetDebugBuffer() << "Switch Defaulted in CallyModel::setMotionBlend\n";
    } else {
        const int n = static_cast<int>(mixer->getAnimationVector().size());
        for (const CycleWeight& cycle : found->second) {
            const int id = _slots[cycle.slot];
            if (id >= 0 && id < n)
                mixer->blendCycle(id, cycle.weight < 0 ? 1.0f : weights[cycle.weight], delay);
        }
    }
    _lastMotionCode = motionCode;
}

void CallyModel::StopAction(float fadeOut)
{
    if (_currentAction == -1 || !_calModel)
        return;
    const int action = _currentAction;
    _currentAction = -1;
    CalMixer* mixer = _calModel->getMixer();
    mixer->removeAction(action);
    CalCoreAnimation* core = _coreModel ? _coreModel->getCoreAnimation(action) : nullptr;
    if (fadeOut <= 0.0f || !core)
        return;
    mixer->executeAction(action, 0.0f, fadeOut, 1.0f, false);
    for (CalAnimationAction* running : mixer->getAnimationActionList()) {
        if (running->getCoreAnimation() == core) {
            const float start = core->getDuration() - fadeOut;
            if (start > 0.0f)
                running->setTime(start);
            break;
        }
    }
}

bool CallyModel::ExecuteAction(int animationId)
{
    if (!_calModel || animationId < 0)
        return false;
    return _calModel->getMixer()->executeAction(animationId, 0.1f, 0.1f, 1.0f, false);
}

void CallyModel::SetSubmeshMaterial(int meshId, int submeshIndex, int coreMaterialId)
{
    CalMesh* mesh = _calModel ? _calModel->getMesh(meshId) : nullptr;
    CalSubmesh* submesh = mesh ? mesh->getSubmesh(submeshIndex) : nullptr;
    if (submesh)
        submesh->setCoreMaterialId(coreMaterialId);
}

void CallyModel::SetSubmeshMaterialFromSet(int meshId, int submeshIndex, int materialSet)
{
    CalMesh* mesh = _calModel ? _calModel->getMesh(meshId) : nullptr;
    CalSubmesh* submesh = mesh ? mesh->getSubmesh(submeshIndex) : nullptr;
    if (!submesh)
        return;
    CalCoreSubmesh* core = submesh->getCoreSubmesh();
    if (!core) {
        GetDebugBuffer() << "calCoreSubmesh does not exist\n";
        return;
    }
    submesh->setCoreMaterialId(_coreModel->getCoreMaterialId(core->getCoreMaterialThreadId(), materialSet));
}

void CallyModel::prv_ClearPoseCycles()
{
    if (!_calModel)
        return;
    CalMixer* mixer = _calModel->getMixer();
    const int n = static_cast<int>(mixer->getAnimationVector().size());
    for (int slot = 0; slot < 3; ++slot)
        if (_slots[slot] >= 0 && _slots[slot] < n)
            mixer->clearCycle(_slots[slot], 0.0f);
}
