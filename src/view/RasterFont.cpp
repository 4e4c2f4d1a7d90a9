#include "view/RasterFont.h"

#include <cmath>

namespace {

constexpr int kRows = RasterFont::kRows;
// The glyph texture: a cell of 8 x 16 texels for each code below 128, sixteen cells to a row.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kColumns = 16;
constexpr int kAtlasSize = 128;
// A glyph's bottom row lies this far below the raster position (the font's bitmap origin).
constexpr int kDescent = 2;
// GL places a bitmap at the floor of its raster position nudged by this much, so a position that arithmetic
// left a hair below a whole pixel still lands on that pixel; texts land where such bitmaps would.
constexpr float kPlacementEpsilon = 0.0001f;

// Rows from the bottom up, most significant bit leftmost; the two bottom rows stay empty.
const GLubyte kLetters[26][kRows] = {
    { 0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xff, 0xc3, 0xc3, 0xc3, 0x66, 0x3c, 0x18 },
    { 0x00, 0x00, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe },
    { 0x00, 0x00, 0x7e, 0xe7, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xe7, 0x7e },
    { 0x00, 0x00, 0xfc, 0xce, 0xc7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc7, 0xce, 0xfc },
    { 0x00, 0x00, 0xff, 0xc0, 0xc0, 0xc0, 0xc0, 0xfc, 0xc0, 0xc0, 0xc0, 0xc0, 0xff },
    { 0x00, 0x00, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xfc, 0xc0, 0xc0, 0xc0, 0xff },
    { 0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xcf, 0xc0, 0xc0, 0xc0, 0xc0, 0xe7, 0x7e },
    { 0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xff, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3 },
    { 0x00, 0x00, 0x7e, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x7e },
    { 0x00, 0x00, 0x7c, 0xee, 0xc6, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06 },
    { 0x00, 0x00, 0xc3, 0xc6, 0xcc, 0xd8, 0xf0, 0xe0, 0xf0, 0xd8, 0xcc, 0xc6, 0xc3 },
    { 0x00, 0x00, 0xff, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0 },
    { 0x00, 0x00, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xdb, 0xff, 0xff, 0xe7, 0xc3 },
    { 0x00, 0x00, 0xc7, 0xc7, 0xcf, 0xcf, 0xdf, 0xdb, 0xfb, 0xf3, 0xf3, 0xe3, 0xe3 },
    { 0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xe7, 0x7e },
    { 0x00, 0x00, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe },
    { 0x00, 0x00, 0x3f, 0x6e, 0xdf, 0xdb, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0x66, 0x3c },
    { 0x00, 0x00, 0xc3, 0xc6, 0xcc, 0xd8, 0xf0, 0xfe, 0xc7, 0xc3, 0xc3, 0xc7, 0xfe },
    { 0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x07, 0x7e, 0xe0, 0xc0, 0xc0, 0xe7, 0x7e },
    { 0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0xff },
    { 0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3 },
    { 0x00, 0x00, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3 },
    { 0x00, 0x00, 0xc3, 0xe7, 0xff, 0xff, 0xdb, 0xdb, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3 },
    { 0x00, 0x00, 0xc3, 0x66, 0x66, 0x3c, 0x3c, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3 },
    { 0x00, 0x00, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x3c, 0x3c, 0x66, 0x66, 0xc3 },
    { 0x00, 0x00, 0xff, 0xc0, 0xc0, 0x60, 0x30, 0x7e, 0x0c, 0x06, 0x03, 0x03, 0xff },
};

const GLubyte kDigits[10][kRows] = {
    { 0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xc3, 0xe7, 0x7e },
    { 0x00, 0x00, 0x7e, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x78, 0x38, 0x18 },
    { 0x00, 0x00, 0xff, 0xc0, 0xc0, 0x60, 0x30, 0x18, 0x0c, 0x06, 0x03, 0xe7, 0x7e },
    { 0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x07, 0x3e, 0x07, 0x03, 0x03, 0xe7, 0x7e },
    { 0x00, 0x00, 0x06, 0x06, 0x06, 0x06, 0xff, 0xc6, 0x66, 0x36, 0x1e, 0x0e, 0x06 },
    { 0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x07, 0xfe, 0xc0, 0xc0, 0xc0, 0xc0, 0xff },
    { 0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xc7, 0xfe, 0xc0, 0xc0, 0xc0, 0xe7, 0x7e },
    { 0x00, 0x00, 0x30, 0x30, 0x30, 0x30, 0x18, 0x0c, 0x06, 0x03, 0x03, 0x03, 0xff },
    { 0x00, 0x00, 0x7e, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e },
    { 0x00, 0x00, 0x7e, 0xe7, 0x03, 0x03, 0x03, 0x7f, 0xe7, 0xc3, 0xc3, 0xe7, 0x7e },
};

const GLubyte kSpace[kRows] = { 0 };
const GLubyte kColon[kRows] = { 0x00, 0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00 };

// The glyphs of every code below 128 as texel rows from the bottom up: 255 where a glyph's bit is set.
std::vector<GLubyte> AtlasTexels()
{
    std::vector<GLubyte> texels(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    for (int c = 0; c < 128; ++c) {
        const GLubyte* glyph = RasterFont::GetGlyph(static_cast<unsigned char>(c));
        if (!glyph)
            continue;
        const int left = (c % kColumns) * kCellWidth;
        const int bottom = (c / kColumns) * kCellHeight;
        for (int row = 0; row < kRows; ++row)
            for (int bit = 0; bit < 8; ++bit)
                if (glyph[row] & (0x80 >> bit))
                    texels[static_cast<size_t>(bottom + row) * kAtlasSize + left + bit] = 255;
    }
    return texels;
}

// The point's window position as GL would set the raster position there; false where that position would
// be invalid (the point outside the view volume).
bool ToWindow(const VECTOR3& p, const GLfloat* model, const GLfloat* projection, const GLint* viewport,
    const GLfloat* depthRange, GLfloat* window)
{
    GLfloat eye[4];
    for (int r = 0; r < 4; ++r)
        eye[r] = model[r] * p.x + model[4 + r] * p.y + model[8 + r] * p.z + model[12 + r];
    GLfloat clip[4];
    for (int r = 0; r < 4; ++r)
        clip[r] = projection[r] * eye[0] + projection[4 + r] * eye[1] + projection[8 + r] * eye[2]
            + projection[12 + r] * eye[3];
    const GLfloat w = clip[3];
    if (clip[0] > w || clip[0] < -w || clip[1] > w || clip[1] < -w || clip[2] > w || clip[2] < -w)
        return false;
    const GLfloat d = 1.0f / w;
    const GLfloat halfWidth = static_cast<GLfloat>(viewport[2]) * 0.5f;
    const GLfloat halfHeight = static_cast<GLfloat>(viewport[3]) * 0.5f;
    const GLfloat halfDepth = (depthRange[1] - depthRange[0]) * 0.5f;
    window[0] = clip[0] * d * halfWidth + (halfWidth + static_cast<GLfloat>(viewport[0]));
    window[1] = clip[1] * d * halfHeight + (halfHeight + static_cast<GLfloat>(viewport[1]));
    window[2] = clip[2] * d * halfDepth + (halfDepth + depthRange[0]);
    return true;
}

} // namespace

const GLubyte* RasterFont::GetGlyph(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return kLetters[c - 'A'];
    if (c >= '0' && c <= '9')
        return kDigits[c - '0'];
    if (c == ' ')
        return kSpace;
    if (c == ':')
        return kColon;
    return nullptr;
}

bool RasterFont::HasGlyph(unsigned char c)
{
    return GetGlyph(c) != nullptr;
}

RasterFont::RasterFont()
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &m_texture);
    if (m_texture == 0)
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Nearest texels at pixel centres: each texel covers exactly the pixel a bitmap's bit would.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::vector<GLubyte> texels = AtlasTexels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, kAtlasSize, kAtlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void RasterFont::PrintString(const char* text) const
{
    if (!text || m_texture == 0)
        return;
    GLint valid = GL_FALSE;
    glGetIntegerv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid)
        return;
    GLfloat position[4];
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
    int glyphs = 0;
    for (const char* p = text; *p; ++p)
        glyphs += HasGlyph(static_cast<unsigned char>(*p));
    glPushAttrib(GL_CURRENT_BIT);
    glColor4fv(colour);
    prv_Draw({ WindowText { position[0], position[1], position[2], text } });
    glPopAttrib();
    if (glyphs > 0)
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(glyphs * kAdvance), 0.0f, nullptr);
}

