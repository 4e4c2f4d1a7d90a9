#pragma once
// What the 3D model drawing hands OpenGL, kept in buffer objects of the current context: each cal3d submesh's
// triangles (less those that can have no area) and texture coordinates once, and its skinned positions and normals once
// per distinct pose of its model's skeleton. Every model standing in a pose already skinned (a block marching in step,
// a static frame drawn again) draws from the stored vertices without skinning or copying them again.

#include "view/GLBufferObjects.h"
#include "view/LevelBuilder.h"
#include "view/ModelBatch.h"

#include <cal3d/coremesh.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CalCoreSkeleton;
class CalCoreSubmesh;
class CalMesh;
class CalModel;
class CalRenderer;
class CalSubmesh;

namespace crv {

class ModelBuffers {
public:
    // A coarser triangle list of a submesh over the same vertices, and how far its surface may lie from the full
    // one, in the model's units.
    struct Level {
        GLuint indices = 0;
        GLsizei indexCount = 0;
        float maxError = 0.0f;
        bool closed = false;
        // When not closed: for each triangle, whether the part of the surface it lies in is (empty: none is).
        std::vector<unsigned char> closedParts;
        // The same triangles in memory for the frame's batch, over only the vertices they use: faces index into
        // used, which lists those vertices of the submesh in order (empty: every vertex, faces as they are).
        std::vector<CalIndex> faces;
        std::vector<CalIndex> used;
    };
    // Where a submesh's arrays are: buffer objects and byte offsets into them (texCoords 0: none).
    struct Arrays {
        GLuint vertices = 0; // positions and normals interleaved, x y z nx ny nz
        std::uintptr_t vertexOffset = 0;
        GLuint texCoords = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        // The skinned vertices' bounds, x y z from and to: no triangle reaches past them.
        float bounds[6] = {};
        // Every edge of the triangles is shared by one other triangle running it the other way, and the surface
        // faces outward (counter-clockwise seen from outside): its back faces are hidden by its front faces
        // wherever it is opaque and the eye outside it.
        bool closed = false;
        // The submesh's coarser levels, coarsest last (null: none).
        const std::vector<Level>* coarser = nullptr;
        // The same arrays in memory, prepared for the frame's batch (else null): the skinned vertices, the
        // texture coordinates (null: none) and the triangles.
        const float* hostVertices = nullptr;
        const float* hostTexCoords = nullptr;
        const CalIndex* hostIndices = nullptr;
        int vertexCount = 0;
        // The vertices hostIndices index, as positions in hostVertices (null: all vertexCount of them), and
        // how many: a coarser level's triangles leave many vertices unused, which the batch need not move.
        const CalIndex* hostUsed = nullptr;
        int usedCount = 0;
        // For each of hostIndices' triangles, whether it lies in a part of the surface that is closed and faces
        // outward, where the surface as a whole is not (else null).
        const unsigned char* hostClosedParts = nullptr;
    };
    // How often the skinned vertices were made and how often drawn from stored ones; how many draws left their
    // back faces out, how many submeshes lay wholly outside the view and were not drawn, how many were drawn
    // from a coarser level (or left out for their size); the draw calls made and the triangles they drew.
    struct Counts {
        std::size_t skinned = 0;
        std::size_t reused = 0;
        std::size_t culled = 0;
        std::size_t outside = 0;
        std::size_t coarser = 0;
        std::size_t draws = 0;
        std::size_t triangles = 0;
        // GL calls that set state around the draws, and the submeshes drawn through the frame's batch.
        std::size_t stateChanges = 0;
        std::size_t batched = 0;
        // Triangles of the batch's culled submeshes left out as back faces before the driver saw them.
        std::size_t backFacesLeftOut = 0;
        // Of the coarser: the submeshes drawn from one of their levels (the rest were left out for their size).
        std::size_t fromLevels = 0;
        // The bytes of skinned vertices the last frame ended drew from, and how often the stored poses were all
        // forgotten before a frame ended, for want of room.
        std::size_t frameBytes = 0;
        std::size_t forgotten = 0;
        // The submeshes whose coarser levels were made (on the builder's thread), and the time that took there.
        std::size_t levelsMade = 0;
        double levelMilliseconds = 0.0;
    };
    // A coarser level is drawn only where none of its surface moves by more than this share of a pixel, and where
    // that shift along the submesh's outline (the shift times the submesh's extent, both in pixels) covers or
    // uncovers at most kLargestArea pixels: the outline of a long thin pole that moves a third of a pixel changes a
    // pixel at every few steps along it.
    static constexpr float kLargestShift = 0.5f;
    static constexpr float kLargestArea = 3.0f;

    // The buffers of the current context; null without a context or without buffer objects in it. Whether they are
    // still the context's (not those of one gone without a word at the same address) is asked of the driver, but
    // only once a frame when inFrame: until EndFrame, the context a frame draws in stays.
    static ModelBuffers* ForCurrentContext(bool inFrame = false);
    // Deletes the current context's buffers: the field view calls it before its context goes.
    static void ReleaseCurrentContext();

    ~ModelBuffers();
    ModelBuffers(const ModelBuffers&) = delete;
    ModelBuffers& operator=(const ModelBuffers&) = delete;

