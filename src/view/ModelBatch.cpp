#include "view/ModelBatch.h"

#include "field/Gui.h"
#include "foundation/ParallelJobs.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace crv {

namespace {

// Inverts a column-major 4 x 4 matrix by cofactors; false when it has no inverse.
bool Invert(const double m[16], double out[16])
{
    double inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14]
        + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14]
        - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13]
        + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13]
        - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14]
        - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14]
        + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13]
        - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13]
        + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7]
        - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14]
        - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13]
        + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13]
        - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7]
        + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7]
        - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7]
        + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6]
        - m[8] * m[2] * m[5];
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    if (det == 0.0 || !std::isfinite(det))
        return false;
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / det;
    return true;
}

// a times b, column-major.
void Multiply(const double a[16], const double b[16], double out[16])
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[column * 4 + k];
            out[column * 4 + row] = sum;
        }
}

std::size_t LookHash(const ModelBatch::Look& look)
{
    std::size_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&look);
    for (std::size_t i = 0; i < sizeof(look); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

bool SameLook(const ModelBatch::Look& a, const ModelBatch::Look& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

} // namespace

ModelBatch::ModelBatch(const gl::BufferObjectCalls& calls)
    : m_gl(calls)
{
}

void ModelBatch::BeginModel(const float modelview[16], const float clip[16])
{
    Model& model = m_models.emplace_back();
    std::copy(clip, clip + 16, model.clip);
    double m[16];
    std::copy(modelview, modelview + 16, m);
    double inverse[16];
    if (!m_hasBase) {
        prv_TakeView();
        // A model space with no inverse draws nothing but a flat picture; the identity stands in for it.
        std::copy(m, m + 16, m_base);
        if (!Invert(m_base, m_baseInverse)) {
            std::fill(m_base, m_base + 16, 0.0);
            m_base[0] = m_base[5] = m_base[10] = m_base[15] = 1.0;
            std::copy(m_base, m_base + 16, m_baseInverse);
        }
        m_hasBase = true;
    }
    double toBase[16];
    Multiply(m_baseInverse, m, toBase);
    std::copy(toBase, toBase + 16, model.toBase);
    // Normals go by the inverse transpose, as GL moves them (the modelview's, then the base's undoes it).
    if (!Invert(toBase, inverse))
        std::fill(inverse, inverse + 16, 0.0);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            model.normals[row * 3 + column] = static_cast<float>(inverse[row * 4 + column]);
}

void ModelBatch::Add(const Look& look, const float* vertices, const float* texCoords, int vertexCount,
    const CalIndex* indices, int indexCount, const CalIndex* used, const unsigned char* closedParts)
{
    if (vertexCount <= 0 || indexCount <= 0 || m_models.empty())
        return;
    Run& run = prv_RunFor(look);
    Pending pending;
    pending.run = static_cast<std::size_t>(&run - m_runs.data());
    pending.model = m_models.size() - 1;
    pending.vertices = vertices;
    pending.texCoords = look.textureCount > 0 ? texCoords : nullptr;
    pending.used = used;
    pending.indices = indices;
    pending.closedParts = look.cull ? nullptr : closedParts;
    pending.vertexCount = vertexCount;
    pending.indexCount = indexCount;
    pending.vertexAt = run.vertices.size();
    run.vertices.Extend(static_cast<std::size_t>(vertexCount) * 6);
    pending.texAt = run.texCoords.size();
    if (look.textureCount > 0)
        run.texCoords.Extend(static_cast<std::size_t>(vertexCount) * 2);
    pending.indexAt = run.indices.size();
    run.indices.Extend(static_cast<std::size_t>(indexCount / 3 * 3));
    m_pending.push_back(pending);
    ++m_counts.submeshes;
}

namespace {

std::size_t s_threads = misc::ParallelJobs::DefaultThreads();
bool s_leaveOutUnseen = true;
// Measured with 400 performers on the software renderer: 10,000 to 50,000 all gained, 20,000 the most.
std::size_t s_trianglesAFlush = 20000;

} // namespace

void ModelBatch::SetThreads(std::size_t threads)
{
    s_threads = threads;
}

std::size_t ModelBatch::GetThreads()
{
    return s_threads;
}

void ModelBatch::SetLeaveOutUnseen(bool use)
{
    s_leaveOutUnseen = use;
}

bool ModelBatch::GetLeaveOutUnseen()
{
    return s_leaveOutUnseen;
}

void ModelBatch::SetTrianglesAFlush(std::size_t triangles)
{
    s_trianglesAFlush = triangles;
}

std::size_t ModelBatch::GetTrianglesAFlush()
{
    return s_trianglesAFlush;
}

void ModelBatch::prv_TakeView()
{
    GLint viewport[4] = {}, modes[2] = {}, renderMode = 0, sampleBuffers = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_POLYGON_MODE, modes);
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    for (int i = 0; i < 4; ++i)
        m_view.viewport[i] = static_cast<float>(viewport[i]);
    m_view.leaveOutUnseen = s_leaveOutUnseen && renderMode == GL_RENDER && modes[0] == GL_FILL && modes[1] == GL_FILL
        && !(sampleBuffers > 0 && glIsEnabled(GL_MULTISAMPLE)) && !glIsEnabled(GL_POLYGON_SMOOTH);
}

