// The field numbers' mipmaps made on the CPU against those GL generates from the same picture: the full-size
// level is the picture itself and every smaller level lies within two steps of GL's (on average well within
// one), so the numbers look as they did when GL made their mipmaps.

#include "field/TextureImageLoader.h"
#include "support/GLTestWindow.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TEST(FieldNumberMipmaps, LevelsMatchTheOnesGLGenerates)
{
    crvtest::GLTestWindow window(64, 64, "mipmaps");
    ASSERT_TRUE(window.MakeCurrent());
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The tests run in the build folder, beside the generated pictures.
    const wxString path = "bitmaps/FieldNumbers/3_1024.png";
    TextureImageLoader loader({ path });
    const std::vector<TextureImageLoader::Image> images = loader.Take();
    ASSERT_EQ(images.size(), 1u);
    const std::vector<TextureImageLoader::Level>& levels = images[0].levels;
    ASSERT_EQ(levels.size(), 11u) << "1024 down to 1";

    GLuint generated = 0;
    glGenTextures(1, &generated);
    glBindTexture(GL_TEXTURE_2D, generated);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, levels[0].width, levels[0].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
        levels[0].rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (size_t level = 0; level < levels.size(); ++level) {
        const TextureImageLoader::Level& mine = levels[level];
        std::vector<unsigned char> theirs(mine.rgba.size());
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
        int worst = 0;
        double total = 0.0;
        for (size_t i = 0; i < theirs.size(); ++i) {
            const int d = std::abs(static_cast<int>(theirs[i]) - static_cast<int>(mine.rgba[i]));
            worst = std::max(worst, d);
            total += d;
        }
        EXPECT_LE(worst, level == 0 ? 0 : 2) << "level " << level;
        EXPECT_LT(total / static_cast<double>(theirs.size()), 0.5) << "level " << level;
    }
    glDeleteTextures(1, &generated);
}

} // namespace
