#pragma once
// How the field view looks at the field: an orbiting eye for the perspective views and a zoomed pixel rectangle
// for the top-down views, turned into the OpenGL projection; a stack lets editors borrow and give back the view.

#include "foundation/Codes.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <wx/string.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class Camera {
public:
    // The part of the camera that PushState saves and PopState restores.
    struct CameraState {
        VECTOR3 _location;
        VECTOR3 _focus { 0.0f, 0.0f, 0.0f };
        VECTOR3 _direction { 0.0f, -1.0f, -1.0f };
        float _elevation = 45.0f;
        float _azimuth = -90.0f;
        float _distance = 15.0f;
        // x, y, width, height in window pixels.
        std::array<int, 4> _orthoLocation { -360, -160, 720, 320 };
        float _orthoZoom = 0.04f;
        float _minOrthoZoom = 0.001f;
        float _maxOrthoZoom = 0.4f;
        float _minDistance = 0.65f;
        float _maxDistance = 500.0f;
        int _viewMode = crv::code::VIEW_2D;
        bool _panMode = true;
    };

    Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void ComputeLocation();
    // Loads (or with keep, multiplies onto the current matrix) the projection and eye transform of the mode.
    void ApplyProjection(bool keep);
    void LookAt(bool keep);
    void SetViewport(int w, int h);
    void SetContentScale(double s) { _contentScale = s; }
    double GetContentScale() const { return _contentScale; }

    void SetViewMode(int mode);
    int GetViewMode() const { return _state._viewMode; }
    void SetViewModeLocked(bool locked) { _viewModeLocked = locked; }
    bool IsViewModeLocked() const { return _viewModeLocked; }
    void SetPanMode(bool pan) { _state._panMode = pan; }
    bool IsPanMode() const { return _state._panMode; }
    // Makes (x, y) the start point of a mouse drag.
    void SetLastMouse(float x, float y) { _lastMouse = VECTOR3(x, y, 0.0f); }
    const VECTOR3& GetLastMouse() const { return _lastMouse; }

    void Pan(float x, float y);
    void Orbit(float x, float y);
    void Zoom(float step);
    // A top-down zoom that keeps the field point under the window point (logical pixels, origin top left) in
    // place, as the wheel zooms; the perspective views zoom as Zoom does.
    void ZoomAt(float step, float x, float y);
    // A new window size: as SetViewport, and in the top-down views the field rectangle seen so far stays centred
    // and whole, scaled to the new size (SetViewport alone keeps its pixel size at the bottom left). The first
    // size a camera gets keeps the starting zoom.
    void FitViewport(int w, int h);
    // Until a new window has settled at its size (a window manager may show it at its natural size before it
    // maximises it; the window adds its panes around the view), the sizes it passes through say nothing of the
    // view the user gets: between HoldFit and ReleaseFit every size keeps the zoom and the field point in the
    // middle, as a first size does, so the view opens as it would at its final size alone. Later sizes scale.
    void HoldFit();
    void ReleaseFit(int w, int h);
    bool IsFitHeld() const { return _heldFit.has_value(); }
    void RotateAzimuth(float a);
    void SetAzimuth(float a);
    void AddElevation(float a);
    void SetElevation(float a);
    void ClampElevation();
    void SetFocus(const VECTOR3& p);
    void SetFollowFocus(float z);
    void SetLocationAndFocus(const VECTOR3& eye, const VECTOR3& focus);
    void SetLocation(const VECTOR3& p);
    void Reset();
    void SetZoomMax(float v, int mode);
    void SetZoomMin(float v, int mode);
    void SetOrthoZoom(float z) { _state._orthoZoom = z; }

    float GetZoom() const;
    float GetOrthoZoom() const { return _state._orthoZoom; }
    float GetDistance() const { return _state._distance; }
    float GetElevation() const { return _state._elevation; }
    float GetAzimuth() const { return _state._azimuth; }
    float GetZoomFraction() const;
    VECTOR3 GetLocation() const { return _state._location; }
    VECTOR3 GetFocus() const { return _state._focus; }
    VECTOR3 GetDirection() const { return _state._direction; }
    const std::array<int, 4>& GetOrthoLocation() const { return _state._orthoLocation; }
    // The field rectangle the top-down views show: left, right, bottom, top.
    std::array<double, 4> GetOrthoBounds() const;
    void NormalizeFocus();

    void PushState();
    void PopState();
    int GetStateStackSize() const { return static_cast<int>(_stateStack.size()); }
    const CameraState& GetState() const { return _state; }

    VECTOR2 ToPhysical(float x, float y) const;
    // The scene point under a window point (origin top left, logical pixels) at a depth of 0 ... 1.
    void UnProject(double x, double y, double depth, double& ox, double& oy, double& oz) const;
    void LogState() const;
    void LogViewport(const wxString& text) const;

private:
    bool prv_IsPerspective() const
    {
        return _state._viewMode == crv::code::VIEW_3D || _state._viewMode == crv::code::VIEW_3D_PREVIEW;
    }

    CameraState _state;
    std::vector<CameraState> _stateStack;
    bool _viewModeLocked = false;
    double _contentScale = 1.0;
    int _viewportWidth = 1;
    // The field point the held view keeps in the middle, and the rectangle and zoom it last placed there: a
    // view moved since (a pan, a zoom) keeps its own middle instead.
    struct HeldFit {
        double middleX = 0.0;
        double middleY = 0.0;
        std::array<int, 4> placed {};
        float zoom = 0.0f;
    };
    // Keeps the zoom and puts the held middle in the middle of a w × h view.
    void prv_PlaceHeld(int w, int h);
    std::optional<HeldFit> _heldFit;
    VECTOR3 _lastMouse;
};
