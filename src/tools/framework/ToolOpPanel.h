#pragma once
// The options tool's panel: auto scroll, log sending and the password-gated operative status.

#include "widgets/ToolPanel.h"

#include <functional>
#include <optional>

class AdministrationSettings;
class ToolOptions;
class mySkinCheckBox;

class ToolOpPanel : public ToolPanel {
public:
    // Asks for the password; nullopt on Cancel. Replaceable so the gate can be driven without a modal dialog.
    using PasswordPrompt = std::function<std::optional<wxString>(wxWindow* parent)>;
    using Notice = std::function<void(wxWindow* parent, const wxString& text, const wxString& title)>;

    ToolOpPanel(wxWindow* parent, ToolOptions* owner);

    void UpdateToolDisplay() override;

    // A null function restores the dialog.
    static void SetPasswordPrompt(PasswordPrompt prompt);
    static void SetNotice(Notice notice);
    // The operative password: the build configuration's "OPERATIVE_PASSWORD", else the shipped default.
    static wxString OperativePassword();
    // Compares without early exit, so timing tells nothing about how much of the entry was right.
    static bool PasswordMatches(const wxString& entered, const wxString& expected);

    mySkinCheckBox* GetCheck(int index) const { return m_checks[index]; }
    enum { AUTO_SCROLL, SEND_LOGS, ASK_TO_SEND, OPERATE, CHECK_COUNT };

private:
    void prv_OnCheck(int index, bool checked);
    void prv_OnOperate(bool checked);

    ToolOptions* m_owner = nullptr;
    AdministrationSettings* m_admin = nullptr;
    mySkinCheckBox* m_checks[CHECK_COUNT] = {};
};