void RasterFont::PrintStrings(const std::vector<PlacedText>& texts) const
{
    if (texts.empty() || m_texture == 0)
        return;
    GLfloat model[16];
    GLfloat projection[16];
    GLint viewport[4];
    GLfloat depthRange[2];
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_DEPTH_RANGE, depthRange);
    std::vector<WindowText> placed;
    placed.reserve(texts.size());
    for (const PlacedText& t : texts) {
        GLfloat window[3];
        if (!ToWindow(t.at, model, projection, viewport, depthRange, window))
            continue;
        placed.push_back({ window[0] + t.moveX, window[1] + t.moveY, window[2], t.text.c_str() });
    }
    prv_Draw(placed);
}

void RasterFont::prv_Draw(const std::vector<WindowText>& texts) const
{
    // Texture coordinates then the corner, for each corner of each glyph's quad.
    m_vertices.clear();
    m_runStarts.clear();
    constexpr GLfloat texel = 1.0f / kAtlasSize;
    for (size_t i = 0; i < texts.size(); ++i) {
        const WindowText& t = texts[i];
        if (i == 0 || t.depth != texts[i - 1].depth)
            m_runStarts.push_back(static_cast<GLsizei>(m_vertices.size() / 5));
        GLfloat x = std::floor(t.x + kPlacementEpsilon);
        const GLfloat y = std::floor(t.y + kPlacementEpsilon) - kDescent;
        for (const char* p = t.text; *p; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            if (!HasGlyph(c))
                continue;
            const GLfloat s0 = static_cast<GLfloat>((c % kColumns) * kCellWidth) * texel;
            const GLfloat t0 = static_cast<GLfloat>((c / kColumns) * kCellHeight) * texel;
            const GLfloat s1 = s0 + kCellWidth * texel;
            const GLfloat t1 = t0 + kRows * texel;
            const GLfloat x1 = x + kCellWidth;
            const GLfloat y1 = y + kRows;
            const GLfloat quad[4][5] = {
                { s0, t0, x, y, t.depth },
                { s1, t0, x1, y, t.depth },
                { s1, t1, x1, y1, t.depth },
                { s0, t1, x, y1, t.depth },
            };
            m_vertices.insert(m_vertices.end(), &quad[0][0], &quad[0][0] + 20);
            x += kAdvance;
        }
    }
    if (m_vertices.empty())
        return;
    const GLsizei total = static_cast<GLsizei>(m_vertices.size() / 5);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT
        | GL_POLYGON_BIT | GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // Window pixels straight through, and a vertex's z its window depth.
    glDepthRange(0.0, 1.0);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], 0.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_POLYGON_STIPPLE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Only the glyphs' set bits make fragments, as with a bitmap: the clear texels neither colour nor take depth.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    glInterleavedArrays(GL_T2F_V3F, 0, m_vertices.data());
    if (stencilBits < 8) {
        glDrawArrays(GL_QUADS, 0, total);
    } else {
        // A run's pixels take its tag, so a later glyph of the run fails where an earlier one drew; the next
        // run has another tag and draws over them.
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (size_t run = 0; run < m_runStarts.size(); ++run) {
            if (++m_stencilTag > 255) {
                glClearStencil(0);
                glClear(GL_STENCIL_BUFFER_BIT);
                m_stencilTag = 1;
            }
            glStencilFunc(GL_NOTEQUAL, m_stencilTag, 0xff);
            const GLsizei end = run + 1 < m_runStarts.size() ? m_runStarts[run + 1] : total;
            glDrawArrays(GL_QUADS, m_runStarts[run], end - m_runStarts[run]);
        }
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}
