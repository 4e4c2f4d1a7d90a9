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
#include <functional>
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
enum FormLock {
    FORM_LOCK_DOTS = crv::code::FORM_LOCK_DOTS,
    FORM_LOCK_LENGTH = crv::code::FORM_LOCK_LENGTH,
    FORM_LOCK_INTERVAL = crv::code::FORM_LOCK_INTERVAL
};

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
    // The nearest dot, and as the picked range the free dots for count performers around it, walking along the dot
    // list without wrapping (every kind but the circle).
    VECTOR3 FindNearestDots(const VECTOR3& point, int count) override;
    virtual void RemoveEmptyDots();
    virtual void Draw(int mode, bool formMode) = 0;
    // The scale handle of a selected form.
    virtual void DrawWidgets(int mode);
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
    void RestoreState(int nameCount, const std::vector<int>& names) override;
    void SetInactiveIfNormal() override;
    virtual void HandlePick(int nameCount, const std::vector<int>& names) { }
    // Fits the scale handle to the form's bounds and, with withRotate, puts the rotate handle at their centre.
    virtual void UpdateWidgets(bool withRotate);
    virtual void Rotate(double angle) = 0;
    virtual void DragRotateWidget(const VECTOR3& point, int handle);
    virtual void SaveThisForm(boost::archive::text_oarchive& ar, unsigned int version) = 0;
    virtual void Highlight();
    virtual void Unhighlight();
    // A hover highlights a form too, but only a range chosen by a drag of performers takes them on a release.
    void ChooseDotRange() override;
    void ClearDotRange() override;
    virtual void Select(bool openTool);
    void SetNormalState() override;
    void SetInactiveState() override;
    // Copies the common part; the kinds accept only a form of their own kind.
    virtual Form& operator=(const Form& other);
    // A form without dots gets one: on the first node of its outline when it has one (the kinds on a Bezier
    // path), else on the point.
    virtual void AddFirstDot(const VECTOR3& point);

    // Reads a type code and the record of that kind; throws std::runtime_error for an unknown code, since the
    // rest of the archive could not be read in step.
    static std::shared_ptr<Form> LoadThisForm(boost::archive::text_iarchive& ar);
    static std::shared_ptr<Form> CreateLineForm();

    int GetType() const { return type; }
    int GetState() const { return state; }
    bool IsSelected() const { return state == FORM_STATE_SELECTED; }
    bool HasDotRange() const override { return highlighted && dotRangeChosen; }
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
    // The dots in draw mode, the first in purple, and a highlighted picked range in blue with a line between its
    // ends.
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
    // FindNearestDots' range for count (2 or more) performers around the nearest dot k: along the row of dots,
    // without wrapping, by prv_GrowRange except from an end dot (the circle walks round its ring instead).
    virtual void prv_PickRangeAround(const VECTOR3& point, int k, int count);
    // Takes the nearest dot k and its nearer neighbour as the range, then grows it onto free dots, the upper end
    // first each round, until count dots are counted or both ends are closed by a taken dot or the walk's end;
    // next(i) and previous(i) give the dot past an end, -1 where the walk ends.
    void prv_GrowRange(const VECTOR3& point, int k, int count, const std::function<int(int)>& next,
        const std::function<int(int)>& previous);
    bool prv_IsFreeDot(int i) const;
    // Moves dot i to the point, appending it when i is one past the last dot (the kinds' CalculateDots walks).
    void prv_PlaceDot(size_t i, const VECTOR3& point);
    // Inserts a dot linked to this form at the index.
    Dot* prv_InsertDot(int index, const VECTOR3& point);
    // The line between the ends of a highlighted picked range, in draw mode.
    void prv_DrawPickedRange(int mode);
    // Each dot in the colour colourOf(i) sets, a little above the field.
    void prv_DrawEachDot(const std::function<void(size_t)>& colourOf);
    // Deletes dots from the end down to the count; a live form lets their performers go first.
    void prv_TrimDots(size_t count);
    // The label direction for a dot: a base vector turned by the angle, of length 1.
    static VECTOR2 prv_LabelDirection(double angle);
    // Puts the label of the performer on dot i at the form's angle there, turned to the form's label side and, with
    // alternating sides, to the other side on every second dot.
    void prv_SetDotLabel(Performer& performer, size_t i, double angle, float length, int set, int subset) const;
    // Sets the labels of the performers on the dots (only the selected ones unless all) for the current set and
    // subset: label(performer, dot index, set, subset).
    void prv_ForEachLabel(bool all, const std::function<void(Performer&, size_t, int, int)>& label) const;
    // The same with the labels turned as prv_SetDotLabel turns them, at angleAt(i) degrees on dot i.
    void prv_LabelAlong(bool all, float length, const std::function<double(size_t)>& angleAt) const;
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
    // Each kind shows the form's state in its own colour and line width (by default on its outline), and names
    // the tool that edits it.
    virtual void prv_SetLook(const VECTOR4& colour, float width);
    virtual int prv_ToolId() const = 0;
    // The Bezier path the dots of the kinds on one stand on (a clone's copies): it takes the form's state and
    // look, and holds the first dot.
    virtual Bezier* prv_Outline() { return nullptr; }
    // A red marker (a centre, a pivot) at the point.
    static void prv_DrawMarker(const VECTOR3& p);
    // The look of the forms on a Bezier path: the edited path's nodes while selected in form mode, with
    // selectedExtras, the dots, then the drawn path (its control points in form mode) under the path's pick name.
    void prv_DrawPathForm(int mode, bool formMode, const Bezier& edited, const Bezier& drawn,
        const std::function<void()>& selectedExtras = nullptr);
    // Gives path a copy of source's nodes and segments, first making one (withTwoNodes as in Bezier's
    // constructor) when it has none.
    static void prv_CopyPath(std::shared_ptr<Bezier>& path, const std::shared_ptr<Bezier>& source, bool withTwoNodes);
    // Hands a pick record to a Bezier path the form edits (what the path grabs for a later drag).
    static void prv_PickOnPath(Bezier& path, int nameCount, const std::vector<int>& names);
    // Splits a segment of the outline and lays the dots and performers on it again.
    bool prv_SplitOutlineSegment(int segment);
    // Moves every node of the outline by the offset.
    void prv_MoveOutlineBy(const VECTOR3& offset);
    // Refreshes the tool panel when the kind's tool is the current one.
    void prv_UpdateOwnTool();
    // SaveThisForm of every kind: the type code, then the kind's record.
    template <class Archive, class K> static void prv_SaveRecord(Archive& ar, const K& kind)
    {
        const int code = kind.type;
        ar << code;
        ar << kind;
    }
    // The other form as a K, null when it is of another kind or is this form: the assignments copy nothing then.
    template <class K> const K* prv_OtherAs(const Form& other) const
    {
        const K* kind = dynamic_cast<const K*>(&other);
        return kind == this ? nullptr : kind;
    }
    // A drag as MoveControlPoints gets it: the part picked (name 2) and its handle (name 3), how many names from
    // name 2 on a path's MoveHandle reads, and the point as given, snapped to the grid (z 0), and as the rotate
    // handle takes it (its centre snapped, its handle point not).
    struct ControlDrag {
        VECTOR3 raw;
        VECTOR3 snapped;
        VECTOR3 rotatePoint;
        int part;
        int handle;
        int handleCount;
    };
    static ControlDrag prv_ReadDrag(double x, double y, int nameCount, const std::vector<int>& names);
    // A copy of this form made by K's constructor from args, then assigned and its geometry made again.
    template <class K, class... Args> std::shared_ptr<Form> prv_DuplicateAs(Args&&... args) const
    {
        auto copy = std::make_shared<K>(std::forward<Args>(args)...);
        static_cast<Form&>(*copy) = *this;
        copy->RecalculateGeometry();
        return copy;
    }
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
    bool dotRangeChosen = false;
    bool groupOrderValid = false;
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(Form)
BOOST_CLASS_VERSION(Form, 4)
BOOST_CLASS_TRACKING(Form, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(Form, "Form")
