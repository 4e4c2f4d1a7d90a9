// Arbitrary floor pictures become power-of-two textures; the fraction says how much of the texture is picture.

#include "field/FieldTestSupport.h"
#include "support/TestEnvironment.h"

#include <wx/file.h>
#include <wx/image.h>

namespace {

struct SizeCase {
    int w, h;
    int expectW, expectH;
    float fs, ft;
};

class FloorSizeTest : public ::testing::TestWithParam<SizeCase> {
protected:
    static void SetUpTestSuite()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
};

TEST_P(FloorSizeTest, PowerOfTwoRule)
{
    const SizeCase& c = GetParam();
    const wxString path = wxString::Format("%s/floor_%dx%d.png", crvtest::TempHome(), c.w, c.h);
    wxImage(c.w, c.h).SaveFile(path, wxBITMAP_TYPE_PNG);
    wxImage image;
    float fraction[2] = { 0, 0 };
    ASSERT_TRUE(Gui::LoadAndSizeTextureForGL(path, image, fraction));
    EXPECT_EQ(image.GetWidth(), c.expectW);
    EXPECT_EQ(image.GetHeight(), c.expectH);
    EXPECT_FLOAT_EQ(fraction[0], c.fs);
    EXPECT_FLOAT_EQ(fraction[1], c.ft);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FloorSizeTest,
    ::testing::Values(SizeCase { 800, 600, 1024, 1024, 800.0f / 1024, 600.0f / 1024 },
        SizeCase { 512, 512, 512, 512, 1, 1 }, SizeCase { 1, 1, 2, 2, 0.5f, 0.5f },
        SizeCase { 3000, 100, 2048, 2048, 1, 1 }, SizeCase { 300, 2, 512, 2, 300.0f / 512, 1 }));

TEST(FloorImage, MissingOrBrokenFileIsRefused)
{
    wxImage image;
    float fraction[2] = { 0, 0 };
    EXPECT_FALSE(Gui::LoadAndSizeTextureForGL("/no/such/floor.png", image, fraction));
    const wxString broken = wxString(crvtest::TempHome()) + "/broken.png";
    wxFile(broken, wxFile::write).Write("not a picture");
    EXPECT_FALSE(Gui::LoadAndSizeTextureForGL(broken, image, fraction));
}

} // namespace
