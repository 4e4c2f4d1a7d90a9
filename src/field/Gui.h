#pragma once
// The canvas model: the field or floor the drill stands on, its grid, numbering, colours and floor image, grid
// snapping and readable positions, the canvas file, and the OpenGL resources that draw it.

#include "field/BackdropCopy.h"
#include "field/CanvasColourSet.h"
#include "field/CanvasGridIterator.h"
#include "field/CanvasGridNumbering.h"
#include "field/ImagePrefetch.h"
#include "field/TextureImageLoader.h"
#include "foundation/Codes.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"

#include <GL/gl.h>
#include <array>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <future>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/string.h>

namespace crv::gl {
// The multitexture entry points, looked up by Gui::InitGL for the 3D model drawing.
extern PFNGLACTIVETEXTUREARBPROC ActiveTextureARB;
extern PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTextureARB;
void LookUpMultitexture();
// The current GL context (null without one): names made in one context mean nothing in another.
const void* CurrentContext();
} // namespace crv::gl

class BullPen;
class BezierRenderer;
class Selection;
class PerformerMarker;
class wxDC;
class wxWindow;
class wxJSONValue;

enum FieldType {
    FIELD_COLLEGE = 417,
    FIELD_HIGH_SCHOOL = 418,
    FIELD_CUSTOM = 419,
    FIELD_PERFECT_COLLEGE = 420,
    FIELD_PERFECT_HIGH_SCHOOL = 421,
    FIELD_390 = 422,
    FIELD_NFL = 423
};
enum GridAxis { GRID_AXIS_WIDTH = 16, GRID_AXIS_DEPTH = 17 };
enum CanvasColourId {
    COLOUR_LINES = 401,
    COLOUR_HASHES = 402,
    COLOUR_MAJOR_GRID = 403,
    COLOUR_MINOR_GRID = 404,
    COLOUR_ALL_LINES = 405,
    COLOUR_GROUND = 409,
    COLOUR_PAGE_LINES = 411,
    COLOUR_PAGE_MAJOR_GRID = 412,
    COLOUR_PAGE_MINOR_GRID = 413,
    COLOUR_PAGE_YARD_NUMBERS = 425
};
enum GridAlignWidth { ALIGN_WIDTH_LEFT = 0, ALIGN_WIDTH_CENTRE = 1, ALIGN_WIDTH_RIGHT = 2, ALIGN_WIDTH_CUSTOM = 3 };
enum GridAlignDepth {
    ALIGN_DEPTH_FRONT_SIDELINE = 0,
    ALIGN_DEPTH_FRONT_HASH = 1,
    ALIGN_DEPTH_CENTRE = 2,
    ALIGN_DEPTH_BACK_HASH = 3,
    ALIGN_DEPTH_BACK_SIDELINE = 4,
    ALIGN_DEPTH_CUSTOM = 5
};
enum { GRID_TYPE_600 = 600, GRID_TYPE_601 = 601 };

class Gui {
public:
    static Gui* GetInstance();
    static void DestroyInstance();
    static bool HasInstance() { return s_instance != nullptr; }

    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // OpenGL set-up with the field view's context current: set-up values, textures (once a process), lists.
    void InitGL();
    // The set-up values without any OpenGL work, for code and tests that run without a field view.
    void InitCanvas();
    // The OpenGL resources of the canvas as it now is (textures, lists, scenery), with the field view's context
    // current: for a view whose window could take a context only after the canvas was set up. Nothing is reset.
    void AttachGL();
    // For a new drill: releases the field and grid lists and fonts, then sets everything up again.
    void Reinitialise();

