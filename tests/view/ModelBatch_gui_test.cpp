// The gathered drawing of model submeshes in a real GL context: the triangles it leaves out for lighting no pixel
// centre change no pixel, and submeshes settled before the flush (copied to the driver) draw as those moved
// straight into its buffers.

#include "support/GLTestWindow.h"
#include "support/SameImage.h"
#include "view/GLBufferObjects.h"
#include "view/ModelBatch.h"
#include "view/ModelBuffers.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int kSize = 160;

// x y z nx ny nz a vertex, and triangles counter-clockwise seen from outside.
struct Mesh {
    std::vector<float> vertices;
    std::vector<CalIndex> indices;
};

Mesh Sphere(float radius, int stacks, int slices)
{
    Mesh mesh;
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j) {
            const float theta = 3.14159265f * i / stacks, phi = 2.0f * 3.14159265f * j / slices;
            const float n[3] = { std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta) };
            for (float c : n)
                mesh.vertices.push_back(radius * c);
            mesh.vertices.insert(mesh.vertices.end(), n, n + 3);
        }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const auto a = static_cast<CalIndex>(i * (slices + 1) + j), b = static_cast<CalIndex>(a + slices + 1);
            mesh.indices.insert(mesh.indices.end(), { a, b, static_cast<CalIndex>(a + 1) });
            mesh.indices.insert(mesh.indices.end(), { static_cast<CalIndex>(a + 1), b, static_cast<CalIndex>(b + 1) });
        }
    return mesh;
}

// A lit look of the material's ambient and diffuse colours.
crv::ModelBatch::Look LitLook(const std::array<float, 4>& ambient, const std::array<float, 4>& diffuse, bool cull)
{
    crv::ModelBatch::Look look {};
    look.lighting = look.light0 = look.normalize = true;
    look.cull = cull;
    std::copy(ambient.begin(), ambient.end(), look.ambient);
    std::copy(diffuse.begin(), diffuse.end(), look.diffuse);
    return look;
}

// The opaque look made see-through (drawn without culling, as the batch's translucent submeshes are).
crv::ModelBatch::Look Translucent(crv::ModelBatch::Look look, float alpha)
{
    look.translucent = true;
    look.cull = false;
    look.diffuse[3] = alpha;
    return look;
}

// Blending as the view sets it for translucent submeshes.
void Blending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

class ModelBatchGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.MakeCurrent());
        calls = crv::gl::BufferObjects();
        ASSERT_NE(calls, nullptr) << "the context has no buffer objects";
    }
    void TearDown() override
    {
        crv::ModelBatch::SetLeaveOutUnseen(true);
        crv::ModelBatch::SetTrianglesAFlush(kTrianglesAFlush);
    }
    const std::size_t kTrianglesAFlush = crv::ModelBatch::GetTrianglesAFlush();

    // The picture of the meshes gathered under the modelview that place sets up, drawn with the look (every
    // other one with the second look, when given); settled after the first settleAfter meshes (0: only by the flush).
    wxImage Draw(const crv::ModelBatch::Look& look, const std::vector<Mesh>& meshes,
        const std::function<void(int)>& place, const std::function<void()>& state = {}, std::size_t settleAfter = 0,
        const crv::ModelBatch::Look* second = nullptr, const std::vector<unsigned char>* closedParts = nullptr)
    {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glViewport(0, 0, kSize, kSize);
        glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, 1.0, 0.5, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (state)
            state();
        crv::ModelBatch batch(*calls);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            glLoadIdentity();
            place(static_cast<int>(i));
            float modelview[16], projection[16], clip[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
            glGetFloatv(GL_PROJECTION_MATRIX, projection);
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row) {
                    clip[column * 4 + row] = 0.0f;
                    for (int k = 0; k < 4; ++k)
                        clip[column * 4 + row] += projection[k * 4 + row] * modelview[column * 4 + k];
                }
            batch.BeginModel(modelview, clip);
            const Mesh& mesh = meshes[i];
            batch.Add(second && i % 2 ? *second : look, mesh.vertices.data(), nullptr,
                static_cast<int>(mesh.vertices.size() / 6), mesh.indices.data(), static_cast<int>(mesh.indices.size()),
                nullptr, closedParts ? closedParts->data() : nullptr);
            if (i + 1 == settleAfter)
                batch.Settle();
        }
        batch.Flush();
        counts = batch.GetCounts();
        batch.Release();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize) * kSize * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glPopAttrib();
        return wxImage(kSize, kSize, pixels.data(), true).Copy();
    }

    crvtest::GLTestWindow window { kSize, kSize, "model batch" };
    const crv::gl::BufferObjectCalls* calls = nullptr;
    crv::ModelBatch::Counts counts;
};

