#include "equipment/Prop.h"

#include "equipment/EquipmentGL.h"
#include "equipment/ModelsPort.h"
#include "foundation/ArchiveHeader.h"
#include "foundation/BoundedTextIArchive.h"
#include "foundation/MiscFiles.h"
#include "foundation/MiscPaths.h"
#include "foundation/VectorFunctions.h"
#include "model/SettingsPort.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <cal3d/corematerial.h>
#include <cal3d/coremodel.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sstream>

BOOST_CLASS_EXPORT_IMPLEMENT(Prop)

namespace {

const char* const kFaceKeys[6] = { "front", "back", "top", "left", "right", "bottom" };

double prv_Number(const wxJSONValue& v)
{
    return v.IsDouble() ? v.AsDouble() : double(v.AsInt());
}

// A model name from a file or a document is looked up in "data/Pit/" only: any folder part is dropped.
wxString prv_BareModelName(wxString name)
{
    crv::misc::NormalizePathSeparators(name);
    const wxFileName fn(name);
    return fn.GetDirCount() > 0 || fn.IsAbsolute() || name.Contains(wxFileName::GetPathSeparator()) ? fn.GetName()
                                                                                                    : name;
}

} // namespace

Prop::Prop() = default;

Prop::Prop(const VECTOR3& size, const VECTOR3& colour)
    : _size(size)
    , _colour(colour)
{
}

Prop::Prop(const Prop& other)
    : PropBase(other)
    , _size(other._size)
    , _colour(other._colour)
    , _type(other._type)
    , _modelName(other._modelName)
    , _faces(other._faces)
    , _standable(other._standable)
    , _angle(other._angle)
    , _position(other._position)
{
}

Prop& Prop::operator=(const Prop& other)
{
    if (this == &other)
        return *this;
    UnloadModel();
    _size = other._size;
    _colour = other._colour;
    _type = other._type;
    _modelName = other._modelName;
    if (_type == PROP_MODEL)
        LoadModel(_modelName);
    _faces = other._faces;
    _standable = other._standable;
    _angle = other._angle;
    _position = other._position;
    return *this;
}

Prop::~Prop()
{
    UnloadModel();
}

void Prop::SetType(int type, bool force)
{
    if (type == _type && !force)
        return;
    if (_type == PROP_MODEL)
        UnloadModel();
    _type = type;
    if (_type == PROP_MODEL) {
        LoadModel(_modelName);
    } else {
        for (int f = FACE_FRONT; f <= FACE_RIGHT; ++f)
            _faces[static_cast<size_t>(f)].Reset();
    }
}

bool Prop::LoadModel(const wxString& name)
{
    UnloadModel();
    const wxFileName fn(name);
    const wxString file = fn.GetDirCount() > 0 || fn.IsAbsolute() ? name : "data/Pit/" + name + ".cfg";
    if (!wxFileName::FileExists(file))
        return false;
    _model = crv::ports::Models().LoadPropModel(file);
    return _model != nullptr;
}

void Prop::UnloadModel()
{
    _model.reset();
}

void Prop::SetModelOpacity(float opacity)
{
    if (_type != PROP_MODEL || !_model || !_model->GetCoreModel())
        return;
    CalCoreModel* core = _model->GetCoreModel();
    const unsigned char a = static_cast<unsigned char>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f);
    const CalCoreMaterial::Color c { 255, 255, 255, a };
    for (int i = 0; i < core->getCoreMaterialCount(); ++i) {
        if (CalCoreMaterial* m = core->getCoreMaterial(i)) {
            m->setAmbientColor(c);
            m->setDiffuseColor(c);
            m->setSpecularColor(c);
        }
    }
}

