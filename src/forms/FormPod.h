#pragma once
// The container of a set of forms (a subset's forms, the clipboard, the selection): holds them in order and applies
// whole-selection edits to every form it holds.

#include "forms/BoundsAccumulator.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "model/ModelExtensions.h"

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <memory>
#include <string>

class Form;
class ObjectGroup;

class FormPod : public crv::SubsetFormsBase {
public:
    // A record claiming more forms than this is refused as damaged.
    static constexpr int MAX_FORMS = 100000;

    FormPod();
    ~FormPod() override;
    FormPod(const FormPod&) = delete;
    // Shares the other's forms, name and flags.
    FormPod& operator=(const FormPod& other);

    ObjectGroup& GetGroup() { return *group; }
    // False when a form of that name is already there (or the pointer is empty).
    bool AddForm(const std::shared_ptr<Form>& form);
    bool RemoveForm(const std::string& name);
    // Empty past the end.
    std::shared_ptr<Form> GetFormAt(int index) const;
    int GetNumberOfForms() const;
    // New, independent forms with the same names, dots and performers.
    void CopyFrom(const FormPod& other);
    // Inactive copies that carry no performers; the performers' records are left alone.
    FormPod& CopyFormsWithoutPerformers(const FormPod& other);
    void GetBounds(BoundsAccumulator& bounds) const;
    void MoveBy(const VECTOR3& offset);
    void DragExpandWidget(WidgetExpand& shared, const VECTOR3& point, int handle);
    void DragRotateWidget(WidgetRotate& shared, const VECTOR3& point, int handle, double angle);
    // The one form's own rotate handle; null (and a warning) unless the pod holds exactly one form.
    WidgetRotate* GetFirstWidgetRotate();
    void Rotate(double angle);
    void SetRotateAngle(float angle);
    void SetRotateCenter(const VECTOR3& point);
    const WidgetRotate& GetSelectionRotate() const { return selectionRotate; }
    const WidgetExpand& GetSelectionExpand() const { return selectionExpand; }

    // The whole-object record; the reader takes the older layout for drills before version 0.9.
    void SaveToArchive(boost::archive::text_oarchive& ar) const;
    void LoadFromArchive(boost::archive::text_iarchive& ar);
    void LoadFromArchive(boost::archive::text_iarchive& ar, float drillVersion);

    // What the drill model asks of a subset's forms.
    std::unique_ptr<crv::SubsetFormsBase> Clone() const override;
    void Assign(const crv::SubsetFormsBase& other) override;
    void Configure(const std::string& name, bool isCopy, bool notifyMembers) override;
    int GetCount() const override { return GetNumberOfForms(); }
    std::shared_ptr<GroupableObject> GetAt(int index) const override;
    std::shared_ptr<GroupableObject> FindByName(const std::string& name) const override;
    bool Add(std::shared_ptr<GroupableObject> form) override;
    bool RemoveByName(const std::string& name) override { return RemoveForm(name); }
    void Clear() override;
    // Mirrors every form about the centre of their common box.
    void Flip(int axis) override;
    void PlaceSelectionHandles(bool withRotate) override;
    void DrawSelectionHandles(int mode) override;
    void DragSelectionHandle(int handleName, const VECTOR3& point, int part) override;
    void Save(boost::archive::text_oarchive& ar) const override { SaveToArchive(ar); }
    void Load(boost::archive::text_iarchive& ar, float formatVersion) override { LoadFromArchive(ar, formatVersion); }
    // Drill JSON carries no forms: nothing is written or read.
    void EmitJson(wxJSONValue& subsetObject) const override { }
    void ConvertJson(const wxJSONValue& subsetObject) override { }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    // Adds a form read from a record; a name already taken gets a free number instead of losing the form.
    void prv_AddLoaded(const std::shared_ptr<Form>& form);

    std::unique_ptr<ObjectGroup> group;
    // The handles shared by the forms when the pod is a form selection; never written.
    WidgetRotate selectionRotate { 0.0 };
    WidgetExpand selectionExpand;
};

BOOST_CLASS_VERSION(FormPod, 0)
BOOST_CLASS_TRACKING(FormPod, boost::serialization::track_never)
