#pragma once
// The model submeshes of one frame's performers gathered into few draw calls. Each submesh a model would draw is
// moved on the CPU into the frame's common model space and appended to the run of submeshes drawn the same way
// (lighting, textures, material, colour, culling); each run is then one draw. A software renderer pays several
// microseconds of set-up for every draw and state change, whatever its size.
//
// Opaque runs are drawn first, in the order their first submesh came: the depth test keeps the nearest surface
// whatever the order. Translucent submeshes keep the order they came in, after every opaque one, so what lies
// behind a flag shows through it; only neighbours drawn the same way share a run.

#include "view/GLBufferObjects.h"

#include <cal3d/global.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace crv {

class ModelBatch {
public:
    // How a submesh is drawn, apart from its vertices. Compared byte for byte: made with Look {} and filled.
    struct Look {
        bool lighting = false;
        bool light0 = false;
        bool normalize = false;
        // Ambient and diffuse are set from the material (false: they track the current colour).
        bool materialColours = true;
        bool cull = false;
        bool translucent = false;
        bool spare[2] = {}; // no padding: looks compare as bytes
        int textureCount = 0; // 0, 1 (a colour map) or 2 (a colour and an alpha map on two units)
        GLuint textures[2] = {};
        float ambient[4] = {};
        float diffuse[4] = {};
        float specular[4] = {};
        float colour[4] = {};
    };
    static_assert(sizeof(Look) == 8 + 4 + 2 * sizeof(GLuint) + 16 * sizeof(float), "a look has no padding");
    // Draw calls and state changes (each GL call that sets state) of the flushes so far.
    struct Counts {
        std::size_t draws = 0;
        std::size_t stateChanges = 0;
        std::size_t submeshes = 0;
        // Back faces of culled submeshes left out before the driver saw them.
        std::size_t backFacesLeftOut = 0;
        // Triangles left out for lighting no pixel centre.
        std::size_t unseenLeftOut = 0;
        // Flushes between the pieces of the draws.
        std::size_t flushes = 0;
    };

    explicit ModelBatch(const gl::BufferObjectCalls& calls);
    ~ModelBatch() = default;
    ModelBatch(const ModelBatch&) = delete;
    ModelBatch& operator=(const ModelBatch&) = delete;

    // The submeshes added next stand under this modelview matrix, and reach clip space by clip (the projection
    // times the modelview; both column-major, as GL gives them).
    void BeginModel(const float modelview[16], const float clip[16]);
    // A submesh: vertexCount vertices of interleaved positions and normals (x y z nx ny nz), texture coordinates
    // (2 a vertex, or null), and its triangles' indices into them. A look that culls must only be given for a
    // submesh wholly in front of the eye: its clearly back-facing triangles are left out here, where it costs far
    // less than in the driver's set-up. With used, the submesh's vertices are only those vertexCount it lists
    // (positions in vertices and texCoords), and the indices number them in that order. With closedParts (one a
    // triangle), the clearly back-facing triangles it marks are left out as a culling look's are, whatever the
    // look: given only where those triangles close opaque parts of the surface and the submesh is wholly in front.
    void Add(const Look& look, const float* vertices, const float* texCoords, int vertexCount, const CalIndex* indices,
        int indexCount, const CalIndex* used = nullptr, const unsigned char* closedParts = nullptr);
    bool IsEmpty() const { return m_order.empty(); }
    // Draws every submesh added since the last flush and forgets them; leaves the GL state as it found it.
    void Flush();
    // Forgets what was added without drawing it (a frame that was left unfinished).
    void Clear();
    // Whether the current texture has alpha bits, asked of the driver once a flush.
    bool TextureHasAlpha(GLuint texture);
    const Counts& GetCounts() const { return m_counts; }
    // Deletes the GL buffers (their context is current).
    void Release();
    // Moves the submeshes added so far into the batch's arrays, on several threads; until then the batch reads the
    // arrays Add was given, which must stay as they are. Flush settles first; so must whoever changes them sooner.
    void Settle();
    // The threads besides the drawing one that move the submeshes (0: that one alone). Each writes its own
    // submeshes' part of the arrays, so the batch is the same whatever the count.
    static void SetThreads(std::size_t threads);
    static std::size_t GetThreads();
    // Whether triangles that light no pixel centre are left out before the driver sees them.
    static void SetLeaveOutUnseen(bool use);
    static bool GetLeaveOutUnseen();
    // The most triangles handed to the driver between two flushes (0: one draw a run, flushed by whoever ends the
    // frame). A software renderer rasterises only what was flushed.
    static void SetTrianglesAFlush(std::size_t triangles);
    static std::size_t GetTrianglesAFlush();

private:
    // An array whose storage outlives a flush: after the first frames, adding neither allocates nor clears.
    template <class T> class Kept {
    public:
        T* Extend(std::size_t count)
        {
            if (m_used + count > m_data.size())
                m_data.resize(std::max(m_used + count, m_data.size() + m_data.size() / 2));
            T* at = m_data.data() + m_used;
            m_used += count;
            return at;
        }
        void Drop(std::size_t count) { m_used -= count; }
        T* At(std::size_t at) { return m_data.data() + at; }
        void clear() { m_used = 0; }
        std::size_t size() const { return m_used; }
        const T* data() const { return m_data.data(); }

    private:
        std::vector<T> m_data;
        std::size_t m_used = 0;
    };
    struct Run {
        Look look;
        Kept<float> vertices;
        Kept<float> texCoords;
        Kept<GLuint> indices;
    };

