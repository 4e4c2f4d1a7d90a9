#include "files/WrittenDrills.h"

#include "foundation/ChunkedDigest.h"
#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"
#include "foundation/Sha256.h"

#include <wx/log.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace crv {

namespace {

wxString g_storeForTesting;

// A store larger than this was not written by this program; it is read as empty.
constexpr std::streamoff kMaxStoreBytes = 128 * 1024;

struct Fingerprint {
    std::string digest;
    uint64_t size = 0;
    WrittenDrills::Kind kind = WrittenDrills::Kind::Whole;
    bool operator==(const Fingerprint& o) const { return size == o.size && kind == o.kind && digest == o.digest; }
};

// A chunked digest's line ends in this word; a whole digest's line has none, as earlier versions wrote it (and
// they pass over the lines they cannot read).
const std::string kChunkedWord = " chunked";

bool IsDigest(const std::string& text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// One fingerprint a line: digest, a space, the length (at most 19 digits, so it fits), and the kind's word if it
// is not a whole digest. Lines of any other shape are left out.
std::vector<Fingerprint> ReadStore()
{
    std::vector<Fingerprint> kept;
    std::ifstream in(WrittenDrills::StorePath().fn_str(), std::ios::binary);
    if (!in)
        return kept;
    in.seekg(0, std::ios::end);
    if (in.tellg() > kMaxStoreBytes)
        return kept;
    in.seekg(0);
    std::string line;
    while (std::getline(in, line) && kept.size() < WrittenDrills::kKept) {
        Fingerprint f;
        if (line.size() > kChunkedWord.size()
            && line.compare(line.size() - kChunkedWord.size(), kChunkedWord.size(), kChunkedWord) == 0) {
            line.resize(line.size() - kChunkedWord.size());
            f.kind = WrittenDrills::Kind::Chunked;
        }
        const size_t space = line.find(' ');
        if (space == std::string::npos || space + 1 >= line.size() || line.size() - space > 20)
            continue;
        f.digest = line.substr(0, space);
        const std::string length = line.substr(space + 1);
        if (!IsDigest(f.digest)
            || !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        f.size = std::stoull(length);
        kept.push_back(std::move(f));
    }
    return kept;
}

} // namespace

wxString WrittenDrills::StorePath()
{
    return g_storeForTesting.empty() ? misc::GetUserDataDir(true) + "written-drills" : g_storeForTesting;
}

void WrittenDrills::SetStorePathForTesting(const wxString& path)
{
    g_storeForTesting = path;
}

bool WrittenDrills::Contains(const std::string& digest, uint64_t size, Kind kind)
{
    const std::vector<Fingerprint> kept = ReadStore();
    return std::find(kept.begin(), kept.end(), Fingerprint { digest, size, kind }) != kept.end();
}

WrittenDrills::Known WrittenDrills::DigestsOfLength(uint64_t size)
{
    Known known;
    for (Fingerprint& f : ReadStore())
        if (f.size == size)
            (f.kind == Kind::Chunked ? known.chunked : known.whole).push_back(std::move(f.digest));
    return known;
}

bool WrittenDrills::WroteOneOf(std::string_view bytes, const std::string& chunkedDigest, const Known& known)
{
    const auto has = [](const std::vector<std::string>& digests, const std::string& digest) {
        return std::find(digests.begin(), digests.end(), digest) != digests.end();
    };
    if (has(known.chunked, chunkedDigest))
        return true;
    if (known.whole.empty() || !has(known.whole, misc::Sha256::OfHex(bytes)))
        return false;
    Remember(chunkedDigest, bytes.size(), Kind::Chunked);
    return true;
}

bool WrittenDrills::Wrote(std::string_view bytes)
{
    const Known known = DigestsOfLength(bytes.size());
    return !known.Empty() && WroteOneOf(bytes, misc::ChunkedDigest::OfHex(bytes), known);
}

void WrittenDrills::Remember(const std::string& digest, uint64_t size, Kind kind)
{
    if (!IsDigest(digest))
        return;
    std::vector<Fingerprint> kept = ReadStore();
    const Fingerprint added { digest, size, kind };
    kept.erase(std::remove(kept.begin(), kept.end(), added), kept.end());
    // The newest first: a full store forgets the drills written longest ago.
    kept.insert(kept.begin(), added);
    if (kept.size() > kKept)
        kept.resize(kKept);
    std::string text;
    for (const Fingerprint& f : kept)
        text += f.digest + " " + std::to_string(f.size) + (f.kind == Kind::Chunked ? kChunkedWord : "") + "\n";
    // Losing the store only costs the next opening its isolated read; the drill itself is saved already.
    const misc::SafeSave::CallerReports quiet;
    if (!misc::WriteBytesSafely(StorePath(), text))
        wxLogWarning("WrittenDrills: cannot keep the fingerprint of the drill just written");
}

} // namespace crv
