#pragma once
// The abstract shape of a subset that carries dots; the six kinds place the dots from their geometry and keep the
// performers of a group on them.

#include "forms/BoundsAccumulator.h"
#include "forms/Dot.h"
#include "forms/WidgetExpand.h"
#include "forms/WidgetRotate.h"
#include "foundation/Codes.h"
#include "foundation/VECTOR4.h"
#include "model/GroupableObject.h"
#include "model/ModelExtensions.h"

#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <memory>
#include <string>
#include <vector>

class Bezier;
class Group;
class Performer;
class PerformerGroup;

namespace boost::archive {
class text_oarchive;
class text_iarchive;
} // namespace boost::archive

// Type codes written in front of every form record.
enum FormType {
    FORM_BEZIER = 500,
    FORM_LINE = 501,
    FORM_CIRCLE = 502,
    FORM_BLOCK = 503,
    FORM_ARC = 504,
    FORM_CLONE = 505
};
// Selection states.
enum FormState {
    FORM_STATE_NORMAL = crv::code::FORM_STATE_NORMAL,
    FORM_STATE_SELECTED = crv::code::FORM_STATE_SELECTED,
    FORM_STATE_INACTIVE = crv::code::FORM_STATE_INACTIVE
};
// Lock ids taken by the kinds' SetLock.
enum FormLock { FORM_LOCK_DOTS = 539, FORM_LOCK_LENGTH = 540, FORM_LOCK_INTERVAL = 541 };
// Pick names of form parts and the two render modes, under the names the form kinds use.
enum FormPickName {
    FORM_PICK_FORM = crv::code::PICK_FORM,
    FORM_PICK_DOTS = crv::code::PICK_FORM_DOTS,
    FORM_PICK_BODY = crv::code::PICK_BODY,
    FORM_PICK_PATH = crv::code::PICK_FORM_PATH,
    FORM_PICK_PIVOT = crv::code::PICK_FORM_PIVOT
};
enum FormRenderMode { FORM_RENDER_DRAW = crv::code::RENDER_DRAW, FORM_RENDER_PICK = crv::code::RENDER_PICK };

// Reads set, subset and number from "Form n Set s Subset u" or "BullPen n Set s Subset u"; false (outputs untouched)
// for any other name.
bool ParseFormName(const std::string& name, int* set, int* subset, int* number);

class Form : public GroupableObject, public std::enable_shared_from_this<Form>, public crv::FormLinkBase {
public:
    // One pace in field units.
    static constexpr double PACE = 0.1875;
    // No kind places more dots than this: the walks count in 16 bits, and a record or a setter asking for more
    // is cut down with a warning instead of exhausting memory.
    static constexpr int MAX_DOTS = 65535;

    explicit Form(int formType);
    ~Form() override;
    Form(const Form&) = delete;

    // Slots 2 to 4 of the groupable object.
    void AddGroupName(std::string) override { }
    void RemoveGroupName(std::string) override { }
    // A new name makes the form a live one (it may pop performers) and is written into every performer on it.
    void SetName(std::string name) override;

    virtual void RecalculateGeometry() { }
    virtual VECTOR3 FindNearestDots(const VECTOR3& point, int count);
    virtual void RemoveEmptyDots();
    virtual void Draw(int mode, bool formMode) = 0;
    virtual void DrawWidgets(int mode) = 0;
    virtual void DragExpandWidget(const VECTOR3& point, int handle) { }
    virtual void CalculateDots() = 0;
    virtual void AdjustPerformerLabels(bool all) { }
    virtual void Flip(int axis, const VECTOR3* centre) { }
    virtual void GetBounds(BoundsAccumulator& bounds) = 0;
    bool GetFieldBounds(float& minX, float& minY, float& maxX, float& maxY) override;
    virtual std::shared_ptr<Form> Duplicate() = 0;
    virtual int GetNumberOfDots() { return static_cast<int>(dots.size()); }
    virtual void InsertGroup(Group* group);
    virtual void MoveControlPoints(double x, double y, int nameCount, const std::vector<int>& names) = 0;
    virtual void RestoreState(int nameCount, const std::vector<int>& names);
    virtual void SetInactiveIfNormal();
    virtual void HandlePick(int nameCount, const std::vector<int>& names) { }
    virtual void UpdateWidgets(bool withRotate) { }
    virtual void Rotate(double angle) = 0;
    virtual void DragRotateWidget(const VECTOR3& point, int handle);
    virtual void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) = 0;
    virtual void Highlight();
    virtual void Unhighlight();
    virtual void Select(bool openTool);
    void SetNormalState() override;
    void SetInactiveState() override;
    // Copies the common part; the kinds accept only a form of their own kind.
    virtual Form& operator=(const Form& other);
    virtual void AddFirstDot(const VECTOR3& point);

    // Reads a type code and the record of that kind; throws std::runtime_error for an unknown code, since the
    // rest of the archive could not be read in step.
    static std::shared_ptr<Form> LoadThisForm(boost::archive::text_iarchive& ar);
    static std::shared_ptr<Form> CreateLineForm();

    int GetType() const { return type; }
    int GetState() const { return state; }
    bool IsSelected() const { return state == FORM_STATE_SELECTED; }
    bool HasDotRange() const override { return highlighted; }
    bool GetLabelSide() const { return labelSide; }
    void SetLabelSide(bool side) { labelSide = side; }
    bool GetAlternateSides() const { return alternateSides; }
    void SetAlternateSides(bool alternate) { alternateSides = alternate; }
    bool CanPopPerformers() const { return canPopPerformers; }
    void SetCanPopPerformers(bool can) { canPopPerformers = can; }
    bool HasGroupOrder() const { return groupOrderValid; }
    void SetHasGroupOrder(bool valid) { groupOrderValid = valid; }
    WidgetRotate& GetWidgetRotate() { return rotateWidget; }
    WidgetExpand& GetWidgetExpand() { return expandWidget; }
    int GetPickedFirst() const { return pickedDotRange[0]; }
    int GetPickedLast() const { return pickedDotRange[1]; }
    void SetPickedDotRange(int first, int last);
    const std::vector<int>& GetGroupDotIndices() const { return groupDotIndices; }
    // Read access to the dots for callers outside the kinds (views, tests, undo).
    int GetDotCount() const { return static_cast<int>(dots.size()); }
    Dot* GetDot(int index) const;
    VECTOR3 GetDotPosition(int index) const;

    VECTOR3 FindNearestDot(const VECTOR3& point, int* index);
    VECTOR3 FindNearestEmptyDot(const VECTOR3& point);
    void DrawDots(int mode);
    void DeleteAllDots(bool removeFromPerformers);
    void RelinkDots();

    // Applying a handle shared by several selected forms.
    void DragWithExpandWidget(const WidgetExpand& shared, const VECTOR3& point, int handle);
    void DragWithRotateWidget(const WidgetRotate& shared, const VECTOR3& point, int handle, double angle);
    void MoveBy(const VECTOR3& offset) override;
    void SetRotateAngle(const float& degrees) { rotateWidget.SetAngle(degrees); }
    void SetRotateCenter(const VECTOR2& centre) { rotateWidget.SetCenter(centre); }

    // Performers on the dots.
    void MoveAllPerformers();
    void AdjustLabelsIfEnabled();
    void ShiftPerformers(int places);
    void ReversePerformers();
    void ReverseSelectedPerformers();
    bool SwapPerformerOnDot(const std::shared_ptr<Performer>& a, const std::shared_ptr<Performer>& b);
    void RemoveAllPerformers(bool pop);
    void RemoveAllPerformersExceptGroup(Group* keep, bool pop);
    void RemovePerformerByName(std::string name);
    bool PutPerformerOnDot(std::string name, int index);
    int GetDotIndexOfPerformer(std::string name);
    int GetNumberOfPerformers();
    // A new group named like the form holding, in dot order, every performer on a dot; the caller owns it.
    PerformerGroup* CreatePerformerGroup();

    // What the set list asks of a form through the model's interface.
    int GetFormState() const override { return state; }
    void SetSelectedState() override { Select(false); }
    std::vector<std::string> GetPerformerNames() const override;
    bool RemovePerformer(const std::string& performerName) override;
    std::shared_ptr<GroupableObject> CloneForm(bool withPerformers) const override;

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

