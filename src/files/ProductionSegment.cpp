#include "files/ProductionSegment.h"

#include "foundation/ArchiveTypes.h"
#include "foundation/BoundedTextIArchive.h"
#include "platform/json/wxJSONValue.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <stdexcept>
#include <string>

ProductionSegment::ProductionSegment()
    : _title(_("Best Drill Ever"))
{
}

wxString ProductionSegment::GetFullPath() const
{
    return _directory + wxFileName::GetPathSeparator() + _filename;
}

void ProductionSegment::SetFullPath(const wxString& path)
{
    const wxFileName name(path);
    _directory = name.GetPath(wxPATH_GET_VOLUME);
    _filename = name.GetFullName();
}

void ProductionSegment::EmitJson(wxJSONValue& productionData) const
{
    productionData["productionName"] = _title;
    productionData["writer"] = _writer;
    productionData["startingSet"] = _startingSet;
    productionData["startingRehearsalMarkLetter"] = wxString(wxUniChar(_startingRehearsalMarkLetter));
}

void ProductionSegment::ConvertJson(const wxJSONValue& productionData)
{
    // Missing or mistyped members keep the default instead of becoming the text "null".
    if (productionData["productionName"].IsString())
        _title = productionData["productionName"].AsString();
    if (productionData["writer"].IsString())
        _writer = productionData["writer"].AsString();
    if (productionData["startingSet"].IsInt())
        _startingSet = productionData["startingSet"].AsInt();
    _startingRehearsalMarkLetter = 'A';
    const wxJSONValue& letter = productionData["startingRehearsalMarkLetter"];
    if (letter.IsString()) {
        const wxString text = letter.AsString();
        if (!text.empty() && text[0].IsAscii() && static_cast<char>(text[0]) > ' ')
            _startingRehearsalMarkLetter = static_cast<char>(text[0]);
    }
}

bool ProductionSegment::operator==(const ProductionSegment& o) const
{
    return _title == o._title && _writer == o._writer && _musicPath == o._musicPath && _directory == o._directory
        && _filename == o._filename && _productionPath == o._productionPath && _startingSet == o._startingSet
        && _startingRehearsalMarkLetter == o._startingRehearsalMarkLetter;
}

template <class Archive> void ProductionSegment::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << _title << _writer << _productionPath << _directory << _filename << _musicPath;
    ar << _startingSet;
    const int letter = static_cast<unsigned char>(_startingRehearsalMarkLetter);
    ar << letter;
}

template <class Archive> void ProductionSegment::load(Archive& ar, const unsigned int version)
{
    if (version > kArchiveVersion)
        throw std::runtime_error("ProductionSegment: record version " + std::to_string(version) + " is too new");
    ar >> _title;
    wxLogStatus("ProductionSegment::Load _title='%s'", _title);
    ar >> _writer;
    wxLogStatus("ProductionSegment::Load _writer='%s'", _writer);
    ar >> _productionPath;
    wxLogStatus("ProductionSegment::Load _productionPath='%s'", _productionPath);
    ar >> _directory;
    wxLogStatus("ProductionSegment::Load _directory='%s'", _directory);
    ar >> _filename;
    wxLogStatus("ProductionSegment::Load _filename='%s'", _filename);
    ar >> _musicPath;
    wxLogStatus("ProductionSegment::Load _musicPath='%s'", _musicPath);
    _startingSet = 1;
    if (version >= 1)
        ar >> _startingSet;
    _startingRehearsalMarkLetter = 'A';
    if (version >= 2) {
        int letter = 'A';
        ar >> letter;
        if (letter <= ' ' || letter > 126)
            throw std::runtime_error("ProductionSegment: bad rehearsal mark letter " + std::to_string(letter));
        _startingRehearsalMarkLetter = static_cast<char>(letter);
    }
}

template void ProductionSegment::save<boost::archive::text_oarchive>(
    boost::archive::text_oarchive&, const unsigned int) const;
template void ProductionSegment::load<boost::archive::text_iarchive>(
    boost::archive::text_iarchive&, const unsigned int);
template void ProductionSegment::load<crv::misc::BoundedTextIArchive>(
    crv::misc::BoundedTextIArchive&, const unsigned int);