    // Canvas definition; the shape setters end with CreateGrid and CreateField.
    void SetFieldType(int type, bool resetGrid);
    void SetFieldSize(float widthFeet, float depthFeet);
    void SetGridAlignWidthType(int alignment, bool rebuild);
    void SetGridAlignDepthType(int alignment, bool rebuild);
    void SetGridAlignWidthOffset(float feet, bool rebuild);
    void SetGridAlignDepthOffset(float feet, bool rebuild);
    void SetGridDistanceBetweenMajorLines(float feet, int axis);
    void SetGridDistanceBetweenMajorLinesByDivisions(int count, int axis);
    void SerGridDivisionsBetweenMajorLines(int divisions, int axis);
    int SetGridType(int type);
    void SetSnapMode(int snapSize);
    void SetSnapOn(bool on) { _snappingOn = on; }
    // 40 draws the field and its performers lit, 0 unlit.
    void SetLightingType(int type) { _lightingValue = type; }
    void SetSelectionType(int type);
    void SetUseFloorImage(bool use);
    // Gives model set instance `index` of the model ("James", "Sally") the equipment of the id to carry; the 3D
    // models do it, through the views port.
    void SetModelEquipment(const wxString& modelSet, int index, int equipmentId);

    int GetFieldType() const { return _fieldType; }
    float GetCanvasWidthInFeet() const { return _halfWidth * 20.0f; }
    float GetCanvasDepthInFeet() const { return _halfDepth * 20.0f; }
    float GetHalfWidth() const { return _halfWidth; }
    float GetHalfDepth() const { return _halfDepth; }
    // Axis index 0 width, 1 depth.
    float GetHalfExtent(int axisIndex) const { return axisIndex == 0 ? _halfWidth : _halfDepth; }
    float GetHashOffset() const { return _hashOffset; }
    float GetMajorDistance(int axisIndex) const { return _majorDistance[axisIndex]; }
    int GetMinorDivisions(int axisIndex) const { return _minorDivisions[axisIndex]; }
    int GetWidthMinorDivisions() const { return _minorDivisions[0]; }
    int GetDepthMinorDivisions() const { return _minorDivisions[1]; }
    float GetGridOrigin(int axisIndex) const { return axisIndex == 0 ? _widthGridOrigin : _depthGridOrigin; }
    int GetGridAlignWidthType() const { return _widthAlignment; }
    int GetGridAlignDepthType() const { return _depthAlignment; }
    // The grid's alignment offsets in feet from the canvas centre (stored in 10-ft units).
    float GetGridAlignWidthOffset() const { return _widthGridOrigin * 10.0f; }
    float GetGridAlignDepthOffset() const { return _depthGridOrigin * 10.0f; }
    // The distances between major grid lines in feet, width first.
    void GetGridDistancesBetweenMajorLines(float& width, float& depth) const
    {
        width = _majorDistance[0];
        depth = _majorDistance[1];
    }
    // Only stores it: the size setter that follows rebuilds the field.
    void SetHashOffset(float offset) { _hashOffset = offset; }
    float GetScale() const { return _scale; }
    int GetSnapSize() const { return _snapSize; }
    bool IsSnappingOn() const { return _snappingOn; }
    int GetGridType() const { return _gridType; }
    int GetSelectionType() const { return _selectionType; }
    const wxString& GetCanvasName() const { return _canvasName; }
    void SetCanvasName(const wxString& name) { _canvasName = name; }
    void ClearCanvasName() { _canvasName = "NONE"; }
    const wxString& GetFloorImageName() const { return _floorImageName; }
    const wxString& GetFloorImagePath() const { return _floorImageName; }
    bool GetUseFloorImage() const { return _useFloorImage; }
    void GetFloorTextureFraction(float& s, float& t) const
    {
        s = _floorFraction[0];
        t = _floorFraction[1];
    }
    int GetPageOutlineWidth() const { return _pageOutlineWidth; }
    void SetPageOutlineWidth(int w) { _pageOutlineWidth = w; }
    short GetMarbleStyle() const { return _marbleStyle; }
    int GetLightingValue() const { return _lightingValue; }
    // Where field (0, 0) lies on a page: (100 halfWidth, 100 halfDepth + 10 depthMajor) page units.
    void GetCanvasDrawOrigin(int& ox, int& oy) const
    {
        ox = static_cast<int>(_halfWidth * 100.0f);
        oy = static_cast<int>(_halfDepth * 100.0f + _majorDistance[1] * 10.0f);
    }
    CanvasGridIterator& GetWidthGridIterator() { return *_widthIterator; }
    CanvasGridIterator& GetDepthGridIterator() { return *_depthIterator; }
    CanvasGridNumbering& GetNumbering() { return _numbering; }
    CanvasGridNumbering& GetGridNumbering() { return _numbering; }
    const CanvasGridNumbering& GetNumbering() const { return _numbering; }
    const CanvasColourSet& GetGrassColours() const { return _grassColours; }
    const CanvasColourSet& GetPaperColours() const { return _paperColours; }
    BullPen& GetBullPen() { return *_bullPen; }
    Selection& GetSelection() { return *_selection; }
    const BezierRenderer& GetBezierRenderer() const { return *_bezierRenderer; }

