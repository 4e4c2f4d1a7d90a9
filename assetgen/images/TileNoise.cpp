#include "TileNoise.h"

#include <cmath>

namespace crv::gen {

TileNoise::TileNoise(int size, int period, unsigned seed)
    : m_size(size)
    , m_period(period)
    , m_seed(seed)
{
}

float TileNoise::prv_Lattice(int ix, int iy, int period, int octave) const
{
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    unsigned h
        = m_seed * 374761393u + unsigned(ix) * 668265263u + unsigned(iy) * 2246822519u + unsigned(octave) * 3266489917u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / float(0xffffff);
}

float TileNoise::prv_Octave(float x, float y, int period, int octave) const
{
    const float fx = x * period / m_size, fy = y * period / m_size;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = prv_Lattice(ix, iy, period, octave), b = prv_Lattice(ix + 1, iy, period, octave);
    const float c = prv_Lattice(ix, iy + 1, period, octave), d = prv_Lattice(ix + 1, iy + 1, period, octave);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float TileNoise::At(float x, float y, int octaves, float persistence) const
{
    float sum = 0, amp = 1, norm = 0;
    int period = m_period;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * prv_Octave(x, y, period, o);
        norm += amp;
        amp *= persistence;
        period *= 2;
    }
    return sum / norm;
}

} // namespace crv::gen
