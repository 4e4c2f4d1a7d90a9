#pragma once
// How the grid lines of one axis of a custom canvas are labelled: numbers or letters, centred or from the edge.

#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

class wxJSONValue;

class CanvasGridNumberingSide {
public:
    enum Type { LETTERS = 0, NUMBERS = 1 };

    CanvasGridNumberingSide() = default;
    CanvasGridNumberingSide(int type, bool centred)
        : _type(type)
        , _centred(centred)
    {
    }

    int GetType() const { return _type; }
    void SetType(int type) { _type = type; }
    bool IsCentred() const { return _centred; }
    void SetCentred(bool c) { _centred = c; }
    int GetStartingValue() const { return _startingValue; }
    void SetStartingValue(int v) { _startingValue = v; }
    int GetIncrement() const { return _increment; }
    void SetIncrement(int v) { _increment = v; }
    bool IsAscending() const { return _ascending; }
    void SetAscending(bool a) { _ascending = a; }

    // "numbers" for type 1, else "letters".
    wxString GetTypeName() const;
    void EmitJson(wxJSONValue& numbering) const;
    void ConvertJson(const wxJSONValue& numbering);

    bool operator==(const CanvasGridNumberingSide& o) const;

    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const
    {
        ar << _type << _centred << _startingValue << _increment << _ascending;
    }
    template <class Archive> void load(Archive& ar, const unsigned int /*version*/)
    {
        ar >> _type >> _centred >> _startingValue >> _increment >> _ascending;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    int _type = NUMBERS;
    bool _centred = false;
    int _startingValue = 0;
    int _increment = 1;
    bool _ascending = true;
};

BOOST_CLASS_VERSION(CanvasGridNumberingSide, 0)
