#include "platform/backend/BackendHttpDoor.h"

namespace platform {

BackendAnswer BackendHttpDoor::Answer(BackendService& service, std::string_view method, std::string_view path,
                                      std::string_view authorization, std::string_view body) {
    if (method != "POST")
        return {405, {{"error", {{"errorCode", BACKEND_INVALID_REQUEST}, {"errorMessage", "requests are POST"}}}}};
    std::string_view name = path;
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty() || name.size() > 64 || name.find('/') != std::string_view::npos)
        return {404, {{"error", {{"errorCode", BACKEND_UNKNOWN_REQUEST}, {"errorMessage", "unknown request"}}}}};
    return service.Handle(name, body, authorization);
}

void BackendHttpDoor::RegisterLocal(LocalTransport& transport, std::shared_ptr<BackendService> service) {
    transport.Register(LOCAL_HOST, [service](const HttpRequest& request, const Url& url) {
        const std::string* auth = request.headers.Find("Authorization");
        BackendAnswer answer =
            Answer(*service, ToString(request.method), url.path, auth ? std::string_view(*auth) : std::string_view(), request.body);
        HttpResponse response = HttpResponse::Status(answer.httpStatus, answer.Text());
        response.headers.Set("Content-Type", "application/json");
        return response;
    });
}

}  // namespace platform
