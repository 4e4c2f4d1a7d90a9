#include "field/BackdropCopy.h"

#include <cstring>
#include <string>

namespace crv::field {

namespace {

unsigned s_changes = 0;
bool s_enabled = true;
std::size_t s_restored = 0;

// The switches that change how the backdrop's lists draw, when a caller left them on.
constexpr GLenum kSwitches[] = { GL_LIGHTING, GL_FOG, GL_CULL_FACE, GL_ALPHA_TEST, GL_BLEND, GL_TEXTURE_2D,
    GL_DEPTH_TEST, GL_STENCIL_TEST, GL_LINE_SMOOTH, GL_POLYGON_SMOOTH, GL_COLOR_LOGIC_OP, GL_TEXTURE_GEN_S,
    GL_TEXTURE_GEN_T, GL_COLOR_MATERIAL, GL_NORMALIZE, GL_DITHER };

bool NonPowerOfTwoTextures()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return (version && version[0] >= '2' && version[0] <= '9')
        || (extensions && std::strstr(extensions, "GL_ARB_texture_non_power_of_two"));
}

GLsizei AtLeast(GLsizei size, bool exact)
{
    if (exact)
        return size;
    GLsizei power = 1;
    while (power < size)
        power *= 2;
    return power;
}

} // namespace

void MarkBackdropChanged()
{
    ++s_changes;
}

bool BackdropCopy::Key::operator==(const Key& other) const
{
    return projection == other.projection && modelview == other.modelview && viewport == other.viewport
        && eye == other.eye && changes == other.changes && state == other.state && modes == other.modes
        && skybox == other.skybox;
}

BackdropCopy::Key BackdropCopy::Current(bool skybox, const float eye[3], bool& usable)
{
    Key key;
    glGetFloatv(GL_PROJECTION_MATRIX, key.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, key.modelview.data());
    glGetIntegerv(GL_VIEWPORT, key.viewport.data());
    // The sky box is drawn around the eye but only seen through the matrices: its place counts in 3D only.
    if (skybox)
        key.eye = { eye[0], eye[1], eye[2] };
    key.changes = s_changes;
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        key.state |= glIsEnabled(kSwitches[i]) ? 1u << i : 0u;
    glGetIntegerv(GL_BLEND_SRC, &key.modes[0]);
    glGetIntegerv(GL_BLEND_DST, &key.modes[1]);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &key.modes[2]);
    key.skybox = skybox;
    usable = s_enabled && !glIsEnabled(GL_SCISSOR_TEST) && key.viewport[2] > 0 && key.viewport[3] > 0;
    return key;
}

bool BackdropCopy::Restore(const Key& key) const
{
    if (!m_kept || !(key == m_keptKey) || m_texture == 0 || !glIsTexture(m_texture))
        return false;
    const GLint* viewport = key.viewport.data();
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
    for (GLenum off : kSwitches)
        glDisable(off);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (GLenum matrix : { GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE }) {
        glMatrixMode(matrix);
        glPushMatrix();
        glLoadIdentity();
    }
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    // Texel i covers pixel i exactly: each pixel's centre samples its own texel, nearest.
    const float s = static_cast<float>(viewport[2]) / static_cast<float>(m_width);
    const float t = static_cast<float>(viewport[3]) / static_cast<float>(m_height);
    const auto w = static_cast<float>(viewport[2]), h = static_cast<float>(viewport[3]);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(s, 0);
    glVertex2f(w, 0);
    glTexCoord2f(s, t);
    glVertex2f(w, h);
    glTexCoord2f(0, t);
    glVertex2f(0, h);
    glEnd();
    for (GLenum matrix : { GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION }) {
        glMatrixMode(matrix);
        glPopMatrix();
    }
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    prv_Apply(m_after);
    ++s_restored;
    return true;
}

BackdropCopy::After BackdropCopy::prv_After()
{
    After after;
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        after.switches |= glIsEnabled(kSwitches[i]) ? 1u << i : 0u;
    glGetIntegerv(GL_BLEND_SRC, &after.blend[0]);
    glGetIntegerv(GL_BLEND_DST, &after.blend[1]);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &after.environment);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after.texture);
    glGetFloatv(GL_CURRENT_COLOR, after.colour);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, after.texCoord);
    glGetFloatv(GL_LINE_WIDTH, &after.lineWidth);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, after.diffuse);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, after.specular);
    return after;
}

void BackdropCopy::prv_Apply(const After& after)
{
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
        (after.switches & (1u << i) ? glEnable : glDisable)(kSwitches[i]);
    glBlendFunc(static_cast<GLenum>(after.blend[0]), static_cast<GLenum>(after.blend[1]));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, after.environment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(after.texture));
    glColor4fv(after.colour);
    glTexCoord4fv(after.texCoord);
    glLineWidth(after.lineWidth);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, after.diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, after.specular);
}

void BackdropCopy::Drawn(const Key& key)
{
    if (m_lastValid && key == m_lastKey && !(m_kept && key == m_keptKey))
        prv_Keep(key);
    m_lastKey = key;
    m_lastValid = true;
}

void BackdropCopy::prv_Keep(const Key& key)
{
    const GLint* viewport = key.viewport.data();
    const bool exact = NonPowerOfTwoTextures();
    const GLsizei width = AtLeast(viewport[2], exact), height = AtLeast(viewport[3], exact);
    // Read from where the backdrop was drawn: a screenshot may have left another buffer to read from.
    glPushAttrib(GL_TEXTURE_BIT | GL_PIXEL_MODE_BIT);
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    if (m_texture == 0 || !glIsTexture(m_texture)) {
        glGenTextures(1, &m_texture);
        m_width = m_height = 0;
    }
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (width != m_width || height != m_height) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_width = width;
        m_height = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], viewport[2], viewport[3]);
    glPopAttrib();
    m_after = prv_After();
    m_kept = glGetError() == GL_NO_ERROR;
    m_keptKey = key;
}

void BackdropCopy::Release()
{
    if (m_texture != 0 && glIsTexture(m_texture))
        glDeleteTextures(1, &m_texture);
    Forget();
}

void BackdropCopy::Forget()
{
    m_texture = 0;
    m_width = m_height = 0;
    m_kept = false;
    m_lastValid = false;
}

void BackdropCopy::SetEnabled(bool enabled)
{
    s_enabled = enabled;
}

bool BackdropCopy::IsEnabled()
{
    return s_enabled;
}

std::size_t BackdropCopy::RestoredFrames()
{
    return s_restored;
}

} // namespace crv::field