bool Prop::prv_LoadImage(const wxString& path, wxImage& image)
{
    if (!wxFileName::FileExists(path)) {
        wxLogError("Prop::prv_LoadImage: image %s Does Not Exist!", path);
        return false;
    }
    wxImage loaded;
    {
        wxLogNull quiet;
        loaded.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    if (!loaded.IsOk()) {
        wxLogError("Prop::prv_LoadImage: image %s exists but will not load.", path);
        return false;
    }
    image = loaded;
    return true;
}

VECTOR2 Prop::FitImageForGL(wxImage& image)
{
    const int limit = 2048;
    const int w = image.GetWidth(), h = image.GetHeight();
    if (w > limit || h > limit) {
        image.Rescale(limit, limit, wxIMAGE_QUALITY_HIGH);
        return VECTOR2(1.0f, 1.0f);
    }
    auto pow2 = [](int side) {
        int p = 2;
        while (p < side)
            p *= 2;
        return p;
    };
    const int nw = pow2(w), nh = pow2(h);
    if (nw != w || nh != h)
        image.Resize(wxSize(nw, nh), wxPoint(0, 0), 0, 0, 0);
    return VECTOR2(float(w) / float(nw), float(h) / float(nh));
}

bool Prop::SetTextureFile(const wxString& pathIn, int face, bool mirrorToBack)
{
    if (face < 0 || face > FACE_BOTTOM)
        return false;
    wxString path = pathIn;
    crv::misc::NormalizePathSeparators(path);
    if (path.empty())
        return false;
    wxString inProps = crv::misc::GetPropsDir(true) + wxFileName(path).GetFullName();
    // A drill from a show archive names its pictures by their "Props" entries: found there without complaint.
    if (!wxFileName::FileExists(path) && wxFileName::FileExists(inProps))
        path = inProps;
    wxImage image;
    bool ok = prv_LoadImage(path, image);
    if (!ok) {
        ok = path != inProps && prv_LoadImage(inProps, image);
        if (!ok && crv::misc::FindMissingFile(inProps))
            ok = prv_LoadImage(inProps, image);
        if (ok)
            path = inProps;
    }
    if (!ok)
        return false;
    PropTexture& target = _faces[static_cast<size_t>(face)];
    wxImage fitted = image.Copy();
    target.scale = FitImageForGL(fitted);
    target.image = fitted;
    target.path = path;
    GenerateGLTexture(face);
    if (mirrorToBack && _type == PROP_CUTOUT && face == FACE_FRONT) {
        PropTexture& back = _faces[FACE_BACK];
        wxImage mirrored = image.Mirror(true);
        back.scale = FitImageForGL(mirrored);
        back.image = mirrored;
        back.path.clear();
        GenerateGLTexture(FACE_BACK);
    }
    return true;
}

void Prop::SetTextureImage(const wxImage& image, int face)
{
    if (face < 0 || face > FACE_BOTTOM)
        return;
    PropTexture& target = _faces[static_cast<size_t>(face)];
    target.image = image;
    target.path.clear();
    target.scale = VECTOR2(1.0f, 1.0f);
    GenerateGLTexture(face);
}

void Prop::SetFaceEnabled(int face, bool enabled)
{
    if (face >= 0 && face <= FACE_BOTTOM)
        _faces[static_cast<size_t>(face)].enabled = enabled;
}

wxString Prop::GetFaceTextureFile(int face) const
{
    return face >= 0 && face <= FACE_BOTTOM ? _faces[static_cast<size_t>(face)].path : wxString();
}

void Prop::SetFaceTextureFile(int face, const wxString& path)
{
    if (face >= 0 && face <= FACE_BOTTOM)
        _faces[static_cast<size_t>(face)].path = path;
}

void Prop::GenerateGLTexture(int face)
{
    PropTexture& target = _faces[static_cast<size_t>(face)];
    const bool alpha = target.image.IsOk() && target.image.HasAlpha() && _type == PROP_CUTOUT;
    target.SetTexture(crv::misc::CreateRGBATexture(target.image, alpha));
}

wxColour Prop::GetColourWx() const
{
    return wxColour(static_cast<unsigned char>(_colour.x * 255), static_cast<unsigned char>(_colour.y * 255),
        static_cast<unsigned char>(_colour.z * 255), 255);
}

float Prop::GetStandHeightAt(const VECTOR3& point, const VECTOR3& carrierOrigin, float carrierAngle) const
{
    if (!_standable)
        return 0.0f;
    const VECTOR2 offset = VectorRotate(VECTOR2(_position.x, _position.y), carrierAngle);
    const VECTOR2 centre(carrierOrigin.x + offset.x, carrierOrigin.y + offset.y);
    const VECTOR2 local = VectorRotate(VECTOR2(point.x - centre.x, point.y - centre.y), -(carrierAngle + _angle));
    if (-_size.x < local.x && local.x < _size.x && -_size.y < local.y && local.y < _size.y)
        return 2.0f * _size.z;
    return 0.0f;
}

// ---- drawing -------------------------------------------------------------------------------------------------

void Prop::BindFaceTexture(int face)
{
    const PropTexture& f = _faces[static_cast<size_t>(face)];
    if (!crv::ports::Settings().GetPropTextures() || !f.enabled)
        return;
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, f.textureName);
}

