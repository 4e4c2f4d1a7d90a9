// The canvas file (a text archive of the canvas), its dialogs, and the canvas object of drill JSON files.

#include "field/BullPen.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "foundation/AllocationCap.h"
#include "foundation/ArchiveHeader.h"
#include "foundation/ArchiveTypes.h"
#include "foundation/CheckedTextIArchive.h"
#include "foundation/IsolatedWork.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "foundation/OwnedPointerClaims.h"
#include "foundation/SafeSave.h"
#include "model/MessagesPort.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <charconv>
#include <cmath>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#undef wxLOG_COMPONENT
#define wxLOG_COMPONENT "wx.frame"

// Everything a canvas archive holds, read in full and checked before any of it reaches the canvas.
struct Gui::Record {
    float halfExtent[2] = { 18.0f, 8.0f };
    float hashOffset = 2.0f;
    int snapSize = crv::code::SNAP_STEP;
    int minorDivisions[2] = { 4, 4 };
    float majorDistance[2] = { 7.5f, 7.5f };
    bool haveColourSets = false;
    CanvasColourSet paper;
    CanvasColourSet grass;
    VECTOR4 oldColours[5];
    int gridType = GRID_TYPE_600;
    int fieldType = FIELD_COLLEGE;
    bool useFloorImage = false;
    float floorFraction[2] = { 1.0f, 1.0f };
    int marbleStyle = 1;
    std::string floorImageName;
    std::string pageColours[4];
    bool havePageColour425 = false;
    std::unique_ptr<BullPen> bullPen;
    bool widthCentred = true;
    float widthOrigin = 0.0f;
    int widthAlignment = ALIGN_WIDTH_CENTRE;
    float depthOrigin = 0.0f;
    int depthAlignment = ALIGN_DEPTH_FRONT_SIDELINE;
    CanvasGridNumbering numbering;
    int outlineWidth = 12;

    // Values the canvas cannot be drawn or used with: the reason, or empty when the record is usable.
    std::string Check(unsigned int version) const;
};

namespace {

constexpr float kMaxCanvasFeet = 10000.0f;
constexpr int kMaxMinorDivisions = 1000;

bool Finite(float v)
{
    return std::isfinite(v);
}

// A value of a JSON number (double or integer); false for anything else.
bool ReadNumber(const wxJSONValue& v, double& out)
{
    if (v.IsDouble())
        out = v.AsDouble();
    else if (v.IsNumber())
        out = static_cast<double>(v.AsInt64());
    else
        return false;
    return std::isfinite(out);
}

// Why a canvas of this size and grid (per axis: feet, major distance, minor divisions) cannot be drawn; null
// when it can. Doubles, so that a value read from a file is judged before it is narrowed.
const char* ExtentProblem(const double feet[2], const double majorDistance[2], const double minorDivisions[2])
{
    for (int a = 0; a < 2; ++a) {
        if (!std::isfinite(feet[a]) || feet[a] <= 0.0 || feet[a] > kMaxCanvasFeet)
            return "the canvas size is out of range";
        if (!std::isfinite(majorDistance[a]) || majorDistance[a] <= 0.0 || majorDistance[a] > kMaxCanvasFeet)
            return "a grid major distance is out of range";
        if (!(minorDivisions[a] >= 1.0 && minorDivisions[a] <= kMaxMinorDivisions))
            return "a grid division count is out of range";
        const float minor
            = static_cast<float>(majorDistance[a]) / static_cast<float>(static_cast<int>(minorDivisions[a]));
        if (static_cast<float>(feet[a]) * 3.0f / minor > static_cast<float>(CanvasGridIterator::kMaxLines))
            return "the grid has too many lines";
    }
    return nullptr;
}

// A member that is present must be a number; an absent one keeps value.
bool ReadOptionalNumber(const wxJSONValue& v, double& value)
{
    return v.IsNull() || ReadNumber(v, value);
}

} // namespace

const char* Gui::CheckExtent(const double feet[2], const double majorDistance[2], const double minorDivisions[2])
{
    return ExtentProblem(feet, majorDistance, minorDivisions);
}

