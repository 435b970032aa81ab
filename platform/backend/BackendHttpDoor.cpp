/*
 * Maps HTTP requests onto the backend service and the catalog pictures. Answer checks method and
 * path, then passes the request name, body and token to the service; Picture turns an image path
 * into a resource file. RegisterLocal joins the two for the in-process host: GET under /images/
 * goes to Picture, everything else to Answer.
 */
#include "platform/backend/BackendHttpDoor.h"

#include <cctype>

#include "engine/core/Resources.h"

namespace platform {

BackendAnswer BackendHttpDoor::Answer(BackendService& service, std::string_view method, std::string_view path,
                                      std::string_view authorization, std::string_view body) {
    if (method != "POST")
        return {405, {{"error", {{"errorCode", BACKEND_INVALID_REQUEST}, {"errorMessage", "requests are POST"}}}}};
    // Leading slashes are dropped, then one plain name must remain: "/GetShop" gives "GetShop",
    // while "/" and "/a/b" get a 404. A name of 64 characters still passes, one of 65 does not.
    std::string_view name = path;
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (name.empty() || name.size() > 64 || name.find('/') != std::string_view::npos)
        return {404, {{"error", {{"errorCode", BACKEND_UNKNOWN_REQUEST}, {"errorMessage", "unknown request"}}}}};
    return service.Handle(name, body, authorization);
}

// "/images/hat_01/ThumbnailMale.png" splits at the slash into id "hat_01" and file
// "ThumbnailMale.png", and loads "backend/images/hat_01/ThumbnailMale.png". A path shorter than
// the prefix fails the comparison, so the second substr cannot throw.
std::optional<std::string> BackendHttpDoor::Picture(std::string_view path) {
    constexpr std::string_view PREFIX = "/images/";
    if (path.substr(0, PREFIX.size()) != PREFIX) return std::nullopt;
    std::string_view rest = path.substr(PREFIX.size());
    auto slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash > 64) return std::nullopt;
    std::string_view id = rest.substr(0, slash), file = rest.substr(slash + 1);
    // Item ids are plain names: nothing that could climb out of the folder.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
    // Picture names are letters and ".png" (ThumbnailMale.png, ItemDefaultBack.png, ...).
    constexpr std::string_view EXT = ".png";
    // The name must be longer than its extension, so ".png" alone is refused. Since only letters
    // may come before it, a second dot or slash is refused too.
    if (file.size() <= EXT.size() || file.size() > 48 || file.substr(file.size() - EXT.size()) != EXT) return std::nullopt;
    for (char c : file.substr(0, file.size() - EXT.size()))
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
    return engine::Resources::LoadText("backend/images/" + std::string(id) + "/" + std::string(file));
}

void BackendHttpDoor::RegisterLocal(LocalTransport& transport, std::shared_ptr<BackendService> service) {
    // The handler holds its own share of the service, which keeps it alive while registered.
    transport.Register(LOCAL_HOST, [service](const HttpRequest& request, const Url& url) {
        if (request.method == HttpMethod::Get && url.path.rfind("/images/", 0) == 0) {
            auto picture = Picture(url.path);
            if (!picture) return HttpResponse::Status(404, "{}");
            HttpResponse response = HttpResponse::Status(200, std::move(*picture));
            response.headers.Set("Content-Type", "image/png");
            return response;
        }
        const std::string* auth = request.headers.Find("Authorization");
        // A missing Authorization header reaches the service as an empty token. The views point
        // into request and url, which outlive this call.
        BackendAnswer answer =
            Answer(*service, ToString(request.method), url.path, auth ? std::string_view(*auth) : std::string_view(), request.body);
        HttpResponse response = HttpResponse::Status(answer.httpStatus, answer.Text());
        response.headers.Set("Content-Type", "application/json");
        return response;
    });
}

}  // namespace platform