void ModelBatch::Settle()
{
    if (m_pending.empty())
        return;
    m_settledEarly = true;
    prv_Moves();
    prv_CloseCulledGaps();
    m_pending.clear();
}

void ModelBatch::prv_Moves()
{
    // Enough submeshes a job that waking a thread pays, and jobs enough that a slow thread holds little back.
    constexpr std::size_t kSubmeshesAJob = 64;
    const std::size_t count = m_pending.size();
    const std::size_t jobs = std::min((count + kSubmeshesAJob - 1) / kSubmeshesAJob, (s_threads + 1) * 4);
    auto move = [this, count, jobs](std::size_t job, std::vector<float>& screen) {
        for (std::size_t i = job * count / jobs; i < (job + 1) * count / jobs; ++i)
            prv_Move(m_pending[i], screen);
    };
    // A scratch array a job, kept from frame to frame: the jobs allocate nothing once they have run.
    if (m_screens.size() < jobs)
        m_screens.resize(jobs);
    if (s_threads == 0 || jobs < 2) {
        for (std::size_t job = 0; job < jobs; ++job)
            move(job, m_screens.front());
    } else {
        misc::ParallelJobs parallel(s_threads);
        parallel.AddMany(jobs, [this, &move](std::size_t job) { move(job, m_screens[job]); });
        parallel.WaitAll();
    }
}