    // Takes the pose of the model's skeleton for the submeshes of that model prepared next.
    void BeginModel(CalModel& model);
    // The end of a frame: the room for skinned poses is sized from what this frame drew from, so that a frame
    // never forgets the poses it skinned before it ends, and the poses neither it nor the one before drew go first.
    void EndFrame();
    // The room for skinned poses (in memory for the batch, and in the stream): four times what the last frame drew
    // from (shrinking by an eighth a frame at most), at least 4 MiB and at most PoseCap.
    std::size_t PoseBudget() const { return m_budget; }
    // A 32nd of the machine's memory, from 64 to 512 MiB.
    static std::size_t PoseCap();
    // Off, the room stays at 4 MiB whatever a frame draws from, and poses are forgotten only when it is full (the
    // old way, kept as a reference for the benchmarks).
    static void SetSizedPoseBudget(bool sized);
    // The arrays of the renderer's selected submesh (of mesh) in the pose taken: false when it has no triangles
    // or vertices. Leaves no buffer bound. For the batch (host), the skinned vertices are kept in memory only.
    bool Prepare(CalRenderer& renderer, CalMesh& mesh, CalSubmesh& submesh, Arrays& arrays, bool host = false);
    // Puts the coarsest level of the arrays in their place whose error, at pixelsPerUnit (of the model's units
    // where the submesh lies nearest the eye), stays within kLargestShift and kLargestArea; no triangle at all when
    // the submesh's whole extent is within kLargestShift.
    void ChooseDetail(Arrays& arrays, float pixelsPerUnit);
    // The counts, with the batch's draws and state changes in them.
    Counts GetCounts() const;
    // A submesh drawn, or put in the batch (whose flush counts the draw calls).
    void CountDraw(bool outside, bool culled, GLsizei indexCount, bool batched = false)
    {
        m_counts.outside += outside;
        m_counts.culled += culled;
        const bool drawn = !outside && indexCount > 0;
        m_counts.draws += drawn && !batched;
        m_counts.batched += drawn && batched;
        m_counts.triangles += drawn ? static_cast<std::size_t>(indexCount) / 3 : 0;
    }
    void CountStateChanges(std::size_t changes) { m_counts.stateChanges += changes; }
    // The batch the frame's performers gather their submeshes in, drawn from this context's buffers.
    ModelBatch& Batch() { return m_batch; }
    // The coarser levels of a submesh are made on the builder's thread from its first drawing on, and drawn from the
    // first model begun after they are ready (in full until then). FinishLevels waits for every level asked for and
    // makes it ready now: false when the builder is held. While held, no level is made.
    bool FinishLevels();
    void HoldLevels(bool held) { m_levels.SetHeld(held); }

private:
    struct Fixed {
        CalCoreMeshPtr owner; // keeps the core submesh (and so this key) alive while its buffers are kept
        GLuint indices = 0;
        GLuint texCoords = 0;
        int vertexCount = 0;
        int faceCount = 0;
        GLsizei indexCount = 0; // of the triangles that can cover a pixel
        bool closed = false;
        std::vector<Level> coarser;
        // The builder's job for the coarser levels while they are made (0: none asked for or made).
        std::uint64_t levelTag = 0;
        // The triangles and texture coordinates in memory, for the frame's batch.
        std::vector<CalIndex> hostFaces;
        std::vector<CalIndex> hostUsed;
        std::vector<unsigned char> hostClosedParts;
        std::vector<float> hostTexCoords;
    };
    struct Skinned {
        std::uint64_t frame = 0; // the last frame that drew it
        std::uintptr_t offset = 0;
        bool inStream = false;
        std::size_t host = static_cast<std::size_t>(-1); // into m_host
        float bounds[6] = {};
    };
    struct Pose {
        std::uint64_t frame = 0; // the last frame that drew it
        const CalCoreSkeleton* skeleton = nullptr;
        std::vector<float> bones;
        std::unordered_map<const CalCoreSubmesh*, Skinned> skinned;
    };

    explicit ModelBuffers(const gl::BufferObjectCalls& calls);
    Fixed* prv_Fixed(CalRenderer& renderer, CalMesh& mesh, const CalCoreSubmesh* core);
    void prv_AskCoarser(
        Fixed& fixed, CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld);
    void prv_TakeCoarser();
    void prv_DeleteCoarser(Fixed& fixed);
    void prv_Skin(CalRenderer& renderer, std::size_t bytes, bool host, Skinned& skinned);
    void prv_KeepOnlyCurrentPose();
    void prv_KeepRecentPoses();
    void prv_IndexPoses();
    bool prv_Reserve(std::size_t bytes);
    void prv_ForgetPoses();
    void prv_DeleteAll();

    const gl::BufferObjectCalls& m_gl;
    GLuint m_sentinel = 0; // exists only in the context these names belong to
    bool m_checked = false; // the sentinel was found since the last EndFrame, by a call in a frame
    std::unordered_map<const CalCoreSubmesh*, Fixed> m_fixed;
    // Skinned vertices of the poses taken since the stream was last renewed.
    GLuint m_stream = 0;
    std::size_t m_streamSize = 0;
    std::size_t m_streamUsed = 0;
    std::vector<Pose> m_poses;
    std::unordered_multimap<std::size_t, std::size_t> m_posesByHash;
    std::size_t m_current = static_cast<std::size_t>(-1); // the pose taken, an index into m_poses
    // Skinned vertices kept in memory for the batch, of the poses taken since they were last forgotten: the
    // first m_hostCount (the rest keep their storage for the next).
    std::vector<std::vector<float>> m_host;
    std::size_t m_hostCount = 0;
    std::size_t m_hostUsed = 0;
    std::uint64_t m_frame = 1;
    std::size_t m_frameBytes = 0;
    std::size_t m_budget;
    std::vector<float> m_scratch;
    std::vector<float> m_bones;
    Counts m_counts;
    ModelBatch m_batch;
    std::uint64_t m_lastLevelTag = 0;
    // Last, so that it stops (and leaves the core submeshes alone) before anything else goes.
    shape::LevelBuilder m_levels;
};

} // namespace crv
