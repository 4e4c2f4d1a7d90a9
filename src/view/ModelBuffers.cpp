#include "view/ModelBuffers.h"

#include "view/SubmeshDecimation.h"
#include "view/SubmeshShape.h"

#include <cal3d/bone.h>
#include <cal3d/coresubmesh.h>
#include <cal3d/mesh.h>
#include <cal3d/model.h>
#include <cal3d/renderer.h>
#include <cal3d/skeleton.h>
#include <cal3d/submesh.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace crv {

namespace {

// The room for skinned poses starts at 4 MiB and grows with what a frame draws from, up to PoseCap; always enough
// for the largest submesh twice over.
constexpr std::size_t kStreamBytes = std::size_t(4) << 20;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
bool s_sizedPoseBudget = true;
// The room holds what this frame and the one before drew, and as much again for the next frame's new poses.
constexpr std::size_t kFramesOfRoom = 4;
// Where the coarser levels are cut, as shares of a submesh's size: from what a near figure may lose to what one a
// few pixels tall may, about a quarter more apart each, so the level drawn comes close to the largest shift allowed.
const std::vector<float> kLevelShares = [] {
    std::vector<float> shares;
    for (float share = 0.003f; share < 0.6f; share *= 1.25f)
        shares.push_back(share);
    return shares;
}();

std::unordered_map<const void*, std::unique_ptr<ModelBuffers>>& Caches()
{
    static std::unordered_map<const void*, std::unique_ptr<ModelBuffers>> caches;
    return caches;
}

// FNV-1a over a pose's words (a word a step: every model of a frame is hashed): poses of equal hash are then
// compared byte for byte.
std::size_t PoseHash(const CalCoreSkeleton* skeleton, const std::vector<float>& bones)
{
    std::size_t hash = std::hash<const void*>()(skeleton) ^ 1469598103934665603ull;
    for (float bone : bones) {
        std::uint32_t word = 0;
        std::memcpy(&word, &bone, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
    }
    return hash;
}

} // namespace

ModelBuffers* ModelBuffers::ForCurrentContext(bool inFrame)
{
    const void* key = gl::CurrentContextKey();
    const gl::BufferObjectCalls* calls = key ? gl::BufferObjects() : nullptr;
    if (!calls)
        return nullptr;
    std::unique_ptr<ModelBuffers>& slot = Caches()[key];
    // A context made at the address of one that went without a word: the old names went with it.
    if (slot && !(inFrame && slot->m_checked) && !calls->IsBuffer(slot->m_sentinel))
        slot.reset();
    if (!slot)
        slot.reset(new ModelBuffers(*calls));
    slot->m_checked = inFrame;
    return slot.get();
}

void ModelBuffers::ReleaseCurrentContext()
{
    const void* key = gl::CurrentContextKey();
    auto found = key ? Caches().find(key) : Caches().end();
    if (found == Caches().end())
        return;
    if (found->second)
        found->second->prv_DeleteAll();
    Caches().erase(found);
}

void ModelBuffers::SetSizedPoseBudget(bool sized)
{
    s_sizedPoseBudget = sized;
}

std::size_t ModelBuffers::PoseCap()
{
    static const std::size_t cap = [] {
        const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
        const std::size_t memory = pages > 0 && size > 0 ? std::size_t(pages) * std::size_t(size) : 0;
        return std::clamp(memory / 32, std::size_t(64) << 20, std::size_t(512) << 20);
    }();
    return cap;
}

ModelBuffers::ModelBuffers(const gl::BufferObjectCalls& calls)
    : m_gl(calls)
    , m_budget(kStreamBytes)
    , m_batch(calls)
{
    m_gl.GenBuffers(1, &m_sentinel);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_sentinel);
    m_gl.BufferData(GL_ARRAY_BUFFER, 1, nullptr, GL_STATIC_DRAW);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

// No GL calls here: the context may be gone (its names with it); ReleaseCurrentContext deletes them.
ModelBuffers::~ModelBuffers() = default;

void ModelBuffers::prv_DeleteAll()
{
    std::vector<GLuint> names { m_sentinel, m_stream };
    for (const auto& [core, fixed] : m_fixed) {
        names.push_back(fixed.indices);
        names.push_back(fixed.texCoords);
        for (const Level& level : fixed.coarser)
            names.push_back(level.indices);
    }
    names.erase(std::remove(names.begin(), names.end(), 0u), names.end());
    m_gl.DeleteBuffers(static_cast<GLsizei>(names.size()), names.data());
    m_fixed.clear();
    m_stream = m_sentinel = 0;
    m_batch.Release();
    prv_ForgetPoses();
    m_host.clear();
}

ModelBuffers::Counts ModelBuffers::GetCounts() const
{
    Counts counts = m_counts;
    counts.draws += m_batch.GetCounts().draws;
    counts.stateChanges += m_batch.GetCounts().stateChanges;
    counts.backFacesLeftOut = m_batch.GetCounts().backFacesLeftOut;
    return counts;
}

void ModelBuffers::BeginModel(CalModel& model)
{
    if (m_levels.HasFinished())
        prv_TakeCoarser();
    m_current = kNone;
    CalSkeleton* skeleton = model.getSkeleton();
    if (!skeleton)
        return;
    // The skinning reads each bone's transform and translation and nothing else of the pose.
    std::vector<CalBone*>& bones = skeleton->getVectorBone();
    m_bones.clear();
    m_bones.reserve(bones.size() * 12);
    for (CalBone* bone : bones) {
        const CalMatrix& m = bone->getTransformMatrix();
        const CalVector& t = bone->getTranslationBoneSpace();
        m_bones.insert(
            m_bones.end(), { m.dxdx, m.dydx, m.dzdx, m.dxdy, m.dydy, m.dzdy, m.dxdz, m.dydz, m.dzdz, t.x, t.y, t.z });
    }
    const CalCoreSkeleton* core = skeleton->getCoreSkeleton();
    const std::size_t hash = PoseHash(core, m_bones);
    const auto [first, last] = m_posesByHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        const Pose& pose = m_poses[it->second];
        if (pose.skeleton == core && pose.bones.size() == m_bones.size()
            && std::memcmp(pose.bones.data(), m_bones.data(), m_bones.size() * sizeof(float)) == 0) {
            m_current = it->second;
            m_poses[m_current].frame = m_frame;
            return;
        }
    }
    m_current = m_poses.size();
    m_poses.push_back({ m_frame, core, m_bones, {} });
    m_posesByHash.emplace(hash, m_current);
}

