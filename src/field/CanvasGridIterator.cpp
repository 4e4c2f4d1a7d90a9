#include "field/CanvasGridIterator.h"

#include "field/Gui.h"
#include "model/SettingsPort.h"

#include <cmath>
#include <wx/intl.h>
#include <wx/log.h>

CanvasGridIterator::CanvasGridIterator(Gui* canvas, bool isWidth)
    : _canvas(canvas)
    , _isWidth(isWidth ? 1 : 0)
    , _axisIndex(isWidth ? 0 : 1)
{
}

float CanvasGridIterator::GetStartValue() const
{
    return _canvas->GetGridOrigin(_axisIndex) * _canvas->GetScale();
}

void CanvasGridIterator::Calculate()
{
    const int divisions = _canvas->GetMinorDivisions(_axisIndex);
    _bigStep = _canvas->GetMajorDistance(_axisIndex) * 0.1f * _canvas->GetScale();
    _smallStep = divisions > 0 ? _bigStep / static_cast<float>(divisions) : 0.0f;
    _highest = _canvas->GetHalfExtent(_axisIndex) * _canvas->GetScale() + _bigStep;
    const float start = GetStartValue();
    _indexOffset = 0;
    _bigLines.clear();
    _smallLines.clear();

    // A step of 0 (or one so small that the lines could not be counted) would never leave the loops below.
    const double span = (std::fabs(static_cast<double>(start)) + std::fabs(static_cast<double>(_highest))) * 2.0;
    if (!(_bigStep > 0.0f) || !std::isfinite(_bigStep) || !std::isfinite(start) || !std::isfinite(_highest)
        || span / _bigStep > static_cast<double>(kMaxLines)) {
        wxLogError("CanvasGridIterator::Calculate: grid of axis %d cannot be drawn (major step %f, extent %f)",
            _axisIndex, _bigStep, _highest);
        _firstLine = 0.0f;
        _smallStep = 0.0f;
        Reset();
        return;
    }
    if (_smallStep > 0.0f && span / _smallStep > static_cast<double>(kMaxLines))
        _smallStep = 0.0f; // too fine to draw: major lines only

    float v = start;
    if (start < -_highest) {
        while (v <= -_highest - _bigStep)
            v += _bigStep;
    } else {
        while (v >= -_highest)
            v -= _bigStep;
    }
    _firstLine = v;

    prv_CalculateBigValues();
    prv_CalculateSmallValues();

    if (_canvas->GetNumbering().GetSide(_axisIndex).IsCentred()) {
        _indexOffset = static_cast<int>(std::lround(_firstLine / _bigStep));
    } else {
        _indexOffset = std::fabs(_firstLine) >= _highest + _bigStep - _smallStep ? -2 : -1;
    }
    Reset();
}

void CanvasGridIterator::prv_CalculateBigValues()
{
    _bigLines.clear();
    _bigLines.reserve(static_cast<std::size_t>(_highest * 2.0f / _bigStep) + 2);
    for (float v = _firstLine; v <= _highest && _bigLines.size() <= kMaxLines; v += _bigStep)
        _bigLines.push_back(v);
}

void CanvasGridIterator::prv_CalculateSmallValues()
{
    _smallLines.clear();
    if (_bigLines.size() <= 1) {
        wxLogError("%s Not enough big lines", "CanvasGridIterator::prv_CalculateSmallValues:");
        return;
    }
    if (!(_smallStep > 0.0f))
        return; // no minor divisions: only major lines
    _smallLines.reserve(static_cast<std::size_t>(_highest * 2.0f / _smallStep) + 2);
    for (std::size_t i = 0; i < _bigLines.size(); ++i) {
        const float limit = i + 1 < _bigLines.size() ? _bigLines[i + 1] : _highest + _smallStep;
        for (float v = _bigLines[i] + _smallStep; v < limit; v += _smallStep) {
            if (std::fabs(v) <= _highest)
                _smallLines.push_back(v);
        }
    }
}

void CanvasGridIterator::Reset()
{
    _currentBig = 0;
    _currentSmall = 0;
    _firstSmall = true;
}

float CanvasGridIterator::GetNext()
{
    ++_currentBig;
    if (_currentBig >= _bigLines.size()) {
        wxLogError("%s Current(%d) is higher than highest(%f)",
            "CanvasGridIterator::GetNext:", static_cast<int>(_currentBig), _highest);
        _currentBig = _bigLines.empty() ? 0 : _bigLines.size() - 1;
        return _bigLines.empty() ? 0.0f : _bigLines.back();
    }
    return _bigLines[_currentBig];
}

