// Props: JSON and archive forms (versions 0 to 4), stand heights, copies, and combined props.

#include "EquipmentTestSupport.h"
#include "equipment/ArchiveFunctions.h"
#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <fstream>
#include <sstream>

using namespace eqtest;

namespace {

class PropTest : public ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        front = WriteImage("faces/front.png", 100, 50, 10, 200, 10);
    }
    // A fixture archive with its path placeholders filled in ("<length> <text>" is the archive's string form).
    std::string Fixture(const std::string& name)
    {
        std::ifstream in(crvtest::SourceDir() + "/tests/fixtures/equipment/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        auto fill = [&text](const std::string& token, const std::string& value) {
            const size_t at = text.find(token);
            if (at != std::string::npos)
                text.replace(at, token.size(), std::to_string(value.size()) + " " + value);
        };
        fill("@FRONT@", std::string(front.ToUTF8()));
        fill("@MISSING@", std::string((dir + "faces/none.png").ToUTF8()));
        return text;
    }
    static void Load(const std::string& text, Prop& prop)
    {
        std::istringstream is(text);
        boost::archive::text_iarchive ia(is);
        ia >> prop;
    }
    static std::string Save(const Prop& prop)
    {
        std::ostringstream os;
        {
            boost::archive::text_oarchive oa(os);
            oa << prop;
        }
        return os.str();
    }
    wxString front;
};

} // namespace

TEST_F(PropTest, JsonWriteAndRead)
{
    Prop def;
    wxJSONValue performer;
    def.EmitJson(performer);
    const wxJSONValue& out = performer["props"][0];
    EXPECT_DOUBLE_EQ(out["size"][0].AsDouble(), 7.5);
    EXPECT_DOUBLE_EQ(out["size"][1].AsDouble(), 0.5);
    EXPECT_DOUBLE_EQ(out["size"][2].AsDouble(), 10.0);
    EXPECT_EQ(out["type"].AsString(), "rectangularPrism");
    EXPECT_TRUE(out["images"].IsObject());
    EXPECT_FALSE(out.HasMember("modelName"));

    wxJSONValue in;
    for (double v : { 15.0, 1.0, 20.0 })
        in["size"].Append(v);
    in["type"] = "Cutout";
    in["color"].Append(0.5), in["color"].Append(1), in["color"].Append(0);
    in["isStandable"] = true;
    in["angle"] = 45;
    in["position"].Append(10.0), in["position"].Append(-20.0), in["position"].Append(5.0);
    in["images"]["front"]["path"] = front;
    Prop p;
    p.ConvertJson(in);
    EXPECT_EQ(p.GetType(), PROP_CUTOUT);
    EXPECT_FLOAT_EQ(p.GetSize().x, 0.75f);
    EXPECT_FLOAT_EQ(p.GetSize().z, 1.0f);
    EXPECT_FLOAT_EQ(p.GetColour().x, 0.5f);
    EXPECT_FLOAT_EQ(p.GetAngle(), 45.0f);
    EXPECT_FLOAT_EQ(p.GetPosition().y, -2.0f);
    EXPECT_FLOAT_EQ(p.GetPosition().z, 0.5f); // z is read back, not dropped
    EXPECT_TRUE(p.GetFace(FACE_FRONT).enabled);
    EXPECT_TRUE(p.GetFace(FACE_BACK).enabled); // the mirrored front
    EXPECT_EQ(p.GetFace(FACE_FRONT).image.GetWidth(), 128); // padded to a power of two
    EXPECT_FLOAT_EQ(p.GetFace(FACE_FRONT).scale.x, 100.0f / 128.0f);

    wxJSONValue again;
    p.EmitJson(again);
    EXPECT_DOUBLE_EQ(again["props"][0]["size"][2].AsDouble(), 20.0);
    EXPECT_EQ(again["props"][0]["position"].Size(), 3);
    EXPECT_EQ(again["props"][0]["images"]["back"]["path"].AsString(), "");
}

TEST_F(PropTest, ModelPropWithoutModelFileKeepsItsTypeAndName)
{
    wxJSONValue in;
    in["type"] = "model";
    in["modelName"] = "../../somewhere/Evil"; // a folder part from a document is not followed
    Prop p;
    p.ConvertJson(in);
    EXPECT_EQ(p.GetType(), PROP_MODEL);
    EXPECT_EQ(p.GetModelName(), "Evil");
    EXPECT_FALSE(p.HasModel());
    wxJSONValue out;
    p.EmitJson(out);
    EXPECT_EQ(out["props"][0]["type"].AsString(), "model");
    EXPECT_EQ(out["props"][0]["modelName"].AsString(), "Evil");
}