bool ModelBuffers::Prepare(CalRenderer& renderer, CalMesh& mesh, CalSubmesh& submesh, Arrays& arrays, bool host)
{
    const int vertexCount = renderer.getVertexCount();
    const int faceCount = renderer.getFaceCount();
    const CalCoreSubmesh* core = submesh.getCoreSubmesh();
    if (vertexCount <= 0 || faceCount <= 0 || !core)
        return false;
    const Fixed* fixed = prv_Fixed(renderer, mesh, core);
    // Springs and morph targets make a submesh's vertices its own, whatever the skeleton's pose.
    const bool shared = m_current != kNone && !submesh.hasInternalData() && submesh.getMorphTargetWeightCount() == 0;
    const std::size_t bytes = static_cast<std::size_t>(vertexCount) * 6 * sizeof(float);
    Skinned skinned;
    auto stored = shared ? m_poses[m_current].skinned.find(core) : decltype(Pose::skinned)::iterator();
    const bool found = shared && stored != m_poses[m_current].skinned.end();
    if (found && (host ? stored->second.host != kNone : stored->second.inStream)) {
        skinned = stored->second;
        ++m_counts.reused;
    } else {
        // A pose skinned for the other way of drawing has its vertices made again for this one.
        if (found)
            skinned = stored->second;
        prv_Skin(renderer, bytes, host, skinned);
        // Skinning may have forgotten every pose but the current one (whose submeshes it forgot too).
        if (shared)
            m_poses[m_current].skinned[core] = skinned;
    }
    // What the frame draws from: each stored pose's submesh once, vertices of their own at every draw.
    Skinned* kept = shared ? &m_poses[m_current].skinned[core] : nullptr;
    if (!kept || kept->frame != m_frame)
        m_frameBytes += bytes;
    if (kept)
        kept->frame = m_frame;
    arrays = { m_stream, skinned.offset, fixed->texCoords, fixed->indices, fixed->indexCount };
    if (host) {
        arrays.hostVertices = m_host[skinned.host].data();
        arrays.hostTexCoords = fixed->hostTexCoords.empty() ? nullptr : fixed->hostTexCoords.data();
        arrays.hostIndices = fixed->hostFaces.data();
        arrays.vertexCount = vertexCount;
        arrays.hostUsed = fixed->hostUsed.empty() ? nullptr : fixed->hostUsed.data();
        arrays.usedCount = fixed->hostUsed.empty() ? vertexCount : static_cast<int>(fixed->hostUsed.size());
    }
    std::copy(std::begin(skinned.bounds), std::end(skinned.bounds), arrays.bounds);
    const bool ownVertices = submesh.hasInternalData() || submesh.getMorphTargetWeightCount() != 0;
    arrays.closed = fixed->closed && !ownVertices;
    if (host && !ownVertices && !fixed->hostClosedParts.empty())
        arrays.hostClosedParts = fixed->hostClosedParts.data();
    // Vertices of their own (springs, morph targets) may leave the rest shape the levels were made from.
    arrays.coarser = fixed->coarser.empty() || ownVertices ? nullptr : &fixed->coarser;
    return true;
}

