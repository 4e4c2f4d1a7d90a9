#pragma once
// The process-wide record behind the toggle bar's two status texts: the named contexts with their modifier-key
// hints, the current context and the name of what it is about.

#include <wx/string.h>

#include <map>

class wxWindow;

class KeyHintSingleton {
public:
    struct Context {
        wxString name;
        // modifier mask (wxMOD_* flags, 65535 all) -> hint text
        std::map<int, wxString> hints;
    };

    static KeyHintSingleton* GetInstance();
    static void DestroyInstance();

    KeyHintSingleton* SetFirstStatusWindow(wxWindow* window);
    KeyHintSingleton* SetSecondStatusWindow(wxWindow* window);
    KeyHintSingleton* SetOwnerWindow(wxWindow* window);

    // An unknown context name changes nothing.
    void SetContext(const wxString& context, const wxString& subject);
    // Form tools report their names; no hints depend on them.
    void SetToolContext(const wxString& /*toolName*/) { }
    // The hints are all empty, so nothing is written to the status texts.
    void ShowContextHints(const wxString& /*context*/) { }

    const wxString& GetSubject() const { return m_subject; }
    // The current context's name, or empty for none.
    wxString GetCurrentContextName() const;
    // A hint list as text: one line per entry, in ascending mask order.
    static wxString FormatHints(const Context& context);
    static wxString ModifierLabel(int mask);

private:
    KeyHintSingleton();

    wxWindow* m_firstStatus = nullptr;
    wxWindow* m_secondStatus = nullptr;
    wxWindow* m_owner = nullptr;
    wxString m_subject;
    std::map<wxString, Context> m_contexts;
    std::map<wxString, Context>::iterator m_current;
    bool m_hasCurrent = false;
};
