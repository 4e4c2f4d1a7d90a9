#pragma once
// A scenery set drawn around the canvas: stands, a stadium, or an indoor arena, each made of model props.

#include "equipment/Prop.h"

#include <wx/string.h>

#include <vector>

class PropSet {
public:
    virtual ~PropSet() = default;
    virtual void Draw(int renderMode) = 0;

protected:
    // A prop of type model over the configuration file; a file that cannot be read leaves the default box.
    static void prv_MakeModelProp(Prop& prop, const wxString& configPath);
    // Draws the prop at (x, y, 0) turned by angle degrees, not highlighted.
    static void prv_DrawAt(Prop& prop, int renderMode, float x, float y, float angle);
};

class PropStands : public PropSet {
public:
    PropStands();
    // The configuration files of its models.
    static std::vector<wxString> ModelFiles() { return { "data/Extras/Stands.cfg" }; }
    void Draw(int renderMode) override;

private:
    Prop _stands;
};

class PropStadium : public PropSet {
public:
    PropStadium();
    static std::vector<wxString> ModelFiles()
    {
        return { "data/Extras/StadiumSide.cfg", "data/Extras/StadiumEnd.cfg", "data/Extras/Lights/StadiumLights.cfg" };
    }
    void Draw(int renderMode) override;

private:
    Prop _side;
    Prop _end;
    Prop _lights;
};

class PropUDArena : public PropSet {
public:
    PropUDArena();
    void Draw(int renderMode) override;
    float GetLastZoom() const { return _lastZoom; }

private:
    Prop _arena;
    Prop _floor;
    Prop _ceiling;
    Prop _outside;
    float _lastZoom = 0.0f;
};
