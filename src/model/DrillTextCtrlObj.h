#pragma once
// One text box on a printed drill page: where it lies (field coordinates, so it follows the page's zoom and pan),
// its font, its scale and rotate handles and the edit control on the page view that holds its live text. Without
// a control (no page view, as in the isolated file reader) the text is kept in the record itself.

#include "foundation/VECTOR2.h"
#include "model/WidgetExpand.h"
#include "model/WidgetRotate.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class wxJSONValue;
class wxTextCtrl;

class DrillTextCtrlObj {
public:
    // The window id of every box's edit control.
    static constexpr int kControlId = 1250;
    // Line feeds are stored as this character in archives and JSON.
    static constexpr wxChar kStoredLineBreak = 15;

    // With newId the box takes the next number of the process-wide counter (the first is 1); otherwise id 0.
    explicit DrillTextCtrlObj(bool newId = false);
    // Copies every field; the copy refers to the same edit control.
    DrillTextCtrlObj(const DrillTextCtrlObj& other);
    // Copies id, font, control, control rectangle, handles, corners and text height; keeps selected and text.
    DrillTextCtrlObj& operator=(const DrillTextCtrlObj& other);
    ~DrillTextCtrlObj();

    int GetId() const { return id; }
    // The counter's next number, for a box that must not share an id with another.
    void TakeNewId();

    // The box's font; until one is set, a Roman font 12 pixels high (made on first use: fonts need a display).
    const wxFont& GetFont() const;
    void SetFont(const wxFont& f);
    wxTextCtrl* GetTextCtrl() const { return textCtrl.get(); }
    const wxRect& GetCtrlRect() const { return ctrlRect; }
    void SetCtrlRect(const wxRect& r) { ctrlRect = r; }
    wxPoint GetPosition() const { return ctrlRect.GetPosition(); }
    wxSize GetSize() const { return ctrlRect.GetSize(); }
    bool IsSelected() const { return selected; }
    void SetSelected(bool s) { selected = s; }
    WidgetExpand& GetExpandWidget() { return expandWidget; }
    const WidgetExpand& GetExpandWidget() const { return expandWidget; }
    WidgetRotate& GetRotateWidget() { return rotateWidget; }
    const WidgetRotate& GetRotateWidget() const { return rotateWidget; }
    const VECTOR2& GetCornerA() const { return cornerA; }
    const VECTOR2& GetCornerB() const { return cornerB; }
    void SetCorners(const VECTOR2& a, const VECTOR2& b)
    {
        cornerA = a;
        cornerB = b;
    }
    float GetTextHeight() const { return textHeight; }
    void SetTextHeight(float h) { textHeight = h; }

    // The live text: the edit control's value, or the record's own text when it has no control.
    wxString GetText() const;
    // Sets the record's text and, when there is one, the control's value (without a change event).
    void SetText(const wxString& value);
    // The carried copy of the text (filled by copies of settings with text).
    const wxString& GetCarriedText() const { return text; }

    // Copies font, control rectangle, handles, corners and text height (and, with withText, the other's text);
    // id, control and selected stay.
    void CopySettingsFrom(const DrillTextCtrlObj& other, bool withText);
    // The rotate handle's centre goes to the middle of the scale handle.
    void CentreRotateWidget();
    // Puts the carried text into the control, when there is one.
    void PushTextToControl();
    // Makes the box's hidden edit control on the page view; without a page view the record keeps its text itself.
    void CreateTextCtrl();

    // Record (version 2): font, corner A and B (two floats each), control rectangle, text height, scale handle,
    // text with line feeds stored as character 15. Versions 0 and 1 kept the font as a description applied at
    // the default point size; version 0 had no handle.
    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    // Appends {"content", "cornerA", "cornerB", "textHeight", "font", "expand"} to the array.
    void EmitJson(wxJSONValue& array) const;
    // Reads an object written by EmitJson (missing keys keep their values); false when it is no object.
    bool ConvertJson(const wxJSONValue& object);

    // Text with line feeds as character 15, and back.
    static wxString ToStoredText(const wxString& value);
    static wxString FromStoredText(const wxString& stored);

private:
    // Font, control rectangle, both handles, corners and text height: what assignment and a settings copy share.
    void prv_CopySettings(const DrillTextCtrlObj& other);

    int id = 0;
    mutable wxFont font;
    wxWeakRef<wxTextCtrl> textCtrl;
    wxRect ctrlRect;
    bool selected = false;
    WidgetExpand expandWidget;
    WidgetRotate rotateWidget { 0.0 };
    VECTOR2 cornerA;
    VECTOR2 cornerB;
    float textHeight = 0.0f;
    wxString text;
};

BOOST_CLASS_VERSION(DrillTextCtrlObj, 2)
BOOST_CLASS_TRACKING(DrillTextCtrlObj, boost::serialization::track_never)
