#include "undo/UAPerformerLabelFont.h"

#include "model/PerformerListSingleton.h"

UAPerformerLabelFont::UAPerformerLabelFont(const wxFont& font)
    : UndoAction("UndoAction")
    , m_font(font)
{
}

void UAPerformerLabelFont::HandleUndo()
{
    auto& performers = PerformerListSingleton::GetInstance();
    const wxFont live = performers.GetLabelFont();
    performers.SetLabelFont(m_font);
    m_font = live;
}
