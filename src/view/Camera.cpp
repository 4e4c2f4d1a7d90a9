#include "view/Camera.h"

#include "foundation/DebugBuffer.h"
#include "foundation/VectorFunctions.h"
#include "model/PerformerListSingleton.h"
#include "view/ViewGLContext.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <wx/log.h>

#include <algorithm>
#include <cmath>

namespace {
// Without a current context (headless code, tests) the camera keeps its state and skips the GL calls.
bool HasGL()
{
    return crv::gl::HasCurrentContext();
}

bool IsFollowCam()
{
    return PerformerListSingleton::GetInstance().IsFollowCam();
}

// Below this a window is being laid out, not shown at a size the user sees.
constexpr int kSmallestViewSide = 100;
} // namespace

Camera::Camera()
{
    ComputeLocation();
    _state._panMode = true;
}

void Camera::ComputeLocation()
{
    const VECTOR2 a = VectorRotate(VECTOR2(_state._distance, 0.0f), _state._elevation);
    const VECTOR2 b = VectorRotate(VECTOR2(a.x, 0.0f), _state._azimuth);
    const VECTOR3& f = _state._focus;
    _state._location = VECTOR3(f.x + b.x, f.y + b.y, f.z + a.y);
    if (_state._location.z <= 0.0f)
        _state._location.z = 0.1f;
}

std::array<double, 4> Camera::GetOrthoBounds() const
{
    const auto& r = _state._orthoLocation;
    const double z = _state._orthoZoom;
    return { r[0] * z, (r[0] + r[2]) * z, r[1] * z, (r[1] + r[3]) * z };
}

void Camera::ApplyProjection(bool keep)
{
    if (!HasGL())
        return;
    GLint viewport[4] = { 0, 0, 1, 1 };
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!keep) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
    }
    if (prv_IsPerspective()) {
        const double aspect = viewport[3] == 0 ? 1.0 : double(viewport[2]) / double(viewport[3]);
        gluPerspective(45.0, aspect, 0.1, 1000.0);
    } else {
        const auto b = GetOrthoBounds();
        glOrtho(b[0], b[1], b[2], b[3], -10.0, 50.0);
    }
    LookAt(true);
    if (!keep)
        glMatrixMode(GL_MODELVIEW);
}

void Camera::LookAt(bool keep)
{
    if (!HasGL())
        return;
    if (!keep)
        glLoadIdentity();
    if (prv_IsPerspective()) {
        const VECTOR3& l = _state._location;
        const VECTOR3& f = _state._focus;
        gluLookAt(l.x, l.y, l.z, f.x, f.y, f.z, 0.0, 0.0, 1.0);
    }
}

void Camera::SetViewport(int w, int h)
{
    if (HasGL())
        glViewport(0, 0, w, h);
    _state._orthoLocation[2] = w;
    _state._orthoLocation[3] = h;
    _viewportWidth = w;
}

void Camera::FitViewport(int w, int h)
{
    // The first real size keeps the starting zoom; sizes a window passes through while it is laid out (a few
    // pixels) neither scale the view nor become what later sizes scale from.
    auto& r = _state._orthoLocation;
    const int oldW = r[2];
    const int oldH = r[3];
    const bool hadSize = _viewportWidth >= kSmallestViewSide && oldH >= kSmallestViewSide;
    if (w < kSmallestViewSide || h < kSmallestViewSide) {
        if (HasGL())
            glViewport(0, 0, w, h);
        return;
    }
    if (_heldFit) {
        prv_PlaceHeld(w, h);
        return;
    }
    SetViewport(w, h);
    if (oldW == w && oldH == h)
        return;
    if (!hadSize) {
        // The first real size keeps the zoom and the point in the middle: a camera placed before the window had
        // its size (a window manager shows it late) still has the field in the middle.
        r[0] = static_cast<int>(std::lround(r[0] + (oldW - w) / 2.0));
        r[1] = static_cast<int>(std::lround(r[1] + (oldH - h) / 2.0));
        ApplyProjection(false);
        return;
    }
    const double z0 = _state._orthoZoom;
    const double cx = (r[0] + oldW / 2.0) * z0;
    const double cy = (r[1] + oldH / 2.0) * z0;
    double z = std::max(oldW * z0 / w, oldH * z0 / h);
    z = std::clamp(z, double(_state._minOrthoZoom), double(std::max(_state._minOrthoZoom, _state._maxOrthoZoom)));
    _state._orthoZoom = static_cast<float>(z);
    r[0] = static_cast<int>(std::lround(cx / z - w / 2.0));
    r[1] = static_cast<int>(std::lround(cy / z - h / 2.0));
    ApplyProjection(false);
}

