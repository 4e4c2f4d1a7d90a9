#include "field/FieldHooks.h"

#include "foundation/MessageBox.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace crv {

namespace {
FieldHooks g_defaultHooks;
FieldHooks* g_hooks = nullptr;
} // namespace

wxString FieldHooks::GetGridName(GridName name, bool abbreviated)
{
    struct Names {
        const char* full;
        const char* shortName;
    };
    static const Names table[] = {
        { "Front Sideline", "FS" },
        { "Back Sideline", "BS" },
        { "Stage Right", "St.R" },
        { "Stage Left", "St.L" },
        { "Inside", "In" },
        { "Outside", "Out" },
        { "In Front", "F" },
        { "Behind", "B" },
        { "Back Hash", "BH" },
        { "Front Hash", "FH" },
    };
    const Names& n = table[static_cast<int>(name)];
    return wxGetTranslation(wxString::FromUTF8(abbreviated ? n.shortName : n.full));
}

void FieldHooks::ShowError(const wxString& message, const wxString& title, wxWindow* parent)
{
    if (wxTheApp && wxTheApp->IsGUI())
        crv::misc::MessageBox(message, title, wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP, parent);
}

FieldHooks& FieldHooks::Get()
{
    return g_hooks ? *g_hooks : g_defaultHooks;
}

void FieldHooks::Register(FieldHooks* hooks)
{
    g_hooks = hooks;
}

} // namespace crv
