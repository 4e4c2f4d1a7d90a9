#pragma once
// OpenGL texture helpers shared by drums, flags, props and the catalogue. Map user data of a cal3d material is
// a heap cell holding a texture name; these functions make, replace and free those cells in one place.
//
// Without a current OpenGL context (headless runs) no GL call has any effect, so names come from a private
// counter instead; the cell bookkeeping stays the same and can be tested.

#include <GL/gl.h>
#include <wx/image.h>
#include <wx/string.h>

class CalCoreMaterial;

namespace crv::misc {

// Uploads the image's RGB bytes as a new 2D texture (repeat, linear) unless name is given; returns the name.
GLuint CreateRGBTexture(const wxImage& image, GLuint name = GLuint(-1));
// Uploads the red channel of every pixel as a single-channel ALPHA texture.
GLuint CreateAlphaTexture(const wxImage& image, GLuint name = GLuint(-1));
// Uploads RGBA (colour plus alpha channel) when the image has alpha, RGB otherwise.
GLuint CreateRGBATexture(const wxImage& image, bool keepAlpha);
void DeleteTexture(GLuint name);
// Texture name held in a map's cell, or -1 when the map has no cell (or does not exist).
GLuint GetMapTexture(CalCoreMaterial* material, int mapIndex);
// Replaces the map's cell by a new one holding name; the old texture (unless it is name) is deleted and its cell
// freed first. Logs "glDeleteTextures<tag> <name>" for the old one. The map owns name from then on; when the map
// does not exist, name is deleted and the answer is false.
bool SetMapTexture(CalCoreMaterial* material, int mapIndex, GLuint name, int deleteTag);
// Deletes the textures of every map cell of the material and frees the cells.
void FreeMapTextures(CalCoreMaterial* material, int deleteTag);
// Number of map cells currently held (for bookkeeping checks).
int CountMapCells(CalCoreMaterial* material);

} // namespace crv::misc
