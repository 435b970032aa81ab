#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/BackendService.h"
#include "platform/http/HttpResponse.h"
#include "platform/http/LocalTransport.h"

namespace platform {

// The service's HTTP face, shared by the in-process door and the server: POST /<Request>
// with a JSON body; the session token travels in the Authorization header, alone.
class BackendHttpDoor {
public:
    static constexpr const char* LOCAL_HOST = "backend";
    static constexpr const char* LOCAL_URL = "local://backend";

    static BackendAnswer Answer(BackendService& service, std::string_view method, std::string_view path,
                                std::string_view authorization, std::string_view body);
    // The catalog picture of GET /images/<item id>/<tag>.png from assets/backend/images, or
    // nothing (an unknown item or tag, or any other path).
    static std::optional<std::string> Picture(std::string_view path);
    // Serves "local://backend/..." from `service` on the main thread.
    static void RegisterLocal(LocalTransport& transport, std::shared_ptr<BackendService> service);
};

}  // namespace platform
