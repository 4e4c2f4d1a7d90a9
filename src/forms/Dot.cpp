#include "forms/Dot.h"

#include "forms/Form.h"
#include "model/FieldPosition.h"
#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <wx/log.h>

Dot::Dot() = default;

Dot::Dot(std::weak_ptr<Form> parent)
    : parentForm(std::move(parent))
{
}

Dot::Dot(std::weak_ptr<Form> parent, const VECTOR3& point)
    : parentForm(std::move(parent))
    , position(new FieldPosition(point))
{
}

Dot::~Dot()
{
    delete position;
}

Dot& Dot::operator=(const Dot& other)
{
    if (this == &other)
        return *this;
    performerName = other.performerName;
    if (other.position)
        SetPosition(other.position->GetPosition());
    return *this;
}

std::shared_ptr<Performer> Dot::GetPerformer()
{
    if (performerName.empty())
        return nullptr;
    std::shared_ptr<Performer> performer = PerformerListSingleton::GetInstance().GetPerformerByName(performerName);
    if (!performer)
        performerName.clear();
    return performer;
}

std::string Dot::GetPerformerName()
{
    GetPerformer();
    return performerName;
}

bool Dot::HasPerformer()
{
    return GetPerformer() != nullptr;
}

void Dot::SetPerformer(const std::string& name)
{
    wxLogStatus("Dot::SetPerformer: performerName=%s", wxString(name));
    if (name == performerName) {
        wxLogWarning("Dot::SetPerformer: performer is already on this dot");
        return;
    }
    std::string formName;
    std::shared_ptr<Form> form = parentForm.lock();
    if (!form) {
        wxLogWarning("Dot::SetPerformer: parentForm doesn't exist");
    } else {
        formName = form->GetName();
        PopPerformer(formName);
    }
    performerName = name;
    if (std::shared_ptr<Performer> performer = GetPerformer()) {
        wxLogStatus("Dot::SetPerformer: formName = %s", wxString(formName));
        performer->SetFormW(formName);
        int set = 0;
        int subset = 0;
        int number = 0;
        ParseFormName(formName, &set, &subset, &number);
        wxLogStatus("Dot::SetPerformer: formName from Performer=%s, set=%i, subset=%i",
            wxString(performer->GetFormName(set, subset)), set, subset);
    }
}

void Dot::PopPerformer(const std::string& formName)
{
    wxLogStatus("Dot::PopPerformer formName=%s, performerName=%s", wxString(formName), wxString(performerName));
    std::shared_ptr<Form> form = parentForm.lock();
    if (form && !form->CanPopPerformers()) {
        wxLogStatus("Dot::PopPerformer should not pop");
    } else if (form) {
        wxLogStatus("Dot::PopPerformer popping performer");
        if (std::shared_ptr<Performer> performer = GetPerformer())
            performer->RemoveFormWithName(formName);
    }
    performerName.clear();
}

void Dot::SetPerformerForm(const std::string& formName)
{
    if (std::shared_ptr<Performer> performer = GetPerformer())
        performer->SetFormW(formName);
}

void Dot::MovePerformer()
{
    std::shared_ptr<Performer> performer = GetPerformer();
    if (!performer)
        return;
    int set = 1;
    int subset = 0;
    int number = 0;
    if (std::shared_ptr<Form> form = parentForm.lock())
        ParseFormName(form->GetName(), &set, &subset, &number);
    performer->SetPosition(GetPosition(), set, subset);
    performer->PlaceAtSubsetStart(set, subset);
}

VECTOR3 Dot::GetPosition() const
{
    return position ? position->GetPosition() : VECTOR3();
}

void Dot::SetPosition(const VECTOR3& point)
{
    if (position)
        position->SetPosition(point);
    else
        position = new FieldPosition(point);
}

template <class Archive> void Dot::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar& performerName;
    ar& position;
}

template void Dot::serialize<boost::archive::text_oarchive>(boost::archive::text_oarchive&, const unsigned int);
template void Dot::serialize<boost::archive::text_iarchive>(boost::archive::text_iarchive&, const unsigned int);