std::string Gui::Record::Check(unsigned int version) const
{
    if (version > 10)
        return "the canvas was written by a newer version of the program";
    const double feet[2] = { halfExtent[0] * 20.0, halfExtent[1] * 20.0 };
    const double major[2] = { majorDistance[0], majorDistance[1] };
    const double minor[2] = { static_cast<double>(minorDivisions[0]), static_cast<double>(minorDivisions[1]) };
    if (const char* problem = ExtentProblem(feet, major, minor))
        return problem;
    if (!Finite(hashOffset) || !Finite(widthOrigin) || !Finite(depthOrigin) || !Finite(floorFraction[0])
        || !Finite(floorFraction[1]))
        return "a canvas value is not a number";
    if (fieldType < FIELD_COLLEGE || fieldType > FIELD_NFL)
        return "the field type is unknown";
    if (marbleStyle < 0 || marbleStyle > 2)
        return "the marble style is unknown";
    return std::string();
}

template <class Archive> void Gui::save(Archive& ar, const unsigned int /*version*/) const
{
    const float halfExtent[2] = { _halfWidth, _halfDepth };
    ar << halfExtent;
    ar << _hashOffset << _snapSize;
    ar << _minorDivisions << _majorDistance;
    ar << _paperColours << _grassColours;
    ar << _gridType << _fieldType;
    ar << _useFloorImage << _floorFraction;
    const int marble = _marbleStyle;
    ar << marble;
    const std::string floorName = crv::misc::ToArchiveBytes(_floorImageName);
    ar << floorName;
    for (const wxColour& c : _pageColours) {
        const std::string text = crv::misc::ToArchiveBytes(c.GetAsString(wxC2S_CSS_SYNTAX));
        ar << text;
    }
    const BullPen* pen = _bullPen.get();
    ar << pen;
    ar << _widthGridOrigin << _widthAlignment;
    ar << _depthGridOrigin << _depthAlignment;
    ar << _numbering;
    ar << _pageOutlineWidth;
}

template <class Archive> void Gui::load(Archive& ar, const unsigned int version)
{
    wxLogStatus("Gui::load");
    Record r;
    if (version == 0) {
        float discarded;
        ar >> discarded;
    }
    ar >> r.halfExtent;
    ar >> r.hashOffset >> r.snapSize;
    ar >> r.minorDivisions >> r.majorDistance;
    if (version <= 2) {
        for (VECTOR4& c : r.oldColours)
            ar >> c;
    } else {
        ar >> r.paper >> r.grass;
        r.haveColourSets = true;
    }
    ar >> r.gridType >> r.fieldType;
    ar >> r.useFloorImage >> r.floorFraction;
    ar >> r.marbleStyle;
    ar >> r.floorImageName;
    for (int i = 0; i < 3; ++i)
        ar >> r.pageColours[i];
    if (version >= 5) {
        ar >> r.pageColours[3];
        r.havePageColour425 = true;
    }
    if (version <= 5) {
        for (int i = 0; i < 16; ++i) {
            std::string discarded;
            ar >> discarded;
        }
    }
    if (version >= 2) {
        BullPen* pen = nullptr;
        ar >> pen;
        // The archive hands back the address of any object read before when the file says so: one read as part
        // of this record (on the stack) or of the canvas would be freed as the pen. It is refused, not taken.
        const auto* at = reinterpret_cast<const char*>(pen);
        const auto inside = [at](const auto& object) {
            const auto* start = reinterpret_cast<const char*>(&object);
            return at >= start && at < start + sizeof object;
        };
        if (pen && (inside(r) || inside(*this) || !crv::misc::OwnedPointerClaims::Claim(pen)))
            throw boost::archive::archive_exception(
                boost::archive::archive_exception::other_exception, "the canvas's pen is not an object of its own");
        r.bullPen.reset(pen);
    }
    if (version >= 10) {
        ar >> r.widthOrigin >> r.widthAlignment;
    } else if (version >= 4) {
        ar >> r.widthCentred;
    }
    if (version >= 7)
        ar >> r.depthOrigin >> r.depthAlignment;
    if (version >= 8)
        ar >> r.numbering;
    if (version >= 9)
        ar >> r.outlineWidth;

    const std::string problem = r.Check(version);
    if (!problem.empty()) {
        wxLogError("Gui::load: canvas refused: %s", wxString::FromUTF8(problem.c_str()));
        throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, problem.c_str());
    }
    prv_ApplyRecord(r, version);
    if (r.bullPen) {
        _bullPen = std::move(r.bullPen);
        _bullPen->FinishLoad();
    }
}

