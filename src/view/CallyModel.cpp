#include "view/CallyModel.h"

#include "app/GlobalSettings.h"
#include "field/Gui.h"
#include "foundation/DebugBuffer.h"
#include "view/ModelBuffers.h"
#include "view/SkeletonPoses.h"

#include <GL/gl.h>
#include <algorithm>
#include <cal3d/cal3d.h>
#include <cmath>
#include <limits>
#include <map>
#include <vector>
#include <wx/log.h>

namespace {

// GL calls that set state for the models' draws (for the buffers' counts).
std::size_t s_stateChanges = 0;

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

// The selected submesh's material colours; returns the diffuse alpha (0 to 255).
int MaterialColours(CalRenderer& renderer, float ambient[4], float diffuse[4], float specular[4])
{
    unsigned char colour[4];
    renderer.getAmbientColor(colour);
    for (int i = 0; i < 4; ++i)
        ambient[i] = colour[i] / 255.0f;
    renderer.getDiffuseColor(colour);
    const int diffuseAlpha = colour[3];
    for (int i = 0; i < 4; ++i)
        diffuse[i] = colour[i] / 255.0f;
    renderer.getSpecularColor(colour);
    for (int i = 0; i < 4; ++i)
        specular[i] = colour[i] / 255.0f;
    return diffuseAlpha;
}

// Returns the diffuse alpha (0 to 255), which is the alpha of the lit surface.
int SetMaterialColours(CalRenderer& renderer, bool lighting)
{
    float ambient[4], diffuse[4], specular[4];
    const int diffuseAlpha = MaterialColours(renderer, ambient, diffuse, specular);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);
    if (!lighting)
        glColor4fv(diffuse);
    s_stateChanges += lighting ? 4 : 5;
    return diffuseAlpha;
}

// Where a submesh's bounds fall in the view, from the clip-space places of their eight corners; and whether the
// drawing may cull the back faces of a closed submesh without changing what shows.
class ViewClip {
public:
    enum class Place { Outside, Crossing, InFront };

