#pragma once

namespace engine {
class GameObject;
}

namespace Keldrun {

// One item of a single-selection group; the group selects by id.
class ISelect {
public:
    virtual ~ISelect() = default;
    // Run when the item is created (safe to run again).
    virtual void Prepare() = 0;
    virtual int GetId() = 0;
    virtual void Select() = 0;
    virtual void UnSelect() = 0;
    virtual engine::GameObject* GetGameObject() = 0;
};

}  // namespace Keldrun