    float GetMinorGridSpacing(int axisIndex) const;
    VECTOR3 SnapToGrid(const VECTOR3& p) const;
    wxColour GetColour(int id) const;
    void SetColour(int id, const wxColour& colour);
    void SetColourVector(int id, const VECTOR4& colour);
    void ResetFieldColours();
    void ResetColours() { ResetFieldColours(); }
    void ResetPaperColours();
    void ResetPrintColours();

    // Readable positions: returns the width text and appends the depth text.
    wxString GetHumanReadablePosition(const VECTOR3& point, wxString& depthText, bool abbreviated);

    // Canvas file and JSON.
    // Reads a canvas file. The file is parsed in the isolated child process first and only what the child wrote
    // back with this program's own writer is read here. False, with the canvas untouched and a message, when the
    // file is missing or cannot be read; unreadable (when given) tells the second case.
    bool LoadField(const wxString& path, wxWindow* parent, bool* unreadable = nullptr);
    // Canvas files above this size are refused before anything is allocated for them.
    static constexpr unsigned long long kMaxCanvasFileBytes = 64ull << 20;
    // Writes through a temporary file renamed over the old one; false (with a log line) when it cannot be written.
    bool SaveCanvas(const std::string& path);
    bool OpenCanvas(wxWindow* parent);
    bool SaveFieldAs(wxWindow* parent);
    // The path a "Save Field As" choice is written to: ".cnv" is added unless the name already ends in it.
    static wxString CanvasSavePath(const wxString& chosen);
    void EmitJson(wxJSONValue& parent) const;
    void ConvertJson(const wxJSONValue& canvas);
    // Why a "canvas" object cannot be drawn (a member of the wrong type, a size or grid out of range, with the
    // absent members taken from this canvas); empty when ConvertJson may read it.
    std::string CheckJson(const wxJSONValue& canvas) const;
    // Why a canvas of this size and grid (per axis: feet, major distance in feet, minor divisions) cannot be
    // drawn; null when it can. The canvas file, the JSON reader and the canvas editor judge by the same limits.
    static const char* CheckExtent(const double feet[2], const double majorDistance[2], const double minorDivisions[2]);
    wxString GetFieldTypeName() const;

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // OpenGL drawing of the canvas (field view context current).
    void CreateGrid();
    void CreateField();
    void CallGridList() const;
    void DrawField();
    void DrawSkybox();
    // The sky box (when asked), the field and the bull pen, as DrawSkybox and DrawField draw them; the first two
    // from the pixels they drew last while nothing they are drawn from has changed (crv::field::BackdropCopy).
    void DrawBackdrop(bool skybox);
    bool IsGLReady() const { return _glReady; }
    GLuint GetFieldList() const { return _fieldList; }
    GLuint GetGridList() const { return _gridList; }
    GLuint GetTickList() const { return _tickList; }

