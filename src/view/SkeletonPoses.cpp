#include "view/SkeletonPoses.h"

#include <cal3d/cal3d.h>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace crv::pose {

namespace {

// What the mixer's skeleton update reads, word for word: the core model (its skeleton and tracks), the mixer's
// time and duration, then each action and each cycle in the mixer's order with its animation, state, time and
// weight. Equal words give equal bones.
using Key = std::vector<std::uint32_t>;

struct Kept {
    Key key;
    CalModel* model = nullptr;
};

struct Table {
    std::unordered_multimap<std::size_t, std::size_t> byHash;
    std::unordered_map<const CalModel*, std::size_t> byModel;
    std::vector<Kept> kept;
    Key scratch;
};

// Poses kept at most: far more than a frame's distinct ones; past it (updates with no frame ending them) all go.
constexpr std::size_t kMostKept = 4096;

bool s_sharing = true;
Counts s_counts;

// Never destroyed: models held by other statics forget their poses here while the program ends.
Table& Poses()
{
    static Table* table = new Table;
    return *table;
}

void Push(Key& key, const void* pointer)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(pointer);
    key.push_back(static_cast<std::uint32_t>(bits));
    key.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32));
}

void Push(Key& key, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    key.push_back(bits);
}

void Push(Key& key, CalAnimation& animation)
{
    Push(key, animation.getCoreAnimation());
    key.push_back(static_cast<std::uint32_t>(animation.getState()));
    key.push_back(static_cast<std::uint32_t>(animation.getType()));
    Push(key, animation.getTime());
    Push(key, animation.getWeight());
}

void MakeKey(CalModel& model, CalMixer& mixer, Key& key)
{
    key.clear();
    Push(key, model.getCoreModel());
    Push(key, mixer.getAnimationTime());
    Push(key, mixer.getAnimationDuration());
    for (CalAnimationAction* action : mixer.getAnimationActionList())
        Push(key, *action);
    key.push_back(0xffffffffu); // actions end: a cycle never reads as an action
    for (CalAnimationCycle* cycle : mixer.getAnimationCycle())
        Push(key, *cycle);
}

std::size_t Hash(const Key& key)
{
    std::size_t hash = 1469598103934665603ull;
    for (std::uint32_t word : key)
        hash = (hash ^ word) * 1099511628211ull;
    return hash;
}

void Drop(Table& table, const CalModel* model)
{
    const auto found = table.byModel.find(model);
    if (found == table.byModel.end())
        return;
    Kept& kept = table.kept[found->second];
    auto range = table.byHash.equal_range(Hash(kept.key));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == found->second) {
            table.byHash.erase(it);
            break;
        }
    // The slot stays, emptied: indices in byHash stay valid until the table is cleared.
    kept.model = nullptr;
    kept.key.clear();
    table.byModel.erase(found);
}

// The model kept in the same state (never the model itself), or null.
CalModel* Find(Table& table, const Key& key, std::size_t hash, const CalModel& model)
{
    auto range = table.byHash.equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        const Kept& kept = table.kept[it->second];
        if (kept.model && kept.model != &model && kept.key == key)
            return kept.model;
    }
    return nullptr;
}

// Copies the bones of from onto the model's skeleton of the same core skeleton; false when they differ.
bool CopyBones(CalModel& from, CalModel& model)
{
    CalSkeleton* source = from.getSkeleton();
    CalSkeleton* target = model.getSkeleton();
    if (!source || !target || source->getCoreSkeleton() != target->getCoreSkeleton())
        return false;
    std::vector<CalBone*>& bones = source->getVectorBone();
    std::vector<CalBone*>& own = target->getVectorBone();
    if (bones.size() != own.size())
        return false;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        *own[i] = *bones[i];
        own[i]->setSkeleton(target);
    }
    return true;
}

// Whether a submesh of the model keeps vertices of its own (springs) or blends morph targets: only then has the
// rest of CalModel::update after the skeleton anything to do.
bool HasOwnVertices(CalModel& model)
{
    if (model.getMorphTargetMixer()->getMorphTargetCount() > 0)
        return true;
    for (CalMesh* mesh : model.getVectorMesh())
        for (CalSubmesh* submesh : mesh->getVectorSubmesh())
            if (submesh->hasInternalData() || submesh->getMorphTargetWeightCount() > 0)
                return true;
    return false;
}

// The rest of CalModel::update after the skeleton: morph targets, skinning kept inside submeshes, springs.
void UpdateAfterSkeleton(CalModel& model, float seconds)
{
    if (!HasOwnVertices(model))
        return;
    model.getMorphTargetMixer()->update(seconds);
    model.getPhysique()->update();
    model.getSpringSystem()->update(seconds);
}

} // namespace

void Update(CalModel& model, float seconds)
{
    Table& table = Poses();
    // The model's pose changes now: what was kept of it goes.
    Drop(table, &model);
    CalMixer* mixer = model.getMixer();
    if (!s_sharing || !mixer || !model.getSkeleton()) {
        model.update(seconds);
        ++s_counts.computed;
        return;
    }
    model.getAbstractMixer()->updateAnimation(seconds);
    MakeKey(model, *mixer, table.scratch);
    const std::size_t hash = Hash(table.scratch);
    CalModel* same = Find(table, table.scratch, hash, model);
    if (same && CopyBones(*same, model)) {
        ++s_counts.copied;
    } else {
        model.getAbstractMixer()->updateSkeleton();
        ++s_counts.computed;
        if (table.kept.size() >= kMostKept)
            Forget(nullptr);
        table.byHash.emplace(hash, table.kept.size());
        table.byModel.emplace(&model, table.kept.size());
        table.kept.push_back({ table.scratch, &model });
    }
    UpdateAfterSkeleton(model, seconds);
}

void Forget(const CalModel* model)
{
    Table& table = Poses();
    if (model) {
        Drop(table, model);
        return;
    }
    table.byHash.clear();
    table.byModel.clear();
    table.kept.clear();
}

void SetSharing(bool share)
{
    s_sharing = share;
    Forget(nullptr);
}

bool GetSharing()
{
    return s_sharing;
}

Counts GetCounts()
{
    return s_counts;
}

} // namespace crv::pose
