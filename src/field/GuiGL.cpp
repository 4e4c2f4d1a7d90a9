// The canvas in OpenGL: the tick, grid and field display lists, the skybox backdrop, the backdrop kept between
// frames and the release of the canvas's GL resources.

#include "field/BullPen.h"
#include "field/Gui.h"
#include "model/SettingsPort.h"
#include "model/ViewsPort.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <wx/log.h>

#undef wxLOG_COMPONENT
#define wxLOG_COMPONENT "wx.frame"

namespace {

void Colour(const VECTOR4& c)
{
    glColor4f(c[0], c[1], c[2], c[3]);
}
void ColourRGB(const VECTOR4& c)
{
    glColor3f(c[0], c[1], c[2]);
}

// One textured quad; texture coordinates and corners in drawing order.
void Quad(const float (&tex)[4][2], const float (&corner)[4][2])
{
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(tex[i][0], tex[i][1]);
        glVertex3f(corner[i][0], corner[i][1], 0.0f);
    }
    glEnd();
}

} // namespace

void Gui::prv_ReleaseGL()
{
    // The field view's context outlives this object (the next main window draws with it): what is not deleted
    // here stays in it for the whole run. Names of another context must not be deleted in this one.
    crv::field::MarkBackdropChanged();
    if (crv::gl::CurrentContext() != _texturesContext && _texturesContext != nullptr) {
        _heldNumbers.clear();
        _backdrop.Forget();
        _glReady = false;
        return;
    }
    _backdrop.Release();
    if (_glReady) {
        for (GLuint* list : { &_tickList, &_gridList, &_fieldList }) {
            if (*list != 0)
                glDeleteLists(*list, 1);
            *list = 0;
        }
    }
    prv_DeleteTextures();
    _glReady = false;
}

void Gui::prv_DeleteTextures()
{
    crv::field::MarkBackdropChanged();
    if (_texturesContext == nullptr)
        return;
    std::vector<GLuint> lists { _circleList, _squareList, _triangleList, _dotList };
    std::vector<GLuint> textures { _grassTexture, _whiteLineTexture, _floorTexture, _grassDetailTexture,
        _paperDetailTexture, _cloudTexture, _paperTexture, _blackLineTexture, _circleTexture, _squareTexture,
        _triangleTexture, _dotTexture };
    lists.insert(lists.end(), _fieldNumberLists.begin(), _fieldNumberLists.end());
    textures.insert(textures.end(), _fieldNumberTextures.begin(), _fieldNumberTextures.end());
    textures.insert(textures.end(), _skyboxTextures.begin(), _skyboxTextures.end());
    // Each marble colour holds its three styles' textures, then their three lists.
    for (size_t i = 0; i < _marbleTextures.size(); ++i)
        (i % 6 < 3 ? textures : lists).push_back(_marbleTextures[i]);
    for (GLuint list : lists)
        if (list != 0)
            glDeleteLists(list, 1);
    textures.erase(std::remove(textures.begin(), textures.end(), 0u), textures.end());
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    _circleList = _squareList = _triangleList = _dotList = 0;
    _grassTexture = _whiteLineTexture = _floorTexture = _grassDetailTexture = _paperDetailTexture = 0;
    _cloudTexture = _paperTexture = _blackLineTexture = 0;
    _circleTexture = _squareTexture = _triangleTexture = _dotTexture = 0;
    _fieldNumberLists.fill(0);
    _fieldNumberTextures.fill(0);
    _heldNumbers.clear();
    _skyboxTextures.fill(0);
    _marbleTextures.fill(0);
    _texturesContext = nullptr;
}

