#include "tools/view/ToolDOPanel.h"

#include "app/DisplaySettings.h"
#include "app/GlobalSettings.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "platform/skin/wxSkinCheckBox.h"
#include "platform/skin/wxSkinRadiobutton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

namespace code = crv::code;

namespace {

struct GlobalSwitch {
    const char* caption;
    bool (GlobalSettings::*get)() const;
    void (GlobalSettings::*set)(bool);
};
const GlobalSwitch kPerformance[ToolDOPanel::kPerformanceChecks] = {
    { "Animation", &GlobalSettings::GetAnimation, &GlobalSettings::SetAnimation },
    // The record of the view now shown.
    { "Canvas Textures", &GlobalSettings::GetCanvasTextures, &GlobalSettings::SetCanvasTextures },
    { "Performer Textures", &GlobalSettings::GetPerformerTextures, &GlobalSettings::SetPerformerTextures },
    { "Flag Textures", &GlobalSettings::GetFlagTextures, &GlobalSettings::SetFlagTextures },
    { "Prop Textures", &GlobalSettings::GetPropTextures, &GlobalSettings::SetPropTextures },
};

struct ViewSwitch {
    const char* caption;
    bool (DisplaySettings::*get)() const;
    void (DisplaySettings::*set)(bool);
};
const ViewSwitch kViewSwitches[ToolDOPanel::kViewChecks] = {
    { "Grid", &DisplaySettings::GetShowGrid, &DisplaySettings::SetShowGrid },
    { "Groups", &DisplaySettings::GetShowGroups, &DisplaySettings::SetShowGroups },
    { "Labels", &DisplaySettings::GetShowLabels, &DisplaySettings::SetShowLabels },
    { "Forms", &DisplaySettings::GetShowForms, &DisplaySettings::SetShowForms },
    { "Paths From", &DisplaySettings::GetShowPathsFrom, &DisplaySettings::SetShowPathsFrom },
    { "Paths To", &DisplaySettings::GetShowPathsTo, &DisplaySettings::SetShowPathsTo },
    { "All Paths", &DisplaySettings::GetShowAllPaths, &DisplaySettings::SetShowAllPaths },
    { "Scenery (Stands)", &DisplaySettings::GetShowScenery, &DisplaySettings::SetShowScenery },
};

struct Choice {
    const char* caption;
    int value;
};
const Choice kStyles[3] = { { "Full Performer", code::PERFORMER_STYLE_FULL },
    { "Simple 3D", code::PERFORMER_STYLE_SIMPLE }, { "2D Marquee", code::PERFORMER_STYLE_MARQUEE } };
const Choice kTextures[2]
    = { { "Field / Floor", code::CANVAS_TEXTURE_GRASS }, { "Paper", code::CANVAS_TEXTURE_PAPER } };

void Label(wxWindow* parent, wxSizer* to, const char* text)
{
    to->Add(new myStaticText(parent, wxID_ANY, wxGetTranslation(text)), 0, wxALL, 5);
}

// Shows the stored value in a radio group: the button whose value it is, or none.
template <size_t N> void ShowChoice(const std::array<mySkinRadioButton*, N>& radios, const Choice (&rows)[N], int value)
{
    for (size_t i = 0; i < N; ++i)
        radios[i]->SetValue(rows[i].value == value);
}

} // namespace

