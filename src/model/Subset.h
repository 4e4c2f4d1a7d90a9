#pragma once
// One subset of a set: counts, halt and rehearsal mark, notes, focus, page-view framing, forms and groups.

#include "foundation/VECTOR2.h"
#include "model/DrillTextCtrlObj.h"
#include "model/Groups.h"
#include "model/ModelExtensions.h"
#include "model/PerformerFocus.h"

#include <wx/string.h>

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxJSONValue;
class Bezier;

class Subset {
public:
    // Not a halt, no rehearsal mark, 8 counts, page scale (0.1, 0.1), offset (0, 0), no forms, no groups.
    Subset();
    Subset(const Subset& other);
    // Copies every field, the forms as clones.
    Subset& operator=(const Subset& other);
    ~Subset();

    int GetCounts() const { return m_counts; }
    void SetCounts(int counts) { m_counts = counts; }
    bool IsHalt() const { return m_halt; }
    void SetHalt(bool halt) { m_halt = halt; }
    bool HasRehearsalMark() const { return m_rehearsalMark; }
    void SetRehearsalMark(bool mark) { m_rehearsalMark = mark; }
    const std::optional<wxString>& GetRehearsalMarkOverride() const { return m_rehearsalOverride; }
    void SetRehearsalMarkOverride(const std::optional<wxString>& text) { m_rehearsalOverride = text; }
    const wxString& GetNotes() const { return m_notes; }
    void SetNotes(const wxString& notes) { m_notes = notes; }

    PerformerFocus& GetFocus() { return m_focus; }
    const PerformerFocus& GetFocus() const { return m_focus; }

    void GetPageScale(double& x, double& y) const
    {
        x = m_pageScaleX;
        y = m_pageScaleY;
    }
    void SetPageScale(double x, double y)
    {
        m_pageScaleX = x;
        m_pageScaleY = y;
    }
    const VECTOR2& GetPageOffset() const { return m_pageOffset; }
    void SetPageOffset(const VECTOR2& offset) { m_pageOffset = offset; }
    bool IsPageViewLocked() const { return m_pageViewLocked; }
    void SetPageViewLocked(bool locked) { m_pageViewLocked = locked; }

    // The subset's forms; null while no form support is registered.
    crv::SubsetFormsBase* GetForms() const { return m_forms.get(); }
    int GetFormCount() const { return m_forms ? m_forms->GetCount() : 0; }
    // Text boxes of the subset's printed page, in order; held by value (elements stay put as the list changes).
    std::list<DrillTextCtrlObj>& GetTextCtrlList() { return m_textBoxes; }
    const std::list<DrillTextCtrlObj>& GetTextCtrlList() const { return m_textBoxes; }
    // Appends a copy of the box; the stored element.
    DrillTextCtrlObj& AddTextCtrl(const DrillTextCtrlObj& box);
    // The stored box with that id, or null.
    DrillTextCtrlObj* FindTextCtrl(int id);
    // Removes the first box with that id; false when none has it.
    bool RemoveTextCtrl(int id);

    // Arrows drawn on the subset's printed page, in order.
    std::vector<std::shared_ptr<Bezier>>& GetArrowList() { return m_arrows; }
    const std::vector<std::shared_ptr<Bezier>>& GetArrowList() const { return m_arrows; }
    Groups& GetGroups() { return m_groups; }
    const Groups& GetGroups() const { return m_groups; }

    // Record (version 1): counts, halt, rehearsal mark, override flag and text, notes, focus, page scale x and y,
    // page offset, page lock, groups, number of arrows and each arrow's Bezier record, a flag and the forms record,
    // then the collection of text boxes. Version 0 ends before the text boxes.
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // The subset object of a set's "subsets": "counts", "halt", "rehearsalMark", "rehearsalMarkOverride",
    // "notes", "focus", "pageScale", "pageOffset", "pageLocked", "forms", "textCtrls", "arrows".
    void EmitJson(wxJSONValue& subsetObject) const;
    void ConvertJson(const wxJSONValue& subsetObject);

private:
    int m_counts = 8;
    bool m_halt = false;
    bool m_rehearsalMark = false;
    std::optional<wxString> m_rehearsalOverride;
    wxString m_notes;
    PerformerFocus m_focus;
    double m_pageScaleX = 0.1;
    double m_pageScaleY = 0.1;
    VECTOR2 m_pageOffset;
    bool m_pageViewLocked = false;
    std::unique_ptr<crv::SubsetFormsBase> m_forms;
    Groups m_groups;
    std::vector<std::shared_ptr<Bezier>> m_arrows;
    std::list<DrillTextCtrlObj> m_textBoxes;
};

BOOST_CLASS_VERSION(Subset, 1)
BOOST_CLASS_TRACKING(Subset, boost::serialization::track_never)
