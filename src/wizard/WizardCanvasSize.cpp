#include "wizard/WizardCanvasSize.h"

#include "files/FileDialogs.h"
#include "foundation/MiscPaths.h"
#include "widgets/CrvTextCtrl.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "wizard/NewDrillWizardSelections.h"
#include "wizard/WizardRules.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

wxBEGIN_EVENT_TABLE(WizardCanvasSize, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardCanvasSize::OnPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, WizardCanvasSize::OnPageChanged)
    EVT_CHOICE(wxID_ANY, WizardCanvasSize::OnChoicePreset)
    EVT_BUTTON(WizardCanvasSize::ID_LOAD_CANVAS, WizardCanvasSize::OnButtonLoadCanvas)
    EVT_BUTTON(WizardCanvasSize::ID_BROWSE_IMAGE, WizardCanvasSize::OnButtonBrowseImage)
wxEND_EVENT_TABLE()

WizardCanvasSize::WizardCanvasSize(wxWizard* parent)
    : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    const wxFont label = PixelFont(11, false, true, false);
    wxFont unit = PixelFont(11, false, false, false);
    unit.SetFaceName(_("Tahoma"));
    auto caption = [&](const wxString& text, const wxSize& size, long style, const wxFont& font) {
        auto* t = new myStaticText(this, wxID_ANY, text, wxDefaultPosition, size, style);
        t->SetFont(font);
        return t;
    };
    auto field
        = [&](const wxSize& size) { return new CrvTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, size); };

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(caption(_("Canvas"), wxSize(400, -1), wxALIGN_CENTRE_HORIZONTAL, PixelFont(24, true, true, false)), 0,
        wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* presetGrid = new wxGridSizer(2, 0, 0);
    presetGrid->Add(caption(_("Preset"), wxSize(-1, 15), wxALIGN_RIGHT, label), 0, wxALL | wxALIGN_RIGHT, 5);
    m_presets = new wxChoice(this, wxID_ANY);
    for (const auto& preset : crv::wizard::CanvasPresets())
        m_presets->Append(wxGetTranslation(preset.text));
    // Its own best size shows the longest preset whole and tall enough for its descenders.
    m_presets->SetMinSize(m_presets->GetBestSize());
    m_presets->SetSelection(0);
    presetGrid->Add(m_presets, 0, wxALL, 5);
    // Narrower than the 490 pixels first meant for it: the grid gives both of its columns the widest cell's width.
    auto* loadRow = new wxBoxSizer(wxHORIZONTAL);
    loadRow->SetMinSize(200, 22);
    loadRow->Add(0, 0, 1, wxEXPAND, 5);
    loadRow->Add(caption(_("or"), wxDefaultSize, 0, label), 0, wxALL, 5);
    loadRow->Add(new myPropertiesButtonHalf(this, ID_LOAD_CANVAS, _("Load")), 0, wxALL, 5);
    presetGrid->Add(loadRow, 0, wxEXPAND, 5);
    m_canvasFile = field(wxSize(m_presets->GetBestSize().x, 25));
    presetGrid->Add(m_canvasFile, 0, wxALL, 5);
    top->Add(presetGrid, 1, wxEXPAND, 5);

    auto* divider = new wxBoxSizer(wxVERTICAL);
    divider->SetMinSize(490, 22);
    divider->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap("bitmaps/Wizard/wizDivider.gif", wxBITMAP_TYPE_ANY)), 0,
        wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    divider->Add(caption(_("Customize"), wxSize(-1, 30), wxALIGN_CENTRE, PixelFont(11, false, true, true)), 0,
        wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    top->Add(divider, 0, wxSHAPED | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* custom = new wxFlexGridSizer(2, 0, 0);
    custom->SetFlexibleDirection(wxBOTH);
    custom->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    auto pairRow = [&](int first) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        m_fields[first] = field(wxSize(50, 20));
        row->Add(m_fields[first], 0, wxALL, 5);
        row->Add(caption(_("Wide, by"), wxDefaultSize, 0, unit), 0, wxALL, 5);
        m_fields[first + 1] = field(wxSize(50, 20));
        row->Add(m_fields[first + 1], 0, wxALL, 5);
        row->Add(caption(_("Deep"), wxDefaultSize, 0, unit), 0, wxALL, 5);
        return row;
    };
    custom->Add(caption(_("Size of Area in feet:"), wxSize(190, 20), wxALIGN_RIGHT, label), 0, wxALL, 5);
    custom->Add(pairRow(0), 1, wxEXPAND, 5);
    m_fields[0]->Enable(false);
    m_fields[1]->Enable(false);
    custom->Add(caption(_("Flooring Image or Color:"), wxSize(190, 20), wxALIGN_RIGHT, label), 0, wxALL, 5);
    auto* floor = new wxBoxSizer(wxHORIZONTAL);
    m_floorImage = field(wxSize(100, 20));
    floor->Add(m_floorImage, 0, wxALL, 5);
    floor->Add(new myPropertiesButtonHalf(this, ID_BROWSE_IMAGE, _("Browse")), 0, wxALL, 5);
    floor->Add(caption("/", wxDefaultSize, 0, unit), 0, wxALL, 5);
    m_colour = new wxColourPickerCtrl(
        this, wxID_ANY, wxColour(115, 120, 31), wxDefaultPosition, wxSize(-1, 30), wxBORDER_NONE);
    floor->Add(m_colour, 0, wxALL, 5);
    custom->Add(floor, 1, wxEXPAND, 5);
    custom->Add(caption(_("Major Grid Divisions:"), wxSize(-1, 20), wxALIGN_RIGHT, label), 0, wxALL | wxALIGN_RIGHT, 5);
    custom->Add(pairRow(2), 1, wxEXPAND, 5);
    custom->Add(caption(_("Minor Grid Divisions:"), wxSize(190, -1), wxALIGN_RIGHT, label), 0, wxALL, 5);
    custom->Add(pairRow(4), 1, wxEXPAND, 5);
    top->Add(custom, 0, wxEXPAND, 5);
    // A field's frame and padding are measured in full only once it has its place on screen: it is fitted again
    // each time it is given a size, until it holds its longest number.
    for (CrvTextCtrl* f : m_fields)
        f->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            e.Skip();
            CallAfter([this] { prv_FitNumberFields(); });
        });

    const auto& first = crv::wizard::CanvasPresets().front();
    prv_SetCanvasFields(
        first.fields[0], first.fields[1], first.fields[2], first.fields[3], first.fields[4], first.fields[5]);
    m_instructions->SetLabel(_("Step 5:") + "\n" + _("Choose the Canvas where your Performance will take place ") + "\n"
        + _("Use a preset designed by us, or Load one from a file ") + "\n"
        + _("Customize Size and Colour, even Load an Image!"));
    CreateButtons(top);
    SetSizer(top, true);
    Layout();
    m_next->SetLabel("Finish");
}