ToolDOPanel::ToolDOPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
    , m_settings(GlobalSettings::GetInstance())
{
    wxBoxSizer* performance = GetFirstSection(_("Performance"));
    Label(this, performance, "Enable:");
    for (int i = 0; i < kPerformanceChecks; ++i) {
        m_performance[i] = new mySkinCheckBox(this, wxID_ANY, wxGetTranslation(kPerformance[i].caption));
        performance->Add(m_performance[i], 0, wxALL, 5);
    }
    Label(this, performance, "Display Stands or Stadium:");
    m_stands = new mySkinRadioButton(this, 1, _("Stands"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_stadium = new mySkinRadioButton(this, 2, _("Stadium"));
    performance->Add(m_stands, 0, wxALL, 5);
    performance->Add(m_stadium, 0, wxALL, 5);
    prv_BuildView(0, _("2D View Config"));
    prv_BuildView(1, _("3D View Config"));

    LayoutSections();
    Layout();
    UpdateToolDisplay();
    prv_Bind();
}

// The handlers are bound to the panel's own controls, which go with it.
ToolDOPanel::~ToolDOPanel() = default;

void ToolDOPanel::prv_BuildView(int view, const wxString& caption)
{
    wxBoxSizer* section = view == 0 ? GetSecondSection(caption) : GetThirdSection(caption);
    ViewControls& controls = m_views[view];
    Label(this, section, "Performer Style:");
    for (size_t i = 0; i < controls.styles.size(); ++i) {
        controls.styles[i] = new mySkinRadioButton(this, kStyles[i].value, wxGetTranslation(kStyles[i].caption),
            wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        section->Add(controls.styles[i], 0, wxALL, 5);
    }
    Label(this, section, "Canvas Texture:");
    for (size_t i = 0; i < controls.textures.size(); ++i) {
        controls.textures[i] = new mySkinRadioButton(this, kTextures[i].value, wxGetTranslation(kTextures[i].caption),
            wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        section->Add(controls.textures[i], 0, wxALL, 5);
    }
    Label(this, section, "Display:");
    for (int i = 0; i < kViewChecks; ++i) {
        controls.checks[i] = new mySkinCheckBox(this, wxID_ANY, wxGetTranslation(kViewSwitches[i].caption));
        section->Add(controls.checks[i], 0, wxALL, 5);
    }
}

mySkinRadioButton* ToolDOPanel::GetStyleRadio(int view, int style) const
{
    for (size_t i = 0; i < 3; ++i)
        if (kStyles[i].value == style)
            return m_views[view].styles[i];
    return nullptr;
}

mySkinRadioButton* ToolDOPanel::GetTextureRadio(int view, int type) const
{
    for (size_t i = 0; i < 2; ++i)
        if (kTextures[i].value == type)
            return m_views[view].textures[i];
    return nullptr;
}

// A table's member pointer is read into a local before the call: GCC 12's bounds check of a call written as
// `(object.*table[i].member)()` keeps the index only on the call's virtual-function branch (the sanitizer build
// then reads an unset stack slot as the index).
void ToolDOPanel::prv_Bind()
{
    for (int i = 0; i < kPerformanceChecks; ++i)
        m_performance[i]->GetCheckBox()->Bind(wxEVT_CHECKBOX, [this, i, set = kPerformance[i].set](wxCommandEvent&) {
            (m_settings->*set)(m_performance[i]->GetValue());
            OnDisplayOptionChanged();
        });
    for (mySkinRadioButton* scenery : { m_stands, m_stadium })
        scenery->GetRadioButton()->Bind(wxEVT_RADIOBUTTON, [this, scenery](wxCommandEvent&) {
            m_settings->SetSceneryType(scenery == m_stands ? 1 : 2);
            OnDisplayOptionChanged();
        });
    for (int view = 0; view < kViews; ++view) {
        ViewControls& controls = m_views[view];
        for (size_t i = 0; i < controls.styles.size(); ++i)
            controls.styles[i]->GetRadioButton()->Bind(wxEVT_RADIOBUTTON, [this, view, i](wxCommandEvent&) {
                m_settings->GetDisplaySettings(view).SetPerformerStyle(kStyles[i].value);
                OnDisplayOptionChanged();
            });
        for (size_t i = 0; i < controls.textures.size(); ++i)
            controls.textures[i]->GetRadioButton()->Bind(wxEVT_RADIOBUTTON, [this, view, i](wxCommandEvent&) {
                m_settings->GetDisplaySettings(view).SetCanvasTextureType(kTextures[i].value);
                OnDisplayOptionChanged();
            });
        for (int i = 0; i < kViewChecks; ++i)
            controls.checks[i]->GetCheckBox()->Bind(
                wxEVT_CHECKBOX, [this, view, i, set = kViewSwitches[i].set](wxCommandEvent&) {
                    (m_settings->GetDisplaySettings(view).*set)(m_views[view].checks[i]->GetValue());
                    OnDisplayOptionChanged();
                });
    }
}

void ToolDOPanel::OnDisplayOptionChanged()
{
    UpdateToolDisplay();
    if (DrillFrame* frame = GetDrillFrame()) {
        frame->RefreshViews();
        frame->UpdateToggleToolbar();
    }
}

void ToolDOPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    for (int i = 0; i < kPerformanceChecks; ++i) {
        const auto get = kPerformance[i].get;
        m_performance[i]->SetValue((m_settings->*get)());
    }
    m_stands->SetValue(m_settings->GetSceneryType() == 1);
    m_stadium->SetValue(m_settings->GetSceneryType() != 1);
    for (int view = 0; view < kViews; ++view) {
        const DisplaySettings& record = m_settings->GetDisplaySettings(view);
        ShowChoice(m_views[view].styles, kStyles, record.GetPerformerStyle());
        ShowChoice(m_views[view].textures, kTextures, record.GetCanvasTextureType());
        for (int i = 0; i < kViewChecks; ++i) {
            const auto get = kViewSwitches[i].get;
            m_views[view].checks[i]->SetValue((record.*get)());
        }
    }
    Refresh();
    Update();
}