void Gui::CreateGrid()
{
    crv::field::MarkBackdropChanged();
    // The iterators also serve the page drawing and the readable positions, so they follow the grid even
    // where there is no GL list to compile.
    _depthIterator->Calculate();
    _widthIterator->Calculate();
    if (_gridList == 0 || !glIsList(_gridList)) {
        wxLogWarning("Gui::CreateGrid: _gridList is NOT valid.");
        return;
    }
    wxLogStatus("Gui::CreateGrid: _gridList is valid.");
    const CanvasColourSet& colours = crv::ports::Settings().GetCanvasTextureType() == crv::code::CANVAS_TEXTURE_PAPER
        ? _paperColours
        : _grassColours;
    const float Mx = _majorDistance[0] * 0.1f;
    const float My = _majorDistance[1] * 0.1f;
    const float X = _halfWidth + Mx;
    const float Y = _halfDepth + My;
    const bool custom = _fieldType == FIELD_CUSTOM;

    glNewList(_gridList, GL_COMPILE);
    glPushMatrix();
    if (crv::ports::Settings().GetShowGrid()) {
        CanvasGridIterator& yi = *_depthIterator;
        CanvasGridIterator& xi = *_widthIterator;
        glLineWidth(1.0f);
        ColourRGB(colours[CanvasColourSet::MINOR_GRID]);
        glBegin(GL_LINES);
        yi.Reset();
        while (yi.HasNextSmall()) {
            const float y = yi.GetNextSmall();
            glVertex3f(X, y, 0.0f);
            glVertex3f(-X, y, 0.0f);
        }
        xi.Reset();
        while (xi.HasNextSmall()) {
            const float x = xi.GetNextSmall();
            glVertex3f(x, Y, 0.0f);
            glVertex3f(x, -Y, 0.0f);
        }
        glEnd();

        glLineWidth(2.0f);
        auto label = [&](CanvasGridIterator& it, float x, float y) {
            wxString text;
            it.GetGridMarkerPruned(text);
            if (!custom || text.empty())
                return;
            glPushMatrix();
            glColor3f(1.0f, 1.0f, 1.0f);
            glTranslatef(x, y, 0.0f);
            DrawGLChars(text);
            glPopMatrix();
        };
        yi.Reset();
        while (yi.HasNext()) {
            const float y = yi.GetNext();
            ColourRGB(colours[CanvasColourSet::MAJOR_GRID]);
            glBegin(GL_LINES);
            glVertex3f(X, y, 0.0f);
            glVertex3f(-X, y, 0.0f);
            glEnd();
            if (custom) {
                label(yi, _halfWidth + Mx / 2.0f, y);
                label(yi, -(_halfWidth + Mx / 2.0f), y);
            }
        }
        xi.Reset();
        while (xi.HasNext()) {
            const float x = xi.GetNext();
            ColourRGB(colours[CanvasColourSet::MAJOR_GRID]);
            glBegin(GL_LINES);
            glVertex3f(x, Y, 0.0f);
            glVertex3f(x, -Y, 0.0f);
            glEnd();
            if (custom) {
                label(xi, x, _halfDepth + My / 2.0f);
                label(xi, x, -(_halfDepth + My / 2.0f));
            }
        }
    }
    glPopMatrix();
    glEndList();
}

void Gui::CallGridList() const
{
    if (_gridList != 0)
        glCallList(_gridList);
}

void Gui::CreateField()
{
    crv::field::MarkBackdropChanged();
    if (_fieldList == 0 || _tickList == 0)
        return; // set-up has not run: nothing to compile into
    const int textureType = crv::ports::Settings().GetCanvasTextureType();
    if (textureType != crv::code::CANVAS_TEXTURE_GRASS && textureType != crv::code::CANVAS_TEXTURE_PAPER) {
        wxLogError("Gui::CreateField Canvas texture display is neither grass nor Paper");
        return;
    }
    const bool grass = textureType == crv::code::CANVAS_TEXTURE_GRASS;
    if (!_groundSetsMade[grass ? 0 : 1])
        CreateLaterTextures();
    const GLuint groundTexture = grass ? _grassTexture : _paperTexture;
    const GLuint lineTexture = grass ? _whiteLineTexture : _blackLineTexture;
    const GLuint detailTexture = grass ? _grassDetailTexture : _paperDetailTexture;
    const GLuint* numberLists = grass ? &_fieldNumberLists[0] : &_fieldNumberLists[6];
    LoadFieldNumberSet(grass ? 0 : 1);
    const CanvasColourSet& colours = grass ? _grassColours : _paperColours;
    const bool textured = crv::ports::Settings().GetCanvasTextures();
    const bool custom = _fieldType == FIELD_CUSTOM;
    const float s = 0.025f;
    const float W = _halfWidth;
    const float D = _halfDepth;

    glNewList(_tickList, GL_COMPILE);
    glPushMatrix();
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, lineTexture);
    }
    Colour(colours[CanvasColourSet::HASHES]);
    Quad({ { 0, 0 }, { 0.125f, 0 }, { 0.125f, 0.5f }, { 0, 0.5f } },
        { { -s, 0 }, { s, 0 }, { s, -0.2f }, { -s, -0.2f } });
    glPopMatrix();
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glEndList();

    const float corners[4][2] = { { -W, D }, { -W, -D }, { W, -D }, { W, D } };
    glNewList(_fieldList, GL_COMPILE);
    for (int pass = 0; pass < 3; ++pass) {
        glPushMatrix();
        glEnable(GL_BLEND);
        if (_useFloorImage && textured) {
            // The floor image is the ground; the later passes only add the grid and markings over it.
            if (pass == 0) {
                glEnable(GL_TEXTURE_2D);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
                glBindTexture(GL_TEXTURE_2D, _floorTexture);
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
                const float fs = _floorFraction[0];
                const float ft = _floorFraction[1];
                Quad({ { 0, 0 }, { 0, ft }, { fs, ft }, { fs, 0 } }, corners);
                glDisable(GL_TEXTURE_2D);
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            }
        } else if (!textured || custom) {
            // A plain ground is opaque: drawn once, so the grid and markings of pass 1 stay on top.
            if (pass == 0) {
                Colour(colours[CanvasColourSet::GROUND]);
                Quad({ { 0, 0 }, { 0, 42.67f }, { 96, 42.67f }, { 96, 0 } }, corners);
            }
        } else {
            glEnable(GL_TEXTURE_2D);
            if (pass == 0) {
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
                glBindTexture(GL_TEXTURE_2D, groundTexture);
                Colour(colours[CanvasColourSet::GROUND]);
                Quad({ { 0, 0 }, { 0, 42.67f }, { 96, 42.67f }, { 96, 0 } }, corners);
            } else {
                glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                glBindTexture(GL_TEXTURE_2D, pass == 1 ? detailTexture : _cloudTexture);
                const GLfloat white[4] = { 1, 1, 1, 1 };
                glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
                glBlendFunc(GL_ZERO, GL_SRC_COLOR);
                glColor4f(1, 1, 1, 1);
                Quad({ { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } }, corners);
            }
            glDisable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            const GLfloat white[4] = { 1, 1, 1, 1 };
            glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
            glMaterialfv(GL_FRONT, GL_SPECULAR, white);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (pass == 1) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            CallGridList();
            if (!custom)
                prv_DrawFootballMarkings(colours, lineTexture, numberLists, textured);
        }
        glPopMatrix();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEndList();
}

