#pragma once
// One production of a show: its title, writer, drill file, music, show file and the numbering its drill starts with.

#include <wx/string.h>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class wxJSONValue;

class ProductionSegment {
public:
    static constexpr unsigned kArchiveVersion = 2;

    ProductionSegment();

    const wxString& GetTitle() const { return _title; }
    void SetTitle(const wxString& title) { _title = title; }
    const wxString& GetWriter() const { return _writer; }
    void SetWriter(const wxString& writer) { _writer = writer; }
    const wxString& GetMusicPath() const { return _musicPath; }
    void SetMusicPath(const wxString& path) { _musicPath = path; }
    const wxString& GetDirectory() const { return _directory; }
    void SetDirectory(const wxString& directory) { _directory = directory; }
    const wxString& GetFilename() const { return _filename; }
    void SetFilename(const wxString& filename) { _filename = filename; }
    const wxString& GetProductionPath() const { return _productionPath; }
    void SetProductionPath(const wxString& path) { _productionPath = path; }
    int GetStartingSet() const { return _startingSet; }
    void SetStartingSet(int set) { _startingSet = set; }
    char GetStartingRehearsalMarkLetter() const { return _startingRehearsalMarkLetter; }
    void SetStartingRehearsalMarkLetter(char letter) { _startingRehearsalMarkLetter = letter; }

    // Folder, separator, file name.
    wxString GetFullPath() const;
    void SetFullPath(const wxString& path);

    // "productionData": the four segment keys.
    void EmitJson(wxJSONValue& productionData) const;
    void ConvertJson(const wxJSONValue& productionData);

    bool operator==(const ProductionSegment& other) const;
    bool operator!=(const ProductionSegment& other) const { return !(*this == other); }

    template <class Archive> void save(Archive& ar, const unsigned int version) const;
    template <class Archive> void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    wxString _title;
    wxString _writer;
    wxString _musicPath;
    wxString _directory;
    wxString _filename;
    wxString _productionPath;
    int _startingSet = 1;
    char _startingRehearsalMarkLetter = 'A';
};

BOOST_CLASS_VERSION(ProductionSegment, 2)
BOOST_CLASS_TRACKING(ProductionSegment, boost::serialization::track_never)
