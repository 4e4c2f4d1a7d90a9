#include "model/Subset.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/Bezier.h"
#include "model/DrillSetListSingleton.h"
#include "model/ModelJson.h"
#include "platform/json/wxJSONValue.h"

#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/string.hpp>

#include <stdexcept>

Subset::Subset()
    : m_forms(crv::ModelExtensions::MakeSubsetForms())
{
}

Subset::Subset(const Subset& other)
{
    *this = other;
}

Subset& Subset::operator=(const Subset& other)
{
    if (this == &other)
        return *this;
    m_counts = other.m_counts;
    m_halt = other.m_halt;
    m_rehearsalMark = other.m_rehearsalMark;
    m_rehearsalOverride = other.m_rehearsalOverride;
    m_notes = other.m_notes;
    m_focus = other.m_focus;
    m_pageScaleX = other.m_pageScaleX;
    m_pageScaleY = other.m_pageScaleY;
    m_pageOffset = other.m_pageOffset;
    m_pageViewLocked = other.m_pageViewLocked;
    m_forms = other.m_forms ? other.m_forms->Clone() : crv::ModelExtensions::MakeSubsetForms();
    m_groups = other.m_groups;
    m_arrows.clear();
    for (const auto& a : other.m_arrows)
        if (a)
            m_arrows.push_back(std::make_shared<Bezier>(*a));
    // Built by copy, not assigned: a box's assignment keeps its own text and selection.
    m_textBoxes.clear();
    for (const DrillTextCtrlObj& box : other.m_textBoxes)
        m_textBoxes.push_back(box);
    return *this;
}

DrillTextCtrlObj& Subset::AddTextCtrl(const DrillTextCtrlObj& box)
{
    m_textBoxes.push_back(box);
    return m_textBoxes.back();
}

DrillTextCtrlObj* Subset::FindTextCtrl(int id)
{
    for (DrillTextCtrlObj& box : m_textBoxes)
        if (box.GetId() == id)
            return &box;
    return nullptr;
}

bool Subset::RemoveTextCtrl(int id)
{
    for (auto it = m_textBoxes.begin(); it != m_textBoxes.end(); ++it)
        if (it->GetId() == id) {
            m_textBoxes.erase(it);
            return true;
        }
    return false;
}

Subset::~Subset() = default;

template <class Archive> void Subset::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_counts;
    ar << m_halt;
    ar << m_rehearsalMark;
    const bool hasOverride = m_rehearsalOverride.has_value();
    ar << hasOverride;
    const wxString overrideText = hasOverride ? *m_rehearsalOverride : wxString();
    ar << overrideText;
    ar << m_notes;
    ar << m_focus;
    ar << m_pageScaleX;
    ar << m_pageScaleY;
    ar << m_pageOffset;
    ar << m_pageViewLocked;
    ar << m_groups;
    const int arrows = static_cast<int>(m_arrows.size());
    ar << arrows;
    for (const auto& a : m_arrows)
        ar << *a;
    const bool hasForms = m_forms != nullptr;
    ar << hasForms;
    if (hasForms)
        m_forms->Save(ar);
    ar << m_textBoxes;
}

template <class Archive> void Subset::load(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Subset: record version " + std::to_string(version) + " is newer than this program");
    ar >> m_counts;
    if (m_counts < 1) {
        wxLogWarning("Subset::load: a subset of %d counts was read, made 1 count", m_counts);
        m_counts = 1;
    }
    ar >> m_halt;
    ar >> m_rehearsalMark;
    bool hasOverride = false;
    ar >> hasOverride;
    wxString overrideText;
    ar >> overrideText;
    m_rehearsalOverride.reset();
    if (hasOverride)
        m_rehearsalOverride = overrideText;
    ar >> m_notes;
    ar >> m_focus;
    ar >> m_pageScaleX;
    ar >> m_pageScaleY;
    ar >> m_pageOffset;
    ar >> m_pageViewLocked;
    ar >> m_groups;
    int arrows = 0;
    ar >> arrows;
    if (arrows < 0 || arrows > 100000)
        throw std::runtime_error("Subset: bad number of arrows " + std::to_string(arrows));
    m_arrows.clear();
    for (int i = 0; i < arrows; ++i) {
        auto a = std::make_shared<Bezier>(false);
        ar >> *a;
        m_arrows.push_back(std::move(a));
    }
    bool hasForms = false;
    ar >> hasForms;
    if (hasForms) {
        m_forms = crv::ModelExtensions::MakeSubsetForms();
        if (!m_forms)
            throw std::runtime_error("Subset: the file holds forms but form support is missing");
        m_forms->Load(ar, DrillSetListSingleton::GetInstance().GetDrillVersion());
    }
    m_textBoxes.clear();
    if (version >= 1)
        ar >> m_textBoxes;
}

template void Subset::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Subset::load(boost::archive::text_iarchive&, const unsigned int);