void ModelBuffers::ChooseDetail(Arrays& arrays, float pixelsPerUnit)
{
    // A submesh whose whole extent is within the shift (a hand of a figure a few pixels tall) need not be drawn.
    float extent = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        extent += (arrays.bounds[axis + 3] - arrays.bounds[axis]) * (arrays.bounds[axis + 3] - arrays.bounds[axis]);
    if (std::sqrt(extent) * pixelsPerUnit <= kLargestShift) {
        arrays.indexCount = 0;
        ++m_counts.coarser;
        return;
    }
    if (!arrays.coarser)
        return;
    const Level* chosen = nullptr;
    const float shift = std::min(kLargestShift, kLargestArea / (std::sqrt(extent) * pixelsPerUnit));
    for (const Level& level : *arrays.coarser)
        if (level.maxError * pixelsPerUnit <= shift)
            chosen = &level;
    if (!chosen)
        return;
    arrays.indices = chosen->indices;
    arrays.indexCount = chosen->indexCount;
    if (arrays.hostIndices) {
        arrays.hostIndices = chosen->faces.data();
        arrays.hostUsed = chosen->used.empty() ? nullptr : chosen->used.data();
        arrays.usedCount = chosen->used.empty() ? arrays.vertexCount : static_cast<int>(chosen->used.size());
    }
    arrays.closed = arrays.closed && chosen->closed;
    if (arrays.hostClosedParts)
        arrays.hostClosedParts = chosen->closedParts.empty() ? nullptr : chosen->closedParts.data();
    ++m_counts.coarser;
    ++m_counts.fromLevels;
}

ModelBuffers::Fixed* ModelBuffers::prv_Fixed(CalRenderer& renderer, CalMesh& mesh, const CalCoreSubmesh* core)
{
    Fixed& fixed = m_fixed[core];
    const int vertexCount = renderer.getVertexCount();
    const int faceCount = renderer.getFaceCount();
    if (fixed.indices != 0 && fixed.vertexCount == vertexCount && fixed.faceCount == faceCount)
        return &fixed;
    // The batch may still read the arrays about to be made again.
    m_batch.Settle();
    fixed.owner = CalCoreMeshPtr(mesh.getCoreMesh());
    fixed.vertexCount = vertexCount;
    fixed.faceCount = faceCount;
    std::vector<CalIndex> faces(static_cast<std::size_t>(faceCount) * 3);
    renderer.getFaces(faces.data());
    CalCoreSubmesh& coreSubmesh = *const_cast<CalCoreSubmesh*>(core);
    const std::vector<int> weld = shape::Welded(coreSubmesh);
    if (!weld.empty())
        shape::DropCollapsed(faces, weld);
    fixed.indexCount = static_cast<GLsizei>(faces.size());
    fixed.hostFaces = faces;
    shape::KeepUsedVertices(fixed.hostFaces, vertexCount, fixed.hostUsed);
    fixed.closed = shape::IsClosedOutward(coreSubmesh, faces, weld);
    fixed.hostClosedParts.clear();
    if (!fixed.closed)
        fixed.hostClosedParts = shape::ClosedOutwardParts(coreSubmesh, faces, weld);
    prv_AskCoarser(fixed, coreSubmesh, faces, weld);
    if (fixed.indices == 0)
        m_gl.GenBuffers(1, &fixed.indices);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fixed.indices);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(faces.size() * sizeof(CalIndex)), faces.data(),
        GL_STATIC_DRAW);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    std::vector<float> coordinates(static_cast<std::size_t>(vertexCount) * 2);
    if (renderer.getTextureCoordinates(0, coordinates.data()) > 0) {
        if (fixed.texCoords == 0)
            m_gl.GenBuffers(1, &fixed.texCoords);
        m_gl.BindBuffer(GL_ARRAY_BUFFER, fixed.texCoords);
        m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(coordinates.size() * sizeof(float)),
            coordinates.data(), GL_STATIC_DRAW);
        m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
        fixed.hostTexCoords = std::move(coordinates);
    } else if (fixed.texCoords != 0) {
        m_gl.DeleteBuffers(1, &fixed.texCoords);
        fixed.texCoords = 0;
        fixed.hostTexCoords.clear();
    }
    return &fixed;
}