void Prop::UnbindFaceTexture(int face)
{
    const PropTexture& f = _faces[static_cast<size_t>(face)];
    if (crv::ports::Settings().GetPropTextures() && f.enabled)
        glPopAttrib();
}

namespace {
struct Corners {
    VECTOR3 c[8];
};

Corners prv_Corners(const VECTOR3& size)
{
    const float X = size.x, Y = size.y, H = 2.0f * size.z;
    return { { { -X, -Y, 0 }, { -X, -Y, H }, { X, -Y, H }, { X, -Y, 0 }, { X, Y, 0 }, { X, Y, H }, { -X, Y, H },
        { -X, Y, 0 } } };
}
} // namespace

void Prop::DrawOutline(bool highlighted, const VECTOR3& highlightColour, float lineWidth)
{
    if (_type != PROP_PRISM && !highlighted)
        return;
    const Corners k = prv_Corners(_size);
    if (highlighted)
        glColor3f(highlightColour.x, highlightColour.y, highlightColour.z);
    else
        glColor3f(0.0f, 0.0f, 0.0f);
    glLineWidth(lineWidth);
    static const int edges[12][2] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 0, 3 },
        { 0, 7 }, { 1, 6 }, { 2, 5 }, { 4, 7 } };
    glBegin(GL_LINES);
    for (const auto& e : edges) {
        glVertex3f(k.c[e[0]].x, k.c[e[0]].y, k.c[e[0]].z);
        glVertex3f(k.c[e[1]].x, k.c[e[1]].y, k.c[e[1]].z);
    }
    glEnd();
    glLineWidth(1.0f);
}

void Prop::DrawGL(int /*renderMode*/, bool highlighted, const VECTOR3& highlightColour, float lineWidth)
{
    glPushMatrix();
    glTranslatef(_position.x, _position.y, _position.z);
    glRotatef(_angle, 0.0f, 0.0f, 1.0f);
    if (_type == PROP_MODEL && _model) {
        _model->Render(true);
        if (highlighted)
            DrawOutline(highlighted, highlightColour, lineWidth);
        glPopMatrix();
        return;
    }
    const Corners k = prv_Corners(_size);
    const bool cutout = _type == PROP_CUTOUT;
    if (cutout) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.7f);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor3f(_colour.x, _colour.y, _colour.z);
    if (cutout)
        glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
    glLineWidth(1.0f);

    struct FaceQuad {
        int face;
        int c[4];
    };
    static const FaceQuad quads[]
        = { { FACE_BOTTOM, { 7, 0, 3, 4 } }, { FACE_BACK, { 5, 4, 7, 6 } }, { FACE_LEFT, { 2, 3, 4, 5 } },
              { FACE_RIGHT, { 6, 7, 0, 1 } }, { FACE_FRONT, { 1, 0, 3, 2 } }, { FACE_TOP, { 6, 1, 2, 5 } } };
    for (const FaceQuad& q : quads) {
        if (q.face == FACE_BOTTOM && !cutout)
            continue;
        if (q.face == FACE_BACK && cutout && !_faces[FACE_BACK].enabled)
            continue;
        const VECTOR2 st = _faces[static_cast<size_t>(q.face)].scale;
        const float tc[4][2] = { { 0, 0 }, { 0, st.y }, { st.x, st.y }, { st.x, 0 } };
        BindFaceTexture(q.face);
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(tc[i][0], tc[i][1]);
            glVertex3f(k.c[q.c[i]].x, k.c[q.c[i]].y, k.c[q.c[i]].z);
        }
        glEnd();
        UnbindFaceTexture(q.face);
    }
    DrawOutline(highlighted, highlightColour, lineWidth);
    glPopMatrix();
    if (cutout)
        glDisable(GL_ALPHA_TEST);
}

