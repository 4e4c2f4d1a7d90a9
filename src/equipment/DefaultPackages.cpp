#include "equipment/DefaultPackages.h"

#include "equipment/DrumSet.h"
#include "equipment/Flag.h"
#include "equipment/MaterialXml.h"

#include <wx/filename.h>

namespace crv {

namespace {

// A vertical gradient between two colours with a lighter band across the middle: simple, clearly a drum wrap.
wxImage prv_Gradient(int w, int h, const wxColour& top, const wxColour& bottom, bool band)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y) {
        const double t = h > 1 ? double(y) / (h - 1) : 0.0;
        int r = int(top.Red() + (bottom.Red() - top.Red()) * t);
        int g = int(top.Green() + (bottom.Green() - top.Green()) * t);
        int b = int(top.Blue() + (bottom.Blue() - top.Blue()) * t);
        if (band && y > h * 2 / 5 && y < h * 3 / 5) {
            r = (r + 255) / 2;
            g = (g + 255) / 2;
            b = (b + 255) / 2;
        }
        for (int x = 0; x < w; ++x)
            image.SetRGB(
                x, y, static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b));
    }
    return image;
}

CalCoreMaterialPtr prv_Material(unsigned char grey, float shininess)
{
    CalCoreMaterialPtr material(misc::NewCoreMaterial());
    material->setAmbientColor({ grey, grey, grey, 255 });
    material->setDiffuseColor({ 255, 255, 255, 255 });
    material->setSpecularColor({ 255, 255, 255, 255 });
    material->setShininess(shininess);
    material->reserve(1);
    material->setMap(0, { "Texture.png", nullptr });
    return material;
}

wxString prv_Join(const wxString& folder, const wxString& name)
{
    wxFileName fn(folder, name);
    return fn.GetFullPath();
}

} // namespace

bool WriteDefaultDrumSetPackage(const wxString& folder)
{
    DrumSet set;
    set.SetName("Tarn Blue");
    set.SetCreator("Corvanta");
    const wxColour navy(20, 40, 120), sky(90, 150, 230), white(235, 240, 250);
    const struct {
        const char* name;
        wxColour top, bottom;
    } drums[] = { { "Snare", sky, navy }, { "Tenor", navy, sky }, { "Bass", navy, navy }, { "Cymbals", white, sky } };
    for (const auto& d : drums) {
        Drum* drum = set.GetDrum(d.name);
        drum->SetCoreMaterial(prv_Material(160, 40.0f));
        drum->SetTexture(prv_Gradient(64, 64, d.top, d.bottom, true));
    }
    set.SetBanner(prv_Gradient(512, 256, sky, navy, true));
    const bool ok = set.SaveDrumSet(wxFileName(prv_Join(folder, "DefaultDrumSet.drum")));
    for (const auto& d : drums)
        set.GetDrum(d.name)->Unload(); // frees the texture cells of the drums, which never reached a model
    return ok;
}

bool WriteDefaultFlagPackage(const wxString& folder)
{
    Flag flag;
    flag.SetName("Flag1");
    flag.SetCreator("Corvanta");
    flag.SetOpacity(255);
    flag.SetPoleColour(wxColour(200, 200, 205));
    flag.SetTexture(prv_Gradient(64, 64, wxColour(200, 30, 40), wxColour(250, 200, 40), true));
    wxImage shape(64, 64);
    shape.SetRGB(wxRect(0, 0, 64, 64), 255, 255, 255); // the whole cloth is opaque
    flag.SetShape(shape);
    flag.SetBanner(prv_Gradient(512, 256, wxColour(250, 200, 40), wxColour(200, 30, 40), true));
    return flag.SaveFlag(wxFileName(prv_Join(folder, "DefaultFlag.flag")));
}

} // namespace crv
