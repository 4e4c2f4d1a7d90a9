#include "model/DrillTextCtrlObj.h"

#include "foundation/ArchiveTypes.h"
#include "model/ModelJson.h"
#include "model/ViewsPort.h"
#include "platform/json/wxJSONValue.h"

#include <wx/textctrl.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

namespace {

int g_lastTextBoxId = 0;
constexpr int kOlderBoxPoints = 9;

wxFont DefaultTextBoxFont()
{
    return wxFont(wxSize(0, 12), wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString,
        wxFONTENCODING_DEFAULT);
}

} // namespace

DrillTextCtrlObj::DrillTextCtrlObj(bool newId)
{
    if (newId)
        TakeNewId();
}

DrillTextCtrlObj::DrillTextCtrlObj(const DrillTextCtrlObj& other) = default;

DrillTextCtrlObj& DrillTextCtrlObj::operator=(const DrillTextCtrlObj& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    textCtrl = other.textCtrl;
    prv_CopySettings(other);
    return *this;
}

DrillTextCtrlObj::~DrillTextCtrlObj() = default;

void DrillTextCtrlObj::TakeNewId()
{
    id = ++g_lastTextBoxId;
}

const wxFont& DrillTextCtrlObj::GetFont() const
{
    if (!font.IsOk())
        font = DefaultTextBoxFont();
    return font;
}

void DrillTextCtrlObj::SetFont(const wxFont& f)
{
    font = f;
    if (textCtrl) {
        textCtrl->SetFont(font);
        font = textCtrl->GetFont();
    }
}

wxString DrillTextCtrlObj::GetText() const
{
    return textCtrl ? textCtrl->GetValue() : text;
}

void DrillTextCtrlObj::SetText(const wxString& value)
{
    text = value;
    PushTextToControl();
}

void DrillTextCtrlObj::CopySettingsFrom(const DrillTextCtrlObj& other, bool withText)
{
    if (this == &other)
        return;
    prv_CopySettings(other);
    if (!withText)
        return;
    if (other.textCtrl)
        SetText(other.textCtrl->GetValue());
    else if (!other.text.empty())
        SetText(other.text);
}

void DrillTextCtrlObj::prv_CopySettings(const DrillTextCtrlObj& other)
{
    font = other.font;
    ctrlRect = other.ctrlRect;
    expandWidget.CopyBounds(other.expandWidget);
    rotateWidget = other.rotateWidget;
    cornerA = other.cornerA;
    cornerB = other.cornerB;
    textHeight = other.textHeight;
}

void DrillTextCtrlObj::CentreRotateWidget()
{
    rotateWidget.SetCenter(VECTOR2(expandWidget.GetCentre()));
}

void DrillTextCtrlObj::PushTextToControl()
{
    if (textCtrl)
        textCtrl->ChangeValue(text);
}

void DrillTextCtrlObj::CreateTextCtrl()
{
    wxWindow* page = crv::ports::Views().GetPageViewWindow();
    if (!page || textCtrl)
        return;
    // The live text moves into the control; the record's copy stays as the carrier it is.
    const wxString value = GetText();
    auto* ctrl = new wxTextCtrl(page, kControlId, wxEmptyString, ctrlRect.GetPosition(), ctrlRect.GetSize(),
        wxBORDER_SIMPLE | wxTE_RICH | wxTE_MULTILINE | wxTE_NO_VSCROLL, wxDefaultValidator, "text");
    textCtrl = ctrl;
    ctrl->SetFont(GetFont());
    font = ctrl->GetFont();
    ctrl->Hide();
    ctrl->ChangeValue(value);
}

wxString DrillTextCtrlObj::ToStoredText(const wxString& value)
{
    wxString stored = value;
    stored.Replace("\n", wxString(kStoredLineBreak));
    return stored;
}

wxString DrillTextCtrlObj::FromStoredText(const wxString& stored)
{
    wxString value = stored;
    value.Replace(wxString(kStoredLineBreak), "\n");
    return value;
}