    // Canvas textures.
    // Starts reading the pictures CreateTextures needs on worker threads, when the textures are still to be
    // made: called as the field view is built, so that they are decoded by the time its GL context is ready.
    void StartTextureDecode();
    // The textures the first picture of a field view may show: the ground the settings choose, its numbers, the
    // equipment's. The rest follows in CreateLaterTextures.
    void CreateTextures();
    // What the first picture cannot show (the sky of the 3D view, the other ground, the performers' symbols),
    // made once after it; whatever draws one of them first makes them then. Needs the GL context current.
    void CreateLaterTextures();
    void CreateSkyboxTextures();
    void CreateHighlighterTextures();
    void CreateMarbleTextures();
    // The ground of one set (0 grass, 1 paper): its detail, ground and line textures.
    void CreateGrassTextures(int set);
    void CreateFieldNumbersTextures();
    // Loads the field numbers of one set (0 grass, 1 paper) the first time a field is made with it. Before the
    // first picture, each comes without its kHeldNumberLevels largest levels: a new texture's memory is cleared
    // and paged in by the software rasteriser, 16 MB for the six whole chains, none of it seen in that picture.
    // The whole chains follow in CreateLaterTextures, or before any drawing that could show the missing levels.
    void LoadFieldNumberSet(int set);
    static constexpr size_t kHeldNumberLevels = 2;
    bool HasHeldNumberLevels() const { return !_heldNumbers.empty(); }
    // Whether drawing under the current matrices and viewport shrinks a texture of that many texels a field unit
    // by at least that factor everywhere (a top view's; a perspective one never counts as shrunk).
    static bool ShrinksAtLeast(double texelsPerUnit, double factor);
    void CreateDotTexture();
    bool CreateSelectionTexture(wxImage& image, const wxString& file, GLuint& texture, GLuint& list, float halfSize);
    void CreateMarbleTexture(const wxString& file, GLuint& texture, GLuint& list, float halfSize);
    bool CreateRGBGLTexture(GLuint& texture, const wxString& file, wxBitmapType type);
    static bool LoadAndSizeTextureForGL(const wxString& file, wxImage& image, float fraction[2]);
    bool LoadFloorTexture(const wxString& file);
    void ClearFloorTexture();
    GLuint GetSkyboxTexture(int face) const { return _skyboxTextures[face]; }
    GLuint GetGrassTexture() const { return _grassTexture; }
    GLuint GetPaperTexture() const { return _paperTexture; }
    GLuint GetFloorTexture() const { return _floorTexture; }
    const wxBitmap& GetHighlighterBitmap() const { return _highlighterBitmap; }
    GLuint GetFieldNumberList(int index) const { return _fieldNumberLists[index]; }
    bool IsFieldNumberSetLoaded(int set) const { return set >= 0 && set < 2 && _fieldNumberSetsLoaded[set]; }
    // The folder the skybox faces were last taken from ("bitmaps/Skybox/GrassBox/" and so on).
    const wxString& GetSkyboxFolder() const { return _skyboxFolder; }