void Prop::DrawDC(wxDC& dc, bool noHighlight, bool selected, float carrierAngle, const VECTOR3& carrierCentre)
{
    const float total = carrierAngle + _angle;
    const VECTOR2 offset = VectorRotate(VECTOR2(_position.x, _position.y), carrierAngle);
    const float cx = offset.x * 100.0f + carrierCentre.x;
    const float cy = -offset.y * 100.0f + carrierCentre.y;
    const float hx = _size.x * 100.0f, hy = _size.y * 100.0f;
    const VECTOR2 corners[4] = { { -hx, -hy }, { hx, -hy }, { hx, hy }, { -hx, hy } };
    wxPoint points[4];
    for (int i = 0; i < 4; ++i) {
        const VECTOR2 r = VectorRotate(corners[i], -total);
        points[i] = wxPoint(static_cast<int>(r.x), static_cast<int>(r.y));
    }
    crv::ports::SettingsPort& settings = crv::ports::Settings();
    if (selected && !noHighlight) {
        dc.SetPen(*wxRED_PEN);
        dc.SetBrush(*wxRED_BRUSH);
    } else {
        const wxColour colour = settings.GetColourAllPerformers() ? settings.GetPerformerPrintColour() : GetColourWx();
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    }
    dc.DrawPolygon(4, points, static_cast<int>(cx), static_cast<int>(cy), wxODDEVEN_RULE);
}

// ---- JSON ----------------------------------------------------------------------------------------------------

wxJSONValue Prop::ToJson() const
{
    wxJSONValue object;
    (_size * 20.0f).ToJson(object["size"], true);
    _colour.ToJson(object["color"], true);
    object["type"] = _type == PROP_PRISM ? "rectangularPrism" : _type == PROP_MODEL ? "model" : "cutout";
    if (_type == PROP_MODEL) {
        object["modelName"] = _modelName;
    } else {
        wxJSONValue images(wxJSONTYPE_OBJECT);
        for (int f = 0; f < 6; ++f) {
            if (!_faces[static_cast<size_t>(f)].enabled)
                continue;
            wxJSONValue face;
            face["path"] = _faces[static_cast<size_t>(f)].path;
            images[kFaceKeys[f]] = face;
        }
        object["images"] = images;
    }
    object["isStandable"] = _standable;
    object["angle"] = static_cast<double>(_angle);
    (_position * 10.0f).ToJson(object["position"], false);
    return object;
}

void Prop::EmitJson(wxJSONValue& performer) const
{
    performer["props"].Append(ToJson());
}

void Prop::ConvertJson(const wxJSONValue& value)
{
    const wxJSONValue& size = value["size"];
    _size = VECTOR3(
        float(prv_Number(size[0]) / 20.0), float(prv_Number(size[1]) / 20.0), float(prv_Number(size[2]) / 20.0));
    const wxString type = value["type"].AsString();
    const int t = type == "rectangularPrism" ? PROP_PRISM : type == "model" ? PROP_MODEL : PROP_CUTOUT;
    if (t == PROP_MODEL)
        _modelName = prv_BareModelName(value["modelName"].AsString());
    SetType(t, false);
    if (t != PROP_MODEL) {
        const wxJSONValue& images = value["images"];
        for (int f = 0; f < 6; ++f) {
            if (!images.HasMember(kFaceKeys[f]))
                continue;
            const bool mirror = f == FACE_FRONT && t == PROP_CUTOUT;
            if (SetTextureFile(images[kFaceKeys[f]]["path"].AsString(), f, mirror)) {
                SetFaceEnabled(f, true);
                if (mirror)
                    SetFaceEnabled(FACE_BACK, true);
            }
        }
    }
    const wxJSONValue& colour = value["color"];
    _colour = VECTOR3(float(prv_Number(colour[0])), float(prv_Number(colour[1])), float(prv_Number(colour[2])));
    SetStandable(value["isStandable"].AsBool());
    _angle = float(prv_Number(value["angle"]));
    const wxJSONValue& pos = value["position"];
    // z is written when it is not 0, so it is read back as well.
    _position = VECTOR3(float(prv_Number(pos[0]) / 10.0), float(prv_Number(pos[1]) / 10.0),
        pos.Size() > 2 ? float(prv_Number(pos[2]) / 10.0) : 0.0f);
}

