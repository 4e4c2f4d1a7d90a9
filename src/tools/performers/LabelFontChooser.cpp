#include "tools/performers/LabelFontChooser.h"

#include "model/PerformerListSingleton.h"
#include "undo/UAPerformerLabelFont.h"
#include "undo/UndoSingleton.h"

#include <wx/fontdata.h>
#include <wx/fontdlg.h>

namespace {
LabelFontChooser::Asker& RegisteredAsker()
{
    static LabelFontChooser::Asker asker;
    return asker;
}
} // namespace

void LabelFontChooser::SetAsker(Asker asker)
{
    RegisteredAsker() = std::move(asker);
}

std::optional<wxFont> LabelFontChooser::prv_AskWithDialog(wxWindow* parent, const wxFont& current)
{
    wxFontData data;
    data.SetInitialFont(current);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetFontData().GetChosenFont();
}

bool LabelFontChooser::ChooseLabelFont(wxWindow* parent)
{
    auto& list = PerformerListSingleton::GetInstance();
    const wxFont current = list.GetLabelFont();
    const std::optional<wxFont> chosen
        = RegisteredAsker() ? RegisteredAsker()(parent, current) : prv_AskWithDialog(parent, current);
    if (!chosen || !chosen->IsOk())
        return false;
    UndoSingleton::GetInstance().AddUndo(std::make_unique<UAPerformerLabelFont>(current));
    list.SetLabelFont(*chosen);
    return true;
}
