// The canvas textures: ground, line, detail and cloud textures, yard numbers, skybox, floor image and the
// small symbol textures (highlighters, dot, marbles), with the power-of-two sizing of arbitrary images.

#include "field/Gui.h"
#include "field/ImagePrefetch.h"
#include "field/TextureImageLoader.h"
#include "foundation/DebugBuffer.h"
#include "foundation/MiscPaths.h"
#include "model/SettingsPort.h"
#include "motion/EquipmentPort.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <vector>
#include <wx/filename.h>
#include <wx/log.h>

#undef wxLOG_COMPONENT
#define wxLOG_COMPONENT "wx.frame"

namespace {

GLuint GenTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    crv::field::MarkBackdropChanged();
    wxLogDebug("glGenTextures %d", name);
    return name;
}

void UploadRGB(const wxImage& image, GLint level = 0)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
        image.GetData());
}

// RGB with the alpha channel interleaved; an image without alpha is taken as opaque.
void UploadRGBA(const wxImage& image)
{
    const TextureImageLoader::Level texels = TextureImageLoader::LevelOf(image);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(
        GL_TEXTURE_2D, 0, GL_RGBA, texels.width, texels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.rgba.data());
}

const char* const kSkyboxFaces[6] = { "posz.jpg", "negx.jpg", "negz.jpg", "posx.jpg", "posy.jpg", "negy.jpg" };

// Grass, paper and cloud details; then the mipmap chains of the lines, grass and paper, one file per level from
// 512 x 512 down to 1 x 1.
const char* const kGrassDetails[3]
    = { "bitmaps/Grass/DiffuseFieldGrass.tga", "bitmaps/Grass/DiffuseFieldPaper.tga", "bitmaps/Grass/DifClouds.tga" };
const char* const kGrassChains[4] = { "bitmaps/Grass/GrassWhite_%d.bmp", "bitmaps/Grass/GrassGreen_%d.bmp",
    "bitmaps/Grass/Paper_%d.png", "bitmaps/Grass/PaperBlack_%d.bmp" };

} // namespace

void Gui::StartTextureDecode()
{
    if (!s_createTextures || _texturePrefetch)
        return;
    const bool paper = crv::ports::Settings().GetCanvasTextureType() == crv::code::CANVAS_TEXTURE_PAPER;
    // The workers take the files in order: the ground the first picture shows comes first, then what follows it
    // (the sky, the other ground).
    std::vector<std::pair<wxString, wxBitmapType>> files;
    const auto addGround = [&files](int set) {
        files.emplace_back(kGrassDetails[set], wxBITMAP_TYPE_TGA);
        for (const char* chain : { kGrassChains[set == 0 ? 0 : 3], kGrassChains[set == 0 ? 1 : 2] })
            for (int n = 512; n >= 1; n /= 2)
                files.emplace_back(wxString::Format(chain, n), wxBITMAP_TYPE_ANY);
    };
    addGround(paper ? 1 : 0);
    files.emplace_back(kGrassDetails[2], wxBITMAP_TYPE_TGA);
    const wxString skybox = prv_SkyboxFolder();
    for (const char* face : kSkyboxFaces)
        files.emplace_back(skybox + face, wxBITMAP_TYPE_JPEG);
    addGround(paper ? 0 : 1);
    _texturePrefetch = std::make_unique<ImagePrefetch>(files);
    prv_StartFieldNumberDecode(paper ? 1 : 0);
    crv::ports::Equipment().ReadSceneryAhead();
}

bool Gui::prv_LoadTextureImage(wxImage& image, const wxString& file, wxBitmapType type)
{
    if (_texturePrefetch)
        if (std::optional<wxImage> decoded = _texturePrefetch->Take(file)) {
            image = *decoded;
            return true;
        }
    if (!wxFileName::FileExists(file))
        return false;
    wxLogNull quiet;
    return image.LoadFile(file, type) && image.IsOk();
}

wxString Gui::prv_SkyboxFolder() const
{
    wxString folder = "bitmaps/Skybox/";
    if (crv::ports::Settings().GetCanvasTextureType() == crv::code::CANVAS_TEXTURE_PAPER)
        folder << "PaperBox/";
    else if (_fieldType == FIELD_CUSTOM)
        folder << "IndoorBox/";
    else
        folder << "GrassBox/";
    return folder;
}

