#include "forms/FormPod.h"

#include "forms/Form.h"
#include "foundation/Codes.h"
#include "model/DrillSetListSingleton.h"
#include "model/FieldPort.h"
#include "model/ObjectGroup.h"

#include <GL/gl.h>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <stdexcept>
#include <wx/log.h>

FormPod::FormPod()
    : group(std::make_unique<ObjectGroup>("FORMS", false, false, false))
{
}

FormPod::~FormPod() = default;

FormPod& FormPod::operator=(const FormPod& other)
{
    if (this != &other)
        *group = *other.group;
    return *this;
}

bool FormPod::AddForm(const std::shared_ptr<Form>& form)
{
    return form && group->Insert(form);
}

bool FormPod::RemoveForm(const std::string& name)
{
    return group->Remove(name);
}

std::shared_ptr<Form> FormPod::GetFormAt(int index) const
{
    return std::dynamic_pointer_cast<Form>(group->GetAt(index));
}

int FormPod::GetNumberOfForms() const
{
    return group->GetCount();
}

void FormPod::Clear()
{
    group->Clear();
}

void FormPod::CopyFrom(const FormPod& other)
{
    Clear();
    for (int i = 0; i < other.GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = other.GetFormAt(i))
            AddForm(form->Duplicate());
    }
}

FormPod& FormPod::CopyFormsWithoutPerformers(const FormPod& other)
{
    Clear();
    for (int i = 0; i < other.GetNumberOfForms(); ++i) {
        std::shared_ptr<Form> form = other.GetFormAt(i);
        if (!form)
            continue;
        std::shared_ptr<Form> copy = form->Duplicate();
        copy->SetInactiveState();
        copy->RemoveAllPerformers(false);
        AddForm(copy);
    }
    return *this;
}

void FormPod::GetBounds(BoundsAccumulator& bounds) const
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->GetBounds(bounds);
    }
}

void FormPod::PlaceSelectionHandles(bool withRotate)
{
    const int count = GetNumberOfForms();
    if (count == 0)
        return;
    BoundsAccumulator bounds;
    GetBounds(bounds);
    if (withRotate) {
        // One form turns on its own handle; several on one at the centre of their bounds.
        if (WidgetRotate* own = count == 1 ? GetFirstWidgetRotate() : nullptr) {
            selectionRotate = *own;
        } else if (!bounds.IsEmpty()) {
            selectionRotate.Drag(crv::ports::Field().SnapToGrid(bounds.GetCenter()), WidgetRotate::NAME_CENTER);
            selectionRotate.SetAngle(0.0);
        }
    }
    if (bounds.IsEmpty())
        return;
    selectionExpand.Drag(VECTOR3(bounds.GetMaxXPoint().x, bounds.GetMaxYPoint().y, 0.0f), WidgetExpand::CORNER_FIRST);
    selectionExpand.Drag(VECTOR3(bounds.GetMinXPoint().x, bounds.GetMinYPoint().y, 0.0f), WidgetExpand::CORNER_SECOND);
}

void FormPod::DrawSelectionHandles(int mode)
{
    if (GetNumberOfForms() == 0)
        return;
    glLoadName(WidgetRotate::NAME);
    selectionRotate.Draw(mode, true);
    // One form shows its own scale handle; several share this one.
    if (GetNumberOfForms() > 1) {
        glLoadName(WidgetExpand::NAME);
        selectionExpand.Draw(mode);
    }
}

void FormPod::DragSelectionHandle(int handleName, const VECTOR3& point, int part)
{
    if (GetNumberOfForms() == 0)
        return;
    const VECTOR3 raw(point.x, point.y, 0.0f);
    const VECTOR3 snapped = crv::ports::Field().SnapToGrid(raw);
    if (handleName == WidgetRotate::NAME) {
        if (part == WidgetRotate::NAME_CENTER) {
            // The forms move by the pivot's offset, so they must see the pivot where it was before it moves.
            DragRotateWidget(selectionRotate, snapped, part, 0.0);
            selectionRotate.Drag(snapped, part);
        } else {
            const double change = selectionRotate.Drag(raw, part);
            DragRotateWidget(selectionRotate, raw, WidgetRotate::NAME_HANDLE, change);
        }
        DrillSetListSingleton::GetInstance().SetRotationInfo(selectionRotate.GetAngleText());
        PlaceSelectionHandles(false);
    } else if (handleName == WidgetExpand::NAME) {
        DragExpandWidget(selectionExpand, snapped, part);
        selectionExpand.Drag(snapped, part);
        PlaceSelectionHandles(true);
    }
}

void FormPod::Flip(int axis)
{
    BoundsAccumulator bounds;
    GetBounds(bounds);
    const VECTOR3 centre = bounds.GetCenter();
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->Flip(axis, &centre);
    }
}

void FormPod::MoveBy(const VECTOR3& offset)
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->MoveBy(offset);
    }
}

void FormPod::DragExpandWidget(WidgetExpand& shared, const VECTOR3& point, int handle)
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->DragWithExpandWidget(shared, point, handle);
    }
}

void FormPod::DragRotateWidget(WidgetRotate& shared, const VECTOR3& point, int handle, double angle)
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->DragWithRotateWidget(shared, point, handle, angle);
    }
}

