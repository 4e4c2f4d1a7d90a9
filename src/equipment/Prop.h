#pragma once
// A single prop: a box with a colour and up to six face pictures, a cal3d model, or a cutout board whose picture
// shows only where it is opaque; drawn in the field view and on the page, and stored in drills and prop files.

#include "equipment/PropBase.h"
#include "equipment/PropModel.h"
#include "equipment/PropTexture.h"
#include "foundation/ArchiveTypes.h"

#include <array>
#include <boost/serialization/split_member.hpp>
#include <memory>
#include <string>
#include <wx/colour.h>

enum PropType { PROP_PRISM = 0, PROP_MODEL = 1, PROP_CUTOUT = 2 };
enum PropFace { FACE_FRONT = 0, FACE_BACK = 1, FACE_TOP = 2, FACE_LEFT = 3, FACE_RIGHT = 4, FACE_BOTTOM = 5 };

class Prop : public PropBase {
public:
    Prop();
    Prop(const VECTOR3& size, const VECTOR3& colour);
    // Copies everything but the model: a copy of a model prop draws as its box until its type is applied again.
    Prop(const Prop& other);
    Prop& operator=(const Prop& other);
    ~Prop() override;

    void ConvertJson(const wxJSONValue& value) override;
    void DrawDC(wxDC& dc, bool noHighlight, bool selected, float carrierAngle, const VECTOR3& carrierCentre) override;
    void DrawGL(int renderMode, bool highlighted, const VECTOR3& highlightColour, float lineWidth) override;
    void EmitJson(wxJSONValue& performer) const override;
    int GetPropKind() const override { return 0; }
    float GetStandHeightAt(const VECTOR3& point, const VECTOR3& carrierOrigin, float carrierAngle) const override;
    bool IsMulti() const override { return false; }
    bool IsStandable() const override { return _standable; }
    void SetStandable(bool standable) override { _standable = standable; }

    // The prop's own object in JSON (what EmitJson appends to the "props" array).
    wxJSONValue ToJson() const;

    void SetType(int type, bool force);
    bool LoadModel(const wxString& name);
    void UnloadModel();
    bool HasModel() const { return _model != nullptr; }
    void SetModelName(const wxString& name) { _modelName = name; }
    bool SetTextureFile(const wxString& path, int face, bool mirrorToBack);
    void SetTextureImage(const wxImage& image, int face);
    void SetFaceEnabled(int face, bool enabled);
    wxString GetFaceTextureFile(int face) const;
    void SetFaceTextureFile(int face, const wxString& path);
    const PropTexture& GetFace(int face) const { return _faces.at(static_cast<size_t>(face)); }
    void GenerateGLTexture(int face);
    void SetModelOpacity(float opacity);
    void BindFaceTexture(int face);
    void UnbindFaceTexture(int face);
    void DrawOutline(bool highlighted, const VECTOR3& highlightColour, float lineWidth);
    // The power-of-two rule of the canvas textures applied to a picture in memory; returns the covered part.
    static VECTOR2 FitImageForGL(wxImage& image);
    // Reads a prop record (a text archive of one prop) from bytes of outside origin, with lengths checked
    // against the bytes so a crafted record is refused instead of exhausting memory. False, with the reason, when
    // the record is refused; the prop may then be partly read.
    static bool ReadRecord(const std::string& bytes, Prop& prop, wxString* error = nullptr);

    void SetSize(const VECTOR3& size) { _size = size; }
    void SetColour(const VECTOR3& colour) { _colour = colour; }
    void SetAngle(float angle) { _angle = angle; }
    void SetPosition(const VECTOR3& position) { _position = position; }
    const VECTOR3& GetSize() const { return _size; }
    const VECTOR3& GetColour() const { return _colour; }
    int GetType() const { return _type; }
    const wxString& GetModelName() const { return _modelName; }
    float GetAngle() const { return _angle; }
    const VECTOR3& GetPosition() const { return _position; }
    wxColour GetColourWx() const;

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    friend class boost::serialization::access;
    bool prv_LoadImage(const wxString& path, wxImage& image);
    void prv_ApplyFaces(const std::array<PropTexture, 6>& read, int count, unsigned int version);

    VECTOR3 _size { 0.375f, 0.025f, 0.5f };
    VECTOR3 _colour { 1.0f, 1.0f, 0.0f };
    int _type = PROP_PRISM;
    wxString _modelName = "Marimba";
    std::array<PropTexture, 6> _faces;
    bool _standable = true;
    float _angle = 0.0f;
    VECTOR3 _position { 0.0f, 0.0f, 0.0f };
    std::unique_ptr<crv::PropModel> _model;
};

BOOST_CLASS_VERSION(Prop, 4)
BOOST_CLASS_EXPORT_KEY2(Prop, "Prop")