// One pending submesh into its ranges: positions and normals into the common space, its texture coordinates, and
// its indices numbered on from the run's vertices before it.
void ModelBatch::prv_Move(Pending& pending, std::vector<float>& screen)
{
    Run& run = m_runs[pending.run];
    const Model& model = m_models[pending.model];
    const CalIndex* used = pending.used;
    const int vertexCount = pending.vertexCount;
    float* out = pending.vertexOut ? pending.vertexOut : run.vertices.At(pending.vertexAt);
    const float* m = model.toBase;
    const float* n = model.normals;
    for (int v = 0; v < vertexCount; ++v, out += 6) {
        const float* p = pending.vertices + static_cast<std::ptrdiff_t>(used ? used[v] : v) * 6;
        const float x = p[0], y = p[1], z = p[2];
        out[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
        out[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
        out[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
        const float nx = p[3], ny = p[4], nz = p[5];
        out[3] = n[0] * nx + n[1] * ny + n[2] * nz;
        out[4] = n[3] * nx + n[4] * ny + n[5] * nz;
        out[5] = n[6] * nx + n[7] * ny + n[8] * nz;
    }
    if (run.look.textureCount > 0) {
        float* coordinates = pending.texOut ? pending.texOut : run.texCoords.At(pending.texAt);
        const float* from = pending.texCoords;
        if (!from)
            std::fill(coordinates, coordinates + static_cast<std::size_t>(vertexCount) * 2, 0.0f);
        else if (!used)
            std::copy(from, from + static_cast<std::size_t>(vertexCount) * 2, coordinates);
        else
            for (int v = 0; v < vertexCount; ++v, coordinates += 2) {
                coordinates[0] = from[static_cast<std::ptrdiff_t>(used[v]) * 2];
                coordinates[1] = from[static_cast<std::ptrdiff_t>(used[v]) * 2 + 1];
            }
    }
    const auto first = static_cast<GLuint>(pending.vertexAt / 6);
    if (run.look.cull || pending.closedParts || m_view.leaveOutUnseen) {
        prv_AddShown(pending, first, screen);
        return;
    }
    GLuint* at = run.indices.At(pending.indexAt);
    const int whole = pending.indexCount / 3 * 3;
    for (int i = 0; i < whole; ++i)
        at[i] = first + static_cast<GLuint>(pending.indices[i]);
    pending.kept = static_cast<std::size_t>(whole);
}

namespace {

// A sixteenth of a pixel: the driver snaps corners to a 256th of a pixel and rounds otherwise than here, far less.
constexpr float kMargin = 1.0f / 16.0f;

// The whole number at or below v (|v| < 1e6).
int Floor(float v)
{
    const auto below = static_cast<int>(v);
    return below - (static_cast<float>(below) > v);
}

// Whether no pixel centre (k + 0.5) lies within a span of window coordinates widened by the margin.
bool MissesCentres(float low, float high)
{
    const float from = low - kMargin - 0.5f, to = high + kMargin - 0.5f;
    // Far outside any window (a corner close to the eye's plane) the triangle is kept.
    if (!(from > -1e6f && to < 1e6f))
        return false;
    return static_cast<float>(Floor(to)) < from;
}

// Whether a triangle of a few pixels, x and y in window pixels at [3] and [4] of each corner, covers no pixel
// centre: each centre in its bounds lies outside one of its edges by more than the margin.
bool CoversNoCentre(const float* a, const float* b, const float* d)
{
    const float xs[3] = { a[3], b[3], d[3] }, ys[3] = { a[4], b[4], d[4] };
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(xs[i]) < 1e6f && std::abs(ys[i]) < 1e6f))
            return false;
    const int x0 = Floor(std::min({ xs[0], xs[1], xs[2] }) - kMargin - 0.5f) + 1;
    const int x1 = Floor(std::max({ xs[0], xs[1], xs[2] }) + kMargin - 0.5f);
    const int y0 = Floor(std::min({ ys[0], ys[1], ys[2] }) - kMargin - 0.5f) + 1;
    const int y1 = Floor(std::max({ ys[0], ys[1], ys[2] }) + kMargin - 0.5f);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 9)
        return false;
    const float area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    if (area == 0.0f)
        return false; // the driver drops it itself
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    float reach[3];
    for (int e = 0; e < 3; ++e) {
        const int f = (e + 1) % 3;
        const float dx = xs[f] - xs[e], dy = ys[f] - ys[e];
        reach[e] = -kMargin * std::sqrt(dx * dx + dy * dy);
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            bool inside = true;
            for (int e = 0; e < 3 && inside; ++e) {
                const int f = (e + 1) % 3;
                const float side = sign * ((xs[f] - xs[e]) * (py - ys[e]) - (ys[f] - ys[e]) * (px - xs[e]));
                inside = side >= reach[e];
            }
            if (inside)
                return false;
        }
    return true;
}

} // namespace