void Gui::prv_ApplyRecord(const Record& r, unsigned int version)
{
    _halfWidth = r.halfExtent[0];
    _halfDepth = r.halfExtent[1];
    _hashOffset = r.hashOffset;
    _snapSize = r.snapSize;
    for (int a = 0; a < 2; ++a) {
        _minorDivisions[a] = r.minorDivisions[a];
        _majorDistance[a] = r.majorDistance[a];
    }
    if (r.haveColourSets) {
        _paperColours = r.paper;
        _grassColours = r.grass;
    } else {
        const int slots[5] = { 1, 3, 2, 4, 0 };
        for (int i = 0; i < 5; ++i)
            _grassColours[slots[i]] = r.oldColours[i];
    }
    _gridType = r.gridType;
    SetFieldType(r.fieldType, false);
    _useFloorImage = r.useFloorImage;
    _floorFraction[0] = r.floorFraction[0];
    _floorFraction[1] = r.floorFraction[1];
    _marbleStyle = static_cast<short>(r.marbleStyle);
    _floorImageName = crv::misc::FromArchiveBytes(r.floorImageName);
    // In the isolated child only the values matter; the picture is loaded when the program reads them.
    if (_useFloorImage && !crv::misc::InIsolatedWork() && !LoadFloorTexture(_floorImageName))
        wxLogWarning("Gui::load: floor image %s could not be loaded", _floorImageName);
    for (int i = 0; i < (r.havePageColour425 ? 4 : 3); ++i) {
        wxColour c;
        if (c.Set(crv::misc::FromArchiveBytes(r.pageColours[i])))
            _pageColours[i] = c;
    }
    if (version >= 10) {
        _widthGridOrigin = r.widthOrigin;
        _widthAlignment = r.widthAlignment;
    } else if (version >= 4) {
        const int b = r.widthCentred ? ALIGN_WIDTH_CENTRE : ALIGN_WIDTH_LEFT;
        if (_widthAlignment == b)
            prv_CalculateGridAlignX();
        else
            SetGridAlignWidthType(b, false);
    } else {
        _widthGridOrigin = 0.0f;
        _widthAlignment = ALIGN_WIDTH_CENTRE;
    }
    if (version >= 7) {
        _depthGridOrigin = r.depthOrigin;
        _depthAlignment = r.depthAlignment;
    } else if (_depthAlignment != ALIGN_DEPTH_FRONT_SIDELINE) {
        SetGridAlignDepthType(ALIGN_DEPTH_FRONT_SIDELINE, false);
    } else {
        prv_CalculateGridAlignY();
    }
    if (version >= 8)
        _numbering = r.numbering;
    if (version >= 9)
        _pageOutlineWidth = r.outlineWidth;
}

template void Gui::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void Gui::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);

bool Gui::prv_FindFile(wxString& path) const
{
    crv::misc::NormalizePathSeparators(path);
    if (wxFileName::FileExists(path))
        return true;
    const wxString inCanvases = crv::misc::GetCanvasesDir(true) + wxFileName(path).GetFullName();
    if (wxFileName::FileExists(inCanvases)) {
        path = inCanvases;
        return true;
    }
    wxString chosen = path;
    if (crv::misc::FindMissingFile(chosen) && wxFileName::FileExists(chosen)) {
        path = chosen;
        return true;
    }
    return false;
}

namespace {

// Why a canvas file was refused: the archive library's code and text.
struct CanvasRefusal {
    long code = 0;
    std::string text;
};

CanvasRefusal Refusal(long code, std::string text)
{
    return CanvasRefusal { code, std::move(text) };
}

} // namespace

namespace {

constexpr char kCanvasJob[] = "canvas";

} // namespace