    // Canvas symbols.
    void DrawMarble(const VECTOR3& point, GLuint texture, float halfSize);
    void DrawBlueMarble(const VECTOR3& point);
    void DrawGreenMarble(const VECTOR3& point);
    void DrawOrangeMarble(const VECTOR3& point);
    void DrawRedMarble(const VECTOR3& point);
    void DrawYellowMarble(const VECTOR3& point);
    void DrawDot();
    void DrawCircleHighlight();
    void DrawDiamondHighlight();
    void DrawTriangleHighlight();
    void DrawHighlightBitmap(wxDC& dc, int x, int y);
    bool DrawScenery(int renderMode);
    // The box around an editor preview: walls fading from light blue to white, a blue ceiling, a white floor.
    void DrawPreviewBackdrop();
    // Performer markers: names of every marker image found, and lookups that load on first use.
    void ListPerformerMarkers();
    const std::map<wxString, std::shared_ptr<PerformerMarker>>& GetPerformerMarkers() const { return _markers; }
    PerformerMarker* FindPerformerMarker(const wxString& name);
    PerformerMarker* FindCharMarker(wxChar c);
    // The performer marker image of that name (a file of the marker folders) tinted by the colour; an invalid
    // image, with a log line, when no marker images are found or the name is none of theirs.
    wxImage CreatePerformerMarkerBitmap(const wxString& markerName, const VECTOR4& colour);
    // The marker file name of a character ("A.png", "aa.png" for "a", "pnd.png" for "#", "ast.png" otherwise).
    static wxString CharMarkerName(wxChar c);
    // A text of marker glyphs (grid labels, performer labels) centred on the current origin.
    void DrawGLChars(const wxString& text);

    // The canvas on a page (page view, printing, PDF); leaves the page origin of the field centre.
    void DrawCanvas(wxDC& dc, bool toPdf);
    void DrawCanvasOnDC(wxDC& dc, bool pdf) { DrawCanvas(dc, pdf); }

private:
    // Reads canvas archive bytes into this canvas and writes them back: the reply of the isolated child.
    std::string prv_CanonicalCanvas(const std::string& bytes);

public:
    // Names the reading process's job of a canvas file.
    static void RegisterReadingJob();
    // The canvas as the reading process starts from it: a file of an older version leaves what it does not hold
    // as the canvas has it, there as in a read here (misc::ReadingContext).
    std::string StateForReading() const;
    void TakeStateForReading(const std::string& state);

private:
    friend class boost::serialization::access;
    Gui();
    ~Gui();

    struct Record;
    void prv_ApplyRecord(const Record& r, unsigned int version);
    void prv_SetUp(bool withGL);
    void prv_Rebuild();
    void prv_CalculateGridAlignX();
    void prv_CalculateGridAlignY();
    void prv_CreateCanvasFonts();
    void prv_DeleteCanvasFonts();
    // Deletes the lists and textures this object made, when the context they were made in is current.
    void prv_ReleaseGL();
    void prv_DeleteTextures();
    void prv_DrawSkyAndField(bool skybox);
    void prv_DrawFootballMarkings(
        const CanvasColourSet& colours, GLuint lineTexture, const GLuint* numberLists, bool textured);
    // Starts decoding a floor's field numbers (0 grass, 1 paper) unless they are loaded or already decoding.
    void prv_StartFieldNumberDecode(int set);
    // The held levels go up now when drawing the field could sample them; UploadHeld... always.
    void prv_EnsureNumbersCanDraw();
    void prv_UploadHeldNumberLevels();
    // A picture of CreateTextures: from the decoding started ahead when it has it, else read now.
    bool prv_LoadTextureImage(wxImage& image, const wxString& file, wxBitmapType type = wxBITMAP_TYPE_ANY);
    // A marble's texture in the current style, made first when the later textures are still to come.
    GLuint prv_MarbleTexture(int colour);
    wxString prv_SkyboxFolder() const;
    void prv_CompileSymbolQuad(GLuint list, GLuint texture, float halfSize, bool alphaEnvironment);
    bool prv_FindFile(wxString& path) const;
    void prv_DrawPageGrid(wxDC& dc, bool toPdf, float F, float G, float mx, float my, float nx);
    void prv_DrawPageFootball(wxDC& dc, bool toPdf, float F, float G, float my);

