#include "tools/forms/ToolForm.h"

ToolForm::ToolForm(bool creating)
    : Tool(creating)
    , m_creating(creating)
{
}

ToolForm::~ToolForm() = default;

void ToolForm::StartCreating()
{
    m_creating = true;
    SetTakesFieldClicks(true);
}

void ToolForm::StopCreating()
{
    m_creating = false;
    SetTakesFieldClicks(false);
}