// ---- archive -------------------------------------------------------------------------------------------------

template <class Archive> void Prop::save(Archive& ar, const unsigned int /*version*/) const
{
    ar& _size& _colour& _type& _modelName;
    for (const PropTexture& face : _faces)
        ar& face;
    ar& _standable& _angle& _position;
    ar& boost::serialization::base_object<PropBase>(*this);
}

template <class Archive> void Prop::load(Archive& ar, const unsigned int version)
{
    std::array<PropTexture, 6> read;
    int type = PROP_PRISM;
    bool isModel = false;
    wxString modelName = _modelName;
    int faceCount = 6;
    if (version <= 1) {
        VECTOR2 scales[3];
        bool enabled[3] = { false, false, false };
        std::string paths[3];
        for (auto& s : scales)
            ar& s;
        for (bool& e : enabled)
            ar& e;
        ar& _size& _colour;
        for (auto& p : paths)
            ar& p;
        if (version == 1)
            ar& isModel& modelName;
        for (int i = 0; i < 3; ++i) {
            read[size_t(i)].scale = scales[i];
            read[size_t(i)].enabled = enabled[i];
            read[size_t(i)].path = crv::misc::FromArchiveBytes(paths[i]);
        }
        faceCount = 3;
        if (version == 0)
            _size.z *= 0.5f; // version 0 stored the whole height
        type = isModel ? PROP_MODEL : PROP_PRISM;
    } else {
        ar& _size& _colour;
        if (version == 2)
            ar& isModel;
        else
            ar& type;
        ar& modelName;
        faceCount = version >= 4 ? 6 : 5;
        for (int i = 0; i < faceCount; ++i)
            ar& read[size_t(i)];
        if (version == 2)
            type = isModel ? PROP_MODEL : PROP_PRISM;
    }
    if (version >= 4) {
        ar& _standable& _angle& _position;
        ar& boost::serialization::base_object<PropBase>(*this);
    } else {
        _standable = false;
        _angle = 0.0f;
        _position = VECTOR3(0.0f, 0.0f, 0.0f);
    }
    if (version >= 1)
        modelName = prv_BareModelName(modelName);
    _modelName = modelName;
    _type = type;
    SetType(type, true);
    prv_ApplyFaces(read, faceCount, version);
}

void Prop::prv_ApplyFaces(const std::array<PropTexture, 6>& read, int count, unsigned int version)
{
    if (version <= 1) {
        for (int i = 0; i < count; ++i) {
            PropTexture& face = _faces[size_t(i)];
            if (SetTextureFile(read[size_t(i)].path, i, true)) {
                face.enabled = read[size_t(i)].enabled;
            } else {
                face.path.clear();
                face.enabled = false;
            }
        }
        return;
    }
    const bool backEmpty = read[FACE_BACK].path.empty();
    for (int i = 0; i < count; ++i) {
        PropTexture& face = _faces[size_t(i)];
        if (SetTextureFile(read[size_t(i)].path, i, backEmpty)) {
            face.enabled = read[size_t(i)].enabled;
        } else if (!(i == FACE_BACK && _type == PROP_CUTOUT && backEmpty)) {
            face.Reset();
        } else {
            face.enabled = read[size_t(i)].enabled;
        }
    }
}

template void Prop::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void Prop::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
template void Prop::load<crv::misc::BoundedTextIArchive>(crv::misc::BoundedTextIArchive&, const unsigned int);

bool Prop::ReadRecord(const std::string& bytes, Prop& prop, wxString* error)
{
    const crv::misc::ArchiveHeader header = crv::misc::ArchiveHeader::Check(bytes);
    if (!header.ok) {
        if (error)
            *error = wxString::FromUTF8(header.reason.c_str());
        return false;
    }
    try {
        std::istringstream in(bytes);
        crv::misc::BoundedTextIArchive ar(in);
        ar >> prop;
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = wxString::FromUTF8(e.what());
    }
    return false;
}