// The triangles that would show. Culled, those GL would cull are left out: wholly in front of the eye (every
// w > 0), a triangle's window area has the sign of det(x, y, w) of its corners in clip space, and
// counter-clockwise (positive) is the front. Only those clearly negative are left out: near edge-on, rounding
// could differ from the driver's, and GL decides. And a triangle in front of the eye that holds no pixel centre
// lights no pixel; the driver would find that only after moving, lighting and clipping it.
void ModelBatch::prv_AddShown(Pending& pending, GLuint first, std::vector<float>& screen)
{
    const bool cull = m_runs[pending.run].look.cull;
    const unsigned char* parts = pending.closedParts;
    const bool unseen = m_view.leaveOutUnseen;
    const int vertexCount = pending.vertexCount;
    // x, y and w in clip space, then x and y in window pixels where w > 0.
    screen.resize(static_cast<std::size_t>(vertexCount) * 5);
    const float* c = m_models[pending.model].clip;
    const float* viewport = m_view.viewport;
    for (int v = 0; v < vertexCount; ++v) {
        const float* p = pending.vertices + static_cast<std::ptrdiff_t>(pending.used ? pending.used[v] : v) * 6;
        float* out = screen.data() + static_cast<std::ptrdiff_t>(v) * 5;
        out[0] = c[0] * p[0] + c[4] * p[1] + c[8] * p[2] + c[12];
        out[1] = c[1] * p[0] + c[5] * p[1] + c[9] * p[2] + c[13];
        out[2] = c[3] * p[0] + c[7] * p[1] + c[11] * p[2] + c[15];
        if (out[2] > 0.0f) {
            const float inverse = 1.0f / out[2];
            out[3] = viewport[0] + (out[0] * inverse + 1.0f) * 0.5f * viewport[2];
            out[4] = viewport[1] + (out[1] * inverse + 1.0f) * 0.5f * viewport[3];
        }
    }
    // In normalised device units squared: a pixel of a view 2,000 pixels square is 1e-6, where the driver's
    // float window coordinates may put the area a tenth of a pixel off.
    constexpr double kEdgeOn = 1e-6;
    const float* s = screen.data();
    const CalIndex* indices = pending.indices;
    GLuint* const start = m_runs[pending.run].indices.At(pending.indexAt);
    GLuint* kept = start;
    for (int i = 0; i + 2 < pending.indexCount; i += 3) {
        const float* a = s + static_cast<std::ptrdiff_t>(indices[i]) * 5;
        const float* b = s + static_cast<std::ptrdiff_t>(indices[i + 1]) * 5;
        const float* d = s + static_cast<std::ptrdiff_t>(indices[i + 2]) * 5;
        if (cull || (parts && parts[i / 3])) {
            const double det = double(a[0]) * (double(b[1]) * d[2] - double(b[2]) * d[1])
                - double(b[0]) * (double(a[1]) * d[2] - double(a[2]) * d[1])
                + double(d[0]) * (double(a[1]) * b[2] - double(a[2]) * b[1]);
            if (det < -kEdgeOn * double(a[2]) * b[2] * d[2]) {
                ++pending.leftOut;
                continue;
            }
        }
        if (unseen && a[2] > 0.0f && b[2] > 0.0f && d[2] > 0.0f
            && (MissesCentres(std::min({ a[3], b[3], d[3] }), std::max({ a[3], b[3], d[3] }))
                || MissesCentres(std::min({ a[4], b[4], d[4] }), std::max({ a[4], b[4], d[4] }))
                || CoversNoCentre(a, b, d))) {
            ++pending.unseen;
            continue;
        }
        kept[0] = first + static_cast<GLuint>(indices[i]);
        kept[1] = first + static_cast<GLuint>(indices[i + 1]);
        kept[2] = first + static_cast<GLuint>(indices[i + 2]);
        kept += 3;
    }
    pending.kept = static_cast<std::size_t>(kept - start);
}

// Submeshes that left triangles out kept fewer indices than their ranges hold: their runs' indices close up, in
// the order the submeshes came.
void ModelBatch::prv_CloseCulledGaps()
{
    constexpr std::size_t kUnseen = static_cast<std::size_t>(-1);
    // A run's first submesh of this settling starts where the indices settled before end.
    std::vector<std::size_t>& end = m_closedUpTo;
    end.assign(m_used, kUnseen);
    for (const Pending& pending : m_pending) {
        Run& run = m_runs[pending.run];
        m_counts.backFacesLeftOut += pending.leftOut;
        m_counts.unseenLeftOut += pending.unseen;
        std::size_t& at = end[pending.run];
        if (at == kUnseen)
            at = pending.indexAt;
        if (at != pending.indexAt)
            std::memmove(run.indices.At(at), run.indices.At(pending.indexAt), pending.kept * sizeof(GLuint));
        at += pending.kept;
    }
    for (std::size_t index = 0; index < m_used; ++index)
        if (end[index] != kUnseen)
            m_runs[index].indices.Drop(m_runs[index].indices.size() - end[index]);
}

ModelBatch::Run& ModelBatch::prv_NewRun(const Look& look)
{
    if (m_used == m_runs.size())
        m_runs.emplace_back();
    Run& run = m_runs[m_used];
    run.look = look;
    run.vertices.clear();
    run.texCoords.clear();
    run.indices.clear();
    return run;
}

