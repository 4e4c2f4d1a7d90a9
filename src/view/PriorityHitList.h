#pragma once
// Turns a GL selection buffer into hit records and picks the one winning hit by a fixed priority of pick names,
// whatever the depths: the winner decides what a press in the field view acts on.

#include <GL/gl.h>

#include <vector>

struct PriorityHit {
    int key = -1;
    double zMin = 0.0;
    double zMax = 0.0;
    // Bottom of the name stack first.
    std::vector<unsigned int> names;
};

class PriorityHitList {
public:
    // Parses hitCount records (name count, min depth, max depth, names) from the buffer; bufferSize bounds the
    // reading so a short or overflowed buffer cannot be read past its end.
    PriorityHitList(int hitCount, const GLuint* buffer, int bufferSize = 512);

    // The names of the winning hit; throws std::out_of_range("Hitlist is empty") when there is no hit.
    const std::vector<unsigned int>& GetHighestPriorityHit() const;

    const std::vector<PriorityHit>& GetHits() const { return hits; }
    const std::vector<int>& GetPriorities() const { return priorities; }

private:
    static int prv_Key(const std::vector<unsigned int>& names);

    std::vector<int> priorities;
    std::vector<PriorityHit> hits;
};
