#pragma once
// Seamless value noise on a square tile, so textures repeat without visible seams.

namespace crv::gen {

class TileNoise {
public:
    // size: tile width in pixels; period: lattice cells across the tile at the first octave.
    TileNoise(int size, int period, unsigned seed);

    // Fractal sum of octaves at pixel (x, y), roughly 0..1; each octave doubles the lattice density.
    float At(float x, float y, int octaves = 4, float persistence = 0.5f) const;

private:
    float prv_Lattice(int ix, int iy, int period, int octave) const;
    float prv_Octave(float x, float y, int period, int octave) const;

    int m_size;
    int m_period;
    unsigned m_seed;
};

} // namespace crv::gen
