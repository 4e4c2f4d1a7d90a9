#pragma once
// One face of a prop: its picture file, the picture fitted for OpenGL, the part of the texture it covers, and
// the OpenGL texture, which copies of the face share until the last of them lets it go.

#include "foundation/ArchiveTypes.h"
#include "foundation/VECTOR2.h"

#include <GL/gl.h>
#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>
#include <memory>
#include <wx/image.h>
#include <wx/string.h>

class PropTexture {
public:
    PropTexture() = default;
    PropTexture(const PropTexture&) = default;
    PropTexture& operator=(const PropTexture&) = default;

    // Clears the face; the texture is deleted once no copy of the face uses it any more.
    void Reset();
    // Takes a new texture of its own (the previous share is let go).
    void SetTexture(GLuint name);

    wxString path;
    wxImage image;
    VECTOR2 scale { 1.0f, 1.0f };
    bool enabled = false;
    GLuint textureName = 0;

    template <class Archive> void save(Archive& ar, const unsigned int /*version*/) const
    {
        const int unused = 0;
        ar& path& scale& enabled& unused;
    }
    template <class Archive> void load(Archive& ar, const unsigned int /*version*/)
    {
        int unused = 0;
        ar& path& scale& enabled& unused;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

private:
    std::shared_ptr<void> _texture; // deletes textureName when the last sharing face lets it go
};

BOOST_CLASS_VERSION(PropTexture, 0)