    void Take()
    {
        GLfloat projection[16];
        GLfloat* modelview = m_modelview;
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k)
                    sum += projection[k * 4 + row] * modelview[column * 4 + k];
                m_clip[column * 4 + row] = sum;
            }
        const float* a = modelview;
        GLint frontFace = 0, cullMode = 0;
        glGetIntegerv(GL_FRONT_FACE, &frontFace);
        glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
        GLfloat* colour = m_colour;
        glGetFloatv(GL_CURRENT_COLOR, colour);
        // Counter-clockwise on screen is facing the eye (FacingStaysCounterClockwise), and culling is off and of
        // back faces, so switching it on for a draw changes only that draw.
        m_mayCull = FacingStaysCounterClockwise() && frontFace == GL_CCW && cullMode == GL_BACK
            && !glIsEnabled(GL_CULL_FACE) && NearestSurfaceShows();
        m_colourOpaque = colour[3] >= 1.0f;
        // Lit, with the diffuse colour tracking the current colour, the material's own diffuse alpha is not used.
        GLint tracked = 0, trackedFace = 0;
        glGetIntegerv(GL_COLOR_MATERIAL_PARAMETER, &tracked);
        glGetIntegerv(GL_COLOR_MATERIAL_FACE, &trackedFace);
        m_alphaFromColour = glIsEnabled(GL_LIGHTING) && glIsEnabled(GL_COLOR_MATERIAL)
            && (tracked == GL_DIFFUSE || tracked == GL_AMBIENT_AND_DIFFUSE) && trackedFace != GL_BACK;
        // Then glMaterial leaves the tracked colours alone: only the current colour sets them.
        m_coloursTracked
            = glIsEnabled(GL_COLOR_MATERIAL) && tracked == GL_AMBIENT_AND_DIFFUSE && trackedFace != GL_BACK;
        m_blending = glIsEnabled(GL_BLEND);
        // Pixels per model unit at a clip w of 1: the modelview's largest stretch times the projection's.
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        float stretch = 0.0f;
        for (int column = 0; column < 3; ++column)
            stretch = std::max(stretch,
                std::sqrt(a[column * 4] * a[column * 4] + a[column * 4 + 1] * a[column * 4 + 1]
                    + a[column * 4 + 2] * a[column * 4 + 2]));
        m_pixelScale
            = stretch * std::max(std::fabs(projection[0]) * viewport[2], std::fabs(projection[5]) * viewport[3]) / 2.0f;
    }

    // Whether a triangle that faces the eye, in the model's own space, is counter-clockwise on screen wherever it
    // lies in front of the eye, whatever turn the camera has (the view's camera sits in the projection). The
    // screen orientation of a triangle abc is the sign of det(C'[a b c]), C' the x, y and w rows of the clip
    // matrix C; with e the eye (C' e = 0, e = (E, 1) up to scale), that is det(C) det[a b c e] / (z e) up to a
    // sign, so facing the eye turns counter-clockwise when det(C), e.w and z e agree in sign. An eye at infinity
    // (parallel projection, e.w = 0) needs det(C) < 0, as a plain orthographic projection has.
    bool FacingStaysCounterClockwise() const
    {
        const float* c = m_clip;
        auto at = [c](int row, int column) { return double(c[column * 4 + row]); };
        auto det3 = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
            return at(r0, c0) * (at(r1, c1) * at(r2, c2) - at(r1, c2) * at(r2, c1))
                - at(r0, c1) * (at(r1, c0) * at(r2, c2) - at(r1, c2) * at(r2, c0))
                + at(r0, c2) * (at(r1, c0) * at(r2, c1) - at(r1, c1) * at(r2, c0));
        };
        // The eye: the null vector of rows x, y and w, by cofactors.
        double eye[4], size = 0.0;
        const int others[4][3] = { { 1, 2, 3 }, { 0, 2, 3 }, { 0, 1, 3 }, { 0, 1, 2 } };
        for (int j = 0; j < 4; ++j) {
            eye[j] = (j % 2 ? -1.0 : 1.0) * det3(0, 1, 3, others[j][0], others[j][1], others[j][2]);
            size = std::max(size, std::fabs(eye[j]));
        }
        double determinant = 0.0, depth = 0.0;
        for (int j = 0; j < 4; ++j) {
            determinant += (j % 2 ? -1.0 : 1.0) * at(0, j) * det3(1, 2, 3, others[j][0], others[j][1], others[j][2]);
            depth += at(2, j) * eye[j];
        }
        if (size == 0.0 || determinant == 0.0)
            return false;
        if (std::fabs(eye[3]) <= 1e-6 * size)
            return determinant < 0.0;
        return (determinant > 0.0) == (eye[3] > 0.0) ? depth > 0.0 : depth < 0.0;
    }

    // Only the nearest opaque surface shows at a pixel: the depth test keeps it and writes its depth, blending
    // over it is none or by its own alpha, and no stencil counts the surfaces.
    static bool NearestSurfaceShows()
    {
        GLboolean depthWrites = GL_FALSE;
        GLint depthFunction = 0, source = 0, destination = 0, equation = GL_FUNC_ADD;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        glGetIntegerv(GL_BLEND_EQUATION, &equation);
        const bool opaqueBlend = !glIsEnabled(GL_BLEND)
            || (equation == GL_FUNC_ADD
                && ((source == GL_SRC_ALPHA && destination == GL_ONE_MINUS_SRC_ALPHA)
                    || (source == GL_ONE && destination == GL_ZERO)));
        return glIsEnabled(GL_DEPTH_TEST) && depthWrites && (depthFunction == GL_LESS || depthFunction == GL_LEQUAL)
            && opaqueBlend && !glIsEnabled(GL_STENCIL_TEST);
    }

    Place Where(const float bounds[6]) const
    {
        int outside[6] = {};
        bool inFront = true;
        for (int corner = 0; corner < 8; ++corner) {
            const float p[3] = { bounds[corner & 1 ? 3 : 0], bounds[corner & 2 ? 4 : 1], bounds[corner & 4 ? 5 : 2] };
            float c[4];
            for (int row = 0; row < 4; ++row)
                c[row] = m_clip[row] * p[0] + m_clip[4 + row] * p[1] + m_clip[8 + row] * p[2] + m_clip[12 + row];
            for (int axis = 0; axis < 3; ++axis) {
                outside[axis * 2] += c[axis] < -c[3];
                outside[axis * 2 + 1] += c[axis] > c[3];
            }
            inFront = inFront && c[3] > 0.0f && c[2] > -c[3];
        }
        for (int plane = 0; plane < 6; ++plane)
            if (outside[plane] == 8)
                return Place::Outside;
        return inFront ? Place::InFront : Place::Crossing;
    }

    // Pixels per model unit where the bounds come nearest the eye (infinite where they reach behind it).
    float PixelsPerUnit(const float bounds[6]) const
    {
        float nearest = std::numeric_limits<float>::infinity();
        for (int corner = 0; corner < 8; ++corner) {
            const float p[3] = { bounds[corner & 1 ? 3 : 0], bounds[corner & 2 ? 4 : 1], bounds[corner & 4 ? 5 : 2] };
            nearest = std::min(nearest, m_clip[3] * p[0] + m_clip[7] * p[1] + m_clip[11] * p[2] + m_clip[15]);
        }
        return nearest > 0.0f ? m_pixelScale / nearest : std::numeric_limits<float>::infinity();
    }

    // Back faces of a closed, outward surface wholly in front of the eye are hidden behind its front faces, as
    // long as those are opaque: the colour's alpha, and the material's unless the lit colour tracks the colour.
    bool MayCull(bool closed, Place place, int diffuseAlpha) const
    {
        return m_mayCull && closed && place == Place::InFront && (diffuseAlpha == 255 || m_alphaFromColour)
            && m_colourOpaque;
    }

    const float* Modelview() const { return m_modelview; }
    const float* Clip() const { return m_clip; }
    const float* Colour() const { return m_colour; }
    bool ColoursTracked() const { return m_coloursTracked; }
    bool AlphaFromColour() const { return m_alphaFromColour; }
    bool Blending() const { return m_blending; }

