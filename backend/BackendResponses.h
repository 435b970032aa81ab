/*
 * Defines the response objects handed to data callbacks, which carry either a payload or an error
 * code and message. The constructor used decides which, and callers ask HasError before reading
 * Data.
 */
#pragma once
#include <map>
#include <string>

namespace BackEndErros {
enum class BackendErrors : int { None = 0, Network = 1, NotLogged = 2, GenericError = 3 };
}

namespace Norv::Backend {

// Result of a backend call: empty means success; made with an error it reports HasError.
class BaseResponse {
public:
    BaseResponse() = default;
    // Sets the error flag whatever the code is, even None.
    BaseResponse(BackEndErros::BackendErrors code, std::string message)
        : hasError(true), ErrorMessage(std::move(message)), ErrorCode(code) {}
    virtual ~BaseResponse() = default;
    virtual bool HasError() const { return hasError; }
    // Changes the flag alone; ErrorCode and ErrorMessage stay as they were.
    virtual void SetHasError(bool v) { hasError = v; }

private:
    bool hasError = false;

public:
    std::string ErrorMessage;
    BackEndErros::BackendErrors ErrorCode = BackEndErros::BackendErrors::None;
};

class GetDataResponse : public BaseResponse {
public:
    GetDataResponse() = default;
    // An empty map is still a success.
    explicit GetDataResponse(std::map<std::string, std::string> data) : Data(std::move(data)) {}
    GetDataResponse(BackEndErros::BackendErrors code, std::string message) : BaseResponse(code, std::move(message)) {}
    std::map<std::string, std::string> Data;
};

}  // namespace Norv::Backend
