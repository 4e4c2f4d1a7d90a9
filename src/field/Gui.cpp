#include "field/Gui.h"

#include "field/BullPen.h"
#include "field/Selection.h"
#include "foundation/BezierRenderer.h"
#include "foundation/DebugBuffer.h"
#include "model/SettingsPort.h"
#include "model/ViewsPort.h"
#include "motion/EquipmentPort.h"

#include <cmath>
#include <wx/intl.h>
#include <wx/log.h>

// Status lines of the canvas also reach the status bar.
#undef wxLOG_COMPONENT
#define wxLOG_COMPONENT "wx.frame"

Gui* Gui::s_instance = nullptr;
bool Gui::s_createTextures = true;

namespace {

struct Preset {
    int type;
    float widthFeet;
    float depthFeet;
    float hashOffset;
};

const Preset kPresets[] = {
    { FIELD_COLLEGE, 360.0f, 160.0f, 2.0f },
    { FIELD_HIGH_SCHOOL, 360.0f, 160.0f, 2.666f },
    { FIELD_PERFECT_COLLEGE, 360.0f, 157.5f, 1.875f },
    { FIELD_PERFECT_HIGH_SCHOOL, 360.0f, 157.5f, 2.625f },
    { FIELD_390, 390.0f, 195.0f, 2.55f },
    { FIELD_NFL, 360.0f, 160.0f, 0.925f },
};

const Preset* FindPreset(int type)
{
    for (const Preset& p : kPresets)
        if (p.type == type)
            return &p;
    return nullptr;
}

bool IsFootballResetType(int t)
{
    return t == FIELD_COLLEGE || t == FIELD_HIGH_SCHOOL || t == FIELD_PERFECT_COLLEGE || t == FIELD_PERFECT_HIGH_SCHOOL
        || t == FIELD_NFL;
}

int PageColourIndex(int id)
{
    switch (id) {
    case COLOUR_PAGE_LINES:
        return 0;
    case COLOUR_PAGE_MAJOR_GRID:
        return 1;
    case COLOUR_PAGE_MINOR_GRID:
        return 2;
    case COLOUR_PAGE_YARD_NUMBERS:
        return 3;
    default:
        return -1;
    }
}

// Axis code 16 or 17 to the index of the per-axis pairs; -1 for any other value.
int AxisIndex(int axis)
{
    return axis == GRID_AXIS_WIDTH ? 0 : axis == GRID_AXIS_DEPTH ? 1 : -1;
}

// The quarter-step count of a distance, to the nearest quarter with exactly one half going down.
double QuarterSteps(double distance, double quarter)
{
    if (quarter == 0.0)
        return 0.0;
    const double quarters = std::fabs(distance / quarter);
    const double m = std::floor(quarters);
    return m / 4.0 + (quarters - m > 0.5 ? 0.25 : 0.0);
}

} // namespace

Gui* Gui::GetInstance()
{
    if (!s_instance)
        s_instance = new Gui();
    return s_instance;
}

void Gui::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

Gui::Gui()
    : _bullPen(std::make_unique<BullPen>())
    , _selection(std::make_unique<SelectionRect>())
    , _bezierRenderer(std::make_unique<BezierRenderer>())
    , _depthIterator(std::make_unique<CanvasGridIterator>(this, false))
    , _widthIterator(std::make_unique<CanvasGridIterator>(this, true))
{
    wxLogStatus("Gui::Gui()");
}

Gui::~Gui()
{
    wxLogStatus("Gui::~Gui()");
    s_createTextures = true;
    prv_ReleaseGL();
    prv_DeleteCanvasFonts();
}

void Gui::InitGL()
{
    prv_SetUp(true);
}

void Gui::InitCanvas()
{
    prv_SetUp(false);
}

void Gui::AttachGL()
{
    _glContext = true;
    crv::gl::LookUpMultitexture();
    if (s_createTextures) {
        // The texture set-up starts a canvas without its floor image; this canvas keeps the one it has.
        const bool useFloorImage = _useFloorImage;
        const float fraction[2] = { _floorFraction[0], _floorFraction[1] };
        CreateTextures();
        s_createTextures = false;
        _useFloorImage = useFloorImage;
        _floorFraction[0] = fraction[0];
        _floorFraction[1] = fraction[1];
    }
    if (_useFloorImage && _floorTexture == 0 && !_floorImageName.empty()
        && !LoadFloorTexture(wxString(_floorImageName)))
        wxLogWarning("Gui::AttachGL: floor image %s could not be loaded", _floorImageName);
    // Lists of an earlier context went with it.
    _tickList = glGenLists(1);
    _gridList = glGenLists(1);
    _fieldList = glGenLists(1);
    _glReady = true;
    crv::ports::Equipment().CreateScenerySets();
    CreateGrid();
    CreateField();
}