// Pixels that differ from the background.
int Lit(const wxImage& image)
{
    int lit = 0;
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
        lit += std::abs(p[0] - 26) + std::abs(p[1] - 26) + std::abs(p[2] - 51) > 6;
    return lit;
}

// Far figures: many triangles smaller than a pixel, some lighting a pixel centre and most none.
TEST_F(ModelBatchGL, TrianglesLeftOutForLightingNoPixelChangeNoPixel)
{
    const std::vector<Mesh> spheres(60, Sphere(0.12f, 10, 14));
    auto place = [](int i) {
        glTranslatef(-2.2f + 0.29f * (i % 16) + 0.013f * i, -1.3f + 0.61f * (i / 16), -8.0f - 0.1f * i);
        glRotatef(17.0f * i, 0.3f, 1.0f, 0.2f);
    };
    crv::ModelBatch::Look look = LitLook({ 0.3f, 0.3f, 0.3f, 1.0f }, { 0.9f, 0.8f, 0.5f, 1.0f }, false);
    for (bool cull : { false, true }) {
        look.cull = cull;
        crv::ModelBatch::SetLeaveOutUnseen(false);
        const wxImage all = Draw(look, spheres, place);
        EXPECT_EQ(counts.unseenLeftOut, 0u);
        crv::ModelBatch::SetLeaveOutUnseen(true);
        const wxImage shown = Draw(look, spheres, place);
        EXPECT_GT(counts.unseenLeftOut, spheres.size() * spheres[0].indices.size() / 3 / 4) << "cull " << cull;
        EXPECT_GT(Lit(all), 600);
        EXPECT_EQ(crvtest::DifferingShare(all, shown, 0), 0.0) << "cull " << cull;
    }
}

// A submesh of a closed sphere and an open square turned away from the eye, as a figure's head and its open
// neck: the sphere's back faces are left out, the square's stay (it shows its back), and no pixel changes.
TEST_F(ModelBatchGL, BackFacesOfClosedPartsLeftOutAndOpenPartsKept)
{
    Mesh mesh = Sphere(0.8f, 12, 16);
    const std::size_t sphereTriangles = mesh.indices.size() / 3;
    const auto first = static_cast<CalIndex>(mesh.vertices.size() / 6);
    // Clockwise seen from the eye, beside the sphere.
    for (const std::array<float, 2>& corner :
        std::vector<std::array<float, 2>> { { 1.0f, -0.5f }, { 1.0f, 0.5f }, { 2.0f, 0.5f }, { 2.0f, -0.5f } })
        mesh.vertices.insert(mesh.vertices.end(), { corner[0], corner[1], 0.0f, 0.0f, 0.0f, -1.0f });
    mesh.indices.insert(mesh.indices.end(),
        { first, static_cast<CalIndex>(first + 1), static_cast<CalIndex>(first + 2), first,
            static_cast<CalIndex>(first + 2), static_cast<CalIndex>(first + 3) });
    std::vector<unsigned char> parts(sphereTriangles, 1);
    parts.resize(sphereTriangles + 2, 0);
    auto place = [](int) {
        glTranslatef(-0.5f, 0.0f, -5.0f);
        glRotatef(30.0f, 1.0f, 0.4f, 0.0f);
    };
    const crv::ModelBatch::Look look = LitLook({ 0.3f, 0.3f, 0.3f, 1.0f }, { 0.9f, 0.8f, 0.5f, 1.0f }, false);
    const wxImage all = Draw(look, { mesh }, place);
    EXPECT_EQ(counts.backFacesLeftOut, 0u);
    const wxImage shown = Draw(look, { mesh }, place, {}, 0, nullptr, &parts);
    EXPECT_GT(counts.backFacesLeftOut, sphereTriangles / 3);
    EXPECT_LT(counts.backFacesLeftOut, sphereTriangles * 2 / 3) << "only the sphere's back half";
    EXPECT_GT(Lit(all), 2000);
    EXPECT_EQ(crvtest::DifferingShare(all, shown, 0), 0.0);
    // The square alone, marked open, is drawn whole.
    Mesh square;
    square.vertices.assign(mesh.vertices.begin() + first * 6, mesh.vertices.end());
    square.indices = { 0, 1, 2, 0, 2, 3 };
    const std::vector<unsigned char> open(2, 0);
    Draw(look, { square }, place, {}, 0, nullptr, &open);
    EXPECT_EQ(counts.backFacesLeftOut, 0u);
    EXPECT_GT(Lit(Draw(look, { square }, place, {}, 0, nullptr, &open)), 300);
}