    // Where a model's submeshes go: into the common space, and into clip space for the culling.
    struct Model {
        float toBase[16];
        float normals[9];
        float clip[16];
    };
    // A submesh added and not yet moved: its source arrays and the ranges of its run's arrays kept for it.
    struct Pending {
        std::size_t run = 0;
        std::size_t model = 0;
        std::size_t vertexAt = 0, texAt = 0, indexAt = 0;
        const float* vertices = nullptr;
        const float* texCoords = nullptr;
        const CalIndex* used = nullptr;
        const CalIndex* indices = nullptr;
        const unsigned char* closedParts = nullptr;
        // Where its vertices and texture coordinates go when the frame's buffers are mapped (else its run's arrays).
        float* vertexOut = nullptr;
        float* texOut = nullptr;
        int vertexCount = 0;
        int indexCount = 0;
        // The indices kept at indexAt, the back faces left out (of the culled) and the triangles left out for
        // lighting no pixel.
        std::size_t kept = 0;
        std::size_t leftOut = 0;
        std::size_t unseen = 0;
    };

    Run& prv_RunFor(const Look& look);
    void prv_Move(Pending& pending, std::vector<float>& screen);
    void prv_AddShown(Pending& pending, GLuint first, std::vector<float>& screen);
    void prv_TakeView();
    void prv_CloseCulledGaps();
    Run& prv_NewRun(const Look& look);
    void prv_Upload(bool vertices);
    bool prv_SettleIntoBuffers();
    void prv_Moves();
    void prv_Bind(GLenum target, GLuint& name, std::size_t& size, std::size_t bytes);
    float* prv_Map(GLenum target, GLuint& name, std::size_t& size, std::size_t bytes);
    // The GL state the flush has set so far; unknown until set.
    struct Applied {
        bool known = false;
        bool lighting = false, light0 = false, normalize = false, cull = false;
        bool material = false, specular = false, colour = false;
        float ambient[4] = {}, diffuse[4] = {}, specularColour[4] = {}, colourValue[4] = {};
        int textureCount = 0;
        GLuint textures[2] = {};
    };
    void prv_Draw(const Run& run, Applied& applied, std::size_t vertexAt, std::size_t texAt, std::size_t indexAt);
    void prv_ApplyColours(const Look& look, Applied& applied);
    void prv_ApplyTextures(const Look& look, Applied& applied, std::size_t texAt);

    const gl::BufferObjectCalls& m_gl;
    // The frame's common model space: the first model's modelview since the last flush.
    double m_base[16] = {};
    double m_baseInverse[16] = {};
    bool m_hasBase = false;
    // The current model's matrix into the common space, for positions and for normals (3 x 3, row-major).
    std::vector<Model> m_models;
    // The window the frame draws into, and whether triangles that light no pixel centre may be left out there: not
    // where pixels are sampled otherwise (multisampling, smoothed polygons), outlines are drawn, or hits counted.
    struct View {
        float viewport[4] = {};
        bool leaveOutUnseen = false;
    } m_view;
    std::vector<Pending> m_pending;
    // Whether this frame's submeshes were settled into the runs' arrays before the flush (their vertices are then
    // copied to the driver from there).
    bool m_settledEarly = false;
    std::vector<std::size_t> m_closedUpTo; // for each run, how far its indices are closed up
    // For each job moving submeshes, x, y and w in clip space of its current submesh's vertices.
    std::vector<std::vector<float>> m_screens;
    std::vector<Run> m_runs; // kept between flushes for their storage; the first m_used are this frame's
    std::size_t m_used = 0;
    std::vector<std::size_t> m_order; // runs in the order they are drawn: opaque first, then translucent
    std::vector<std::size_t> m_translucent;
    std::unordered_multimap<std::size_t, std::size_t> m_opaqueByHash;
    std::size_t m_lastOpaque = 0; // the opaque run found last (when below m_used)
    std::unordered_map<GLuint, bool> m_textureAlpha;
    GLuint m_vertexBuffer = 0, m_texBuffer = 0, m_indexBuffer = 0;
    std::size_t m_vertexSize = 0, m_texSize = 0, m_indexSize = 0;
    Counts m_counts;
    std::size_t m_sinceFlush = 0; // triangles drawn since the last flush of this batch's
};

} // namespace crv