void Camera::HoldFit()
{
    if (_heldFit)
        return;
    const auto& r = _state._orthoLocation;
    HeldFit held;
    held.middleX = (r[0] + r[2] / 2.0) * _state._orthoZoom;
    held.middleY = (r[1] + r[3] / 2.0) * _state._orthoZoom;
    held.placed = r;
    held.zoom = _state._orthoZoom;
    _heldFit = held;
}

void Camera::ReleaseFit(int w, int h)
{
    if (!_heldFit)
        return;
    if (w >= kSmallestViewSide && h >= kSmallestViewSide)
        prv_PlaceHeld(w, h);
    _heldFit.reset();
}

void Camera::prv_PlaceHeld(int w, int h)
{
    auto& r = _state._orthoLocation;
    HeldFit& held = *_heldFit;
    const double z = _state._orthoZoom;
    // The middle is kept in field units, not moved by half the change in pixels each time: the same final size
    // gives the same view whatever sizes came before.
    if (r != held.placed || _state._orthoZoom != held.zoom) {
        held.middleX = (r[0] + r[2] / 2.0) * z;
        held.middleY = (r[1] + r[3] / 2.0) * z;
    }
    SetViewport(w, h);
    r[0] = static_cast<int>(std::lround(held.middleX / z - w / 2.0));
    r[1] = static_cast<int>(std::lround(held.middleY / z - h / 2.0));
    held.placed = r;
    held.zoom = _state._orthoZoom;
    ApplyProjection(false);
}

void Camera::ZoomAt(float step, float x, float y)
{
    if (prv_IsPerspective()) {
        Zoom(step);
        return;
    }
    auto& r = _state._orthoLocation;
    const VECTOR2 p = ToPhysical(x, y);
    const double px = p.x;
    const double py = r[3] - p.y;
    const double z0 = _state._orthoZoom;
    const double fx = (r[0] + px) * z0;
    const double fy = (r[1] + py) * z0;
    Zoom(step);
    const double z = _state._orthoZoom;
    r[0] = static_cast<int>(std::lround(fx / z - px));
    r[1] = static_cast<int>(std::lround(fy / z - py));
    ApplyProjection(false);
}

void Camera::SetViewMode(int mode)
{
    if (_viewModeLocked)
        return;
    _state._viewMode = mode;
    ApplyProjection(false);
}

void Camera::Pan(float x, float y)
{
    if (!_state._panMode) {
        Orbit(x, y);
        return;
    }
    if (_state._viewMode == crv::code::VIEW_3D) {
        VECTOR2 d = VectorRotate(VECTOR2(_lastMouse.x - x, _lastMouse.y - y), -(_state._azimuth + 90.0f));
        d = d * (0.002f * _state._distance);
        _state._focus.x += d.x;
        _state._focus.y -= d.y;
        ComputeLocation();
    } else {
        auto& r = _state._orthoLocation;
        r[0] = static_cast<int>(r[0] - (x - _lastMouse.x));
        r[1] = static_cast<int>(r[1] + (y - _lastMouse.y));
    }
    _lastMouse = VECTOR3(x, y, 0.0f);
    ApplyProjection(false);
}

