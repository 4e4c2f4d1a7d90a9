// A scenery model read ahead on a worker, then finished where the GL context is, is the model that reading it
// in place gives: the same meshes and vertices, scaled alike, every map with a texture; a file that cannot be
// read gives no model either way.

#include "support/GLTestWindow.h"
#include "view/CalCoreModelLoader.h"
#include "view/ModelEquipmentBridge.h"

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace {

// What a core model is made of, as comparable numbers: per mesh its submeshes' vertex counts and first vertex,
// then per material whether each map holds a GL texture.
std::vector<float> Outline(CalCoreModel& core)
{
    std::vector<float> outline;
    for (int m = 0; m < core.getCoreMeshCount(); ++m) {
        CalCoreMesh* mesh = core.getCoreMesh(m);
        for (int s = 0; s < mesh->getCoreSubmeshCount(); ++s) {
            CalCoreSubmesh* submesh = mesh->getCoreSubmesh(s);
            outline.push_back(static_cast<float>(submesh->getVertexCount()));
            if (submesh->getVertexCount() > 0) {
                const CalVector& p = submesh->getVectorVertex()[0].position;
                outline.insert(outline.end(), { p.x, p.y, p.z });
            }
        }
    }
    for (int m = 0; m < core.getCoreMaterialCount(); ++m) {
        CalCoreMaterial* material = core.getCoreMaterial(m);
        for (int k = 0; k < material->getMapCount(); ++k) {
            const auto* texture = static_cast<const GLuint*>(material->getMapUserData(k));
            outline.push_back(texture && glIsTexture(*texture) ? 1.0f : 0.0f);
        }
    }
    return outline;
}

TEST(PropReadAhead, GivesTheModelThatReadingInPlaceGives)
{
    crvtest::GLTestWindow window(64, 64, "read ahead");
    ASSERT_TRUE(window.MakeCurrent());
    wxInitAllImageHandlers();
    for (const char* file : { "data/Extras/StadiumSide.cfg", "data/Extras/Lights/StadiumLights.cfg" }) {
        SCOPED_TRACE(file);
        const std::unique_ptr<crv::PropModel> inPlace = ModelEquipmentBridge::LoadPropModel(file);
        ModelEquipmentBridge::ReadPropModelAhead(file);
        const std::unique_ptr<crv::PropModel> ahead = ModelEquipmentBridge::LoadPropModel(file);
        ASSERT_TRUE(inPlace && ahead);
        const std::vector<float> expected = Outline(*inPlace->GetCoreModel());
        EXPECT_GT(expected.size(), 4u);
        EXPECT_EQ(Outline(*ahead->GetCoreModel()), expected);
        CalCoreModel& core = *ahead->GetCoreModel();
        ASSERT_GT(core.getCoreMaterialCount(), 0);
        for (int m = 0; m < core.getCoreMaterialCount(); ++m)
            for (int k = 0; k < core.getCoreMaterial(m)->getMapCount(); ++k)
                EXPECT_TRUE(glIsTexture(static_cast<GLuint>(CalCoreModelLoader::GetMapTexture(core, m, k))))
                    << "material " << m << " map " << k;
    }
    ModelEquipmentBridge::ReadPropModelAhead("data/Extras/NoSuchScenery.cfg");
    EXPECT_EQ(ModelEquipmentBridge::LoadPropModel("data/Extras/NoSuchScenery.cfg"), nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
