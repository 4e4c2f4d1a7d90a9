#pragma once
// The fingerprints (digest and length) of the drill files this program wrote, kept in the user's data folder.
// A file whose bytes match one of them is exactly what this program's own writer produced: the same trust the
// isolated reader gives the drill its child re-writes, so such a file is read directly. Re-opening one's own
// drill, or the autosave, then costs one read; any other file (an outside one, one edited or damaged since, one
// written before fingerprints were kept) still goes through the isolated reader.

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace crv {

class WrittenDrills {
public:
    // A fingerprint's digest: the chunked one this program now keeps (crv::misc::ChunkedDigest, hashed on several
    // threads), or the SHA-256 of all the bytes that earlier versions kept.
    enum class Kind { Whole, Chunked };

    // After a drill file was put in place: its bytes' digest (64 hex digits) and length.
    static void Remember(const std::string& digest, uint64_t size, Kind kind);
    // Whether these bytes are those of a drill file this program wrote.
    static bool Wrote(std::string_view bytes);
    static bool Contains(const std::string& digest, uint64_t size, Kind kind);

    // The digests of the drills this program wrote that had one length, from one read of the store: a file of a
    // length none had needs no hashing.
    struct Known {
        std::vector<std::string> whole;
        std::vector<std::string> chunked;
        bool Empty() const { return whole.empty() && chunked.empty(); }
    };
    static Known DigestsOfLength(uint64_t size);
    // Whether the bytes, whose chunked digest is given, are one of these drills of the bytes' length. Bytes
    // known only by their whole digest are remembered by their chunked one too, so the next check is quick.
    static bool WroteOneOf(std::string_view bytes, const std::string& chunkedDigest, const Known& known);

    // How many fingerprints are kept: the most recent ones.
    static constexpr size_t kKept = 256;
    static wxString StorePath();
    // Tests keep their fingerprints apart from the user's ("" puts the default back).
    static void SetStorePathForTesting(const wxString& path);
};

} // namespace crv
