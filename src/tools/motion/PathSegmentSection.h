#pragma once
// The segment part of a path tool's panel: "Current Segment:" with the segment combo, the " Line" and " Curve"
// radios, optionally the "Auto Adjust" check, and the set-to-all, split and delete buttons. The controls are the
// panel's own children, so the panel's event table handles them by the ids below and enabling the panel's
// section enables them.

class Bezier;
class mySkinCheckBox;
class mySkinRadioButton;
class wxBoxSizer;
class wxComboBox;
class wxWindow;

class PathSegmentSection {
public:
    enum {
        ID_LINE = 2,
        ID_CURVE = 3,
        ID_SEGMENT = 526,
        ID_DELETE_SEGMENT = 542,
        ID_AUTO_ADJUST = 543,
        ID_SET_TO_ALL = 1070,
        ID_SPLIT_SEGMENT = 3005
    };
    // Where the panel shows the path's automatic control points.
    enum class AutoAdjust { Elsewhere, InSection };

    PathSegmentSection(wxWindow* panel, AutoAdjust autoAdjust);

    wxBoxSizer* GetSizer() const { return m_sizer; }
    wxComboBox* GetSegmentBox() const { return m_segments; }
    mySkinRadioButton* GetLineRadio() const { return m_line; }
    mySkinRadioButton* GetCurveRadio() const { return m_curve; }
    // Null when the panel shows it elsewhere.
    mySkinCheckBox* GetAutoAdjust() const { return m_autoAdjust; }

    // Lists the path's segments, chooses its current one and shows that one's kind; answers the current segment.
    int ShowPath(const Bezier& path);
    void ShowKindOf(const Bezier& path, int segment);

private:
    wxBoxSizer* m_sizer = nullptr;
    wxComboBox* m_segments = nullptr;
    mySkinRadioButton* m_line = nullptr;
    mySkinRadioButton* m_curve = nullptr;
    mySkinCheckBox* m_autoAdjust = nullptr;
};
