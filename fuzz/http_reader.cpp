// The limit-and-parse step every transport feeds: header lines and body pieces from the input,
// under a small body limit, then the question parser.
#include "fuzz/FuzzSupport.h"
#include "match/questions/Question.h"
#include "platform/http/HttpResponseReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size < 3) return 0;
    // First bytes: status, piece size and limit; the rest is "head\0body".
    const int status = 100 + data[0] * 2;
    const size_t piece = 1 + data[1] % 64;
    std::string_view rest = fuzz::AsText(data + 3, size - 3);
    const size_t split = rest.find('\0');
    std::string_view head = split == std::string_view::npos ? rest : rest.substr(0, split);
    std::string_view body = split == std::string_view::npos ? std::string_view{} : rest.substr(split + 1);
    platform::HttpRequest request;
    request.maxBodyBytes = 64 + size_t(data[2]) * 64;
    request.parse = [](std::string_view text, std::string& whyNot) -> std::any {
        auto q = Norv::VornaOuQuelta::Questions::ParseQuestion(text, &whyNot);
        if (!q) return {};
        return *q;
    };
    auto response = platform::ReadHttpResponse(request, status, head, body, piece);
    if (response.error == platform::HttpErrorKind::None && response.body.size() > request.maxBodyBytes) __builtin_trap();
    return 0;
}
