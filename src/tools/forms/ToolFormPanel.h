#pragma once
// The part of the line, arc and circle panels that they share: the form buttons ("Create New Form", "Delete
// Form", the flips), the "Ordering" section with the slide slider, the enabling of the sections, the refresh frame
// and the handlers of those controls. Every handler acts on the owner tool's current form and does nothing when
// the tool holds no selected form; an edit is recorded for undo before the form changes.

#include "foundation/Codes.h"
#include "tools/forms/FormPanelRules.h"
#include "widgets/ToolPanel.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

class Form;
class ToolFormShape;
class mySpinCtrl;
class mySpinCtrlFloat;
class myLockCheck;
class myPropertiesButton;
class myStaticText;
class wxBoxSizer;
class wxSkinSlider;

class ToolFormPanel : public ToolPanel {
public:
    // The control ids the form panels share.
    enum {
        ID_NUMBER_OF_DOTS = 535,
        ID_INTERVAL = 536,
        ID_LENGTH = 537,
        ID_NUMBER_OF_SIDES = 538,
        // The lock boxes carry the ids of the locks they show.
        ID_LOCK_DOTS = crv::code::FORM_LOCK_DOTS,
        ID_LOCK_LENGTH = crv::code::FORM_LOCK_LENGTH,
        ID_LOCK_INTERVAL = crv::code::FORM_LOCK_INTERVAL,
        ID_REVERSE_LAST = 533,
        ID_REVERSE_ALL = 534,
        ID_EXPAND_TO_FIT = 1008,
        ID_CREATE_NEW_FORM = 1073,
        ID_DELETE_FORM = 3001,
        ID_SLIDE_ORDER = 3002
    };

    // Freezes the panel, then disables the sections without an editable form, or enables them and shows the
    // form's values, and fits the slide slider to the number of dots.
    void UpdateToolDisplay() override;
    // Every section; "Create New Form" stays enabled either way.
    virtual void EnableSections(bool enable);

    ToolFormShape* GetOwnerTool() const { return m_owner; }
    void SetOwnerTool(ToolFormShape* owner) { m_owner = owner; }
    // The panel's controls by id (null for an id it has not).
    wxWindow* GetControl(int id) const;
    int GetLastSlidePosition() const { return m_lastSlidePosition; }
    int GetSlideRange() const { return m_slideRange; }

    // The handlers of the shared controls (each control's event calls its handler).
    virtual void OnCreateNewForm();
    void OnDeleteForm();
    void OnFlip(int axis);
    void OnReverseAll();
    void OnReverseLastSelection();
    void OnExpandToFit();
    void OnSlide(int position);

protected:
    ToolFormPanel(wxWindow* parent, ToolFormShape* owner, bool enablesReverseLastOnEveryRefresh);

    // Fills the value controls and lock boxes from the form (an editable form of the panel's kind).
    virtual void prv_ShowForm(Form& form) = 0;
    // Whether the panel offers an editable form for editing at all (a kind may need more of it first).
    virtual bool prv_CanEditForm(Form& form) { return true; }

    myStaticText* prv_AddLabel(wxBoxSizer* section, const wxString& text);
    // A label above a spin control, with the lock box beside it when lockId is not 0; the control's spin event
    // runs onChange.
    mySpinCtrl* prv_AddIntRow(wxBoxSizer* section, const wxString& label, int id, int minimum, int maximum, int initial,
        int lockId, const std::function<void()>& onChange);
    mySpinCtrlFloat* prv_AddFloatRow(wxBoxSizer* section, const wxString& label, int id, float minimum, float maximum,
        float initial, int lockId, const std::function<void()>& onChange);
    // The spin control's row: the control, with its lock box beside it when lockId is not 0.
    void prv_PlaceRow(wxBoxSizer* section, wxWindow* spin, int lockId);
    myLockCheck* prv_Lock(int lockId) const;
    void prv_OnLock(int lockId, const std::function<void()>& onClick);
    // "Create New Form", "Delete Form", then the flip buttons with the kind's ids, in the first section.
    void prv_AddFormButtons(wxBoxSizer* section, int horizontalId, int verticalId);
    myPropertiesButton* prv_AddButton(
        wxBoxSizer* section, int id, const wxString& caption, const std::function<void()>& onClick);
    // The "Ordering" section (the second, or the third when section is 2): reversing, "Expand to Fit" and the
    // slide slider.
    void prv_AddOrdering(int section = 1);
    // The "Slide Order:" label and slider, for panels that order their section differently.
    void prv_AddSlideOrder(wxBoxSizer* section);
    // Makes a control the panel built itself reachable by GetControl.
    void prv_KeepControl(wxWindow* control);
    // The ordering controls in the given section, "Expand to Fit" only when asked for.
    void prv_AddOrdering(wxBoxSizer* section, bool withExpandToFit);
    void prv_SetCheck(myLockCheck* box, bool value);
    // Shows the form's locks in the lock boxes the panel has.
    void prv_ShowLocks(Form& form);
    // A lock box click by the rule: without an editable form nothing; a click that changes nothing only shows the
    // form's locks again; otherwise an undo step, the new locks (the length lock when the panel has its box) and
    // the boxes showing them, then, with refresh, the panel's refresh.
    void prv_ClickLock(const std::function<crv::misc::LockClick(const crv::misc::FormLockState&)>& rule, bool refresh);
    // prv_Edit with the value of a float spin control as the form may take it (within minimum ... maximum); a value
    // that is not a number changes nothing and the refresh shows the form's value again.
    void prv_EditWithValue(
        const mySpinCtrlFloat& spin, float minimum, float maximum, const std::function<void(Form&, double)>& change);

    // The form-panel convention around an edit of the current form: nothing without an editable form; else
    // record the form for undo, change it, redraw the views and refresh the panel.
    void prv_Edit(const std::function<void(Form&)>& change);
    static void prv_Redraw();

private:
    ToolFormShape* m_owner;
    std::map<int, wxWindow*> m_controls;
    wxSkinSlider* m_slideSlider = nullptr;
    int m_lastSlidePosition = 0;
    int m_slideRange = 0;
    const bool m_enablesReverseLastOnEveryRefresh;
};
