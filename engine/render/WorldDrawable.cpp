#include "engine/render/WorldDrawable.h"

#include <algorithm>

namespace engine {
namespace {

constexpr size_t kGapsBeforeCompacting = 256;

// Places left empty by drawables taken off the list since the last compaction.
size_t& Gaps() {
    static size_t gaps = 0;
    return gaps;
}

}  // namespace

std::vector<WorldDrawable*>& WorldDrawable::List() {
    // Never destroyed: drawables owned by other statics may leave it during static teardown.
    static auto* list = new std::vector<WorldDrawable*>();
    return *list;
}

WorldDrawable::~WorldDrawable() { Leave(); }

void WorldDrawable::OnEnable() {
    if (listIndex_ != kNotListed) return;
    listIndex_ = static_cast<uint32_t>(List().size());
    List().push_back(this);
}

void WorldDrawable::OnDisable() { Leave(); }

void WorldDrawable::Leave() {
    if (listIndex_ == kNotListed) return;
    List()[listIndex_] = nullptr;
    listIndex_ = kNotListed;
    ++Gaps();
    // The renderer closes the gaps as it walks the list; without one (headless runs) every
    // drawable ever enabled would keep its place, so they are closed here too once they
    // are the larger part of the list.
    if (Gaps() > kGapsBeforeCompacting && 2 * Gaps() > List().size()) Compact();
}

void WorldDrawable::Compact() {
    if (Gaps() == 0) return;
    std::vector<WorldDrawable*>& list = List();
    size_t kept = 0;
    for (WorldDrawable* drawable : list) {
        if (!drawable) continue;
        drawable->listIndex_ = static_cast<uint32_t>(kept);
        list[kept++] = drawable;
    }
    list.resize(kept);
    Gaps() = 0;
}

size_t WorldDrawable::EnabledCount() {
    Compact();
    return List().size();
}

}  // namespace engine