void Gui::prv_SetUp(bool withGL)
{
    if (withGL) {
        _glContext = true;
        crv::gl::LookUpMultitexture();
    }
    _canvasName = "NONE";
    prv_DeleteCanvasFonts();
    _halfWidth = 18.0f;
    _halfDepth = 8.0f;
    _gridType = GRID_TYPE_600;
    // A new drill starts from the standard grid anchoring, whatever the last custom canvas used.
    _widthAlignment = ALIGN_WIDTH_CENTRE;
    _widthGridOrigin = 0.0f;
    _depthAlignment = ALIGN_DEPTH_FRONT_SIDELINE;
    _numbering = CanvasGridNumbering();
    if (withGL && s_createTextures) {
        CreateTextures();
        s_createTextures = false;
    }
    _majorDistance[0] = _majorDistance[1] = 7.5f;
    _minorDivisions[0] = _minorDivisions[1] = 4;
    SetFieldType(FIELD_COLLEGE, true);
    _snapSize = crv::code::SNAP_STEP;
    _snappingOn = true;
    if (withGL) {
        _tickList = glGenLists(1);
        _gridList = glGenLists(1);
        _fieldList = glGenLists(1);
        _glReady = true;
    }
    ResetPrintColours();
    ResetFieldColours();
    ResetPaperColours();
    _pageOutlineWidth = 12;
    _lightingValue = 40;
    crv::ports::Equipment().CreateScenerySets();
}

void Gui::Reinitialise()
{
    const bool withGL = _glReady;
    if (_glReady) {
        // The tick list is renewed with the others, so a new drill never leaves one behind.
        for (GLuint* list : { &_fieldList, &_gridList, &_tickList }) {
            if (*list != 0)
                glDeleteLists(*list, 1);
            *list = 0;
        }
        _glReady = false;
    }
    prv_DeleteCanvasFonts();
    prv_SetUp(withGL);
}

void Gui::prv_CreateCanvasFonts()
{
    // Only the page draws with them, so they are made when a page is first drawn, not with the field view's GL
    // set-up: sizing a font by its pixel height measures text, a cost the first painted window need not wait for.
    if (_largeFont && _smallFont)
        return;
    _largeFont = std::make_unique<wxFont>(wxFontInfo(wxSize(0, 80)).Family(wxFONTFAMILY_SWISS).Bold());
    _smallFont = std::make_unique<wxFont>(wxFontInfo(wxSize(0, 28)).Family(wxFONTFAMILY_SWISS).Bold());
}

void Gui::prv_DeleteCanvasFonts()
{
    _largeFont.reset();
    _smallFont.reset();
}

void Gui::prv_Rebuild()
{
    CreateGrid();
    CreateField();
}

void Gui::SetFieldType(int type, bool resetGrid)
{
    const int oldType = _fieldType;
    _fieldType = type;
    bool skyboxChanges = false;
    if (IsFootballResetType(type)) {
        if (resetGrid) {
            SetUseFloorImage(false);
            _floorImageName.clear();
            _canvasName = "NONE";
            _majorDistance[0] = _majorDistance[1] = 7.5f;
            _minorDivisions[0] = _minorDivisions[1] = 4;
        }
        skyboxChanges = oldType == FIELD_CUSTOM;
    } else if (type == FIELD_CUSTOM && oldType != FIELD_CUSTOM) {
        skyboxChanges = true;
        SetGridAlignDepthType(ALIGN_DEPTH_FRONT_SIDELINE, false);
    }
    if (skyboxChanges)
        CreateSkyboxTextures();

    if (const Preset* preset = FindPreset(type)) {
        _hashOffset = preset->hashOffset;
        SetFieldSize(preset->widthFeet, preset->depthFeet);
    } else if (type == FIELD_CUSTOM) {
        prv_Rebuild();
    } else {
        wxLogWarning("Gui::SetFieldType DEFAULTED, INVALID TYPE");
    }
}