void Gui::CreateTextures()
{
    if (_glContext)
        _texturesContext = crv::gl::CurrentContext();
    _useFloorImage = false;
    _floorFraction[0] = _floorFraction[1] = 1.0f;
    const int set = crv::ports::Settings().GetCanvasTextureType() == crv::code::CANVAS_TEXTURE_PAPER ? 1 : 0;
    // The current floor's field numbers are the largest pictures: they decode while the others load.
    if (_glContext)
        prv_StartFieldNumberDecode(set);
    _groundSetsMade = { false, false };
    _laterTexturesMade = false;
    CreateGrassTextures(set);
    CreateFieldNumbersTextures();
    crv::ports::Equipment().CreateEquipmentTextures();
    ListPerformerMarkers();
    for (const char* c = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890[]!@#$%^&*()"; *c; ++c)
        FindCharMarker(static_cast<wxChar>(*c));
}

void Gui::CreateLaterTextures()
{
    if (_glContext)
        prv_UploadHeldNumberLevels();
    if (_laterTexturesMade || !_glContext)
        return;
    _laterTexturesMade = true;
    for (int set = 0; set < 2; ++set)
        if (!_groundSetsMade[set])
            CreateGrassTextures(set);
    // A change of the settings may have made the sky already.
    if (_skyboxTextures[0] == 0 || _skyboxFolder != prv_SkyboxFolder())
        CreateSkyboxTextures();
    CreateHighlighterTextures();
    CreateMarbleTextures();
    CreateDotTexture();
    // What was decoded ahead and not asked for (the settings changed in between) goes.
    _texturePrefetch.reset();
}

void Gui::CreateSkyboxTextures()
{
    if (!_glContext)
        return; // no GL context has been set up yet
    const wxString folder = prv_SkyboxFolder();
    _skyboxFolder = folder;
    for (int i = 0; i < 6; ++i) {
        const wxString path = folder + kSkyboxFaces[i];
        wxImage image;
        if (!prv_LoadTextureImage(image, path, wxBITMAP_TYPE_JPEG)) {
            wxLogError("Gui::CreateSkyboxTextures: UNABLE TO LOAD Skybox file: %s", path);
            continue;
        }
        if (_skyboxTextures[i] != 0) {
            wxLogDebug("glDeleteTextures%d %d", 8, _skyboxTextures[i]);
            glDeleteTextures(1, &_skyboxTextures[i]);
        }
        _skyboxTextures[i] = GenTexture();
        glBindTexture(GL_TEXTURE_2D, _skyboxTextures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        UploadRGB(image);
    }
}

void Gui::prv_CompileSymbolQuad(GLuint list, GLuint texture, float a, bool alphaEnvironment)
{
    glNewList(list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    if (alphaEnvironment)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-a, a, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-a, -a, 0);
    glTexCoord2f(1, 1);
    glVertex3f(a, -a, 0);
    glTexCoord2f(1, 0);
    glVertex3f(a, a, 0);
    glEnd();
    if (alphaEnvironment)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEndList();
}

bool Gui::CreateSelectionTexture(wxImage& image, const wxString& file, GLuint& texture, GLuint& list, float halfSize)
{
    if (!prv_LoadTextureImage(image, file)) {
        GetDebugBuffer() << "UNABLE TO LOAD CIRCLE\n";
        return false;
    }
    if (!image.HasAlpha())
        return false;
    texture = GenTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.GetWidth(), image.GetHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
        image.GetAlpha());
    list = glGenLists(1);
    prv_CompileSymbolQuad(list, texture, halfSize, true);
    return true;
}

void Gui::CreateHighlighterTextures()
{
    wxImage scratch;
    if (!CreateSelectionTexture(scratch, "bitmaps/Highlighter/HiCircle.png", _circleTexture, _circleList, 0.1875f))
        return;
    scratch.Replace(0, 0, 0, 255, 0, 0);
    _highlighterBitmap = wxBitmap(scratch.Scale(52, 52, wxIMAGE_QUALITY_HIGH));
    if (!CreateSelectionTexture(
            _squareImage, "bitmaps/Highlighter/HiSquare.png", _squareTexture, _squareList, 0.234375f))
        return;
    CreateSelectionTexture(_triangleImage, "bitmaps/Highlighter/HiTri.png", _triangleTexture, _triangleList, 0.1875f);
}

void Gui::CreateDotTexture()
{
    if (!prv_LoadTextureImage(_dotImage, "bitmaps/Dots/Dot_3.png")) {
        GetDebugBuffer() << "UNABLE TO LOAD DOT\n";
        return;
    }
    wxImage copy = _dotImage;
    CreateSelectionTexture(copy, "bitmaps/Dots/Dot_3.png", _dotTexture, _dotList, 0.09375f);
}

void Gui::CreateMarbleTexture(const wxString& file, GLuint& texture, GLuint& list, float halfSize)
{
    wxImage image;
    if (!prv_LoadTextureImage(image, file)) {
        GetDebugBuffer() << "UNABLE TO LOAD MARBLE\n";
        return;
    }
    texture = GenTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    UploadRGBA(image);
    list = glGenLists(1);
    prv_CompileSymbolQuad(list, texture, halfSize, false);
}

void Gui::CreateMarbleTextures()
{
    struct Marble {
        const char* name;
        int index;
        float halfSize;
    };
    const Marble marbles[] = {
        { "Blue", 0, 0.140625f },
        { "Yellow", 4, static_cast<float>(0.140625 * 0.666) },
        { "Orange", 2, 0.140625f },
        { "Green", 1, static_cast<float>(0.140625 * 0.666) },
        { "Red", 3, 0.0703125f },
    };
    const char* styles[3] = { "Solid", "T1", "T2" };
    for (const Marble& m : marbles)
        for (int style = 0; style < 3; ++style)
            CreateMarbleTexture(wxString::Format("bitmaps/Marbles/M%s_%s.png", m.name, styles[style]),
                _marbleTextures[6 * m.index + style], _marbleTextures[6 * m.index + 3 + style], m.halfSize);
}

bool Gui::CreateRGBGLTexture(GLuint& texture, const wxString& file, wxBitmapType type)
{
    wxImage image;
    if (!prv_LoadTextureImage(image, file, type)) {
        wxLogError("Gui::CreateGLTexture could not load texture %s", file);
        return false;
    }
    texture = GenTexture();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    if (!image.IsOk()) {
        wxLogError("Gui::CreateGLTexture image is not okay.");
        return false;
    }
    wxLogStatus("Gui::CreateGLTexture image %s loaded successfully", file);
    UploadRGB(image);
    return true;
}

void Gui::CreateGrassTextures(int set)
{
    if (set < 0 || set > 1)
        return;
    _groundSetsMade[set] = true;
    struct Chain {
        GLuint* texture;
        const char* pattern;
    };
    const bool grass = set == 0;
    if (!CreateRGBGLTexture(grass ? _grassDetailTexture : _paperDetailTexture, kGrassDetails[set], wxBITMAP_TYPE_TGA))
        wxLogError("Diffuse field texture did not load");
    // Both grounds blend the clouds in; whichever is made first makes them.
    if (_cloudTexture == 0 && !CreateRGBGLTexture(_cloudTexture, kGrassDetails[2], wxBITMAP_TYPE_TGA))
        wxLogError("Diffuse Clouds Image did not load");
    const Chain chains[2] = {
        { grass ? &_whiteLineTexture : &_blackLineTexture, kGrassChains[grass ? 0 : 3] },
        { grass ? &_grassTexture : &_paperTexture, kGrassChains[grass ? 1 : 2] },
    };
    for (const Chain& chain : chains) {
        // Every level is defined: a level whose file is missing is made from the nearest level that loaded.
        std::vector<wxImage> levels(10);
        int anyLoaded = -1;
        for (int level = 0, n = 512; level < 10; ++level, n /= 2)
            if (prv_LoadTextureImage(levels[level], wxString::Format(chain.pattern, n)) && anyLoaded < 0)
                anyLoaded = level;
        if (anyLoaded < 0) {
            wxLogError("Gui::CreateGrassTextures: no level of %s loaded", wxString::Format(chain.pattern, 512));
            continue;
        }
        *chain.texture = GenTexture();
        glBindTexture(GL_TEXTURE_2D, *chain.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        const wxImage* source = &levels[anyLoaded];
        for (int level = 0, n = 512; level < 10; ++level, n /= 2) {
            wxImage& img = levels[level];
            if (img.IsOk() && img.GetWidth() == n && img.GetHeight() == n) {
                source = &img;
            } else {
                if (img.IsOk())
                    source = &img;
                wxLogWarning("Gui::CreateGrassTextures: level %d of %s made from another level", level,
                    wxString::Format(chain.pattern, 512));
                img = source->Scale(n, n, wxIMAGE_QUALITY_HIGH);
            }
            UploadRGB(img, level);
        }
    }
}

void Gui::CreateFieldNumbersTextures()
{
    glGenTextures(12, _fieldNumberTextures.data());
    crv::field::MarkBackdropChanged();
    wxLogDebug("glGenTextures %d", _fieldNumberTextures[0]);
    const GLuint base = glGenLists(12);
    for (int i = 0; i < 12; ++i)
        _fieldNumberLists[i] = base + static_cast<GLuint>(i);
    _fieldNumberSetsLoaded = { false, false };
    _heldNumbers.clear();
}

void Gui::prv_StartFieldNumberDecode(int set)
{
    if (set < 0 || set > 1 || _fieldNumberSetsLoaded[set] || _fieldNumberDecodes[set])
        return;
    const char* suffixes[2] = { ".png", "B.png" };
    std::vector<wxString> paths;
    for (int pos = 0; pos < 6; ++pos)
        paths.push_back(wxString::Format("bitmaps/FieldNumbers/%d_1024%s", pos, suffixes[set]));
    // White or black numbers: grey pictures, uploaded as luminance and alpha at half the memory.
    _fieldNumberDecodes[set] = std::make_unique<TextureImageLoader>(paths, true);
}

namespace {

// A number's quad shows 0.8 of its picture over 0.3 by 0.6 field units: along its height, the fewer texels.
constexpr double kNumberTexelsPerUnit = 1024 * 0.8 / 0.6;

// Levels first.. of a chain as levels 0.. of the bound texture: the same picture at a quarter of the texels per
// level left out, which samples as the whole chain does wherever that shrinks it by more than those levels.
void UploadLevels(const std::vector<TextureImageLoader::Level>& levels, size_t first)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t level = first; level < levels.size(); ++level) {
        const TextureImageLoader::Level& l = levels[level];
        const GLenum format = l.channels == 2 ? GL_LUMINANCE_ALPHA : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level - first), static_cast<GLint>(format), l.width, l.height, 0,
            format, GL_UNSIGNED_BYTE, l.rgba.data());
    }
}

} // namespace