    // Canvas definition.
    std::unique_ptr<BullPen> _bullPen;
    std::unique_ptr<Selection> _selection;
    std::unique_ptr<BezierRenderer> _bezierRenderer;
    wxString _canvasName = "NONE";
    int _selectionType = crv::code::SELECTION_RECT;
    float _scale = 1.0f;
    float _halfWidth = 18.0f;
    float _halfDepth = 8.0f;
    float _hashOffset = 2.0f;
    int _pageOrigin[2] = { 0, 0 };
    int _snapSize = crv::code::SNAP_STEP;
    bool _snappingOn = true;
    float _widthGridOrigin = 0.0f;
    int _widthAlignment = ALIGN_WIDTH_CENTRE;
    float _depthGridOrigin = 0.0f;
    int _depthAlignment = ALIGN_DEPTH_FRONT_SIDELINE;
    int _minorDivisions[2] = { 4, 4 };
    float _majorDistance[2] = { 7.5f, 7.5f };
    std::unique_ptr<CanvasGridIterator> _depthIterator;
    std::unique_ptr<CanvasGridIterator> _widthIterator;
    CanvasGridNumbering _numbering;
    CanvasColourSet _paperColours;
    CanvasColourSet _grassColours;
    wxColour _pageColours[4];
    int _pageOutlineWidth = 12;
    int _gridType = GRID_TYPE_600;
    int _fieldType = FIELD_COLLEGE;
    short _marbleStyle = 1;
    wxBitmap _floorBitmap;
    wxString _floorImageName;
    bool _useFloorImage = false;
    float _floorFraction[2] = { 1.0f, 1.0f };
    int _lightingValue = 40;

    // Drawing resources.
    bool _glContext = false; // InitGL ran with the field view's context: GL calls are allowed
    bool _glReady = false; // the display lists exist
    const void* _texturesContext = nullptr; // the GL context the textures were made in
    std::unique_ptr<wxFont> _largeFont;
    std::unique_ptr<wxFont> _smallFont;
    GLuint _tickList = 0;
    GLuint _gridList = 0;
    GLuint _fieldList = 0;
    crv::field::BackdropCopy _backdrop;
    std::array<GLuint, 12> _fieldNumberLists {};
    std::array<GLuint, 12> _fieldNumberTextures {};
    std::array<bool, 2> _fieldNumberSetsLoaded {};
    std::array<bool, 2> _groundSetsMade {};
    bool _laterTexturesMade = true; // false from CreateTextures until CreateLaterTextures ran
    std::array<std::unique_ptr<TextureImageLoader>, 2> _fieldNumberDecodes;
    // The decoded pictures of the last set uploaded, freed on a worker: giving their pages back to the system
    // takes milliseconds the first window would otherwise wait for.
    std::future<void> _fieldNumberRelease;
    // The pictures whose largest levels LoadFieldNumberSet held back, with their texture indices.
    std::vector<std::pair<int, TextureImageLoader::Image>> _heldNumbers;
    std::future<void> _heldNumberRelease;
    std::unique_ptr<ImagePrefetch> _texturePrefetch; // pictures of CreateTextures, decoded ahead of it
    GLuint _grassTexture = 0;
    GLuint _whiteLineTexture = 0;
    GLuint _floorTexture = 0;
    GLuint _grassDetailTexture = 0;
    GLuint _paperDetailTexture = 0;
    GLuint _cloudTexture = 0;
    GLuint _paperTexture = 0;
    GLuint _blackLineTexture = 0;
    std::array<GLuint, 6> _skyboxTextures {};
    wxString _skyboxFolder;
    wxBitmap _highlighterBitmap;
    GLuint _circleTexture = 0;
    GLuint _circleList = 0;
    wxImage _squareImage;
    GLuint _squareTexture = 0;
    GLuint _squareList = 0;
    wxImage _triangleImage;
    GLuint _triangleTexture = 0;
    GLuint _triangleList = 0;
    wxImage _dotImage;
    GLuint _dotTexture = 0;
    GLuint _dotList = 0;
    std::array<GLuint, 30> _marbleTextures {};
    std::map<wxString, std::shared_ptr<PerformerMarker>> _markers;

    static Gui* s_instance;
    static bool s_createTextures;
};

BOOST_CLASS_VERSION(Gui, 10)
