#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/BackendResponses.h"
#include "foundation/framework/EngineScoped.h"

namespace Norv::Backend {

// The part of the backend facade the player record needs. The real facade plugs in here once
// it exists; until then no facade is set and uploads report an error.
class IUserDataFacade {
public:
    using Callback = std::function<void(const GetDataResponse&)>;
    virtual ~IUserDataFacade() = default;
    // Results arrive on the main thread.
    virtual void UploadUserData(const std::map<std::string, std::string>& data, Callback callback) = 0;
};

// The facade set for the running engine.
class UserDataFacade {
public:
    static void Set(std::shared_ptr<IUserDataFacade> facade) { Slot() = std::move(facade); }
    static IUserDataFacade* Current() { return Slot().get(); }

private:
    static std::shared_ptr<IUserDataFacade>& Slot() { return Keldrun::EngineSlot<UserDataFacade, std::shared_ptr<IUserDataFacade>>::Slot(); }
};

}  // namespace Norv::Backend