// The buffers of a context gone without a word (its names gone with it, as for a context made anew at the same
// address) are made anew: asked of the driver at every call outside a frame, and once a frame within one.
TEST_F(ModelBatchGL, BuffersOfAContextGoneAreMadeAnewAndAskedOnceAFrame)
{
    crv::ModelBuffers::ReleaseCurrentContext();
    std::vector<GLuint> names(4096);
    std::iota(names.begin(), names.end(), 1u);
    auto forget = [&] { calls->DeleteBuffers(static_cast<GLsizei>(names.size()), names.data()); };
    auto kept = [](bool inFrame) { return crv::ModelBuffers::ForCurrentContext(inFrame)->GetCounts().triangles > 0; };
    crv::ModelBuffers::ForCurrentContext(true)->CountDraw(false, false, 3);
    forget();
    EXPECT_TRUE(kept(true)) << "not asked again within the frame";
    crv::ModelBuffers::ForCurrentContext(true)->EndFrame();
    EXPECT_FALSE(kept(true)) << "the next frame finds the names gone";
    crv::ModelBuffers::ForCurrentContext()->CountDraw(false, false, 3);
    EXPECT_TRUE(kept(false));
    forget();
    EXPECT_FALSE(kept(false)) << "asked at every call outside a frame";
    crv::ModelBuffers::ReleaseCurrentContext();
}

// Opaque runs are drawn with blending off: their alpha of one makes blending a copy, so the picture is the same as
// with blending off throughout; the translucent runs after them still blend over what lies behind.
TEST_F(ModelBatchGL, OpaqueRunsShowAsWithoutBlendingAndTranslucentOnesStillBlend)
{
    const std::vector<Mesh> spheres(12, Sphere(0.35f, 12, 16));
    auto place = [](int i) {
        glTranslatef(-1.5f + 0.6f * (i % 6), -0.5f + 0.9f * (i / 6), -6.0f + 0.3f * (i % 2));
        glRotatef(29.0f * i, 0.2f, 1.0f, 0.4f);
    };
    const crv::ModelBatch::Look opaque = LitLook({ 0.3f, 0.2f, 0.2f, 1.0f }, { 0.9f, 0.5f, 0.3f, 1.0f }, true);
    const crv::ModelBatch::Look translucent = Translucent(opaque, 0.4f);
    const wxImage blended = Draw(opaque, spheres, place, Blending);
    const wxImage plain = Draw(opaque, spheres, place);
    EXPECT_GT(Lit(plain), 3000);
    EXPECT_EQ(crvtest::DifferingShare(blended, plain, 0), 0.0);
    // Every other sphere translucent: with blending on they mix with the background, off they would not.
    const wxImage mixed = Draw(opaque, spheres, place, Blending, 0, &translucent);
    const wxImage unblended = Draw(opaque, spheres, place, {}, 0, &translucent);
    EXPECT_EQ(counts.draws, 2u);
    EXPECT_GT(crvtest::DifferingShare(mixed, unblended, 0), 0.01);
}

