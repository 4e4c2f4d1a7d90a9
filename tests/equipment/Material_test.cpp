// The equipment material document: what a drum writes, reads back, and refuses.

#include "EquipmentTestSupport.h"
#include "equipment/Drum.h"
#include "equipment/MaterialXml.h"

#include <clocale>
#include <wx/sstream.h>

namespace {

wxXmlDocument Parse(const std::string& text)
{
    wxStringInputStream in(wxString::FromUTF8(text));
    wxXmlDocument doc;
    doc.Load(in, "UTF-8");
    return doc;
}

std::string Save(const wxXmlDocument& doc)
{
    wxStringOutputStream out;
    doc.Save(out, 2);
    return std::string(out.GetString().ToUTF8());
}

CalCoreMaterialPtr NewMaterial()
{
    return CalCoreMaterialPtr(crv::misc::NewCoreMaterial());
}

} // namespace

TEST(MaterialFile, SavedDocumentReadsBackExactlyWhateverTheLocale)
{
    // A locale with a decimal comma must not change the file (tried where such a locale is installed).
    const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;

    Drum drum("Snare");
    CalCoreMaterialPtr m = NewMaterial();
    m->setAmbientColor({ 1, 2, 3, 4 });
    m->setDiffuseColor({ 250, 128, 0, 255 });
    m->setSpecularColor({ 9, 8, 7, 6 });
    m->setShininess(12.345678f);
    drum.SetCoreMaterial(m);
    const std::string text = Save(drum.GetXmlDocumentMaterial());

    EXPECT_NE(text.find("<?xml version=\"1\" encoding=\"UTF-8\"?>"), std::string::npos) << text;
    EXPECT_NE(text.find("<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<DIFFUSE>250 128 0 255</DIFFUSE>"), std::string::npos) << text;
    EXPECT_NE(text.find("<SHININESS>12.345678</SHININESS>"), std::string::npos) << text;
    EXPECT_NE(text.find("<MAP>Texture.png</MAP>"), std::string::npos) << text;

    Drum reader("Snare");
    CalCoreMaterialPtr back = NewMaterial();
    ASSERT_TRUE(reader.ReadXmlDocumentMaterial(Parse(text), back));
    EXPECT_EQ(back->getAmbientColor().alpha, 4);
    EXPECT_EQ(back->getDiffuseColor().red, 250);
    EXPECT_EQ(back->getSpecularColor().blue, 7);
    EXPECT_NEAR(back->getShininess(), 12.345678f, 1e-5);
    ASSERT_EQ(back->getMapCount(), 1);
    EXPECT_EQ(back->getMapFilename(0), "Texture.png");
    EXPECT_EQ(reader.GetMapCount(), 1);

    std::setlocale(LC_NUMERIC, oldLocale.c_str());
    (void)comma;
}

TEST(MaterialFile, TenorGetsTheAlphaMapWhateverTheFileSays)
{
    Drum tenor("Tenor");
    CalCoreMaterialPtr m = NewMaterial();
    ASSERT_TRUE(tenor.ReadXmlDocumentMaterial(Parse(eqtest::kMaterialXml), m));
    EXPECT_EQ(tenor.GetMapCount(), 2);
    ASSERT_EQ(m->getMapCount(), 2);
    EXPECT_EQ(m->getMapFilename(0), "Texture.png");
    EXPECT_EQ(m->getMapFilename(1), "TDrumAlpha.tga");
}

TEST(MaterialFile, ReaderCases)
{
    struct Case {
        const char* what;
        std::string xml;
        bool accepted;
        int ambientRed; // -1: not looked at
        float shininess;
    };
    const Case cases[] = {
        { "any VERSION is accepted", "<MATERIAL VERSION=\"900\"><SHININESS>12.5</SHININESS></MATERIAL>", true, -1,
            12.5f },
        { "lower-case root is refused", "<material><SHININESS>3</SHININESS></material>", false, -1, 7.0f },
        { "not XML is refused", "<MATERIAL", false, -1, 7.0f },
        { "a colour keeps its low 8 bits", "<MATERIAL><AMBIENT>300 0 0 255</AMBIENT></MATERIAL>", true, 44, 7.0f },
        { "shininess with trailing text stays", "<MATERIAL><SHININESS>12.5x</SHININESS></MATERIAL>", true, -1, 7.0f },
        { "wrapped elements are still read",
            "<MATERIAL><GROUP><AMBIENT>5 0 0 255</AMBIENT><DIFFUSE>1 1 1 1</DIFFUSE></GROUP></MATERIAL>", true, 5,
            7.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drum drum("Snare");
        CalCoreMaterialPtr m = NewMaterial();
        m->setShininess(7.0f);
        EXPECT_EQ(drum.ReadXmlDocumentMaterial(Parse(c.xml), m), c.accepted);
        EXPECT_FLOAT_EQ(m->getShininess(), c.shininess);
        if (c.ambientRed >= 0)
            EXPECT_EQ(m->getAmbientColor().red, c.ambientRed);
    }
}
