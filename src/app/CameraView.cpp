#include "app/CameraView.h"

CameraView::CameraView()
    : _position(0.0f, -0.1f, 21.0f)
    , _target(0.0f, 0.0f, 0.0f)
{
}

CameraView::CameraView(const VECTOR3& position, const VECTOR3& target)
    : _position(position)
    , _target(target)
{
}

void CameraView::Set(const VECTOR3& position, const VECTOR3& target)
{
    _position = position;
    _target = target;
}