void Camera::Orbit(float x, float y)
{
    if (!prv_IsPerspective())
        return;
    _state._elevation = _state._elevation - (_lastMouse.y - y) * 0.5f;
    _state._azimuth = _state._azimuth + (_lastMouse.x - x) * 0.5f;
    _lastMouse = VECTOR3(x, y, 0.0f);
    ClampElevation();
}

void Camera::Zoom(float step)
{
    const double f = 1.0 - double(step) * 0.04;
    if (prv_IsPerspective()) {
        _state._distance = static_cast<float>(_state._distance * f);
        if (step < 0.0f) {
            if (_state._distance > _state._maxDistance)
                _state._distance = _state._maxDistance;
        } else {
            const float lower = IsFollowCam() ? 0.01f : _state._minDistance;
            if (_state._distance < lower)
                _state._distance = lower;
        }
        ComputeLocation();
    } else {
        auto& r = _state._orthoLocation;
        const double z0 = _state._orthoZoom;
        const int hw = r[2] / 2;
        const int hh = r[3] / 2;
        const double cx = (r[0] + hw) * z0;
        const double cy = (r[1] + hh) * z0;
        _state._orthoZoom = static_cast<float>(z0 * f);
        if (step < 0.0f) {
            if (_state._orthoZoom > _state._maxOrthoZoom)
                _state._orthoZoom = _state._maxOrthoZoom;
        } else if (_state._orthoZoom < _state._minOrthoZoom) {
            _state._orthoZoom = _state._minOrthoZoom;
        }
        const double z = _state._orthoZoom;
        r[0] = static_cast<int>(r[0] + (cx - (r[0] + hw) * z) / z);
        r[1] = static_cast<int>(r[1] + (cy - (r[1] + hh) * z) / z);
    }
    ApplyProjection(false);
}

void Camera::RotateAzimuth(float a)
{
    _state._azimuth += a;
    ClampElevation();
}

void Camera::SetAzimuth(float a)
{
    _state._azimuth = a;
    ClampElevation();
}

void Camera::AddElevation(float a)
{
    _state._elevation += a;
    ClampElevation();
}

void Camera::SetElevation(float a)
{
    _state._elevation = a;
    ClampElevation();
}

void Camera::ClampElevation()
{
    const float lower = IsFollowCam() ? -45.0f : 6.5f;
    if (_state._elevation > 89.999f)
        _state._elevation = 89.999f;
    else if (_state._elevation < lower)
        _state._elevation = lower;
    ComputeLocation();
    ApplyProjection(false);
}

void Camera::SetFocus(const VECTOR3& p)
{
    if (_state._viewMode == crv::code::VIEW_3D) {
        const VECTOR3 offset(p.x - _state._focus.x, p.y - _state._focus.y, 0.0f);
        _state._focus = VECTOR3(p.x, p.y, _state._focus.z);
        _state._location = _state._location + offset;
    } else {
        _state._orthoZoom = 0.04f;
        _state._orthoLocation[0] = static_cast<int>(p.x * 15.0f - 360.0f);
        _state._orthoLocation[1] = static_cast<int>(p.y * 15.0f - 160.0f);
    }
    ApplyProjection(false);
}

void Camera::SetFollowFocus(float z)
{
    _state._focus.z = z;
    SetFocus(_state._focus);
}

void Camera::SetLocationAndFocus(const VECTOR3& eye, const VECTOR3& focus)
{
    if (prv_IsPerspective()) {
        const VECTOR3 v = eye - focus;
        _state._location = eye;
        _state._focus = focus;
        _state._distance = VectorLength(v);
        _state._azimuth = VectorAngle(VECTOR2(v.x, v.y));
        const VECTOR2 ground = VectorRotate(VECTOR2(v.x, v.y), -_state._azimuth);
        _state._elevation = VectorAngle(VECTOR2(ground.x, v.z));
    } else {
        // The window's middle on the focus, at the zoom in force (field units per pixel).
        auto& r = _state._orthoLocation;
        const double z = _state._orthoZoom;
        r[0] = static_cast<int>(std::lround(focus.x / z - r[2] / 2.0));
        r[1] = static_cast<int>(std::lround(focus.y / z - r[3] / 2.0));
    }
    ApplyProjection(false);
}

