// The table with holes' scene data (assets/minigames/mesa/table.json): whatever it holds, the
// layout keeps room for the balls: at least one hole, two spawns, finite sizes in range.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "minigames/mesa/MesaLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const MesaLayout l = MesaLayout::FromJsonText(std::string(fuzz::AsText(data, size)), "table.json");
    const bool sane = !l.holes.empty() && l.spawns.size() >= 2 && std::isfinite(l.ballRadius) && l.ballRadius > 0 &&
                      std::isfinite(l.holeRadius) && l.holeRadius > 0 && l.right - l.left >= 0.5f && l.top - l.bottom >= 0.5f;
    if (!sane) std::abort();
    return 0;
}