ModelBatch::Run& ModelBatch::prv_RunFor(const Look& look)
{
    if (look.translucent) {
        // Only the translucent submesh just before, drawn the same way, may share the run: the order stays.
        if (!m_translucent.empty() && SameLook(m_runs[m_translucent.back()].look, look))
            return m_runs[m_translucent.back()];
        Run& run = prv_NewRun(look);
        m_translucent.push_back(m_used++);
        return run;
    }
    // Most submeshes come in the look of the one before: that run is found without hashing.
    if (m_lastOpaque < m_used && SameLook(m_runs[m_lastOpaque].look, look))
        return m_runs[m_lastOpaque];
    const std::size_t hash = LookHash(look);
    const auto [from, to] = m_opaqueByHash.equal_range(hash);
    for (auto it = from; it != to; ++it)
        if (SameLook(m_runs[it->second].look, look)) {
            m_lastOpaque = it->second;
            return m_runs[it->second];
        }
    Run& run = prv_NewRun(look);
    m_opaqueByHash.emplace(hash, m_used);
    m_lastOpaque = m_used;
    m_order.push_back(m_used++);
    return run;
}

bool ModelBatch::TextureHasAlpha(GLuint texture)
{
    const auto found = m_textureAlpha.find(texture);
    if (found != m_textureAlpha.end())
        return found->second;
    GLint previous = 0, alpha = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alpha);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    m_textureAlpha.emplace(texture, alpha > 0);
    return alpha > 0;
}

void ModelBatch::Clear()
{
    m_pending.clear();
    m_models.clear();
    m_used = 0;
    m_order.clear();
    m_translucent.clear();
    m_opaqueByHash.clear();
    m_textureAlpha.clear();
    m_hasBase = false;
    m_settledEarly = false;
}

void ModelBatch::Release()
{
    const GLuint names[3] = { m_vertexBuffer, m_texBuffer, m_indexBuffer };
    for (GLuint name : names)
        if (name != 0)
            m_gl.DeleteBuffers(1, &name);
    m_vertexBuffer = m_texBuffer = m_indexBuffer = 0;
    m_vertexSize = m_texSize = m_indexSize = 0;
    Clear();
}

// The buffer made when missing, bound to target and grown to hold bytes.
void ModelBatch::prv_Bind(GLenum target, GLuint& name, std::size_t& size, std::size_t bytes)
{
    if (name == 0)
        m_gl.GenBuffers(1, &name);
    m_gl.BindBuffer(target, name);
    if (bytes > size) {
        size = std::max(bytes, size + size / 2);
        m_gl.BufferData(target, static_cast<GLsizeiptr>(size), nullptr, GL_STREAM_DRAW);
    }
}

// The buffer bound to target, grown to hold bytes, mapped for writing; null when it cannot be.
float* ModelBatch::prv_Map(GLenum target, GLuint& name, std::size_t& size, std::size_t bytes)
{
    prv_Bind(target, name, size, bytes);
    return static_cast<float*>(m_gl.MapBuffer(target, GL_WRITE_ONLY));
}

// The pending submeshes moved by the threads straight into the mapped vertex and texture coordinate buffers, laid
// out as the runs are drawn: the copy of several megabytes a frame on the drawing thread is saved. False when the
// buffers could not be had (nothing is settled then) or lost what was written (then it went to the runs' arrays).
bool ModelBatch::prv_SettleIntoBuffers()
{
    if (m_pending.empty() || m_settledEarly || !m_gl.MapBuffer || !m_gl.UnmapBuffer)
        return false;
    std::vector<std::size_t> vertexBase(m_used), texBase(m_used);
    std::size_t vertices = 0, texCoords = 0;
    for (std::size_t index : m_order) {
        vertexBase[index] = vertices;
        texBase[index] = texCoords;
        vertices += m_runs[index].vertices.size();
        texCoords += m_runs[index].texCoords.size();
    }
    float* vertexMap = prv_Map(GL_ARRAY_BUFFER, m_vertexBuffer, m_vertexSize, vertices * sizeof(float));
    if (!vertexMap)
        return false;
    float* texMap
        = texCoords > 0 ? prv_Map(GL_ARRAY_BUFFER, m_texBuffer, m_texSize, texCoords * sizeof(float)) : nullptr;
    if (texCoords > 0 && !texMap) {
        m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        m_gl.UnmapBuffer(GL_ARRAY_BUFFER);
        return false;
    }
    for (Pending& pending : m_pending) {
        pending.vertexOut = vertexMap + vertexBase[pending.run] + pending.vertexAt;
        pending.texOut = texMap ? texMap + texBase[pending.run] + pending.texAt : nullptr;
    }
    prv_Moves();
    bool kept = true;
    if (texMap) {
        kept = m_gl.UnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
        m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    }
    kept = m_gl.UnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE && kept;
    if (!kept) {
        // What was written is lost (the display changed under it): moved again, into the runs' arrays.
        for (Pending& pending : m_pending) {
            pending.vertexOut = pending.texOut = nullptr;
            pending.kept = pending.leftOut = pending.unseen = 0;
        }
        m_settledEarly = true;
        prv_Moves();
    }
    prv_CloseCulledGaps();
    m_pending.clear();
    return kept;
}