TEST_F(PropTest, ArchiveVersions)
{
    {
        SCOPED_TRACE("version 0");
        Prop p;
        Load(Fixture("prop_v0.txt"), p);
        EXPECT_EQ(p.GetType(), PROP_PRISM);
        EXPECT_FLOAT_EQ(p.GetSize().z, 0.5f); // whole height halved
        EXPECT_TRUE(p.GetFace(FACE_FRONT).enabled);
        EXPECT_EQ(p.GetFace(FACE_FRONT).path, front);
        EXPECT_FALSE(p.GetFace(FACE_TOP).enabled);
        EXPECT_TRUE(p.GetFace(FACE_TOP).path.empty());
        EXPECT_FALSE(p.IsStandable());
    }
    {
        SCOPED_TRACE("version 1");
        Prop p;
        Load(Fixture("prop_v1.txt"), p);
        EXPECT_EQ(p.GetType(), PROP_MODEL);
        EXPECT_EQ(p.GetModelName(), "Gong");
    }
    {
        SCOPED_TRACE("version 2");
        Prop p;
        Load(Fixture("prop_v2.txt"), p);
        EXPECT_EQ(p.GetType(), PROP_PRISM);
        EXPECT_FLOAT_EQ(p.GetSize().z, 0.3f);
        EXPECT_TRUE(p.GetFace(FACE_FRONT).enabled);
        EXPECT_FALSE(p.GetFace(FACE_BACK).enabled);
        EXPECT_FLOAT_EQ(p.GetPosition().x, 0.0f);
    }
    {
        SCOPED_TRACE("version 3");
        Prop p;
        Load(Fixture("prop_v3.txt"), p);
        EXPECT_EQ(p.GetType(), PROP_CUTOUT);
        EXPECT_TRUE(p.GetFace(FACE_BACK).enabled); // the mirror of the front stays
        EXPECT_TRUE(p.GetFace(FACE_BACK).image.IsOk());
    }
    {
        SCOPED_TRACE("version 4 round trip");
        Prop p(VECTOR3(1, 2, 3), VECTOR3(0, 0, 1));
        p.SetStandable(false);
        p.SetAngle(30);
        p.SetPosition(VECTOR3(1, 2, 0.5f));
        p.SetTextureFile(front, FACE_TOP, false);
        p.SetFaceEnabled(FACE_TOP, true);
        Prop back;
        Load(Save(p), back);
        EXPECT_FLOAT_EQ(back.GetSize().y, 2.0f);
        EXPECT_FALSE(back.IsStandable());
        EXPECT_FLOAT_EQ(back.GetAngle(), 30.0f);
        EXPECT_FLOAT_EQ(back.GetPosition().z, 0.5f);
        EXPECT_TRUE(back.GetFace(FACE_TOP).enabled);
        EXPECT_FALSE(back.GetFace(FACE_FRONT).enabled);
    }
}

