/*
 * Signs in through the online backend and keeps the id it returns, which GetUserId reads from then
 * on.
 */
#include "platform/auth/auth_service.h"

#include <exception>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace lv {

eng::Task<> AuthService::AnonymousAuthenticationAsync() {
    try {
        auto user = co_await _onlineBackend->CallAsync<std::string>(
            [](online::IBackend& backend, const std::string& token) { return backend.SignIn(token); });
        // Stored before the flag is set, so that whoever reacts to the flag already reads the new
        // id and not "Default".
        _user = std::move(user);
        _authenticated.SetValue(true);
        eng::LogInfo("Signed in as {}", GetUserId());
    } catch (const eng::OperationCanceled&) {
        throw;  // the game is closing
    } catch (const std::exception& e) {
        eng::LogError("Error: {}", e.what());
    } catch (...) {
        eng::LogError("Error: {}", "unknown error");
    }
}

std::string AuthService::GetUserId() const {
    return _user ? *_user : std::string("Default");
}

}  // namespace lv
