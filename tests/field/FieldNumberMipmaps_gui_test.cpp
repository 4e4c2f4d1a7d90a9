// The field numbers' mipmaps made on the CPU against those GL generates from the same picture: the full-size
// level is the picture itself and every smaller level lies within two steps of GL's (on average well within
// one), so the numbers look as they did when GL made their mipmaps. Packed as luminance and alpha, they draw
// the very pixels their RGBA levels draw.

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

// The numbers drawn shrunk (every level in use), at their size and enlarged, over a coloured ground with
// blending, from one texture of each kind.
TEST(FieldNumberMipmaps, LuminanceAndAlphaDrawTheSamePixelsAsRGBA)
{
    crvtest::GLTestWindow window(256, 128, "grey numbers");
    ASSERT_TRUE(window.MakeCurrent());
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    TextureImageLoader rgbaLoader({ "bitmaps/FieldNumbers/3_1024.png", "bitmaps/FieldNumbers/3_1024B.png" });
    TextureImageLoader packedLoader({ "bitmaps/FieldNumbers/3_1024.png", "bitmaps/FieldNumbers/3_1024B.png" }, true);
    const std::vector<TextureImageLoader::Image> rgba = rgbaLoader.Take();
    const std::vector<TextureImageLoader::Image> packed = packedLoader.Take();
    ASSERT_EQ(packed.size(), 2u);
    const auto upload = [](const std::vector<TextureImageLoader::Level>& levels) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (size_t level = 0; level < levels.size(); ++level) {
            const TextureImageLoader::Level& l = levels[level];
            const GLenum format = l.channels == 2 ? GL_LUMINANCE_ALPHA : GL_RGBA;
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(format), l.width, l.height, 0,
                format, GL_UNSIGNED_BYTE, l.rgba.data());
        }
        return name;
    };
    const auto draw = [&window](GLuint texture) {
        window.SetOrtho(0, 256, 0, 128);
        window.Clear(0.2f, 0.5f, 0.1f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(0.9f, 0.8f, 0.7f, 1.0f);
        const float quads[3][3] = { { 0, 0, 37 }, { 40, 0, 128 }, { 120, -200, 700 } }; // x, y, side in pixels
        glBegin(GL_QUADS);
        for (const auto& q : quads) {
            glTexCoord2f(0, 0);
            glVertex2f(q[0], q[1]);
            glTexCoord2f(1, 0);
            glVertex2f(q[0] + q[2], q[1]);
            glTexCoord2f(1, 1);
            glVertex2f(q[0] + q[2], q[1] + q[2]);
            glTexCoord2f(0, 1);
            glVertex2f(q[0], q[1] + q[2]);
        }
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        std::vector<unsigned char> pixels(256 * 128 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 256, 128, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    for (size_t i = 0; i < packed.size(); ++i) {
        SCOPED_TRACE(packed[i].path.ToStdString());
        ASSERT_EQ(packed[i].levels.size(), rgba[i].levels.size());
        for (const TextureImageLoader::Level& level : packed[i].levels)
            ASSERT_EQ(level.channels, 2) << "the numbers are grey";
        const GLuint fromRGBA = upload(rgba[i].levels);
        const GLuint fromPacked = upload(packed[i].levels);
        const std::vector<unsigned char> expected = draw(fromRGBA);
        const std::vector<unsigned char> actual = draw(fromPacked);
        EXPECT_TRUE(actual == expected);
        EXPECT_NE(std::count(expected.begin(), expected.end(), expected[0]), static_cast<long>(expected.size()))
            << "the numbers drew something";
        glDeleteTextures(1, &fromRGBA);
        glDeleteTextures(1, &fromPacked);
    }
}

} // namespace
