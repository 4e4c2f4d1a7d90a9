// The gathered drawing of model submeshes in a real GL context: the colours it lights itself are GL's own
// lighting, pixel for pixel, for each kind of light and material the fixed-function formula has; and the
// triangles it leaves out for lighting no pixel centre change no pixel.

#include "support/GLTestWindow.h"
#include "support/SameImage.h"
#include "view/GLBufferObjects.h"
#include "view/ModelBatch.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
        crv::ModelBatch::SetLightingHere(true);
        crv::ModelBatch::SetLeaveOutUnseen(true);
    }

    // The picture of the meshes gathered under the modelview that place sets up, drawn with the look.
    wxImage Draw(const crv::ModelBatch::Look& look, const std::vector<Mesh>& meshes,
        const std::function<void(int)>& place, const std::function<void()>& state = {})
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
            batch.Add(look, mesh.vertices.data(), nullptr, static_cast<int>(mesh.vertices.size() / 6),
                mesh.indices.data(), static_cast<int>(mesh.indices.size()));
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

void Set4(GLenum light, GLenum name, float a, float b, float c, float d)
{
    const float v[4] = { a, b, c, d };
    glLightfv(light, name, v);
}

TEST_F(ModelBatchGL, ColoursLitHereAreWhatGLLightsForEveryKindOfLight)
{
    const std::vector<Mesh> sphere { Sphere(1.0f, 24, 32) };
    auto place = [](int) {
        glTranslatef(0.0f, 0.0f, -4.0f);
        glRotatef(30.0f, 1.0f, 0.4f, 0.0f);
        glScalef(1.0f, 1.3f, 0.8f); // normals need their inverse transpose and normalising
    };
    crv::ModelBatch::Look tracked {};
    tracked.lighting = tracked.light0 = tracked.normalize = true;
    tracked.materialColours = false;
    const float colour[4] = { 0.9f, 0.3f, 0.2f, 1.0f };
    std::copy(colour, colour + 4, tracked.colour);
    const float specular[4] = { 0.7f, 0.7f, 0.6f, 1.0f };
    std::copy(specular, specular + 4, tracked.specular);
    crv::ModelBatch::Look material = tracked;
    material.materialColours = true;
    const float ambient[4] = { 0.2f, 0.5f, 0.1f, 1.0f }, diffuse[4] = { 0.5f, 0.3f, 0.8f, 1.0f };
    std::copy(ambient, ambient + 4, material.ambient);
    std::copy(diffuse, diffuse + 4, material.diffuse);
    struct Case {
        const char* what;
        crv::ModelBatch::Look look;
        std::function<void()> state;
    };
    const Case cases[] = {
        { "the view's own: a direction, a bright scene ambient and tracked colours", tracked,
            [] {
                glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
                glEnable(GL_COLOR_MATERIAL);
                Set4(GL_LIGHT0, GL_POSITION, 0.0f, -6.0f, 12.0f, 0.0f);
                const float sceneAmbient[4] = { 0.8f, 0.8f, 0.8f, 1.0f };
                glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sceneAmbient);
            } },
        { "the material's ambient, diffuse and specular, lit from the side", material,
            [] {
                Set4(GL_LIGHT0, GL_POSITION, 1.0f, 0.5f, 0.6f, 0.0f);
                Set4(GL_LIGHT0, GL_AMBIENT, 0.3f, 0.3f, 0.2f, 1.0f);
            } },
        { "a light with a place, attenuated, and a local viewer", material,
            [] {
                Set4(GL_LIGHT0, GL_POSITION, -2.0f, 1.5f, -1.0f, 1.0f);
                glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.3f);
                glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.05f);
                glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
            } },
        { "a spot light", material,
            [] {
                Set4(GL_LIGHT0, GL_POSITION, 0.0f, 0.0f, 0.0f, 1.0f);
                const float down[3] = { 0.1f, 0.1f, -1.0f };
                glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, down);
                glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 12.0f);
                glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, 6.0f);
            } },
        { "a second light and an emission", material,
            [] {
                glEnable(GL_LIGHT1);
                Set4(GL_LIGHT1, GL_POSITION, -1.0f, -1.0f, 0.2f, 0.0f);
                Set4(GL_LIGHT1, GL_DIFFUSE, 0.2f, 0.6f, 0.9f, 1.0f);
                const float emission[4] = { 0.15f, 0.0f, 0.1f, 1.0f };
                glMaterialfv(GL_FRONT, GL_EMISSION, emission);
            } },
    };
    for (const Case& c : cases) {
        crv::ModelBatch::SetLightingHere(false);
        const wxImage byGL = Draw(c.look, sphere, place, c.state);
        crv::ModelBatch::SetLightingHere(true);
        const wxImage here = Draw(c.look, sphere, place, c.state);
        EXPECT_GT(Lit(byGL), kSize * kSize / 8) << c.what;
        // Within rounding: the driver's float formula and ours may land a level apart.
        EXPECT_LE(crvtest::DifferingShare(byGL, here, 2), 0.002) << c.what;
        EXPECT_EQ(crvtest::DifferingShare(byGL, here, 6), 0.0) << c.what;
    }
}

// Lighting the batch cannot do as GL would (a colour for each face) stays with GL.
TEST_F(ModelBatchGL, TwoSidedLightingIsLeftToGL)
{
    Mesh cup = Sphere(1.0f, 12, 24);
    cup.indices.resize(cup.indices.size() / 2); // the upper half: its inside shows from below
    auto place = [](int) {
        glTranslatef(0.0f, 0.0f, -4.0f);
        glRotatef(150.0f, 1.0f, 0.0f, 0.0f);
    };
    crv::ModelBatch::Look look {};
    look.lighting = look.light0 = look.normalize = true;
    const float ambient[4] = { 0.1f, 0.1f, 0.1f, 1.0f }, diffuse[4] = { 0.8f, 0.7f, 0.2f, 1.0f };
    std::copy(ambient, ambient + 4, look.ambient);
    std::copy(diffuse, diffuse + 4, look.diffuse);
    auto state = [] {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        const float back[4] = { 0.1f, 0.9f, 0.9f, 1.0f };
        glMaterialfv(GL_BACK, GL_DIFFUSE, back);
    };
    crv::ModelBatch::SetLightingHere(false);
    const wxImage byGL = Draw(look, { cup }, place, state);
    crv::ModelBatch::SetLightingHere(true);
    EXPECT_EQ(crvtest::DifferingShare(byGL, Draw(look, { cup }, place, state), 0), 0.0);
}

// Far figures: many triangles smaller than a pixel, some lighting a pixel centre and most none.
TEST_F(ModelBatchGL, TrianglesLeftOutForLightingNoPixelChangeNoPixel)
{
    const std::vector<Mesh> spheres(60, Sphere(0.12f, 10, 14));
    auto place = [](int i) {
        glTranslatef(-2.2f + 0.29f * (i % 16) + 0.013f * i, -1.3f + 0.61f * (i / 16), -8.0f - 0.1f * i);
        glRotatef(17.0f * i, 0.3f, 1.0f, 0.2f);
    };
    crv::ModelBatch::Look look {};
    look.lighting = look.light0 = look.normalize = true;
    const float ambient[4] = { 0.3f, 0.3f, 0.3f, 1.0f }, diffuse[4] = { 0.9f, 0.8f, 0.5f, 1.0f };
    std::copy(ambient, ambient + 4, look.ambient);
    std::copy(diffuse, diffuse + 4, look.diffuse);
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

} // namespace