// Draws cut into pieces flushed one by one, at any size (a piece ending inside a submesh, a run, or exactly at a
// run's end), show what one draw a run shows: overlapping spheres of two looks, translucent ones among them.
TEST_F(ModelBatchGL, DrawsCutIntoFlushedPiecesShowAsWhole)
{
    const std::vector<Mesh> spheres(24, Sphere(0.4f, 10, 12));
    auto place = [](int i) {
        glTranslatef(-1.6f + 0.45f * (i % 8), -0.9f + 0.7f * (i / 8), -6.0f - 0.2f * (i % 3));
        glRotatef(31.0f * i, 0.3f, 1.0f, 0.2f);
    };
    const crv::ModelBatch::Look opaque = LitLook({ 0.3f, 0.2f, 0.2f, 1.0f }, { 0.9f, 0.5f, 0.3f, 1.0f }, true);
    const crv::ModelBatch::Look translucent = Translucent(opaque, 0.5f);
    crv::ModelBatch::SetTrianglesAFlush(0);
    const wxImage whole = Draw(opaque, spheres, place, Blending, 0, &translucent);
    const std::size_t draws = counts.draws;
    EXPECT_EQ(counts.flushes, 0u);
    EXPECT_GT(Lit(whole), 3000);
    const std::size_t sphereTriangles = spheres[0].indices.size() / 3;
    for (const std::size_t piece : { std::size_t { 1 }, std::size_t { 7 }, sphereTriangles, std::size_t { 1000 } }) {
        crv::ModelBatch::SetTrianglesAFlush(piece);
        const wxImage cut = Draw(opaque, spheres, place, Blending, 0, &translucent);
        EXPECT_EQ(crvtest::DifferingShare(whole, cut, 0), 0.0) << piece << " triangles a piece";
        if (piece < sphereTriangles * 2) {
            EXPECT_GT(counts.flushes, 0u) << piece;
            EXPECT_GT(counts.draws, draws) << piece;
        }
    }
}

// A frame whose submeshes were partly settled before the flush (the pose store made room, say) sends the rest
// through the runs' arrays too, and shows what a frame moved straight into the driver's buffers shows: runs of two
// looks, one after the other in the buffers.
TEST_F(ModelBatchGL, SubmeshesSettledBeforeTheFlushDrawAsThoseMovedIntoTheBuffers)
{
    const std::vector<Mesh> spheres(40, Sphere(0.3f, 12, 16));
    auto place = [](int i) {
        glTranslatef(-2.0f + 0.5f * (i % 8), -1.2f + 0.6f * (i / 8), -7.0f - 0.05f * i);
        glRotatef(23.0f * i, 0.4f, 1.0f, 0.1f);
    };
    const crv::ModelBatch::Look look = LitLook({ 0.2f, 0.3f, 0.3f, 1.0f }, { 0.5f, 0.8f, 0.9f, 1.0f }, true);
    crv::ModelBatch::Look other = look;
    other.cull = false;
    other.diffuse[0] = 0.95f;
    const wxImage mapped = Draw(look, spheres, place, {}, 0, &other);
    const crv::ModelBatch::Counts straight = counts;
    EXPECT_EQ(straight.draws, 2u);
    for (std::size_t settleAfter : { std::size_t { 1 }, spheres.size() / 2, spheres.size() }) {
        const wxImage copied = Draw(look, spheres, place, {}, settleAfter, &other);
        EXPECT_EQ(counts.backFacesLeftOut, straight.backFacesLeftOut) << "settled after " << settleAfter;
        EXPECT_EQ(crvtest::DifferingShare(mapped, copied, 0), 0.0) << "settled after " << settleAfter;
    }
    EXPECT_GT(Lit(mapped), 3000);
}

} // namespace