void Gui::SetFieldSize(float widthFeet, float depthFeet)
{
    if (widthFeet != -1.0f)
        _halfWidth = widthFeet * 0.05f;
    if (depthFeet != -1.0f)
        _halfDepth = depthFeet * 0.05f;
    prv_CalculateGridAlignX();
    prv_CalculateGridAlignY();
    prv_Rebuild();
}

void Gui::prv_CalculateGridAlignX()
{
    switch (_widthAlignment) {
    case ALIGN_WIDTH_LEFT:
        _widthGridOrigin = -_halfWidth;
        break;
    case ALIGN_WIDTH_CENTRE:
        _widthGridOrigin = 0.0f;
        break;
    case ALIGN_WIDTH_RIGHT:
        _widthGridOrigin = _halfWidth;
        break;
    default:
        break;
    }
}

void Gui::prv_CalculateGridAlignY()
{
    if (_fieldType == FIELD_CUSTOM
        && (_depthAlignment == ALIGN_DEPTH_FRONT_HASH || _depthAlignment == ALIGN_DEPTH_BACK_HASH)) {
        wxLogWarning("Gui::prv_CalculateGridAlignY: Custom canvas cannot have depth grid alignment on a hash.");
        _depthAlignment = ALIGN_DEPTH_FRONT_SIDELINE;
    }
    switch (_depthAlignment) {
    case ALIGN_DEPTH_FRONT_SIDELINE:
        _depthGridOrigin = -_halfDepth;
        break;
    case ALIGN_DEPTH_FRONT_HASH:
        _depthGridOrigin = -_hashOffset;
        break;
    case ALIGN_DEPTH_CENTRE:
        _depthGridOrigin = 0.0f;
        break;
    case ALIGN_DEPTH_BACK_HASH:
        _depthGridOrigin = _hashOffset;
        break;
    case ALIGN_DEPTH_BACK_SIDELINE:
        _depthGridOrigin = _halfDepth;
        break;
    default:
        break;
    }
}

void Gui::SetGridAlignWidthType(int alignment, bool rebuild)
{
    if (alignment == _widthAlignment) {
        wxLogStatus("Gui::SetGridAlignWidthType: type not changing (%i).", alignment);
        return;
    }
    _widthAlignment = alignment;
    prv_CalculateGridAlignX();
    if (rebuild)
        prv_Rebuild();
}

void Gui::SetGridAlignDepthType(int alignment, bool rebuild)
{
    if (alignment == _depthAlignment) {
        wxLogStatus("Gui::SetGridAlignDepthType: type not changing (%i).", alignment);
        return;
    }
    _depthAlignment = alignment;
    prv_CalculateGridAlignY();
    if (rebuild)
        prv_Rebuild();
}

void Gui::SetGridAlignWidthOffset(float feet, bool rebuild)
{
    _widthGridOrigin = feet * 0.1f;
    _widthAlignment = ALIGN_WIDTH_CUSTOM;
    if (rebuild)
        prv_Rebuild();
}

void Gui::SetGridAlignDepthOffset(float feet, bool rebuild)
{
    _depthGridOrigin = feet * 0.1f;
    _depthAlignment = ALIGN_DEPTH_CUSTOM;
    if (rebuild)
        prv_Rebuild();
}

void Gui::SetGridDistanceBetweenMajorLines(float feet, int axis)
{
    const int a = AxisIndex(axis);
    if (a < 0)
        GetDebugBuffer() << "Gui::SetGridDistanceBetweenMajorLines DEFAULTED\n";
    else
        _majorDistance[a] = feet;
    prv_Rebuild();
}

void Gui::SetGridDistanceBetweenMajorLinesByDivisions(int count, int axis)
{
    const int n = count == 0 ? 1 : count;
    const int a = AxisIndex(axis);
    if (a < 0)
        GetDebugBuffer() << "Gui::SetGridDistanceBetweenMajorLinesByDivisions DEFAULTED\n";
    else
        _majorDistance[a] = GetHalfExtent(a) * 20.0f / static_cast<float>(n);
    prv_Rebuild();
}

void Gui::SerGridDivisionsBetweenMajorLines(int divisions, int axis)
{
    const int a = AxisIndex(axis);
    if (a < 0)
        GetDebugBuffer() << "Gui::SerGridDivisionsBetweenMajorLines DEFAULTED\n";
    else
        _minorDivisions[a] = divisions;
    prv_Rebuild();
}

