#include "model/DrillSet.h"

#include "foundation/Codes.h"
#include "model/DrillSetListSingleton.h"
#include "model/GroupableObject.h"
#include "model/ModelExtensions.h"
#include "model/ModelJson.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "platform/json/wxJSONValue.h"

#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {
// The number after the first word of a form name ("Form 3 Set 2 Subset 0" gives 3); 0 when there is none.
int FormNumber(const std::string& name)
{
    int n = 0;
    return std::sscanf(name.c_str(), "%*s %d", &n) == 1 ? n : 0;
}

std::string FormName(int number, int set, int subset)
{
    return "Form " + std::to_string(number) + " Set " + std::to_string(set) + " Subset " + std::to_string(subset);
}
} // namespace

DrillSet::DrillSet()
{
    m_subsets.push_back(std::make_unique<Subset>());
}

DrillSet::DrillSet(const DrillSet& other)
{
    *this = other;
}

DrillSet& DrillSet::operator=(const DrillSet& other)
{
    if (this == &other)
        return *this;
    m_tempo = other.m_tempo;
    m_currentSubset = other.m_currentSubset;
    m_subsets.clear();
    for (const auto& s : other.m_subsets)
        m_subsets.push_back(std::make_unique<Subset>(*s));
    return *this;
}

DrillSet::~DrillSet() = default;

Subset* DrillSet::GetSubset(int index) const
{
    if (index == -1)
        index = m_currentSubset;
    if (index < 0 || index >= GetNumberOfSubsets())
        return nullptr;
    return m_subsets[index].get();
}

bool DrillSet::SetCurrentSubset(int index)
{
    if (index < 0 || index >= GetNumberOfSubsets())
        return false;
    if (index != m_currentSubset) {
        if (DrillSetListSingleton::GetInstance().FindDrillSet(-1) == this)
            DrillSetListSingleton::GetInstance().DeSelectAllForms(std::string());
        m_currentSubset = index;
    }
    return true;
}

int DrillSet::GetTotalCounts() const
{
    int total = 0;
    for (const auto& s : m_subsets)
        total += s->GetCounts();
    return total;
}

void DrillSet::SetTotalCounts(int total)
{
    if (m_subsets.size() == 1) {
        m_subsets.front()->SetCounts(total);
        return;
    }
    int others = 0;
    for (size_t i = 0; i + 1 < m_subsets.size(); ++i)
        others += m_subsets[i]->GetCounts();
    m_subsets.back()->SetCounts(std::max(1, total - others));
}

void DrillSet::InsertSubset(int index, std::unique_ptr<Subset> subset)
{
    if (!subset)
        return;
    index = std::clamp(index, 0, GetNumberOfSubsets());
    m_subsets.insert(m_subsets.begin() + index, std::move(subset));
    if (index <= m_currentSubset && GetNumberOfSubsets() > 1)
        ++m_currentSubset;
}

std::unique_ptr<Subset> DrillSet::RemoveSubset(int index)
{
    if (index < 0 || index >= GetNumberOfSubsets())
        return nullptr;
    auto removed = std::move(m_subsets[index]);
    m_subsets.erase(m_subsets.begin() + index);
    if (m_subsets.empty())
        m_subsets.push_back(std::make_unique<Subset>());
    if (m_currentSubset >= index && m_currentSubset > 0)
        --m_currentSubset;
    m_currentSubset = std::min(m_currentSubset, GetNumberOfSubsets() - 1);
    return removed;
}

void DrillSet::SwapSubset(int index, DrillSet& other, int otherIndex)
{
    if (index < 0 || index >= GetNumberOfSubsets() || otherIndex < 0 || otherIndex >= other.GetNumberOfSubsets())
        return;
    std::swap(m_subsets[index], other.m_subsets[otherIndex]);
}

Groups* DrillSet::GetCurrentSubsetGroups() const
{
    Subset* s = GetSubset(-1);
    return s ? &s->GetGroups() : nullptr;
}

int DrillSet::GetPageCount() const
{
    int pages = 1;
    for (size_t i = 1; i < m_subsets.size(); ++i)
        if (!m_subsets[i]->IsHalt())
            ++pages;
    return pages;
}

void DrillSet::GetPageScale(double& x, double& y) const
{
    GetSubset(-1)->GetPageScale(x, y);
}

void DrillSet::SetPageScale(double x, double y)
{
    GetSubset(-1)->SetPageScale(x, y);
}

void DrillSet::GetPageOffset(VECTOR2& out) const
{
    out = GetSubset(-1)->GetPageOffset();
}

void DrillSet::SetPageOffset(const VECTOR2& offset)
{
    GetSubset(-1)->SetPageOffset(offset);
}