template <class Archive> void DrillTextCtrlObj::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << font;
    const float a[2] = { cornerA.x, cornerA.y };
    const float b[2] = { cornerB.x, cornerB.y };
    ar << a;
    ar << b;
    const int rect[4] = { ctrlRect.x, ctrlRect.y, ctrlRect.width, ctrlRect.height };
    for (int v : rect)
        ar << v;
    ar << textHeight;
    ar << expandWidget;
    const wxString stored = ToStoredText(GetText());
    ar << stored;
}

template <class Archive> void DrillTextCtrlObj::load(Archive& ar, const unsigned int version)
{
    if (version > 2)
        throw std::runtime_error(
            "DrillTextCtrlObj: record version " + std::to_string(version) + " is newer than this program");
    if (version >= 2) {
        ar >> font;
    } else {
        // Older files kept only a description, and the box its default size whatever it says: the default font's
        // 12 pixels, at the desktop's usual 96 dots an inch. Its size in points on this desktop would need the
        // display, which the reading process, where these files are read, has none of.
        std::string desc;
        ar >> desc;
        if (crv::misc::FontFromArchiveString(font, desc))
            font.SetPointSize(kOlderBoxPoints);
    }
    float a[2] = { 0.0f, 0.0f };
    float b[2] = { 0.0f, 0.0f };
    ar >> a;
    ar >> b;
    cornerA = VECTOR2(a[0], a[1]);
    cornerB = VECTOR2(b[0], b[1]);
    int rect[4] = { 0, 0, 0, 0 };
    for (int& v : rect)
        ar >> v;
    ctrlRect = wxRect(rect[0], rect[1], rect[2], rect[3]);
    ar >> textHeight;
    if (version >= 1) {
        ar >> expandWidget;
        CentreRotateWidget();
    }
    wxString stored;
    ar >> stored;
    // Every box read gets its own id: selection, deletion and undo find boxes by it.
    TakeNewId();
    text = FromStoredText(stored);
    CreateTextCtrl();
}

template void DrillTextCtrlObj::save(boost::archive::text_oarchive&, const unsigned int) const;
template void DrillTextCtrlObj::load(boost::archive::text_iarchive&, const unsigned int);

void DrillTextCtrlObj::EmitJson(wxJSONValue& array) const
{
    wxJSONValue box(wxJSONTYPE_OBJECT);
    box["content"] = ToStoredText(GetText());
    box["cornerA"] = crv::misc::VectorToJson(cornerA);
    box["cornerB"] = crv::misc::VectorToJson(cornerB);
    box["textHeight"] = static_cast<double>(textHeight);
    box["font"] = wxString::FromUTF8(crv::misc::FontToArchiveString(font));
    wxJSONValue expand(wxJSONTYPE_ARRAY);
    expand.Append(crv::misc::VectorToJson(VECTOR2(expandWidget.GetFirstCorner())));
    expand.Append(crv::misc::VectorToJson(VECTOR2(expandWidget.GetSecondCorner())));
    box["expand"] = expand;
    array.Append(box);
}

bool DrillTextCtrlObj::ConvertJson(const wxJSONValue& object)
{
    if (!object.IsObject())
        return false;
    crv::misc::VectorFromJson(object["cornerA"], cornerA);
    crv::misc::VectorFromJson(object["cornerB"], cornerB);
    textHeight = static_cast<float>(crv::misc::JsonNumber(object, "textHeight", textHeight));
    if (object["font"].IsString())
        crv::misc::FontFromArchiveString(font, object["font"].AsString().ToStdString(wxConvUTF8));
    const wxJSONValue& expand = object["expand"];
    VECTOR2 first, second;
    if (expand.IsArray() && expand.Size() == 2 && crv::misc::VectorFromJson(expand[0], first)
        && crv::misc::VectorFromJson(expand[1], second)) {
        expandWidget.SetFirstCorner(first.x, first.y);
        expandWidget.SetSecondCorner(second.x, second.y);
    }
    CentreRotateWidget();
    text = FromStoredText(crv::misc::JsonText(object, "content", wxString()));
    CreateTextCtrl();
    return true;
}