std::string Gui::prv_CanonicalCanvas(const std::string& bytes)
{
    // In the reading process: read into its canvas, then write it back with our own writer.
    try {
        const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(bytes.size()));
        std::istringstream in(bytes);
        crv::misc::CheckedTextIArchive ia(in);
        ia >> *this;
        std::ostringstream out;
        {
            boost::archive::text_oarchive oa(out);
            const Gui& self = *this;
            oa << self;
        }
        return "OK 0\n" + out.str();
    } catch (...) {
        return crv::misc::RefusalOf(std::current_exception());
    }
}

bool Gui::LoadField(const wxString& requested, wxWindow* parent, bool* unreadable)
{
    wxLogStatus("Gui::LoadField(path=%s)", requested);
    if (unreadable)
        *unreadable = false;
    wxString path = requested;
    if (!prv_FindFile(path)) {
        _canvasName = "NONE";
        return false;
    }
    wxFileName full(path);
    full.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    const wxString fullPath = full.GetFullPath();

    using boost::archive::archive_exception;
    std::optional<CanvasRefusal> refused;
    std::string bytes;
    if (!crv::misc::ReadFileBytes(fullPath, bytes, kMaxCanvasFileBytes)) {
        refused = Refusal(archive_exception::input_stream_error, "input stream error");
    } else if (const crv::misc::ArchiveHeader header = crv::misc::ArchiveHeader::Check(bytes); !header.ok) {
        refused = Refusal(header.errorCode, header.reason);
    } else {
        crv::misc::Isolation how = crv::misc::Isolation::Off;
        const std::optional<std::string> reply = crv::misc::RunIsolated(kCanvasJob, bytes, &how, StateForReading());
        if (how == crv::misc::Isolation::CouldNotStart) {
            refused = Refusal(archive_exception::input_stream_error, crv::misc::kCannotIsolateText);
        } else if (how == crv::misc::Isolation::Ran) {
            const std::string answer = reply.value_or(std::string());
            const size_t eol = answer.find('\n');
            std::istringstream head(answer.substr(0, eol == std::string::npos ? 0 : eol));
            std::string kind;
            long code = 0;
            head >> kind >> code;
            const std::string rest = eol == std::string::npos ? std::string() : answer.substr(eol + 1);
            if (kind == "OK")
                bytes = rest;
            else if (kind == "ARCHIVE")
                refused = Refusal(code, rest);
            else if (kind == "OTHER")
                refused = Refusal(-1, rest);
            else
                refused = Refusal(archive_exception::input_stream_error,
                    kind == "MEMORY" ? "the file asks for more memory than a canvas can need"
                                     : "the file is damaged: reading it failed or did not end");
        }
    }

    wxString message;
    if (!refused) {
        try {
            const crv::misc::AllocationCap cap(crv::misc::AllocationCap::ForInput(bytes.size()));
            std::istringstream in(bytes);
            crv::misc::CheckedTextIArchive ia(in);
            ia >> *this;
            _canvasName = fullPath;
            prv_Rebuild();
            return true;
        } catch (const boost::archive::archive_exception& e) {
            refused = Refusal(e.code, e.what());
        } catch (const std::exception& e) {
            refused = Refusal(-1, e.what());
        }
    }
    if (refused->text == crv::misc::kCannotIsolateText) {
        // Nothing is wrong with the file as far as anyone knows: say only why it was not read.
        message = _("Could not load the canvas file ") + fullPath + ":\n" + wxString::FromUTF8(refused->text.c_str());
        wxLogError("Gui::LoadField %s", message);
    } else if (refused->code >= 0) {
        message = _("Could not load the canvas file. It is not the right type or it is corrupt. ") + fullPath + "\n"
            + "Error code " + wxString::Format("%ld", refused->code) + ": " + wxString::FromUTF8(refused->text.c_str());
        wxLogError("Gui::LoadField EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s", refused->code,
            wxString::FromUTF8(refused->text.c_str()));
    } else {
        message = _("An unknown Error occurred while trying to load the file ") + fullPath
            + _(". It is not the right type or it is corrupt. ");
        wxLogError("%s", message);
    }
    if (unreadable)
        *unreadable = true;
    crv::ports::Messages().ShowError(message, _("Corvanta Error"), parent);
    return false;
}