private:
    float m_modelview[16] = {};
    float m_colour[4] = {};
    bool m_coloursTracked = false;
    bool m_blending = false;
    float m_clip[16] = {};
    float m_pixelScale = 0.0f;
    bool m_mayCull = false;
    bool m_colourOpaque = false;
    bool m_alphaFromColour = false;
};

GLuint HeldTexture(CalRenderer& renderer, int map, bool& present)
{
    auto* holder = static_cast<GLuint*>(renderer.getMapUserData(map));
    present = holder != nullptr;
    return holder ? *holder : 0;
}

bool s_bufferObjects = true;
bool s_coarserLevels = true;

// Where one submesh's arrays are for its draw: pointers into client memory, or offsets into buffer objects
// (with the entry points that bind them).
struct SubmeshArrays {
    const crv::gl::BufferObjectCalls* gl = nullptr;
    crv::ModelBuffers::Arrays buffers;
    const void* vertices = nullptr;
    const void* texCoords = nullptr; // a pointer or an offset (which may be 0)
    bool hasTexCoords = false; // the submesh has coordinates of map 0
    const void* indices = nullptr;
    GLsizei indexCount = 0;

    void Bind(GLenum target, GLuint buffer) const
    {
        if (gl)
            gl->BindBuffer(target, buffer);
    }
    void PointTexCoords() const
    {
        Bind(GL_ARRAY_BUFFER, buffers.texCoords);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    }
};

// The submesh skinned into the shared client buffers; false when it has no vertices or triangles.
bool FromClientMemory(CalRenderer& renderer, SubmeshArrays& arrays)
{
    const int vertexCount = renderer.getVertexCount();
    const int faceCount = renderer.getFaceCount();
    if (vertexCount <= 0 || faceCount <= 0)
        return false;
    if (s_vertices.size() < static_cast<size_t>(vertexCount) * 6)
        s_vertices.resize(static_cast<size_t>(vertexCount) * 6);
    if (s_texCoords.size() < static_cast<size_t>(vertexCount) * 2)
        s_texCoords.resize(static_cast<size_t>(vertexCount) * 2);
    if (s_faces.size() < static_cast<size_t>(faceCount) * 3)
        s_faces.resize(static_cast<size_t>(faceCount) * 3);
    renderer.getVerticesAndNormals(s_vertices.data());
    const int texCount = renderer.getTextureCoordinates(0, s_texCoords.data());
    const int faces = renderer.getFaces(s_faces.data());
    arrays.vertices = s_vertices.data();
    arrays.texCoords = s_texCoords.data();
    arrays.hasTexCoords = texCount > 0;
    arrays.indices = s_faces.data();
    arrays.indexCount = faces * 3;
    return true;
}