TEST_F(PropTest, StandHeight)
{
    Prop p(VECTOR3(1.0f, 0.5f, 2.0f), VECTOR3(1, 1, 0));
    const VECTOR3 origin(10, 0, 0);
    const struct {
        VECTOR3 point;
        float angle;
        float height;
    } cases[] = {
        { { 10.5f, 0.2f, 0 }, 0, 4.0f },
        { { 11.0f, 0.0f, 0 }, 0, 0.0f }, // on the edge
        { { 10.0f, 0.9f, 0 }, 90, 4.0f }, // turned with its carrier
        { { 10.9f, 0.0f, 0 }, 90, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(p.GetStandHeightAt(c.point, origin, c.angle), c.height);
    p.SetStandable(false);
    EXPECT_FLOAT_EQ(p.GetStandHeightAt(VECTOR3(10, 0, 0), origin, 0), 0.0f);
}

TEST_F(PropTest, CopiesShareFaceTexturesSafely)
{
    auto source = std::make_unique<Prop>();
    ASSERT_TRUE(source->SetTextureFile(front, FACE_FRONT, false));
    const GLuint name = source->GetFace(FACE_FRONT).textureName;
    Prop copy;
    copy = *source;
    EXPECT_EQ(copy.GetFace(FACE_FRONT).textureName, name);
    source->SetType(PROP_CUTOUT, false); // resets the source's faces
    EXPECT_EQ(source->GetFace(FACE_FRONT).textureName, 0u); // no stale name kept
    EXPECT_EQ(copy.GetFace(FACE_FRONT).textureName, name);
    EXPECT_TRUE(copy.GetFace(FACE_FRONT).image.IsOk());
}

TEST_F(PropTest, CombinedProps)
{
    PropMulti empty;
    EXPECT_FALSE(empty.IsStandable());
    EXPECT_FLOAT_EQ(empty.GetStandHeightAt(VECTOR3(), VECTOR3(), 0), 0.0f);
    wxJSONValue none;
    empty.EmitJson(none);
    EXPECT_TRUE(none.HasMember("props"));
    EXPECT_EQ(none["props"].Size(), 0);

    PropMulti multi;
    multi.AddProp(std::make_unique<Prop>(VECTOR3(0.5f, 0.5f, 0.5f), VECTOR3(1, 0, 0)), 0, VECTOR3(0, 0, 0));
    multi.AddProp(std::make_unique<Prop>(VECTOR3(0.5f, 0.5f, 0.25f), VECTOR3(0, 1, 0)), 0, VECTOR3(0.2f, 0, 0));
    multi.GetProp(1)->SetStandable(false);
    EXPECT_TRUE(multi.IsStandable()); // the first child decides
    multi.GetProp(1)->SetStandable(true);
    EXPECT_FLOAT_EQ(multi.GetStandHeightAt(VECTOR3(0.1f, 0, 0), VECTOR3(), 0), 1.0f);
    multi.RemoveProp(2);
    EXPECT_EQ(multi.GetCount(), 2u);
    EXPECT_EQ(multi.GetProp(2), nullptr);

    wxJSONValue performer;
    multi.EmitJson(performer);
    ASSERT_EQ(performer["props"].Size(), 2);
    PropMulti fromJson;
    fromJson.ConvertJson(performer["props"]);
    ASSERT_EQ(fromJson.GetCount(), 2u);
    EXPECT_FLOAT_EQ(fromJson.GetProp(1)->GetPosition().x, 0.2f);

    // Through a base pointer, as a performer stores it.
    std::ostringstream os;
    {
        boost::archive::text_oarchive oa(os);
        const PropBase* base = &multi;
        oa << base;
    }
    EXPECT_NE(os.str().find("PropMulti"), std::string::npos);
    EXPECT_NE(os.str().find("4 Prop"), std::string::npos);
    std::istringstream is(os.str());
    boost::archive::text_iarchive ia(is);
    PropBase* read = nullptr;
    ia >> read;
    std::unique_ptr<PropBase> owned(read);
    ASSERT_TRUE(owned && owned->IsMulti());
    auto* back = static_cast<PropMulti*>(owned.get());
    ASSERT_EQ(back->GetCount(), 2u);
    EXPECT_FLOAT_EQ(back->GetProp(0)->GetSize().x, 0.5f);

    PropMulti copy(multi);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_NE(copy.GetProp(0), multi.GetProp(0));
}

TEST_F(PropTest, FacePicturesGoIntoTheArchiveOnce)
{
    const wxString other = WriteImage("other/front.png", 8, 8, 1, 1, 1); // same file name, other folder
    Prop a, b;
    for (int f = 0; f < 6; ++f)
        a.SetFaceTextureFile(f, front);
    b.SetFaceTextureFile(FACE_FRONT, other);
    b.SetFaceTextureFile(FACE_TOP, dir + "faces/none.png");
    crv::misc::ArchiveEntryNames names;
    const wxString zipPath = dir + "show.zip";
    {
        wxFFileOutputStream out(zipPath);
        wxZipOutputStream zip(out);
        crv::misc::ArchiveEntryNames written;
        const auto add = [&](const wxString& source, const wxString& entry) {
            return crv::misc::AddFileToArchiveOnce(zip, source, entry, written);
        };
        crv::misc::AddPropTexturesToArchive(a, add, names);
        crv::misc::AddPropTexturesToArchive(b, add, names);
        zip.Close();
    }
    EXPECT_EQ(EntryNames(zipPath), (std::vector<std::string> { "Props/front.png", "Props/front_2.png" }));
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(a.GetFaceTextureFile(f), "Props/front.png");
    EXPECT_EQ(b.GetFaceTextureFile(FACE_FRONT), "Props/front_2.png");
    EXPECT_EQ(b.GetFaceTextureFile(FACE_TOP), dir + "faces/none.png"); // missing: kept
}