// Asks the builder for the submesh's coarser levels; until they are taken, it draws in full.
void ModelBuffers::prv_AskCoarser(
    Fixed& fixed, CalCoreSubmesh& core, const std::vector<CalIndex>& faces, const std::vector<int>& weld)
{
    prv_DeleteCoarser(fixed);
    fixed.levelTag = 0;
    // Without welding (morph targets or springs move the vertices) there are no levels to make.
    if (weld.empty())
        return;
    auto job = std::make_unique<shape::LevelJob>();
    job->owner = fixed.owner;
    job->core = &core;
    job->faces = faces;
    job->weld = weld;
    job->closed = fixed.closed;
    job->vertexCount = fixed.vertexCount;
    job->shares = kLevelShares;
    job->tag = fixed.levelTag = ++m_lastLevelTag;
    m_levels.Post(std::move(job));
}

// Makes the index buffers of the levels the builder has finished and puts them where the draws find them. A job
// for a submesh made again since it was asked for (or for one forgotten) is dropped.
void ModelBuffers::prv_TakeCoarser()
{
    for (const std::unique_ptr<shape::LevelJob>& job : m_levels.TakeFinished()) {
        auto found = m_fixed.find(job->core);
        if (found == m_fixed.end() || found->second.levelTag != job->tag)
            continue;
        Fixed& fixed = found->second;
        fixed.levelTag = 0;
        ++m_counts.levelsMade;
        m_counts.levelMilliseconds += job->milliseconds;
        for (shape::BuiltLevel& built : job->levels) {
            Level level;
            level.indexCount = static_cast<GLsizei>(built.faces.size());
            level.maxError = built.maxError;
            level.closed = built.closed;
            level.closedParts = std::move(built.closedParts);
            m_gl.GenBuffers(1, &level.indices);
            m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, level.indices);
            m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(built.faces.size() * sizeof(CalIndex)),
                built.faces.data(), GL_STATIC_DRAW);
            level.faces = std::move(built.packed);
            level.used = std::move(built.used);
            fixed.coarser.push_back(std::move(level));
        }
        m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

bool ModelBuffers::FinishLevels()
{
    const bool finished = m_levels.WaitUntilIdle();
    prv_TakeCoarser();
    return finished;
}

void ModelBuffers::prv_DeleteCoarser(Fixed& fixed)
{
    for (Level& level : fixed.coarser)
        m_gl.DeleteBuffers(1, &level.indices);
    fixed.coarser.clear();
}

// Skins the selected submesh into the stream, or for the batch into memory, and takes its bounds.
void ModelBuffers::prv_Skin(CalRenderer& renderer, std::size_t bytes, bool host, Skinned& skinned)
{
    if (host && m_hostUsed + bytes > std::max(m_budget, bytes * 2)) {
        // Kept as long as the stream would keep them, so memory stays bounded the same way.
        prv_KeepOnlyCurrentPose();
        skinned.inStream = false;
    }
    // The kept vectors are reused: a pose in every frame of a playback allocates nothing.
    if (host && m_hostCount == m_host.size())
        m_host.emplace_back();
    std::vector<float>& out = host ? m_host[m_hostCount] : m_scratch;
    out.resize(bytes / sizeof(float));
    renderer.getVerticesAndNormals(out.data());
    for (int axis = 0; axis < 3; ++axis) {
        skinned.bounds[axis] = std::numeric_limits<float>::infinity();
        skinned.bounds[axis + 3] = -std::numeric_limits<float>::infinity();
    }
    for (std::size_t at = 0; at + 6 <= out.size(); at += 6)
        for (int axis = 0; axis < 3; ++axis) {
            skinned.bounds[axis] = std::min(skinned.bounds[axis], out[at + axis]);
            skinned.bounds[axis + 3] = std::max(skinned.bounds[axis + 3], out[at + axis]);
        }
    ++m_counts.skinned;
    if (host) {
        skinned.host = m_hostCount++;
        m_hostUsed += bytes;
        return;
    }
    if (prv_Reserve(bytes))
        skinned.host = kNone;
    skinned.offset = m_streamUsed;
    skinned.inStream = true;
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_stream);
    m_gl.BufferSubData(
        GL_ARRAY_BUFFER, static_cast<GLintptr>(skinned.offset), static_cast<GLsizeiptr>(bytes), m_scratch.data());
    m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_streamUsed += bytes;
}