void Camera::SetLocation(const VECTOR3& p)
{
    _state._location = p;
    ApplyProjection(false);
}

void Camera::Reset()
{
    if (_state._viewMode == crv::code::VIEW_3D) {
        _state._focus = VECTOR3(0.0f, 0.0f, 0.0f);
        _state._direction = VECTOR3(0.0f, -1.0f, -1.0f);
        _state._elevation = 45.0f;
        _state._azimuth = -90.0f;
        _state._distance = 15.0f;
        ComputeLocation();
    } else {
        _state._orthoZoom = 0.04f;
        _state._orthoLocation[0] = -360;
        _state._orthoLocation[1] = -160;
    }
    ApplyProjection(false);
}

void Camera::SetZoomMax(float v, int mode)
{
    (mode == crv::code::VIEW_3D ? _state._maxDistance : _state._maxOrthoZoom) = v;
}

void Camera::SetZoomMin(float v, int mode)
{
    (mode == crv::code::VIEW_3D ? _state._minDistance : _state._minOrthoZoom) = v;
}

float Camera::GetZoom() const
{
    return prv_IsPerspective() ? _state._distance : _state._orthoZoom;
}

float Camera::GetZoomFraction() const
{
    if (prv_IsPerspective())
        return (_state._distance - _state._minDistance) / (_state._maxDistance - _state._minDistance);
    return (_state._orthoZoom - _state._minOrthoZoom) / (_state._maxOrthoZoom - _state._minOrthoZoom);
}

void Camera::NormalizeFocus()
{
    VECTOR3& f = _state._focus;
    const float len = VectorLength(f);
    f = len > 0.0f ? f * (1.0f / len) : VECTOR3(1.0f, 0.0f, 0.0f);
}

void Camera::PushState()
{
    _stateStack.push_back(_state);
}

void Camera::PopState()
{
    if (_stateStack.empty())
        return;
    const int lockedMode = _state._viewMode;
    _state = _stateStack.back();
    _stateStack.pop_back();
    // A locked view keeps its mode through the restore.
    if (_viewModeLocked)
        _state._viewMode = lockedMode;
    SetViewMode(_state._viewMode);
}

VECTOR2 Camera::ToPhysical(float x, float y) const
{
    return VECTOR2(static_cast<float>(x * _contentScale), static_cast<float>(y * _contentScale));
}

void Camera::UnProject(double x, double y, double depth, double& ox, double& oy, double& oz) const
{
    ox = oy = oz = 0.0;
    if (!HasGL())
        return;
    GLdouble model[16];
    GLdouble proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewport[2] = static_cast<GLint>(viewport[2] / _contentScale);
    viewport[3] = static_cast<GLint>(viewport[3] / _contentScale);
    gluUnProject(x, viewport[3] - y, depth, model, proj, viewport, &ox, &oy, &oz);
}

void Camera::LogState() const
{
    DebugPrintVector3("_state._location", _state._location);
    DebugPrintVector3("_state._focus", _state._focus);
    DebugPrintVector3("_state._direction", _state._direction);
    wxString& buffer = GetDebugBuffer();
    buffer << _state._distance << " _state._distance\n";
    buffer << _state._orthoLocation[0] << " : " << _state._orthoLocation[1] << " _state._orthoLocation\n";
    buffer << _state._orthoZoom << " _state._orthoZoom\n\n";
}

void Camera::LogViewport(const wxString& text) const
{
    GLint viewport[4] = { 0, 0, 0, 0 };
    if (HasGL())
        glGetIntegerv(GL_VIEWPORT, viewport);
    wxLogDebug("#### LogViewport: %s (%d, %d )", text, viewport[2], viewport[3]);
}