bool DrillSet::AddForm(const std::shared_ptr<GroupableObject>& form, int setNumber, bool select)
{
    Subset* subset = GetSubset(-1);
    if (!form || !subset || !subset->GetForms()) {
        wxLogWarning("DrillSet::AddForm: no form, or no form support for the subset");
        return false;
    }
    auto& list = DrillSetListSingleton::GetInstance();
    list.DeSelectAllForms(std::string());
    crv::SubsetFormsBase& forms = *subset->GetForms();
    const int last = forms.GetCount() > 0 ? FormNumber(forms.GetAt(forms.GetCount() - 1)->GetName()) : 0;
    form->SetName(FormName(last + 1, setNumber, m_currentSubset));
    if (!forms.Add(form))
        return false;
    if (select) {
        if (auto* link = dynamic_cast<crv::FormLinkBase*>(form.get()))
            link->SetSelectedState();
        if (auto* selection = list.GetFormSelection())
            selection->Add(form);
    }
    return true;
}

void DrillSet::RemoveFormByName(const std::string& name)
{
    Subset* subset = GetSubset(-1);
    if (subset && subset->GetForms())
        subset->GetForms()->RemoveByName(name);
}

std::shared_ptr<GroupableObject> DrillSet::ConvertForm(const std::string& name)
{
    Subset* subset = GetSubset(-1);
    auto old = GetFormByName(name);
    auto* link = dynamic_cast<crv::FormLinkBase*>(old.get());
    if (!subset || !link) {
        wxLogError("DrillSet::ConvertForm: Form %s does not exist", wxString::FromUTF8(name));
        return nullptr;
    }
    auto converted = link->CreateConvertedForm();
    auto* convertedLink = dynamic_cast<crv::FormLinkBase*>(converted.get());
    if (!convertedLink) {
        wxLogWarning("DrillSet::ConvertForm: Form %s has no conversion", wxString::FromUTF8(name));
        return nullptr;
    }
    auto& performers = PerformerListSingleton::GetInstance();
    PerformerGroup members;
    for (const auto& performerName : link->GetPerformerNames())
        if (auto p = performers.FindPerformer(performerName)) {
            members.InsertName(performerName);
            p->RemoveFormWithName(name);
        }
    DrillSetListSingleton::GetInstance().DeSelectAllForms(std::string());
    subset->GetForms()->RemoveByName(name);
    converted->SetName(name);
    if (!subset->GetForms()->Add(converted))
        return nullptr;
    convertedLink->InsertGroup(&members);
    return converted;
}

std::shared_ptr<GroupableObject> DrillSet::GetFormByName(const std::string& name) const
{
    Subset* subset = GetSubset(-1);
    return subset && subset->GetForms() ? subset->GetForms()->FindByName(name) : nullptr;
}

int DrillSet::GetFormCount() const
{
    Subset* subset = GetSubset(-1);
    return subset ? subset->GetFormCount() : 0;
}

void DrillSet::RemoveSelectedForms()
{
    Subset* subset = GetSubset(-1);
    if (!subset || !subset->GetForms())
        return;
    crv::SubsetFormsBase& forms = *subset->GetForms();
    for (int i = forms.GetCount() - 1; i >= 0; --i) {
        auto form = forms.GetAt(i);
        auto* link = dynamic_cast<crv::FormLinkBase*>(form.get());
        if (link && link->GetFormState() == crv::code::FORM_STATE_SELECTED)
            forms.RemoveByName(form->GetName());
    }
}

void DrillSet::ForEachFormLink(const FormLinkVisitor& visit) const
{
    Subset* subset = GetSubset(-1);
    if (!subset || !subset->GetForms())
        return;
    const crv::SubsetFormsBase& forms = *subset->GetForms();
    for (int i = 0; i < forms.GetCount(); ++i) {
        const auto form = forms.GetAt(i);
        if (auto* link = dynamic_cast<crv::FormLinkBase*>(form.get()))
            visit(*link, form);
    }
}

std::shared_ptr<GroupableObject> DrillSet::GetFormWithDotRange() const
{
    std::shared_ptr<GroupableObject> found;
    ForEachFormLink([&found](crv::FormLinkBase& link, const std::shared_ptr<GroupableObject>& form) {
        if (!found && link.HasDotRange())
            found = form;
    });
    return found;
}

void DrillSet::RenameForms(int setNumber)
{
    for (int u = GetNumberOfSubsets() - 1; u >= 0; --u) {
        crv::SubsetFormsBase* forms = m_subsets[u]->GetForms();
        if (!forms)
            continue;
        for (int i = 0; i < forms->GetCount(); ++i) {
            auto form = forms->GetAt(i);
            int number = FormNumber(form->GetName());
            if (number <= 0)
                number = i + 1;
            form->SetName(FormName(number, setNumber, u));
        }
    }
}