// The submesh from the buffer objects of the context, skinned there only when its pose is new.
bool FromBuffers(crv::ModelBuffers& buffers, CalRenderer& renderer, CalModel& model, int mesh, int submesh,
    SubmeshArrays& arrays, bool host)
{
    // The renderer counts the attached meshes in the model's order, not by core mesh id.
    std::vector<CalMesh*>& meshes = model.getVectorMesh();
    CalMesh* calMesh = mesh < static_cast<int>(meshes.size()) ? meshes[mesh] : nullptr;
    CalSubmesh* calSubmesh = calMesh ? calMesh->getSubmesh(submesh) : nullptr;
    if (!calSubmesh || !buffers.Prepare(renderer, *calMesh, *calSubmesh, arrays.buffers, host))
        return false;
    arrays.gl = crv::gl::BufferObjects();
    const auto at = [](std::uintptr_t offset) { return reinterpret_cast<const void*>(offset); };
    arrays.vertices = at(arrays.buffers.vertexOffset);
    arrays.texCoords = at(0);
    arrays.hasTexCoords = arrays.buffers.texCoords != 0;
    arrays.indices = at(0);
    arrays.indexCount = arrays.buffers.indexCount;
    return true;
}

// Binds the textures of the submesh's material (one colour map, or a colour and an alpha map on two units) and
// draws its triangles; leaves texturing as it found it. Culling (culling: whether it is on now) is switched only
// where the next draw differs, since each switch costs the driver a new rasteriser state.
void DrawSubmesh(CalRenderer& renderer, const SubmeshArrays& arrays, bool textures, bool cull, bool& culling)
{
    const int maps = renderer.getMapCount();
    const bool textured = textures && maps > 0 && arrays.hasTexCoords;
    const bool multi = textured && maps >= 2 && crv::gl::ActiveTextureARB && crv::gl::ClientActiveTextureARB;
    if (textured && !multi) {
        bool present = false;
        const GLuint texture = HeldTexture(renderer, 0, present);
        if (present) {
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glBindTexture(GL_TEXTURE_2D, texture);
            arrays.PointTexCoords();
            s_stateChanges += 5;
        } else {
            wxLogError("CallyModel::renderMesh texture0 does not exist");
        }
    } else if (multi) {
        for (int unit = 0; unit < 2; ++unit) {
            bool present = false;
            const GLuint texture = HeldTexture(renderer, unit, present);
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
            arrays.PointTexCoords();
            s_stateChanges += 7;
        }
    }
    // A texture with alpha may let the back faces show through.
    GLint textureAlpha = 0;
    if (cull && textured && !multi)
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &textureAlpha);
    cull = cull && !multi && textureAlpha == 0;
    if (cull != culling) {
        (cull ? glEnable : glDisable)(GL_CULL_FACE);
        ++s_stateChanges;
    }
    culling = cull;
    s_stateChanges += 4;
    arrays.Bind(GL_ARRAY_BUFFER, arrays.buffers.vertices);
    glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), arrays.vertices);
    glNormalPointer(GL_FLOAT, 6 * sizeof(float), static_cast<const float*>(arrays.vertices) + 3);
    arrays.Bind(GL_ELEMENT_ARRAY_BUFFER, arrays.buffers.indices);
    glDrawElements(
        GL_TRIANGLES, arrays.indexCount, sizeof(CalIndex) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, arrays.indices);
    if (multi) {
        for (int unit = 1; unit >= 0; --unit) {
            crv::gl::ActiveTextureARB(GL_TEXTURE0_ARB + unit);
            crv::gl::ClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_TEXTURE_2D);
        }
        s_stateChanges += 8;
    } else if (textured) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
        s_stateChanges += 2;
    }
}

bool s_batching = true;
int s_gathering = 0;