void Gui::prv_DrawFootballMarkings(
    const CanvasColourSet& colours, GLuint lineTexture, const GLuint* numberLists, bool textured)
{
    const float s = 0.025f;
    const float D = _halfDepth;
    const float W = _halfWidth;
    const float h = _hashOffset;
    auto texturedStep = [&]() {
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, lineTexture);
        }
    };
    auto lineAt = [&](float x) {
        Quad({ { 0, 0 }, { 0.125f, 0 }, { 0.125f, 42.67f }, { 0, 42.67f } },
            { { x - s, D }, { x + s, D }, { x + s, -D }, { x - s, -D } });
    };

    texturedStep();
    Colour(colours[CanvasColourSet::LINES]);
    for (float x = -18.0f; x <= 18.0f; x += 36.0f)
        lineAt(x);
    for (float y = -D; y <= D; y += 2.0f * D) {
        Quad({ { 0, 0 }, { 96, 0 }, { 96, 0.125f }, { 0, 0.125f } },
            { { -W - s, y - s }, { W + s, y - s }, { W + s, y + s }, { -W - s, y + s } });
        if (D <= 0.0f)
            break;
    }
    if (textured)
        glDisable(GL_TEXTURE_2D);

    for (int i = 0; i <= 20; ++i) {
        const float x = -15.0f + 1.5f * static_cast<float>(i);
        texturedStep();
        Colour(colours[CanvasColourSet::LINES]);
        lineAt(x);
        Colour(colours[CanvasColourSet::HASHES]);
        for (float hy : { h, -h }) {
            Quad({ { 0, 0 }, { 1, 0 }, { 1, 0.25f }, { 0, 0.25f } },
                { { x - 0.2f, hy + 0.05f }, { x + 0.2f, hy + 0.05f }, { x + 0.2f, hy - 0.05f },
                    { x - 0.2f, hy - 0.05f } });
        }
        if (i == 20)
            break;
        for (int j = 1; j <= 4; ++j) {
            const float tx = x + 0.3f * static_cast<float>(j);
            for (float ty : { D - 0.05f, h + 0.15f, -h + 0.05f, -(D - 0.25f) }) {
                glPushMatrix();
                glTranslatef(tx, ty, 0.0f);
                glCallList(_tickList);
                glPopMatrix();
            }
        }
    }

    glPushMatrix();
    Colour(colours[CanvasColourSet::LINES]);
    glRotatef(45.0f, 0, 0, 1);
    const float bar[4][2] = { { -s, 0.4f }, { s, 0.4f }, { s, -0.4f }, { -s, -0.4f } };
    Quad({ { 0, 0 }, { 0.125f, 0 }, { 0.125f, 2 }, { 0, 2 } }, bar);
    glRotatef(-90.0f, 0, 0, 1);
    Quad({ { 0, 0 }, { 0.125f, 0 }, { 0.125f, 2 }, { 0, 2 } }, bar);
    glPopMatrix();
    if (textured)
        glDisable(GL_TEXTURE_2D);

    // Every ten yards from the 10 to the 50: a goal line carries no number (it would read "00").
    for (int n = -12; n <= 12; n += 3) {
        const int k = static_cast<int>(std::lround((15 - std::abs(n)) / 3.0));
        for (int far = 1; far >= 0; --far) {
            glPushMatrix();
            if (far)
                glRotatef(180.0f, 0, 0, 1);
            glTranslatef(static_cast<float>(n) + 0.4f, -5.9f, 0.0f);
            glCallList(numberLists[0]);
            glTranslatef(-0.48f, 0.0f, 0.0f);
            glCallList(numberLists[k]);
            glPopMatrix();
        }
    }
}