void WizardCanvasSize::OnPageChanged(wxWizardEvent& event)
{
    event.Skip();
    prv_FitNumberFields();
}

void WizardCanvasSize::prv_FitNumberFields()
{
    // Each field as wide as the longest number it takes, so that no digit hides behind its edge.
    const wxString sizes = wxString::Format("%g.5", crv::wizard::kMaxCanvasFeet - 1);
    const wxString divisions = wxString::Format("%ld", crv::wizard::kMaxDivisions);
    bool grown = false;
    for (int i = 0; i < 6; ++i) {
        const int width = m_fields[i]->GetSizeFromText(i < 4 ? sizes : divisions).x;
        if (width > m_fields[i]->GetMinSize().x) {
            m_fields[i]->SetMinSize(wxSize(width, m_fields[i]->GetMinSize().y));
            grown = true;
        }
    }
    if (grown)
        Layout();
}

void WizardCanvasSize::prv_SetCanvasFields(const wxString& width, const wxString& depth, const wxString& majorWidth,
    const wxString& majorDepth, const wxString& minorWidth, const wxString& minorDepth)
{
    const wxString* texts[] = { &width, &depth, &majorWidth, &majorDepth, &minorWidth, &minorDepth };
    for (int i = 0; i < 6; ++i)
        m_fields[i]->SetValue(*texts[i]);
}

void WizardCanvasSize::ChoosePreset(int row)
{
    m_presets->SetSelection(row);
    wxCommandEvent event(wxEVT_CHOICE, m_presets->GetId());
    event.SetEventObject(m_presets);
    event.SetInt(row);
    event.SetString(m_presets->GetString(row));
    GetEventHandler()->ProcessEvent(event);
}

void WizardCanvasSize::OnChoicePreset(wxCommandEvent& event)
{
    for (const auto& preset : crv::wizard::CanvasPresets()) {
        if (event.GetString() != wxGetTranslation(preset.text))
            continue;
        m_fieldType = preset.fieldType;
        prv_SetCanvasFields(
            preset.fields[0], preset.fields[1], preset.fields[2], preset.fields[3], preset.fields[4], preset.fields[5]);
        break;
    }
    const bool custom = m_fieldType == crv::wizard::kCustomFieldType;
    m_fields[0]->Enable(custom);
    m_fields[1]->Enable(custom);
}

void WizardCanvasSize::OnButtonLoadCanvas(wxCommandEvent&)
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose a Canvas to open"),
        crv::misc::GetCanvasesDir(true), _("Corvanta Field (*.cnv)|*.cnv|All Files (*.*)|*.*"));
    if (path)
        m_canvasFile->SetValue(*path);
}

void WizardCanvasSize::OnButtonBrowseImage(wxCommandEvent&)
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose an Image to open"),
        crv::misc::GetCanvasesDir(true), _("Image Files") + wxImage::GetImageExtWildcard());
    if (path)
        m_floorImage->SetValue(*path);
}

void WizardCanvasSize::OnPageChanging(wxWizardEvent& event)
{
    NewDrillWizardSelections* selections = GetSelections();
    if (!selections)
        return;
    const wxString canvasFile = m_canvasFile->GetValue();
    if (wxFileExists(canvasFile)) {
        selections->SetCanvasFile(canvasFile);
        selections->SetUseCanvasFile(true);
        return;
    }
    selections->SetUseCanvasFile(false);
    std::array<wxString, 6> texts;
    for (int i = 0; i < 6; ++i)
        texts[i] = m_fields[i]->GetValue();
    const crv::wizard::CanvasReading reading = crv::wizard::ReadCanvasFields(texts);
    if (reading.check != crv::wizard::CanvasCheck::Ok) {
        // A text that is no number keeps the user here silently; a number the canvas cannot lay out is explained.
        if (reading.check == crv::wizard::CanvasCheck::OutOfBounds)
            Tell(reading.message);
        event.Veto();
        return;
    }
    const crv::wizard::CanvasValues& v = reading.values;
    selections->SetCanvasSize(VECTOR2(v.width, v.depth));
    selections->SetGridDistance(VECTOR2(v.majorWidth, v.majorDepth));
    selections->SetGridDivisions(v.minorWidth, v.minorDepth);
    selections->SetFieldType(m_fieldType);
    selections->SetCanvasColour(m_colour->GetColour());
    const wxString floorImage = m_floorImage->GetValue();
    if (wxFileExists(floorImage)) {
        selections->SetFloorImage(floorImage);
        selections->SetUseFloorImage(true);
    } else {
        selections->SetUseFloorImage(false);
    }
}