// What every submesh of the model drawn now shares in the batch: the enables, the colour of the moment and
// whether the material's ambient and diffuse track it.
crv::ModelBatch::Look ModelLook(const ViewClip& clip)
{
    crv::ModelBatch::Look look {};
    look.lighting = glIsEnabled(GL_LIGHTING);
    look.light0 = glIsEnabled(GL_LIGHT0);
    look.normalize = glIsEnabled(GL_NORMALIZE);
    look.materialColours = !clip.ColoursTracked();
    std::copy(clip.Colour(), clip.Colour() + 4, look.colour);
    return look;
}

// The textures of the selected submesh's material, as DrawSubmesh binds them; logs those that are missing.
void BatchTextures(CalRenderer& renderer, const SubmeshArrays& arrays, bool textures, crv::ModelBatch::Look& look)
{
    const int maps = renderer.getMapCount();
    const bool textured = textures && maps > 0 && arrays.hasTexCoords;
    const bool multi = textured && maps >= 2 && crv::gl::ActiveTextureARB && crv::gl::ClientActiveTextureARB;
    if (!textured)
        return;
    const int units = multi ? 2 : 1;
    for (int unit = 0; unit < units; ++unit) {
        bool present = false;
        look.textures[unit] = HeldTexture(renderer, unit, present);
        if (!present) {
            wxLogError(!multi   ? "CallyModel::renderMesh texture0 does not exist"
                    : unit == 0 ? "CallyModel::renderMesh alpha texture0 does not exist"
                                : "CallyModel::renderMesh alpha texture1 does not exist");
            look.textures[0] = look.textures[1] = 0;
            return;
        }
    }
    look.textureCount = units;
}

// Puts the selected submesh in the frame's batch, drawn as DrawSubmesh would draw it now; whether its back faces
// are left out.
bool AddToBatch(crv::ModelBatch& batch, CalRenderer& renderer, const SubmeshArrays& arrays, const ViewClip& clip,
    crv::ModelBatch::Look look, bool lighting, bool textures, ViewClip::Place place)
{
    const int alpha = MaterialColours(renderer, look.ambient, look.diffuse, look.specular);
    if (!lighting)
        std::copy(look.diffuse, look.diffuse + 4, look.colour);
    // Colours that track the current colour set nothing: runs need not differ by them.
    if (!look.materialColours) {
        std::fill(look.ambient, look.ambient + 4, 0.0f);
        std::fill(look.diffuse, look.diffuse + 4, 0.0f);
    }
    BatchTextures(renderer, arrays, textures, look);
    const bool textureAlpha = look.textureCount == 1 && batch.TextureHasAlpha(look.textures[0]);
    look.cull = clip.MayCull(arrays.buffers.closed, place, alpha) && look.textureCount != 2 && !textureAlpha;
    // The alpha the surface ends with: the lit material's (unless it tracks the colour), else the colour's.
    const float surfaceAlpha = look.lighting && !clip.AlphaFromColour() ? alpha / 255.0f : look.colour[3];
    look.translucent = clip.Blending() && (look.textureCount == 2 || textureAlpha || surfaceAlpha < 1.0f);
    // Of a surface not closed as a whole, the back faces of its closed parts are hidden as a closed surface's are.
    const bool partsCull = !look.cull && arrays.buffers.hostClosedParts && clip.MayCull(true, place, alpha)
        && look.textureCount != 2 && !textureAlpha;
    batch.Add(look, arrays.buffers.hostVertices, look.textureCount > 0 ? arrays.buffers.hostTexCoords : nullptr,
        arrays.buffers.usedCount, arrays.buffers.hostIndices, arrays.indexCount, arrays.buffers.hostUsed,
        partsCull ? arrays.buffers.hostClosedParts : nullptr);
    return look.cull;
}

} // namespace

CallyModel::GatherScope::GatherScope()
{
    ++s_gathering;
}

CallyModel::GatherScope::~GatherScope()
{
    --s_gathering;
}

void CallyModel::FlushGathered()
{
    if (crv::ModelBuffers* buffers = crv::gl::CurrentContextKey() ? crv::ModelBuffers::ForCurrentContext() : nullptr) {
        buffers->Batch().Flush();
        buffers->EndFrame();
    }
    // The next frame poses its models anew.
    crv::pose::Forget(nullptr);
}

void CallyModel::SetBatching(bool use)
{
    s_batching = use;
}

