// The small symbols the field view draws on the canvas: marbles, the form dot, the highlighters and marker glyphs.

#include "field/Gui.h"
#include "foundation/MiscPaths.h"
#include "model/SettingsPort.h"
#include "model/ViewsPort.h"
#include "motion/EquipmentPort.h"

#include <algorithm>
#include <cmath>
#include <wx/dc.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

void NormaliseVector3(VECTOR3& v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (len == 0.0f) {
        v = VECTOR3(1.0f, 1.0f, 1.0f);
        return;
    }
    v = VECTOR3(v.x / len, v.y / len, v.z / len);
}

// Turns the current matrix so that a quad in the xy plane faces the eye; leaves one matrix pushed.
void BillboardSphericalBegin(const VECTOR3& eye, const VECTOR3& p)
{
    glPushMatrix();
    VECTOR3 v(eye.x - p.x, 0.0f, eye.z - p.z);
    NormaliseVector3(v);
    const float cosA = v.z;
    if (cosA > -0.9999f && cosA < 0.9999f) {
        // (0, 0, 1) x v
        glRotatef(std::acos(cosA) * 180.0f / 3.14f, -v.y, v.x, 0.0f);
    }
    VECTOR3 w = eye - p;
    NormaliseVector3(w);
    const float cos2 = v.x * w.x + v.y * w.y + v.z * w.z;
    if (cos2 > -0.9999f && cos2 < 0.9999f) {
        if (w.y < 0.0f)
            glRotatef(std::acos(cos2) * 180.0f / 3.14f, 1.0f, 0.0f, 0.0f);
        else
            glRotatef(std::acos(cos2) * 180.0f / 3.14f, -1.0f, 0.0f, 0.0f);
    }
}

} // namespace

void Gui::DrawMarble(const VECTOR3& point, GLuint texture, float a)
{
    const bool camera = crv::ports::Views().HasCamera();
    const int mode = camera ? crv::ports::Views().GetViewMode() : 0;
    const bool ortho = mode == crv::code::VIEW_2D || mode == crv::code::VIEW_2D_FIELD_ONLY;
    float lift = 0.1f;
    float c = a;
    if (camera) {
        lift = ortho ? crv::ports::Views().GetOrthoZoom() * 65.0f * 0.1f : 0.1f * crv::ports::Views().GetZoom() * 0.1f;
        c = ortho ? crv::ports::Views().GetOrthoZoom() * 60.0f * a : a * crv::ports::Views().GetZoom() * 0.08f;
    }
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, lift);
    if (mode == crv::code::VIEW_3D)
        BillboardSphericalBegin(crv::ports::Views().GetCameraLocation(), point);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.7f);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-c, c, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-c, -c, 0);
    glTexCoord2f(1, 1);
    glVertex3f(c, -c, 0);
    glTexCoord2f(1, 0);
    glVertex3f(c, c, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    if (mode == crv::code::VIEW_3D)
        glPopMatrix();
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

namespace {
int MarbleIndex(int colour, short style)
{
    return 6 * colour + (style >= 0 && style <= 2 ? style : 1);
}
} // namespace

GLuint Gui::prv_MarbleTexture(int colour)
{
    CreateLaterTextures();
    return _marbleTextures[MarbleIndex(colour, _marbleStyle)];
}

void Gui::DrawBlueMarble(const VECTOR3& p)
{
    DrawMarble(p, prv_MarbleTexture(0), 0.1875f);
}
void Gui::DrawGreenMarble(const VECTOR3& p)
{
    DrawMarble(p, prv_MarbleTexture(1), 0.12375f);
}
void Gui::DrawOrangeMarble(const VECTOR3& p)
{
    DrawMarble(p, prv_MarbleTexture(2), 0.253125f);
}
void Gui::DrawRedMarble(const VECTOR3& p)
{
    DrawMarble(p, prv_MarbleTexture(3), 0.09375f);
}
void Gui::DrawYellowMarble(const VECTOR3& p)
{
    DrawMarble(p, prv_MarbleTexture(4), 0.09375f);
}

void Gui::DrawDot()
{
    CreateLaterTextures();
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 0.01f);
    if (_dotList != 0)
        glCallList(_dotList);
    glDisable(GL_ALPHA_TEST);
}

void Gui::DrawCircleHighlight()
{
    CreateLaterTextures();
    glDisable(GL_DEPTH_TEST);
    if (_circleList != 0)
        glCallList(_circleList);
    glEnable(GL_DEPTH_TEST);
}