protected:
    // The steps every kind but the circle shares after the base InsertGroup: the members go on the picked range or
    // after it. Returns the indices of the dots made for the group.
    std::vector<int> prv_PlaceGroupOnRange(Group* group);
    // Appends a dot linked to this form at the point.
    Dot* prv_AppendDot(const VECTOR3& point);
    // Inserts a dot linked to this form at the index.
    Dot* prv_InsertDot(int index, const VECTOR3& point);
    // Deletes dots from the end down to the count; a live form lets their performers go first.
    void prv_TrimDots(size_t count);
    // The label direction for a dot: a base vector turned by the angle, of length 1.
    static VECTOR2 prv_LabelDirection(double angle);
    // Puts the label of the performer on dot i at the form's angle there, turned to the form's label side and, with
    // alternating sides, to the other side on every second dot.
    void prv_SetDotLabel(Performer& performer, size_t i, double angle, float length, int set, int subset) const;
    // The point a flip mirrors about: the given centre, else the centre of the form's bounds.
    VECTOR3 prv_FlipCentre(const VECTOR3* centre);
    // Mirrors a point about the centre across the axis (0 mirrors x, 1 mirrors y).
    template <class Point> static void prv_MirrorPoint(Point& p, int axis, const VECTOR3& c)
    {
        if (axis == 0)
            p.x = 2.0f * c.x - p.x;
        else
            p.y = 2.0f * c.y - p.y;
    }
    // The kinds' common look change on SetInactiveState: the open tool of the kind drops the form.
    void prv_NotifyToolDeactivated(int toolId);
    void prv_OpenTool(int toolId);
    // Each kind shows the form's state in its own colour and line width, and names the tool that edits it.
    virtual void prv_SetLook(const VECTOR4& colour, float width) = 0;
    virtual int prv_ToolId() const = 0;
    // The kinds drawn along an editable path switch that path's state with the form's.
    virtual Bezier* prv_Outline() { return nullptr; }
    // The nearest dot and the range of free dots for count performers around it, walking along the dot list
    // without wrapping (line, arc, block, multi-curve and clone forms).
    VECTOR3 prv_FindNearestDotsInRow(const VECTOR3& point, int count);
    // Name i of a pick record, -1 when absent.
    static int prv_Name(const std::vector<int>& names, size_t i) { return i < names.size() ? names[i] : -1; }
    // Clamps a dot count read from a record or computed by a setter into 0 ... MAX_DOTS.
    static int prv_ClampDotCount(double count, const char* where);

    std::vector<Dot*> dots;
    WidgetRotate rotateWidget { 0.0 };
    WidgetExpand expandWidget;
    std::vector<int> groupDotIndices;
    int pickedDotRange[2] = { 0, 0 };
    int state = FORM_STATE_INACTIVE;
    bool labelSide = true;
    bool alternateSides = false;
    bool canPopPerformers = true;
    int type;
    bool highlighted = false;
    bool groupOrderValid = false;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Form)
BOOST_CLASS_VERSION(Form, 4)
BOOST_CLASS_TRACKING(Form, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(Form, "Form")