void Gui::DrawField()
{
    prv_EnsureNumbersCanDraw();
    if (_fieldList != 0)
        glCallList(_fieldList);
    _bullPen->Draw(crv::code::RENDER_DRAW);
}

void Gui::DrawBackdrop(bool skybox)
{
    float eye[3] = {};
    if (skybox && crv::ports::Views().HasCamera()) {
        const VECTOR3 at = crv::ports::Views().GetCameraLocation();
        eye[0] = at.x, eye[1] = at.y, eye[2] = at.z;
    }
    bool usable = false;
    const crv::field::BackdropCopy::Key key = crv::field::BackdropCopy::Current(skybox, eye, usable);
    if (!usable || !_backdrop.Restore(key)) {
        prv_DrawSkyAndField(skybox);
        if (usable)
            _backdrop.Drawn(key);
    }
    _bullPen->Draw(crv::code::RENDER_DRAW);
}

void Gui::prv_DrawSkyAndField(bool skybox)
{
    if (skybox)
        DrawSkybox();
    prv_EnsureNumbersCanDraw();
    if (_fieldList != 0)
        glCallList(_fieldList);
}

void Gui::DrawSkybox()
{
    CreateLaterTextures();
    const int viewMode = crv::ports::Views().HasCamera() ? crv::ports::Views().GetViewMode() : crv::code::VIEW_2D;
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    if (viewMode == crv::code::VIEW_3D) {
        const VECTOR3 eye = crv::ports::Views().GetCameraLocation();
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(eye.x, eye.y, eye.z);
        glRotatef(-90.0f, 1, 0, 0);
        struct Face {
            float tex[4][2];
            float v[4][3];
        };
        static const Face faces[6] = {
            { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } },
                { { 0.5f, -0.5f, -0.5f }, { -0.5f, -0.5f, -0.5f }, { -0.5f, 0.5f, -0.5f }, { 0.5f, 0.5f, -0.5f } } },
            { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } },
                { { 0.5f, -0.5f, 0.5f }, { 0.5f, -0.5f, -0.5f }, { 0.5f, 0.5f, -0.5f }, { 0.5f, 0.5f, 0.5f } } },
            { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } },
                { { -0.5f, -0.5f, 0.5f }, { 0.5f, -0.5f, 0.5f }, { 0.5f, 0.5f, 0.5f }, { -0.5f, 0.5f, 0.5f } } },
            { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } },
                { { -0.5f, -0.5f, -0.5f }, { -0.5f, -0.5f, 0.5f }, { -0.5f, 0.5f, 0.5f }, { -0.5f, 0.5f, -0.5f } } },
            { { { 1, 1 }, { 1, 0 }, { 0, 0 }, { 0, 1 } },
                { { -0.5f, -0.5f, -0.5f }, { -0.5f, -0.5f, 0.5f }, { 0.5f, -0.5f, 0.5f }, { 0.5f, -0.5f, -0.5f } } },
            { { { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } },
                { { -0.5f, 0.5f, -0.5f }, { -0.5f, 0.5f, 0.5f }, { 0.5f, 0.5f, 0.5f }, { 0.5f, 0.5f, -0.5f } } },
        };
        for (int f = 0; f < 6; ++f) {
            glBindTexture(GL_TEXTURE_2D, _skyboxTextures[f]);
            glBegin(GL_QUADS);
            for (int i = 0; i < 4; ++i) {
                glTexCoord2f(faces[f].tex[i][0], faces[f].tex[i][1]);
                glVertex3f(faces[f].v[i][0], faces[f].v[i][1], faces[f].v[i][2]);
            }
            glEnd();
        }
        glPopAttrib();
        glPopMatrix();
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, _skyboxTextures[5]);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, -1);
    glTexCoord2f(0, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 0);
    glVertex2f(-1, 1);
    glEnd();
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