void Gui::DrawDiamondHighlight()
{
    CreateLaterTextures();
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glRotatef(45.0f, 0, 0, 1);
    if (_squareList != 0)
        glCallList(_squareList);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void Gui::DrawTriangleHighlight()
{
    CreateLaterTextures();
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslatef(0.0f, -0.05f, 0.0f);
    if (_triangleList != 0)
        glCallList(_triangleList);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
}

void Gui::DrawHighlightBitmap(wxDC& dc, int x, int y)
{
    if (_highlighterBitmap.IsOk())
        dc.DrawBitmap(_highlighterBitmap, x - 26, y - 26, false);
}

bool Gui::DrawScenery(int renderMode)
{
    if (!crv::ports::Settings().GetShowScenery())
        return false;
    return crv::ports::Equipment().DrawScenery(renderMode, _fieldType == FIELD_CUSTOM);
}

void Gui::DrawPreviewBackdrop()
{
    glPushMatrix();
    glPushMatrix();
    for (int i = 0; i < 4; ++i) {
        glLoadIdentity();
        glRotatef(90.0f * static_cast<float>(i), 0, 0, 1);
        glTranslatef(0.0f, 2.9f, 1.5f);
        glScalef(3.0f, 0.0f, 3.0f);
        glBegin(GL_QUADS);
        glColor3f(0.5f, 0.5f, 1.0f);
        glVertex3f(-1, 0, 0.5f);
        glVertex3f(1, 0, 0.5f);
        glColor3f(1.0f, 1.0f, 1.0f);
        glVertex3f(1, 0, -1);
        glVertex3f(-1, 0, -1);
        glEnd();
    }
    glPopMatrix();
    auto square = [] {
        glBegin(GL_QUADS);
        glVertex3f(-1, 1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(-1, -1, 0);
        glEnd();
    };
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, 0, 3);
    glScalef(3, 3, 0);
    glColor3f(0.5f, 0.5f, 1.0f);
    square();
    glPopMatrix();
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0, 0, -1.3f);
    glScalef(3, 3, 0);
    glColor3f(1.0f, 1.0f, 1.0f);
    square();
    glPopMatrix();
    glPopMatrix();
}

wxString Gui::CharMarkerName(wxChar c)
{
    wxString name;
    const bool number = (c >= '0' && c <= '9') || c == '+' || c == '-';
    if (number || (c >= 'A' && c <= 'Z')) {
        name = wxString(c);
    } else if (c >= 'a' && c <= 'z') {
        name = wxString(c) + wxString(c);
    } else {
        switch (c) {
        case '&':
            name = "and";
            break;
        case '@':
            name = "at";
            break;
        case '^':
            name = "crt";
            break;
        case '$':
            name = "dlr";
            break;
        case '!':
            name = "ex";
            break;
        case '(':
            name = "lbr";
            break;
        case '%':
            name = "per";
            break;
        case '#':
            name = "pnd";
            break;
        case '.':
            name = "prd";
            break;
        case ')':
            name = "rbr";
            break;
        default:
            name = "ast";
            break;
        }
    }
    return name + ".png";
}

void Gui::ListPerformerMarkers()
{
    for (const wxString& folder : { wxString("bitmaps/Markers/"), crv::misc::GetPerformerMarkersDir(true) }) {
        if (!wxDir::Exists(folder))
            continue;
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "*.png");
        for (const wxString& file : files)
            _markers.emplace(wxFileName(file).GetFullName(), nullptr);
    }
}

wxImage Gui::CreatePerformerMarkerBitmap(const wxString& markerName, const VECTOR4& colour)
{
    if (_markers.empty())
        ListPerformerMarkers();
    if (_markers.empty()) {
        wxLogWarning("Gui::CreatePerformerMarkerBitmap no marker images were found");
        return wxImage();
    }
    // Only a name the marker folders hold is looked up, so a name from a file never reaches another path.
    if (_markers.find(markerName) == _markers.end()) {
        wxLogWarning("Gui::CreatePerformerMarkerBitmap marker '%s' does not exist", markerName);
        return wxImage();
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image;
    for (const wxString& folder : { wxString("bitmaps/Markers/"), crv::misc::GetPerformerMarkersDir(true) }) {
        if (!wxDir::Exists(folder))
            continue;
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, markerName);
        for (const wxString& file : files)
            if (wxFileName(file).GetFullName() == markerName && image.LoadFile(file, wxBITMAP_TYPE_PNG))
                break;
        if (image.IsOk())
            break;
    }
    if (!image.IsOk()) {
        wxLogWarning("Gui::CreatePerformerMarkerBitmap marker '%s' could not be read", markerName);
        return wxImage();
    }
    unsigned char* rgb = image.GetData();
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    for (size_t i = 0; i < pixels * 3; ++i)
        rgb[i] = static_cast<unsigned char>(rgb[i] * std::clamp(colour[static_cast<int>(i % 3)], 0.0f, 1.0f) + 0.5f);
    return image;
}

PerformerMarker* Gui::FindPerformerMarker(const wxString& name)
{
    // Marker images are loaded by the drill model's marker type; until it is linked in, no marker loads.
    auto it = _markers.find(name);
    return it != _markers.end() ? it->second.get() : nullptr;
}

PerformerMarker* Gui::FindCharMarker(wxChar c)
{
    return FindPerformerMarker(CharMarkerName(c));
}

void Gui::DrawGLChars(const wxString& text)
{
    if (text.empty())
        return;
    bool any = false;
    for (wxChar c : text)
        any = any || FindCharMarker(c) != nullptr;
    if (!any)
        wxLogWarning("Gui::DrawGLChars markerVector is empty");
}
