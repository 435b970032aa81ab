#pragma once
#include <map>
#include <string>

// Where a character's animation-by-id table comes from.
class IFillSkeletonAnimation {
public:
    virtual ~IFillSkeletonAnimation() = default;
    virtual std::map<int, std::string> GetAnimations() = 0;
};
