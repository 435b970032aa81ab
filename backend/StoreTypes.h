#pragma once

// Item categories of the catalog; an item's first tag names its value.
enum class StoreTypes : int {
    Shirts = 0,
    Hairs = 1,
    Necklaces = 2,
    Hats = 3,
    Glasses = 4,
    HairsBack = 5,
    HatsBack = 6,
    ShirtsL = 7,
    ShirtsR = 8,
    Addons = 9,
    Genre = 97,
    Skin = 98,
    All = 99,
};