// Every run's arrays, one after the other in drawing order, into the three buffers (grown, never shrunk); the
// vertices and texture coordinates only when they are not in their buffers already.
void ModelBatch::prv_Upload(bool vertices)
{
    std::size_t vertexBytes = 0, texBytes = 0, indices = 0;
    for (std::size_t index : m_order) {
        vertexBytes += m_runs[index].vertices.size() * sizeof(float);
        texBytes += m_runs[index].texCoords.size() * sizeof(float);
        indices += m_runs[index].indices.size() * sizeof(GLuint);
    }
    auto fill = [this](GLenum target, GLuint& name, std::size_t& size, std::size_t bytes, auto member) {
        prv_Bind(target, name, size, bytes);
        std::size_t at = 0;
        for (std::size_t index : m_order) {
            const auto& data = m_runs[index].*member;
            const std::size_t length = data.size() * sizeof(*data.data());
            if (length > 0)
                m_gl.BufferSubData(target, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(length), data.data());
            at += length;
        }
    };
    if (vertices) {
        fill(GL_ARRAY_BUFFER, m_vertexBuffer, m_vertexSize, vertexBytes, &Run::vertices);
        fill(GL_ARRAY_BUFFER, m_texBuffer, m_texSize, texBytes, &Run::texCoords);
    }
    fill(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer, m_indexSize, indices, &Run::indices);
}

void ModelBatch::Flush()
{
    const std::size_t opaque = m_order.size();
    m_order.insert(m_order.end(), m_translucent.begin(), m_translucent.end());
    if (m_order.empty()) {
        Clear();
        return;
    }
    if (!gl::ActiveTextureARB)
        gl::LookUpMultitexture();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(m_base);
    const bool inBuffers = prv_SettleIntoBuffers();
    Settle();
    prv_Upload(!inBuffers);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glMaterialf(GL_FRONT, GL_SHININESS, 64.0f);
    m_counts.stateChanges += 4;
    // An opaque run's fragments have an alpha of exactly one, so blending would only copy them after reading and
    // weighing what lies beneath: the rasteriser skips both with blending off, and the pixels are the same.
    const bool blending = glIsEnabled(GL_BLEND);
    if (blending && opaque > 0) {
        glDisable(GL_BLEND);
        ++m_counts.stateChanges;
    }
    std::size_t vertexAt = 0, texAt = 0, indexAt = 0;
    Applied applied;
    m_sinceFlush = 0;
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const Run& run = m_runs[m_order[i]];
        if (blending && i == opaque && opaque > 0) {
            glEnable(GL_BLEND);
            ++m_counts.stateChanges;
        }
        prv_Draw(run, applied, vertexAt, texAt, indexAt);
        vertexAt += run.vertices.size() * sizeof(float);
        texAt += run.texCoords.size() * sizeof(float);
        indexAt += run.indices.size() * sizeof(GLuint);
    }
    m_gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    Clear();
}