void Subset::EmitJson(wxJSONValue& subsetObject) const
{
    subsetObject["counts"] = m_counts;
    subsetObject["halt"] = m_halt;
    subsetObject["rehearsalMark"] = m_rehearsalMark;
    if (m_rehearsalOverride)
        subsetObject["rehearsalMarkOverride"] = *m_rehearsalOverride;
    subsetObject["notes"] = m_notes;
    wxJSONValue focus(wxJSONTYPE_OBJECT);
    focus["primary"] = m_focus.GetPrimaryName();
    focus["secondary"] = m_focus.GetSecondaryName();
    subsetObject["focus"] = focus;
    wxJSONValue scale(wxJSONTYPE_ARRAY);
    scale.Append(m_pageScaleX);
    scale.Append(m_pageScaleY);
    subsetObject["pageScale"] = scale;
    subsetObject["pageOffset"] = crv::misc::VectorToJson(m_pageOffset);
    subsetObject["pageLocked"] = m_pageViewLocked;
    if (m_forms)
        m_forms->EmitJson(subsetObject);
    wxJSONValue boxes(wxJSONTYPE_ARRAY);
    for (const DrillTextCtrlObj& box : m_textBoxes)
        box.EmitJson(boxes);
    subsetObject["textCtrls"] = boxes;
    wxJSONValue arrows(wxJSONTYPE_ARRAY);
    // An arrow is its nodes: it is drawn straight from the first to the last.
    for (const auto& a : m_arrows) {
        wxJSONValue nodes(wxJSONTYPE_ARRAY);
        for (int i = 0; i < a->GetNumberOfNodes(); ++i)
            nodes.Append(crv::misc::FieldPointToJson(*a->GetNodePosition(i)));
        wxJSONValue arrow(wxJSONTYPE_OBJECT);
        arrow["nodes"] = nodes;
        arrows.Append(arrow);
    }
    subsetObject["arrows"] = arrows;
}

void Subset::ConvertJson(const wxJSONValue& subsetObject)
{
    const int counts = crv::misc::JsonInt(subsetObject, "counts", m_counts);
    if (counts < 1)
        wxLogWarning("Subset::ConvertJson: a subset of %d counts was read, kept %d", counts, m_counts);
    else
        m_counts = counts;
    m_halt = crv::misc::JsonBool(subsetObject, "halt", m_halt);
    m_rehearsalMark = crv::misc::JsonBool(subsetObject, "rehearsalMark", m_rehearsalMark);
    if (subsetObject["rehearsalMarkOverride"].IsString())
        m_rehearsalOverride = subsetObject["rehearsalMarkOverride"].AsString();
    m_notes = crv::misc::JsonText(subsetObject, "notes", m_notes);
    const wxJSONValue& focus = subsetObject["focus"];
    m_focus.SetFocusName(PerformerFocus::kPrimaryButton,
        crv::misc::JsonText(focus, "primary", m_focus.GetPrimaryName()).ToStdString(wxConvUTF8));
    m_focus.SetFocusName(PerformerFocus::kSecondaryButton,
        crv::misc::JsonText(focus, "secondary", m_focus.GetSecondaryName()).ToStdString(wxConvUTF8));
    const wxJSONValue& scale = subsetObject["pageScale"];
    if (scale.IsArray() && scale.Size() >= 2 && scale[0].IsNumber() && scale[1].IsNumber()) {
        m_pageScaleX = scale[0].AsDouble();
        m_pageScaleY = scale[1].AsDouble();
    }
    crv::misc::VectorFromJson(subsetObject["pageOffset"], m_pageOffset);
    m_pageViewLocked = crv::misc::JsonBool(subsetObject, "pageLocked", m_pageViewLocked);
    if (m_forms)
        m_forms->ConvertJson(subsetObject);
    const wxJSONValue& boxes = subsetObject["textCtrls"];
    if (boxes.IsArray()) {
        m_textBoxes.clear();
        for (int i = 0; i < boxes.Size(); ++i) {
            DrillTextCtrlObj box(true);
            if (box.ConvertJson(boxes[i]))
                m_textBoxes.push_back(box);
        }
    }
    const wxJSONValue& arrows = subsetObject["arrows"];
    if (arrows.IsArray()) {
        m_arrows.clear();
        for (int i = 0; i < arrows.Size(); ++i) {
            const wxJSONValue& nodes = arrows[i]["nodes"];
            std::vector<VECTOR3> points(nodes.IsArray() ? nodes.Size() : 0);
            bool ok = points.size() >= 2;
            for (size_t k = 0; ok && k < points.size(); ++k)
                ok = crv::misc::FieldPointFromJson(nodes[static_cast<int>(k)], points[k]);
            if (!ok) {
                wxLogWarning("Subset::ConvertJson: arrow %d of a subset has no two points, left out", i);
                continue;
            }
            auto arrow = std::make_shared<Bezier>(false);
            arrow->SetNodes(points);
            m_arrows.push_back(std::move(arrow));
        }
    }
}