// Room for bytes more in the stream; when it is full, it starts again in fresh storage (the draws already made
// keep the old one) and every stored pose is forgotten, except the one being drawn. True when it started again.
bool ModelBuffers::prv_Reserve(std::size_t bytes)
{
    if (m_stream != 0 && m_streamUsed + bytes <= m_streamSize)
        return false;
    m_streamSize = std::max(m_budget, bytes * 2);
    if (m_stream == 0)
        m_gl.GenBuffers(1, &m_stream);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_stream);
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_streamSize), nullptr, GL_STREAM_DRAW);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_streamUsed = 0;
    prv_KeepOnlyCurrentPose();
    return true;
}

// Forgets every stored pose and its skinned vertices (in the stream and in memory) but the pose taken, which
// keeps none of its submeshes.
void ModelBuffers::prv_KeepOnlyCurrentPose()
{
    ++m_counts.forgotten;
    Pose current;
    const bool keep = m_current != kNone;
    if (keep)
        current = std::move(m_poses[m_current]);
    prv_ForgetPoses();
    if (!keep)
        return;
    current.skinned.clear();
    m_posesByHash.emplace(PoseHash(current.skeleton, current.bones), 0);
    m_poses.push_back(std::move(current));
    m_current = 0;
}

void ModelBuffers::EndFrame()
{
    m_checked = false;
    const std::size_t need = m_frameBytes;
    m_counts.frameBytes = need;
    if (!s_sizedPoseBudget) {
        m_budget = kStreamBytes;
        m_current = kNone;
        ++m_frame;
        m_frameBytes = 0;
        return;
    }
    // Grown at once, given back slowly: a frame or two of few figures (a camera swung away) keeps the room.
    m_budget = std::clamp(
        std::max(need * kFramesOfRoom, m_budget - m_budget / 8), kStreamBytes, std::max(PoseCap(), kStreamBytes));
    // The next frame may skin as much again: the poses the last two frames did not draw make room for it.
    if (m_hostUsed + need > m_budget)
        prv_KeepRecentPoses();
    m_current = kNone;
    m_frameBytes = 0;
    ++m_frame;
}

// Forgets the stored poses (and their submeshes) that neither this frame nor the one before drew: the marching cycles
// come round every two counts, so a playback drawing a count a frame draws the poses of two frames ago again. The
// skinned vertices in memory of those kept move to the front, and the storage of the rest is kept for the next
// poses as far as the budget goes.
void ModelBuffers::prv_KeepRecentPoses()
{
    m_batch.Settle();
    const auto recent = [this](std::uint64_t frame) { return frame + 1 >= m_frame; };
    std::vector<std::vector<float>> host;
    host.reserve(m_host.size());
    std::size_t used = 0;
    std::vector<Pose> poses;
    for (Pose& pose : m_poses) {
        if (!recent(pose.frame))
            continue;
        for (auto it = pose.skinned.begin(); it != pose.skinned.end();) {
            Skinned& skinned = it->second;
            if (!recent(skinned.frame)) {
                it = pose.skinned.erase(it);
                continue;
            }
            if (skinned.host != kNone) {
                used += m_host[skinned.host].size() * sizeof(float);
                host.push_back(std::move(m_host[skinned.host]));
                skinned.host = host.size() - 1;
            }
            ++it;
        }
        poses.push_back(std::move(pose));
    }
    const std::size_t count = host.size();
    std::size_t spare = used;
    for (std::vector<float>& storage : m_host)
        if (storage.capacity() > 0 && spare < m_budget) {
            spare += storage.capacity() * sizeof(float);
            host.push_back(std::move(storage));
        }
    m_host = std::move(host);
    m_hostCount = count;
    m_hostUsed = used;
    m_poses = std::move(poses);
    prv_IndexPoses();
}

void ModelBuffers::prv_IndexPoses()
{
    m_posesByHash.clear();
    for (std::size_t i = 0; i < m_poses.size(); ++i)
        m_posesByHash.emplace(PoseHash(m_poses[i].skeleton, m_poses[i].bones), i);
}

void ModelBuffers::prv_ForgetPoses()
{
    // The batch reads the skinned vertices in memory until it settles; their storage is used again from here.
    m_batch.Settle();
    m_hostCount = 0;
    m_hostUsed = 0;
    m_poses.clear();
    m_posesByHash.clear();
    m_current = kNone;
}

} // namespace crv
