#pragma once
#include <array>
#include <cstddef>

#include "engine/core/Engine.h"

// Shows mark `score` - 1 when the score is 1 to `last`; marks already shown stay shown.
template <size_t N>
void ShowScoreMark(std::array<engine::Ref<engine::GameObject>, N>& marks, int score, int last) {
    if (score < 1 || score > last || score > int(N)) return;
    if (auto* m = marks[size_t(score - 1)].Get()) m->SetActive(true);
}