template <class Archive> void DrillSet::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_tempo;
    ar << m_currentSubset;
    const int count = GetNumberOfSubsets();
    ar << count;
    for (const auto& s : m_subsets)
        ar << *s;
}

template <class Archive> void DrillSet::load(Archive& ar, const unsigned int version)
{
    if (version > 0)
        throw std::runtime_error("DrillSet: record version " + std::to_string(version) + " is newer than this program");
    ar >> m_tempo;
    ar >> m_currentSubset;
    int count = 0;
    ar >> count;
    if (count < 1 || count > 10000)
        throw std::runtime_error("DrillSet: bad number of subsets " + std::to_string(count));
    m_subsets.clear();
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<Subset>();
        ar >> *s;
        m_subsets.push_back(std::move(s));
    }
    if (!(m_tempo >= 40.0f && m_tempo <= 300.0f)) {
        wxLogWarning("DrillSet::load: tempo %f is outside 40 ... 300, clamped", m_tempo);
        m_tempo = std::isnan(m_tempo) ? 160.0f : std::clamp(m_tempo, 40.0f, 300.0f);
    }
    m_currentSubset = std::clamp(m_currentSubset, 0, count - 1);
}

template void DrillSet::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillSet::load(boost::archive::text_iarchive&, const unsigned int);

void DrillSet::EmitJson(wxJSONValue& setObject) const
{
    setObject["tempo"] = static_cast<double>(m_tempo);
    setObject["counts"] = GetTotalCounts();
    wxJSONValue subsets(wxJSONTYPE_ARRAY);
    for (const auto& s : m_subsets) {
        wxJSONValue o(wxJSONTYPE_OBJECT);
        s->EmitJson(o);
        subsets.Append(o);
    }
    setObject["subsets"] = subsets;
}

namespace {
// A present "counts" member must be a whole number of counts that a set can hold; absent is allowed.
bool CountsUsable(const wxJSONValue& object, long long& counts)
{
    const wxJSONValue& v = object["counts"];
    if (v.IsNull())
        return true;
    if (!v.IsNumber() || v.AsDouble() != std::floor(v.AsDouble()))
        return false;
    counts = v.AsInt64();
    return counts >= 1 && counts <= DrillSet::kMaxCounts;
}
} // namespace

wxString DrillSet::CheckJson(const wxJSONValue& setObject)
{
    if (!setObject.IsObject())
        return "it is not an object";
    long long counts = 1;
    if (!CountsUsable(setObject, counts))
        return wxString::Format("its counts are not a number from 1 to %d", kMaxCounts);
    const wxJSONValue& subsets = setObject["subsets"];
    if (subsets.IsNull())
        return wxString();
    if (!subsets.IsArray())
        return "its subsets are not a list";
    long long total = 0;
    for (int i = 0; i < subsets.Size(); ++i) {
        long long subsetCounts = 1;
        if (!subsets[i].IsObject() || !CountsUsable(subsets[i], subsetCounts))
            return wxString::Format("subset %d is not an object with counts from 1 to %d", i, kMaxCounts);
        total += subsetCounts;
    }
    if (total > kMaxCounts)
        return wxString::Format("its subsets add up to more than %d counts", kMaxCounts);
    return wxString();
}

void DrillSet::ConvertJson(const wxJSONValue& setObject)
{
    const double tempo = crv::misc::JsonNumber(setObject, "tempo", m_tempo);
    m_tempo = static_cast<float>(std::clamp(tempo, 40.0, 300.0));
    const wxJSONValue& subsets = setObject["subsets"];
    if (subsets.IsArray() && subsets.Size() > 0) {
        m_subsets.clear();
        for (int i = 0; i < subsets.Size(); ++i) {
            auto s = std::make_unique<Subset>();
            s->ConvertJson(subsets[i]);
            m_subsets.push_back(std::move(s));
        }
        m_currentSubset = 0;
    } else {
        const int counts = crv::misc::JsonInt(setObject, "counts", GetTotalCounts());
        if (counts >= 1)
            SetTotalCounts(counts);
    }
}

std::list<DrillTextCtrlObj>& DrillSet::GetTextCtrlList(int subset)
{
    if (Subset* s = GetSubset(subset))
        return s->GetTextCtrlList();
    // Nothing of the caller's may land in a subset that is not there.
    static std::list<DrillTextCtrlObj> none;
    none.clear();
    return none;
}