bool CallyModel::GetBatching()
{
    return s_batching;
}

CallyModel::CallyModel()
{
    for (int i = 0; i < kSlotCount; ++i)
        _slots[i] = i;
}

CallyModel::~CallyModel()
{
    crv::pose::Forget(_calModel.get());
}

void CallyModel::InitInstance(CalCoreModel* coreModel, const wxString& equipmentName)
{
    _coreModel = coreModel;
    _equipmentName.clear();
    if (!coreModel)
        return;
    crv::pose::Forget(_calModel.get());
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
    crv::pose::Forget(_calModel.get());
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

    // A gathered frame ends with FlushGathered, which ends the buffers' frame.
    crv::ModelBuffers* buffers = s_bufferObjects ? crv::ModelBuffers::ForCurrentContext(s_gathering > 0) : nullptr;
    crv::ModelBatch* batch = buffers && s_batching && s_gathering > 0 ? &buffers->Batch() : nullptr;
    ViewClip clip;
    crv::ModelBatch::Look look;
    if (buffers) {
        buffers->BeginModel(*_calModel);
        clip.Take();
    }
    if (batch) {
        batch->BeginModel(clip.Modelview(), clip.Clip());
        look = ModelLook(clip);
    }
    // Off here: culling is only switched on where the caller left it off (ViewClip::Take).
    bool culling = false;
    const int meshCount = renderer->getMeshCount();
    for (int mesh = 0; mesh < meshCount; ++mesh) {
        const int submeshCount = renderer->getSubmeshCount(mesh);
        for (int sub = 0; sub < submeshCount; ++sub) {
            if (!renderer->selectMeshSubmesh(mesh, sub))
                continue;
            const int alpha = batch ? 0 : SetMaterialColours(*renderer, lighting);
            SubmeshArrays arrays;
            if (!buffers) {
                if (FromClientMemory(*renderer, arrays))
                    DrawSubmesh(*renderer, arrays, textures, false, culling);
                continue;
            }
            if (!FromBuffers(*buffers, *renderer, *_calModel, mesh, sub, arrays, batch != nullptr))
                continue;
            // Nothing of a submesh wholly outside the view would show.
            const ViewClip::Place place = clip.Where(arrays.buffers.bounds);
            if (s_coarserLevels && place != ViewClip::Place::Outside)
                buffers->ChooseDetail(arrays.buffers, clip.PixelsPerUnit(arrays.buffers.bounds));
            arrays.indexCount = arrays.buffers.indexCount;
            const bool drawn = place != ViewClip::Place::Outside && arrays.indexCount > 0;
            if (batch) {
                const bool cull = drawn && AddToBatch(*batch, *renderer, arrays, clip, look, lighting, textures, place);
                buffers->CountDraw(place == ViewClip::Place::Outside, cull, arrays.indexCount, true);
                continue;
            }
            const bool cull = clip.MayCull(arrays.buffers.closed, place, alpha);
            buffers->CountDraw(place == ViewClip::Place::Outside, cull, arrays.indexCount);
            if (drawn)
                DrawSubmesh(*renderer, arrays, textures, cull, culling);
        }
    }
    // The material and colour stay as the last submesh's drawing would have left them.
    if (batch)
        SetMaterialColours(*renderer, lighting);
    if (buffers)
        buffers->CountStateChanges(s_stateChanges);
    s_stateChanges = 0;
    if (culling)
        glDisable(GL_CULL_FACE);
    // The rest of the view draws from client memory.
    if (const crv::gl::BufferObjectCalls* calls = buffers ? crv::gl::BufferObjects() : nullptr) {
        calls->BindBuffer(GL_ARRAY_BUFFER, 0);
        calls->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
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

void CallyModel::SetBufferObjects(bool use)
{
    s_bufferObjects = use;
}

bool CallyModel::GetBufferObjects()
{
    return s_bufferObjects;
}

void CallyModel::SetCoarserLevels(bool use)
{
    s_coarserLevels = use;
}

bool CallyModel::GetCoarserLevels()
{
    return s_coarserLevels;
}

void CallyModel::Update(double seconds)
{
    if (_calModel)
        crv::pose::Update(*_calModel, static_cast<float>(seconds));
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
