#pragma once
// The field view's backdrop (the sky box and the field with its grid and markings) costs the software rasteriser
// more than a frame's worth of performers, yet stays the same frame after frame while only the drill moves. Once a
// backdrop has been drawn twice alike, its pixels are kept in a texture and put back in place of drawing it again
// until anything it is drawn from changes: the camera, the window's size, the canvas or its textures, or the GL
// state it is drawn under.

#include <GL/gl.h>

#include <array>
#include <cstddef>

namespace crv::field {

// Counts every change to what the backdrop is drawn from that the view cannot see in the GL state: the canvas's
// display lists compiled again, its textures made or deleted.
void MarkBackdropChanged();

class BackdropCopy {
public:
    // What one backdrop is drawn from: the matrices, the viewport, the place of the eye (the sky box follows it),
    // the changes counted, and the state the drawing starts in.
    struct Key {
        std::array<GLfloat, 16> projection {};
        std::array<GLfloat, 16> modelview {};
        std::array<GLint, 4> viewport {};
        std::array<float, 3> eye {};
        unsigned changes = 0;
        unsigned state = 0;
        std::array<GLint, 3> modes {};
        bool skybox = false;
        bool operator==(const Key& other) const;
    };

    // The key of the backdrop about to be drawn; usable is false where a copy cannot stand for it (a scissor
    // already set, a viewport of no area).
    static Key Current(bool skybox, const float eye[3], bool& usable);

    // Puts the kept pixels back when they were kept for this key, and leaves the GL state as drawing the backdrop
    // left it (the switches, blending, texture environment and binding, colour, texture place, line width and
    // material that its lists set, which later drawing may start from).
    bool Restore(const Key& key) const;
    // Called after drawing the backdrop for key: keeps its pixels when the frame before drew the same one (a
    // camera being dragged changes it every frame, and would only pay for copies never used).
    void Drawn(const Key& key);
    // Deletes the texture (its context current) or forgets it (its context gone).
    void Release();
    void Forget();

    // Whether backdrops are kept at all: off, every frame draws its backdrop (to compare the two).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // How many frames have put a kept backdrop back, in the whole run.
    static std::size_t RestoredFrames();

private:
    // The state the backdrop's drawing leaves behind it.
    struct After {
        unsigned switches = 0;
        GLint blend[2] = {};
        GLint environment = 0;
        GLint texture = 0;
        GLfloat colour[4] = {};
        GLfloat texCoord[4] = {};
        GLfloat lineWidth = 1.0f;
        GLfloat diffuse[4] = {};
        GLfloat specular[4] = {};
    };
    void prv_Keep(const Key& key);
    static After prv_After();
    static void prv_Apply(const After& after);

    GLuint m_texture = 0;
    GLsizei m_width = 0, m_height = 0; // of the texture, at least the viewport's
    bool m_kept = false;
    Key m_keptKey;
    After m_after;
    Key m_lastKey;
    bool m_lastValid = false;
};

} // namespace crv::field