int Gui::SetGridType(int type)
{
    if (type == GRID_TYPE_600 || type == GRID_TYPE_601)
        _gridType = type;
    else if (type == 0) {
        if (_gridType == GRID_TYPE_600)
            _gridType = 0;
        else if (_gridType == 0)
            _gridType = GRID_TYPE_600;
    } else
        wxLogError(" Gui::SetGridType: Wrong grid type=%i", type);
    CreateGrid();
    return _gridType;
}

void Gui::SetSnapMode(int snapSize)
{
    if (snapSize >= crv::code::SNAP_STEP && snapSize <= crv::code::SNAP_NONE)
        _snapSize = snapSize;
}

void Gui::SetSelectionType(int type)
{
    _selectionType = type;
    switch (type) {
    case crv::code::SELECTION_RECT:
        _selection = std::make_unique<SelectionRect>();
        break;
    case crv::code::SELECTION_LASSO:
        _selection = std::make_unique<SelectionBez>();
        break;
    case crv::code::SELECTION_DOT:
        _selection = std::make_unique<SelectionDot>();
        break;
    default:
        wxLogError("Gui::SetSelectionType: Switch Defaulted");
        break;
    }
}

void Gui::SetUseFloorImage(bool use)
{
    _useFloorImage = use;
    CreateField();
}

float Gui::GetMinorGridSpacing(int axisIndex) const
{
    const int divisions = _minorDivisions[axisIndex];
    return divisions != 0 ? _majorDistance[axisIndex] / static_cast<float>(divisions) : _majorDistance[axisIndex];
}

VECTOR3 Gui::SnapToGrid(const VECTOR3& p) const
{
    if (!_snappingOn || _snapSize == crv::code::SNAP_NONE)
        return p;
    const float origin[2] = { _widthGridOrigin, _depthGridOrigin };
    const float in[2] = { p.x, p.y };
    float out[2];
    for (int i = 0; i < 2; ++i) {
        const float base
            = _minorDivisions[i] != 0 ? _majorDistance[i] / (static_cast<float>(_minorDivisions[i]) * 10.0f) : 0.0f;
        float s;
        switch (_snapSize) {
        case crv::code::SNAP_STEP:
            s = base;
            break;
        case crv::code::SNAP_HALF_STEP:
            s = base / 2.0f;
            break;
        case crv::code::SNAP_QUARTER_STEP:
            s = base / 4.0f;
            break;
        default:
            return p;
        }
        const float r = in[i] - origin[i];
        float n = 0.0f;
        float f = 0.0f;
        if (s != 0.0f) {
            const float q = r / s;
            n = std::trunc(q);
            f = q - n;
        }
        float v = n * s;
        if (f > 0.5f)
            v += s;
        else if (f < -0.5f)
            v -= s;
        out[i] = v + origin[i];
    }
    return VECTOR3(out[0], out[1], 0.0f);
}

wxColour Gui::GetColour(int id) const
{
    const int page = PageColourIndex(id);
    if (page >= 0)
        return _pageColours[page];
    if (id >= 410)
        return wxColour();
    VECTOR4 v;
    if (id >= COLOUR_LINES && id <= COLOUR_MINOR_GRID)
        v = _grassColours[id - COLOUR_LINES + 1];
    else if (id == COLOUR_GROUND)
        v = _grassColours[CanvasColourSet::GROUND];
    return wxColour(static_cast<unsigned char>(static_cast<int>(v[0] * 255.0f)),
        static_cast<unsigned char>(static_cast<int>(v[1] * 255.0f)),
        static_cast<unsigned char>(static_cast<int>(v[2] * 255.0f)), 255);
}

void Gui::SetColour(int id, const wxColour& colour)
{
    if ((id >= COLOUR_LINES && id <= COLOUR_ALL_LINES) || id == COLOUR_GROUND) {
        SetColourVector(id, VECTOR4(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f, 1.0f));
        return;
    }
    const int page = PageColourIndex(id);
    if (page >= 0)
        _pageColours[page] = colour;
}

void Gui::SetColourVector(int id, const VECTOR4& colour)
{
    if (id >= COLOUR_LINES && id <= COLOUR_MINOR_GRID)
        _grassColours[id - COLOUR_LINES + 1] = colour;
    else if (id == COLOUR_GROUND)
        _grassColours[CanvasColourSet::GROUND] = colour;
    else if (id == COLOUR_ALL_LINES)
        for (int slot = CanvasColourSet::LINES; slot <= CanvasColourSet::MINOR_GRID; ++slot)
            _grassColours[slot] = colour;
    prv_Rebuild();
}