float CanvasGridIterator::GetNextSmall()
{
    if (_firstSmall)
        _firstSmall = false;
    else
        ++_currentSmall;
    if (_currentSmall >= _smallLines.size()) {
        wxLogError("%s Current(%d) is higher than highest(%f)",
            "CanvasGridIterator::GetNextSmall:", static_cast<int>(_currentSmall), _highest);
        return 0.0f;
    }
    return _smallLines[_currentSmall];
}

float CanvasGridIterator::prv_ToPixels(float v) const
{
    int ox = 0;
    int oy = 0;
    _canvas->GetCanvasDrawOrigin(ox, oy);
    return _isWidth ? v * 100.0f + static_cast<float>(ox) : static_cast<float>(oy) - v * 100.0f;
}

float CanvasGridIterator::GetNextInPixels()
{
    return prv_ToPixels(GetNext());
}

float CanvasGridIterator::GetNextSmallInPixels()
{
    return prv_ToPixels(GetNextSmall());
}

void CanvasGridIterator::GetGridMarker(int number, wxString& text) const
{
    const CanvasGridNumberingSide& side = _canvas->GetNumbering().GetSide(_axisIndex);
    if (side.GetType() == CanvasGridNumberingSide::NUMBERS) {
        const long long m = std::llabs(static_cast<long long>(number) * side.GetIncrement());
        const long long start = side.GetStartingValue();
        text << wxString::Format("%lld", side.IsAscending() ? start + m : start - m);
        return;
    }
    int r = std::abs(number);
    int k = 0;
    while (r >= 26) {
        r -= 26;
        ++k;
    }
    if (k > 0)
        text << static_cast<wxChar>(64 + k);
    text << static_cast<wxChar>(65 + r);
}

void CanvasGridIterator::GetGridMarkerPruned(wxString& text) const
{
    if (_currentBig >= _bigLines.size()) {
        wxLogError("CanvasGridIterator::GetGridMarkerPruned: _currentBig(%d) is bigger than the _bigLines vector.",
            static_cast<int>(_currentBig));
        return;
    }
    const float edge = _canvas->GetHalfExtent(_axisIndex) + _bigStep - _smallStep;
    if (std::fabs(_bigLines[_currentBig]) < edge)
        GetGridMarker(static_cast<int>(_currentBig) + _indexOffset, text);
}

void CanvasGridIterator::GetHumanReadable(float p, wxString& text, bool abbreviated) const
{
    wxString lower, upper, toward, away;
    if (_isWidth) {
        lower = crv::ports::Settings().GetGridName(crv::GridName::StageRight, abbreviated);
        upper = crv::ports::Settings().GetGridName(crv::GridName::StageLeft, abbreviated);
        toward = crv::ports::Settings().GetGridName(crv::GridName::Inside, abbreviated);
        away = crv::ports::Settings().GetGridName(crv::GridName::Outside, abbreviated);
    } else {
        lower = abbreviated ? _("St.F") : _("Stage Front");
        upper = abbreviated ? _("St.B") : _("Stage Back");
        toward = crv::ports::Settings().GetGridName(crv::GridName::InFront, abbreviated);
        away = crv::ports::Settings().GetGridName(crv::GridName::Behind, abbreviated);
    }

    long line = 0;
    double fraction = 0.0;
    if (_bigStep != 0.0f) {
        const double q1 = (static_cast<double>(p) - _firstLine) / _bigStep;
        line = static_cast<long>(q1);
        fraction = q1 - static_cast<double>(line);
    }
    bool movedUp = false;
    if (fraction > 0.5) {
        ++line;
        movedUp = true;
    }
    wxString label;
    GetGridMarker(static_cast<int>(line + _indexOffset), label);

    wxString sideWord;
    if (_canvas->GetNumbering().GetSide(_axisIndex).IsCentred()) {
        const std::size_t c = static_cast<std::size_t>(std::abs(_indexOffset));
        if (c < _bigLines.size()) {
            sideWord = p > _bigLines[c] ? upper : lower;
            if (_isWidth && p <= _bigLines[c])
                movedUp = !movedUp;
        } else {
            wxLogError("%s Current(%d) is higher than highest(%f)",
                "CanvasGridIterator::GetNext:", static_cast<int>(_currentBig), _highest);
        }
    }

    const double d = (static_cast<double>(line) * _bigStep + _firstLine) - p;
    const double q = _smallStep / 4.0;
    double steps = 0.0;
    if (q != 0.0) {
        const double quarters = std::fabs(d / q);
        const double m = std::floor(quarters);
        steps = m / 4.0 + (quarters - m > 0.5 ? 0.25 : 0.0);
    }
    if (steps != 0.0)
        text << wxString::Format("%4.2f", steps) << " " << (movedUp ? toward : away);
    else
        text << "On";
    text << " '" << label << "' " << sideWord;
}