// The material and current colour a run needs, set where they differ from what is set.
void ModelBatch::prv_ApplyColours(const Look& look, Applied& applied)
{
    std::size_t& changes = m_counts.stateChanges;
    auto differs = [](bool known, const float* set, const float* wanted) {
        return !known || std::memcmp(set, wanted, 4 * sizeof(float)) != 0;
    };
    if (look.materialColours
        && (!applied.material || differs(true, applied.ambient, look.ambient)
            || differs(true, applied.diffuse, look.diffuse))) {
        glMaterialfv(GL_FRONT, GL_AMBIENT, look.ambient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, look.diffuse);
        std::copy(look.ambient, look.ambient + 4, applied.ambient);
        std::copy(look.diffuse, look.diffuse + 4, applied.diffuse);
        applied.material = true;
        changes += 2;
    }
    if (differs(applied.specular, applied.specularColour, look.specular)) {
        glMaterialfv(GL_FRONT, GL_SPECULAR, look.specular);
        std::copy(look.specular, look.specular + 4, applied.specularColour);
        applied.specular = true;
        ++changes;
    }
    if (differs(applied.colour, applied.colourValue, look.colour)) {
        glColor4fv(look.colour);
        std::copy(look.colour, look.colour + 4, applied.colourValue);
        applied.colour = true;
        ++changes;
    }
}

void ModelBatch::prv_ApplyTextures(const Look& look, Applied& applied, std::size_t texAt)
{
    std::size_t& changes = m_counts.stateChanges;
    const bool multi = gl::ActiveTextureARB && gl::ClientActiveTextureARB;
    const int units = multi ? 2 : 1;
    // Unit 1 first, so that unit 0 is the active one after.
    for (int unit = units - 1; unit >= 0; --unit) {
        const bool on = look.textureCount > unit;
        const bool was = applied.known && applied.textureCount > unit;
        if (applied.known && !on && !was)
            continue;
        if (multi) {
            gl::ActiveTextureARB(GL_TEXTURE0_ARB + unit);
            gl::ClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
            changes += 2;
        }
        if (!on) {
            glDisable(GL_TEXTURE_2D);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            changes += 2;
            continue;
        }
        if (!was) {
            glEnable(GL_TEXTURE_2D);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            changes += 2;
        }
        if (!was || applied.textures[unit] != look.textures[unit]) {
            glBindTexture(GL_TEXTURE_2D, look.textures[unit]);
            applied.textures[unit] = look.textures[unit];
            ++changes;
        }
        m_gl.BindBuffer(GL_ARRAY_BUFFER, m_texBuffer);
        glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<const void*>(texAt));
        changes += 2;
    }
    applied.textureCount = look.textureCount;
}

// One run's draw, setting only the state that differs from what the runs before set.
void ModelBatch::prv_Draw(
    const Run& run, Applied& applied, std::size_t vertexAt, std::size_t texAt, std::size_t indexAt)
{
    const Look& look = run.look;
    std::size_t& changes = m_counts.stateChanges;
    const bool first = !applied.known;
    auto enable = [&changes, first](GLenum cap, bool on, bool& was) {
        if (!first && on == was)
            return;
        (on ? glEnable : glDisable)(cap);
        was = on;
        ++changes;
    };
    enable(GL_LIGHTING, look.lighting, applied.lighting);
    enable(GL_LIGHT0, look.light0, applied.light0);
    enable(GL_NORMALIZE, look.normalize, applied.normalize);
    enable(GL_CULL_FACE, look.cull, applied.cull);
    prv_ApplyColours(look, applied);
    prv_ApplyTextures(look, applied, texAt);
    applied.known = true;
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(vertexAt));
    glNormalPointer(GL_FLOAT, 6 * sizeof(float), reinterpret_cast<const void*>(vertexAt + 3 * sizeof(float)));
    changes += 3;
    if (first) {
        m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        ++changes;
    }
    const auto last = static_cast<GLuint>(run.vertices.size() / 6 - 1);
    // In pieces of at most s_trianglesAFlush triangles, each flushed: the rasteriser's threads start on what is
    // binned while this thread bins the rest, and each scene the driver keeps stays small. A piece is a range of the
    // run's indices in order, so every pixel is drawn as by one draw.
    const std::size_t total = run.indices.size();
    std::size_t at = 0;
    do {
        std::size_t count = total - at;
        if (s_trianglesAFlush > 0)
            count = std::min(count, (s_trianglesAFlush - m_sinceFlush) * 3);
        glDrawRangeElements(GL_TRIANGLES, 0, last, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(indexAt + at * sizeof(GLuint)));
        ++m_counts.draws;
        at += count;
        m_sinceFlush += count / 3;
        if (s_trianglesAFlush > 0 && m_sinceFlush >= s_trianglesAFlush) {
            glFlush();
            ++m_counts.flushes;
            m_sinceFlush = 0;
        }
    } while (at < total);
}

} // namespace crv