void Gui::ResetFieldColours()
{
    _grassColours[0] = VECTOR4(0.45f, 0.5f, 0.12f, 1.0f);
    _grassColours[1] = VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    _grassColours[2] = VECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    _grassColours[3] = VECTOR4(0.055f, 0.29f, 0.043f, 1.0f);
    _grassColours[4] = VECTOR4(0.176f, 0.36f, 0.094f, 1.0f);
    prv_Rebuild();
}

void Gui::ResetPaperColours()
{
    _paperColours[0] = VECTOR4(1.0f, 0.957f, 0.902f, 1.0f);
    _paperColours[1] = VECTOR4(0.594f, 0.614f, 0.661f, 1.0f);
    _paperColours[2] = VECTOR4(0.544f, 0.564f, 0.611f, 1.0f);
    _paperColours[3] = VECTOR4(0.65f, 0.65f, 0.792f, 1.0f);
    _paperColours[4] = VECTOR4(0.65f, 0.65f, 0.792f, 1.0f);
    prv_Rebuild();
}

void Gui::ResetPrintColours()
{
    _pageColours[0] = wxColour(110, 110, 110);
    _pageColours[1] = wxColour(140, 140, 140);
    _pageColours[2] = wxColour(170, 170, 170);
    _pageColours[3] = wxColour(140, 140, 140);
}

wxString Gui::GetHumanReadablePosition(const VECTOR3& point, wxString& depthText, bool abbreviated)
{
    if (_fieldType == FIELD_CUSTOM) {
        wxString widthText;
        _widthIterator->GetHumanReadable(point.x, widthText, abbreviated);
        _depthIterator->GetHumanReadable(point.y, depthText, abbreviated);
        return widthText;
    }
    using crv::GridName;
    auto name = [&](GridName n) { return crv::ports::Settings().GetGridName(n, abbreviated); };

    const float x = point.x;
    wxString side;
    if (x > 0.0f)
        side = name(GridName::StageLeft);
    else if (x < 0.0f)
        side = name(GridName::StageRight);
    const double ax = std::fabs(static_cast<double>(x));
    const double q5 = ax / 1.5;
    const double n5 = std::floor(q5);
    int yards = 5 * static_cast<int>(n5);
    wxString relation = name(GridName::Outside);
    if (q5 - n5 > 0.5) {
        yards += 5;
        relation = name(GridName::Inside);
    }
    // Beyond a goal line the nearest line is the goal line itself, the point lying outside it.
    if (yards > 50) {
        yards = 50;
        relation = name(GridName::Outside);
    }
    const auto quarter = [this](int axis) {
        return _minorDivisions[axis] != 0
            ? static_cast<double>(_majorDistance[axis]) / (_minorDivisions[axis] * 10.0) / 4.0
            : 0.0;
    };
    const double widthSteps = QuarterSteps(ax - yards * 0.3, quarter(0));
    wxString widthText;
    if (widthSteps != 0.0)
        widthText << wxString::Format("%4.2f", widthSteps) << " " << relation << " ";
    else
        widthText << _("On") << " ";
    widthText << wxString::Format("%d", 50 - yards) << " " << side;

    const double y = point.y;
    const double ay = std::fabs(y);
    const double h = _hashOffset;
    const double D = _halfDepth;
    const double mid = (D - h) / 2.0 + h;
    double reference;
    GridName refName;
    GridName rel;
    if (y >= 0.0) {
        if (ay < mid) {
            reference = h;
            refName = GridName::BackHash;
            rel = ay < h ? GridName::InFront : GridName::Behind;
        } else {
            reference = D;
            refName = GridName::BackSideline;
            rel = ay < D ? GridName::InFront : GridName::Behind;
        }
    } else if (ay < mid) {
        reference = -h;
        refName = GridName::FrontHash;
        rel = ay < h ? GridName::Behind : GridName::InFront;
    } else {
        reference = -D;
        refName = GridName::FrontSideline;
        rel = ay < D ? GridName::Behind : GridName::InFront;
    }
    const double depthSteps = QuarterSteps(std::fabs(reference - y), quarter(1));
    if (depthSteps != 0.0)
        depthText << wxString::Format("%4.2f", depthSteps) << " " << name(rel) << " " << name(refName);
    else
        depthText << "On " << name(refName);
    return widthText;
}

void Gui::SetModelEquipment(const wxString& modelSet, int index, int equipmentId)
{
    crv::ports::Views().SetModelEquipment(modelSet, index, equipmentId);
}
