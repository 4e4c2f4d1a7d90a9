#include "frame/KeyHintSingleton.h"

#include <memory>

namespace {
std::unique_ptr<KeyHintSingleton>& Instance()
{
    static std::unique_ptr<KeyHintSingleton> instance;
    return instance;
}
} // namespace

KeyHintSingleton::KeyHintSingleton()
{
    m_contexts["Performer"] = Context();
    m_current = m_contexts.end();
}

KeyHintSingleton* KeyHintSingleton::GetInstance()
{
    if (!Instance())
        Instance().reset(new KeyHintSingleton());
    return Instance().get();
}

void KeyHintSingleton::DestroyInstance()
{
    Instance().reset();
}

KeyHintSingleton* KeyHintSingleton::SetFirstStatusWindow(wxWindow* window)
{
    m_firstStatus = window;
    return this;
}

KeyHintSingleton* KeyHintSingleton::SetSecondStatusWindow(wxWindow* window)
{
    m_secondStatus = window;
    return this;
}

KeyHintSingleton* KeyHintSingleton::SetOwnerWindow(wxWindow* window)
{
    m_owner = window;
    return this;
}

void KeyHintSingleton::SetContext(const wxString& context, const wxString& subject)
{
    const auto found = m_contexts.find(context);
    if (found == m_contexts.end())
        return;
    m_subject = subject;
    m_current = found;
    m_hasCurrent = true;
    ShowContextHints(context);
}

wxString KeyHintSingleton::GetCurrentContextName() const
{
    return m_hasCurrent ? m_current->first : wxString();
}

wxString KeyHintSingleton::ModifierLabel(int mask)
{
    switch (mask) {
    case 0:
        return "No Key";
    case 1:
        return "Alt Key";
    case 2:
        return "Command Key";
    case 4:
        return "Shift Key";
    case 8:
        return "Windows Key";
    case 5:
        return "Alt + Shift Keys";
    case 3:
        return "All + Command Keys";
    case 6:
        return "Shift + Command Keys";
    case 65535:
        return "All Keys";
    default:
        return wxString();
    }
}

wxString KeyHintSingleton::FormatHints(const Context& context)
{
    wxString text;
    int index = 0;
    for (const auto& [mask, hint] : context.hints)
        text << index++ << ": " << ModifierLabel(mask) << ": " << hint << "\n";
    return text;
}