void Gui::LoadFieldNumberSet(int set)
{
    // A canvas shows one of the two sets (grass or paper), so each is uploaded only when a field first draws
    // with it: six 1024 x 1024 images less to load before the first window is painted. They are decoded, and
    // their mipmaps made, on worker threads; GL only takes the finished levels.
    if (set < 0 || set > 1 || _fieldNumberSetsLoaded[set] || _fieldNumberLists[0] == 0)
        return;
    prv_StartFieldNumberDecode(set);
    std::vector<TextureImageLoader::Image> images = _fieldNumberDecodes[set]->Take();
    _fieldNumberDecodes[set].reset();
    _fieldNumberSetsLoaded[set] = true;
    const bool hold = !_laterTexturesMade;
    // Room for all of them first: growing would copy the pictures, whose name has no move that cannot throw.
    _heldNumbers.reserve(_heldNumbers.size() + images.size());
    for (int pos = 0; pos < 6 && pos < static_cast<int>(images.size()); ++pos) {
        const int index = set * 6 + pos;
        TextureImageLoader::Image& image = images[pos];
        if (image.levels.empty()) {
            GetDebugBuffer() << "UNABLE TO LOAD " << image.path << "\n";
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, _fieldNumberTextures[index]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        const bool held = hold && image.levels.size() > kHeldNumberLevels;
        UploadLevels(image.levels, held ? kHeldNumberLevels : 0);
        if (held)
            _heldNumbers.emplace_back(index, std::move(image));
        glNewList(_fieldNumberLists[index], GL_COMPILE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, _fieldNumberTextures[index]);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex3f(-0.3f, 0.6f, 0);
        glTexCoord2f(0, 0.8f);
        glVertex3f(-0.3f, 0, 0);
        glTexCoord2f(0.8f, 0.8f);
        glVertex3f(0, 0, 0);
        glTexCoord2f(0.8f, 0);
        glVertex3f(0, 0.6f, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glEndList();
    }
    try {
        _fieldNumberRelease = std::async(std::launch::async, [spent = std::move(images)]() mutable { spent.clear(); });
    } catch (const std::system_error&) {
        // No thread to spare: the pictures are freed here as the function returns.
    }
}

bool Gui::ShrinksAtLeast(double texelsPerUnit, double factor)
{
    GLfloat projection[16] = {};
    GLfloat modelview[16] = {};
    GLint viewport[4] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A perspective projection brings parts of the field as close as the eye goes.
    if (projection[3] != 0.0f || projection[7] != 0.0f || projection[11] != 0.0f || projection[15] == 0.0f)
        return false;
    // Window pixels a field unit along x and along y: the columns of projection times modelview, scaled to the
    // viewport. Any step of a pixel then crosses at least 1 / (the larger) units of the field.
    double largest = 0.0;
    for (int axis = 0; axis < 2; ++axis) {
        double dx = 0.0, dy = 0.0;
        for (int k = 0; k < 4; ++k) {
            dx += projection[0 + 4 * k] * modelview[k + 4 * axis];
            dy += projection[1 + 4 * k] * modelview[k + 4 * axis];
        }
        largest = std::max(largest, std::hypot(dx * viewport[2] / 2.0, dy * viewport[3] / 2.0));
    }
    return largest > 0.0 && texelsPerUnit / largest >= factor;
}

void Gui::prv_EnsureNumbersCanDraw()
{
    // Shrunk by 2^(held + 1) or more, every pixel samples levels above the held ones, with one level to spare
    // for the rasteriser's estimate of the shrink.
    const double factor = static_cast<double>(1u << (kHeldNumberLevels + 1));
    if (!_heldNumbers.empty() && !ShrinksAtLeast(kNumberTexelsPerUnit, factor))
        prv_UploadHeldNumberLevels();
}

void Gui::prv_UploadHeldNumberLevels()
{
    if (_heldNumbers.empty())
        return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    for (const auto& [index, image] : _heldNumbers) {
        glBindTexture(GL_TEXTURE_2D, _fieldNumberTextures[index]);
        UploadLevels(image.levels, 0);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    crv::field::MarkBackdropChanged();
    std::vector<std::pair<int, TextureImageLoader::Image>> spent;
    spent.swap(_heldNumbers);
    try {
        _heldNumberRelease = std::async(std::launch::async, [spent = std::move(spent)]() mutable { spent.clear(); });
    } catch (const std::system_error&) {
        // No thread to spare: the pictures are freed here.
    }
}

bool Gui::LoadAndSizeTextureForGL(const wxString& file, wxImage& image, float fraction[2])
{
    if (!wxFileName::FileExists(file)) {
        wxLogError("IMAGE %s Does Not Exist!!!", file);
        return false;
    }
    {
        wxLogNull quiet;
        if (!image.LoadFile(file, wxBITMAP_TYPE_ANY) || !image.IsOk()) {
            wxLogError("IMAGE %s exists but will not load.", file);
            return false;
        }
    }
    const int limit = 2048;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w > limit || h > limit) {
        image.Rescale(limit, limit, wxIMAGE_QUALITY_HIGH);
        fraction[0] = fraction[1] = 1.0f;
        return true;
    }
    auto pow2 = [](int side) {
        int p = 2;
        while (p < side)
            p *= 2;
        return p;
    };
    const int nw = pow2(w);
    const int nh = pow2(h);
    if (nw != w || nh != h)
        image.Resize(wxSize(nw, nh), wxPoint(0, 0), 0, 0, 0);
    fraction[0] = static_cast<float>(w) / static_cast<float>(nw);
    fraction[1] = static_cast<float>(h) / static_cast<float>(nh);
    return true;
}

bool Gui::LoadFloorTexture(const wxString& requested)
{
    wxString path = requested;
    if (!prv_FindFile(path))
        return false;
    wxImage sized;
    float fraction[2];
    if (!LoadAndSizeTextureForGL(path, sized, fraction))
        return false;
    {
        wxLogNull quiet;
        wxImage original(path);
        _floorBitmap = original.IsOk() ? wxBitmap(original) : wxBitmap();
    }
    ClearFloorTexture();
    wxFileName full(path);
    full.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    _floorImageName = full.GetFullPath();
    _floorFraction[0] = fraction[0];
    _floorFraction[1] = fraction[1];
    if (_glContext) {
        _floorTexture = GenTexture();
        glBindTexture(GL_TEXTURE_2D, _floorTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        UploadRGB(sized);
    }
    return true;
}

void Gui::ClearFloorTexture()
{
    _floorImageName.clear();
    if (_floorTexture != 0) {
        wxLogDebug("glDeleteTextures%d %d", 7, _floorTexture);
        glDeleteTextures(1, &_floorTexture);
        _floorTexture = 0;
    }
}
