#pragma once
// What the lower subsystems ask of the program's views: redrawing, the main panel's display mode, the field view's
// camera and keyboard, the drawing of performer figures and labels, key hints, the status read-out and the page
// view. The frame, the field view and the page view wire their parts; on the defaults there is no window: nothing
// is redrawn, the view is the 2D view without a camera, no key is held and performers draw as plain dots.

#include "foundation/Port.h"
#include "foundation/VECTOR3.h"

#include <wx/string.h>

#include <string>
#include <vector>

class Performer;
class wxWindow;

namespace crv::ports {

// A label of the field view: a text (UTF-8) in the canvas's character glyphs, centred on a point.
struct FieldLabel {
    VECTOR3 at;
    std::string text;
};

struct ViewsPort {
    ViewsPort();

    // Redraw the field view and the page view.
    PortSlot<void()> RefreshViews;
    // Redraw the page (print layout) view.
    PortSlot<void()> RedrawPage;
    // A read-out text changed: the information panel shows it.
    PortSlot<void(const wxString& text)> ShowStatus;
    // The main panel's display mode (700 print layout, 701 3D, 702 2D, 99 follow the camera).
    PortSlot<int()> GetDisplayMode;

    // Field view camera: whether there is one, its view mode (701 3D, 702 2D, 703 and 704 their variants), zoom,
    // orthographic zoom, location and its zoom as a fraction between its minimum and maximum.
    PortSlot<bool()> HasCamera;
    PortSlot<int()> GetViewMode;
    PortSlot<float()> GetZoom;
    PortSlot<float()> GetOrthoZoom;
    PortSlot<VECTOR3()> GetCameraLocation;
    PortSlot<float()> GetZoomFraction;
    // The follow camera went on or off: following lifts the focus to a performer's chest and makes drags orbit
    // the followed performer; otherwise the focus is on the ground and drags pan.
    PortSlot<void(bool following)> SetFollowCamera;

    // Keyboard state at the moment of drawing, picking or dragging: a letter key held ('A' hides the scale
    // handles, 'Z' the rotate handles, 'S' the selection), and Ctrl held without other modifiers.
    PortSlot<bool(int key)> IsKeyDown;
    PortSlot<bool()> IsControlAloneDown;

    // A frame's labels, drawn together; a label whose point is out of view draws nothing.
    PortSlot<void(const std::vector<FieldLabel>& labels)> DrawLabelTexts;
    // Draws the performer's 3D figure at its current position; false when it has none to draw.
    PortSlot<bool(const Performer& performer, int renderMode)> DrawPerformerModel;
    // Called once the frame's performers are all drawn: the figures may gather and be drawn together here.
    PortSlot<void()> FinishPerformerModels;
    // The simple 3D look: the low-detail marker in the performer's colour at its place; false when there is none.
    PortSlot<bool(const Performer& performer)> DrawPerformerMarker;
    // The base name of the ".uni" file of a model's uniform of that name, loading the uniform when it is not yet
    // loaded; empty when the model or the uniform does not exist.
    PortSlot<std::string(const std::string& modelName, const std::string& uniformName)> GetUniformFileBaseName;
    // Gives a model set instance of a model ("James", "Sally") the catalogue item of an equipment id to carry.
    PortSlot<void(const wxString& modelSet, int index, int equipmentId)> SetModelEquipment;
    // Key hints: the pointer hovers over something that has hints.
    PortSlot<void(const wxString& context, const std::string& subject)> SetKeyHintContext;

    // Page view: the current set changed; halt subsets get no page of their own; the current subset's text boxes
    // are placed again; the page view takes the keyboard focus.
    PortSlot<void()> PageSetChanged;
    PortSlot<bool()> GetSkipHaltPages;
    PortSlot<void()> PositionTextBoxes;
    PortSlot<void()> FocusPageView;
    // The page view window, parent of the text boxes' edit controls; null while there is none.
    PortSlot<wxWindow*()> GetPageViewWindow;
    // The page view drops its own drawing objects (a rubber band, a drag rectangle) before a new drill.
    PortSlot<void()> RemovePanelGroup;
};

ViewsPort& Views();

} // namespace crv::ports