WidgetRotate* FormPod::GetFirstWidgetRotate()
{
    const int count = GetNumberOfForms();
    std::shared_ptr<Form> form = count == 1 ? GetFormAt(0) : nullptr;
    if (!form) {
        wxLogWarning("FormPod::GetFirstWidgetRotate - FormGroup size is not 1. FormGroup Size=%i.", count);
        return nullptr;
    }
    return &form->GetWidgetRotate();
}

void FormPod::Rotate(double angle)
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->Rotate(angle);
    }
}

void FormPod::SetRotateAngle(float angle)
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->SetRotateAngle(angle);
    }
}

void FormPod::SetRotateCenter(const VECTOR3& point)
{
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->SetRotateCenter(VECTOR2(point));
    }
}

void FormPod::SaveToArchive(boost::archive::text_oarchive& ar) const
{
    ar << *this;
}

void FormPod::LoadFromArchive(boost::archive::text_iarchive& ar)
{
    LoadFromArchive(ar, DrillSetListSingleton::GetInstance().GetDrillVersion());
}

void FormPod::LoadFromArchive(boost::archive::text_iarchive& ar, float drillVersion)
{
    if (drillVersion >= 0.9f) {
        ar >> *this;
        return;
    }
    short count = 0;
    ar >> count;
    if (count < 0)
        throw std::runtime_error("FormPod::LoadFromArchive: negative form count in the record");
    FormPod fresh;
    for (short i = 0; i < count; ++i)
        fresh.prv_AddLoaded(Form::LoadThisForm(ar));
    group->Clear();
    for (int i = 0; i < fresh.GetNumberOfForms(); ++i)
        group->Insert(fresh.group->GetAt(i));
}

void FormPod::prv_AddLoaded(const std::shared_ptr<Form>& form)
{
    if (!form)
        return;
    if (group->Contains(form->GetName())) {
        int set = 0;
        int subset = 0;
        int highest = 0;
        const bool parsed = ParseFormName(form->GetName(), &set, &subset, &highest);
        for (int i = 0; i < GetNumberOfForms(); ++i) {
            int s = 0;
            int u = 0;
            int n = 0;
            if (std::shared_ptr<Form> other = GetFormAt(i); other && ParseFormName(other->GetName(), &s, &u, &n))
                highest = std::max(highest, n);
        }
        std::string name;
        int extra = 0;
        do {
            ++extra;
            name = parsed ? "Form " + std::to_string(highest + extra) + " Set " + std::to_string(set) + " Subset "
                    + std::to_string(subset)
                          : form->GetName() + " (" + std::to_string(extra + 1) + ")";
        } while (group->Contains(name));
        wxLogWarning("FormPod::load: a second form named \"%s\" is kept as \"%s\"", form->GetName(), name);
        // The plain name only: the performers are not read yet, and their records still name the first form.
        form->GroupableObject::SetName(name);
    }
    group->Insert(form);
}

std::unique_ptr<crv::SubsetFormsBase> FormPod::Clone() const
{
    auto copy = std::make_unique<FormPod>();
    copy->Configure(group->GetName(), group->IsCopy(), group->GetNotifyMembers());
    copy->CopyFrom(*this);
    return copy;
}

void FormPod::Assign(const crv::SubsetFormsBase& other)
{
    if (const auto* pod = dynamic_cast<const FormPod*>(&other); pod && pod != this)
        CopyFrom(*pod);
}

void FormPod::Configure(const std::string& name, bool isCopy, bool notifyMembers)
{
    group->SetName(name);
    group->SetIsCopy(isCopy);
    group->SetNotifyMembers(notifyMembers);
}

std::shared_ptr<GroupableObject> FormPod::GetAt(int index) const
{
    return GetFormAt(index);
}

std::shared_ptr<GroupableObject> FormPod::FindByName(const std::string& name) const
{
    const int index = group->IndexOf(name);
    return index < 0 ? nullptr : GetAt(index);
}

bool FormPod::Add(std::shared_ptr<GroupableObject> form)
{
    return AddForm(std::dynamic_pointer_cast<Form>(form));
}

template <class Archive> void FormPod::save(Archive& ar, const unsigned int version) const
{
    int count = 0;
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (GetFormAt(i))
            ++count;
    }
    ar << count;
    for (int i = 0; i < GetNumberOfForms(); ++i) {
        if (std::shared_ptr<Form> form = GetFormAt(i))
            form->SaveThisForm(ar, version);
    }
}

template <class Archive> void FormPod::load(Archive& ar, const unsigned int /*version*/)
{
    int count = 0;
    ar >> count;
    if (count < 0 || count > MAX_FORMS)
        throw std::runtime_error("FormPod::load: the record claims " + std::to_string(count) + " forms");
    // Read into a fresh pod so that a record failing half way leaves this pod's forms as they were.
    FormPod fresh;
    for (int i = 0; i < count; ++i)
        fresh.prv_AddLoaded(Form::LoadThisForm(ar));
    group->Clear();
    for (int i = 0; i < fresh.GetNumberOfForms(); ++i)
        group->Insert(fresh.group->GetAt(i));
}

template void FormPod::save<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int) const;
template void FormPod::load<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