wxString Gui::CanvasSavePath(const wxString& chosen)
{
    // The extension is compared without case, so "x.CNV" is not written as "x.CNV.cnv".
    if (wxFileName(chosen).GetExt().Lower() == "cnv")
        return chosen;
    return chosen + ".cnv";
}

bool Gui::SaveCanvas(const std::string& path)
{
    wxFileName full(wxString(path.c_str(), wxConvLibc));
    full.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE);
    const wxString target = full.GetFullPath();
    const wxString oldName = _canvasName;
    _canvasName = target;
    std::string problem;
    const bool written = crv::misc::WriteStdFileSafely(
        target,
        [this, &problem](std::ostream& out) {
            try {
                boost::archive::text_oarchive oa(out);
                const Gui& self = *this;
                oa << self;
            } catch (const std::exception& e) {
                problem = e.what();
                return false;
            }
            return true;
        },
        false);
    if (written)
        return true;
    _canvasName = oldName;
    wxLogError("Gui::SaveCanvas could not write %s%s", target,
        problem.empty() ? wxString() : ": " + wxString::FromUTF8(problem.c_str()));
    return false;
}

bool Gui::OpenCanvas(wxWindow* parent)
{
    wxFileDialog dialog(parent, _("Choose a Canvas to open"), crv::misc::GetCanvasesDir(true), wxEmptyString,
        _("Corvanta Canvas (*.cnv)|*.cnv|All Files (*.*)|*.*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition,
        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return LoadField(dialog.GetPath(), parent);
}

bool Gui::SaveFieldAs(wxWindow* parent)
{
    wxFileDialog dialog(parent, _("Save Field As"), crv::misc::GetCanvasesDir(true), wxEmptyString,
        _("Corvanta Field (*.cnv)|*.cnv|All Files (*.*)|*.*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition,
        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxString path = CanvasSavePath(dialog.GetPath());
    return SaveCanvas(std::string(path.mb_str(wxConvLibc)));
}

wxString Gui::GetFieldTypeName() const
{
    switch (_fieldType) {
    case FIELD_COLLEGE:
        return "collegeFootball";
    case FIELD_HIGH_SCHOOL:
        return "highSchoolFootball";
    case FIELD_PERFECT_COLLEGE:
        return "perfectCollegeFootball";
    case FIELD_PERFECT_HIGH_SCHOOL:
        return "perfectHighSchoolFootball";
    case FIELD_NFL:
        return "NFLFootball";
    default:
        return "custom";
    }
}

void Gui::EmitJson(wxJSONValue& parent) const
{
    wxJSONValue& canvas = parent["canvas"];
    canvas = wxJSONValue(wxJSONTYPE_OBJECT);
    VECTOR3(_halfWidth * 20.0f, _halfDepth * 20.0f, 0.0f).ToJson(canvas["size"], false);
    canvas["type"] = GetFieldTypeName();
    wxJSONValue& grid = canvas["grid"];
    const char* keys[2] = { "widthDivision", "depthDivision" };
    for (int a = 0; a < 2; ++a) {
        wxJSONValue& division = grid[keys[a]];
        division["majorDistance"] = static_cast<double>(_majorDistance[a]);
        division["minorDivisions"] = _minorDivisions[a];
        division["alignment"] = static_cast<double>(GetGridOrigin(a) * 10.0f);
    }
    if (_fieldType == FIELD_CUSTOM)
        _numbering.EmitJson(grid["widthDivision"], grid["depthDivision"]);
}

std::string Gui::CheckJson(const wxJSONValue& canvas) const
{
    if (!canvas.IsObject())
        return "the canvas is not an object";
    double feet[2] = { _halfWidth * 20.0, _halfDepth * 20.0 };
    const wxJSONValue& size = canvas["size"];
    if (!size.IsNull()
        && (!size.IsArray() || size.Size() < 2 || !ReadNumber(size[0], feet[0]) || !ReadNumber(size[1], feet[1])))
        return "the canvas size is not a pair of numbers";
    if (!canvas["type"].IsNull() && !canvas["type"].IsString())
        return "the canvas type is not a name";
    const wxJSONValue& grid = canvas["grid"];
    if (!grid.IsNull() && !grid.IsObject())
        return "the canvas grid is not an object";
    double major[2] = { _majorDistance[0], _majorDistance[1] };
    double minor[2] = { static_cast<double>(_minorDivisions[0]), static_cast<double>(_minorDivisions[1]) };
    const char* keys[2] = { "widthDivision", "depthDivision" };
    for (int a = 0; a < 2 && grid.IsObject(); ++a) {
        const wxJSONValue& division = grid[keys[a]];
        if (division.IsNull())
            continue;
        if (!division.IsObject() || !ReadOptionalNumber(division["majorDistance"], major[a])
            || !ReadOptionalNumber(division["minorDivisions"], minor[a]))
            return "a grid division is not an object of numbers";
    }
    const char* problem = ExtentProblem(feet, major, minor);
    return problem ? std::string(problem) : std::string();
}

void Gui::ConvertJson(const wxJSONValue& canvas)
{
    // A value the canvas cannot use keeps the current one, so a damaged file never leaves an unusable grid.
    const wxJSONValue& size = canvas["size"];
    float* halves[2] = { &_halfWidth, &_halfDepth };
    for (int a = 0; a < 2; ++a) {
        double feet = 0.0;
        if (ReadNumber(size[a], feet) && feet > 0.0 && feet <= kMaxCanvasFeet)
            *halves[a] = static_cast<float>(feet / 20.0);
        else
            wxLogWarning("Gui::ConvertJson: canvas size %d is missing or out of range; kept", a);
    }
    const wxString type = canvas["type"].AsString();
    _fieldType = FIELD_CUSTOM;
    if (type == "collegeFootball")
        _fieldType = FIELD_COLLEGE;
    else if (type == "perfectCollegeFootball")
        _fieldType = FIELD_PERFECT_COLLEGE;
    else if (type == "highSchoolFootball")
        _fieldType = FIELD_HIGH_SCHOOL;
    else if (type == "perfectHighSchoolFootball")
        _fieldType = FIELD_PERFECT_HIGH_SCHOOL;
    else if (type == "NFLFootball")
        _fieldType = FIELD_NFL;

    const wxJSONValue& grid = canvas["grid"];
    const char* keys[2] = { "widthDivision", "depthDivision" };
    float* origins[2] = { &_widthGridOrigin, &_depthGridOrigin };
    for (int a = 0; a < 2; ++a) {
        const wxJSONValue& division = grid[keys[a]];
        double v = 0.0;
        if (ReadNumber(division["majorDistance"], v) && v > 0.0 && v <= kMaxCanvasFeet)
            _majorDistance[a] = static_cast<float>(v);
        else
            wxLogWarning("Gui::ConvertJson: %s majorDistance is missing or out of range; kept", keys[a]);
        if (ReadNumber(division["minorDivisions"], v) && v >= 1.0 && v <= kMaxMinorDivisions)
            _minorDivisions[a] = static_cast<int>(v);
        else
            wxLogWarning("Gui::ConvertJson: %s minorDivisions is missing or out of range; kept", keys[a]);
        if (ReadNumber(division["alignment"], v))
            *origins[a] = static_cast<float>(v / 10.0);
    }
    if (_fieldType == FIELD_CUSTOM)
        _numbering.ConvertJson(grid["widthDivision"], grid["depthDivision"]);
}

std::string Gui::StateForReading() const
{
    std::ostringstream out;
    {
        boost::archive::text_oarchive oa(out);
        oa << *this;
    }
    return out.str();
}

void Gui::TakeStateForReading(const std::string& state)
{
    if (state.empty())
        return;
    std::istringstream in(state);
    boost::archive::text_iarchive ia(in);
    ia >> *this;
}

void Gui::RegisterReadingJob()
{
    crv::misc::RegisterReadingJob(kCanvasJob, [](std::string_view input, std::ostream& out) {
        // Only the parsed values go back: the floor picture is left to the program.
        crv::misc::MarkIsolatedWork();
        Gui* gui = GetInstance();
        gui->TakeStateForReading(crv::misc::ReadingContext());
        out << gui->prv_CanonicalCanvas(std::string(input));
    });
}
