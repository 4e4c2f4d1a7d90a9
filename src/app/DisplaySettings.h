#pragma once
// How one view (2D, 3D or the print layout) draws the field, its performers and paths.

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

class DisplaySettings {
public:
    static constexpr unsigned kArchiveVersion = 4;

    int GetPerformerStyle() const { return _performerStyle; }
    int GetCanvasTextureType() const { return _canvasTextureType; }
    bool GetCanvasTextures() const { return _canvasTextures; }
    bool GetShowGrid() const { return _showGrid; }
    bool GetShowGroups() const { return _showGroups; }
    bool GetShowLabels() const { return _showLabels; }
    bool GetShowForms() const { return _showForms; }
    bool GetShowPathsFrom() const { return _showPathsFrom; }
    bool GetShowPathsTo() const { return _showPathsTo; }
    bool GetShowAllPaths() const { return _showAllPaths; }
    bool GetShowPathColours() const { return _showPathColours; }
    bool GetShowScenery() const { return _showScenery; }

    void SetPerformerStyle(int style) { _performerStyle = style; }
    // These three rebuild the field model's GL resources that depend on them.
    void SetCanvasTextureType(int type);
    void SetCanvasTextures(bool on);
    void SetShowGrid(bool on);
    void SetShowGroups(bool on) { _showGroups = on; }
    void SetShowLabels(bool on) { _showLabels = on; }
    void SetShowForms(bool on) { _showForms = on; }
    void SetShowPathsFrom(bool on) { _showPathsFrom = on; }
    void SetShowPathsTo(bool on) { _showPathsTo = on; }
    void SetShowAllPaths(bool on) { _showAllPaths = on; }
    void SetShowPathColours(bool on) { _showPathColours = on; }
    void SetShowScenery(bool on) { _showScenery = on; }

    bool operator==(const DisplaySettings& o) const;

    // Record (version d): style, texture type, grid, groups, labels, forms, paths from, paths to;
    // then canvas textures (d >= 1), scenery (d >= 2), all paths (d >= 3), path colours (d >= 4).
    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        // A newer record would be read out of step: refuse it.
        if (Archive::is_loading::value && version > kArchiveVersion)
            throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version);
        ar& _performerStyle;
        ar& _canvasTextureType;
        ar& _showGrid;
        ar& _showGroups;
        ar& _showLabels;
        ar& _showForms;
        ar& _showPathsFrom;
        ar& _showPathsTo;
        if (version >= 1)
            ar& _canvasTextures;
        if (version >= 2)
            ar& _showScenery;
        if (version >= 3)
            ar& _showAllPaths;
        if (version >= 4)
            ar& _showPathColours;
    }

private:
    int _performerStyle = 42;
    int _canvasTextureType = 40;
    bool _canvasTextures = true;
    bool _showGrid = true;
    bool _showGroups = true;
    bool _showLabels = true;
    bool _showForms = true;
    bool _showPathsFrom = true;
    bool _showPathsTo = true;
    bool _showAllPaths = false;
    bool _showPathColours = true;
    bool _showScenery = true;
};

BOOST_CLASS_VERSION(DisplaySettings, DisplaySettings::kArchiveVersion)
BOOST_CLASS_TRACKING(DisplaySettings, boost::serialization::track_never)
