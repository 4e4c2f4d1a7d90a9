#pragma once
// Walks the major and minor grid lines of one canvas axis and gives their labels and the readable text of a position
// against them; the grid drawing and the custom canvas read-outs share it.

#include <vector>
#include <wx/string.h>

class Gui;

class CanvasGridIterator {
public:
    // More lines than this on one axis is not a grid a designer can use; such a grid is refused, never walked.
    static constexpr std::size_t kMaxLines = 20000;

    CanvasGridIterator(Gui* canvas, bool isWidth);

    // Recomputes lines and labels from the canvas; a grid without a positive step or with too many lines gets no lines.
    void Calculate();
    void Reset();
    bool HasNext() const { return _currentBig + 1 < _bigLines.size(); }
    float GetNext();
    bool HasNextSmall() const { return _currentSmall + 1 < _smallLines.size(); }
    float GetNextSmall();
    float GetNextInPixels();
    float GetNextSmallInPixels();

    void GetGridMarker(int number, wxString& text) const;
    void GetGridMarkerPruned(wxString& text) const;
    void GetHumanReadable(float p, wxString& text, bool abbreviated) const;

    float GetStartValue() const;
    float GetFirstLine() const { return _firstLine; }
    const std::vector<float>& GetBigLines() const { return _bigLines; }
    const std::vector<float>& GetSmallLines() const { return _smallLines; }
    int GetIndexOffset() const { return _indexOffset; }
    float GetBigStep() const { return _bigStep; }
    float GetSmallStep() const { return _smallStep; }

private:
    void prv_CalculateBigValues();
    void prv_CalculateSmallValues();
    float prv_ToPixels(float v) const;

    Gui* _canvas;
    int _isWidth;
    int _axisIndex;
    std::size_t _currentBig = 0;
    std::size_t _currentSmall = 0;
    std::vector<float> _bigLines;
    std::vector<float> _smallLines;
    float _bigStep = 0.0f;
    float _smallStep = 0.0f;
    float _highest = 0.0f;
    float _firstLine = 0.0f;
    bool _firstSmall = true;
    int _indexOffset = 0;
};
