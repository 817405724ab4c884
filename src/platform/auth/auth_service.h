#pragma once

#include <optional>
#include <string>

#include "core/online/online_backend.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/reactive/observable.h"

namespace lv {

/// Anonymous sign-in, on demand; the user id is what published levels carry as their author.
class IAuthService {
public:
    virtual ~IAuthService() = default;
    /// False until a sign-in of this run has succeeded; it never turns back.
    [[nodiscard]] virtual const eng::IReadOnlyReactiveProperty<bool>& Authenticated() const = 0;
    /// Signs in again on every call (callers test `Authenticated` first). A failure is logged and the task still
    /// completes normally, with both values as they were.
    virtual eng::Task<> AnonymousAuthenticationAsync() = 0;
    /// The signed-in user's id, or "Default" while nobody is signed in.
    [[nodiscard]] virtual std::string GetUserId() const = 0;
};

/// Sign-in through the backend: the device's token is its account.
class AuthService final : public IAuthService, public eng::Managed {
public:
    void Inject(eng::Injector& injector) { injector.Get(_onlineBackend); }

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& Authenticated() const override { return _authenticated; }
    eng::Task<> AnonymousAuthenticationAsync() override;
    [[nodiscard]] std::string GetUserId() const override;

private:
    eng::Inject<IOnlineBackend> _onlineBackend;
    eng::ReactiveProperty<bool> _authenticated{false};
    std::optional<std::string> _user;  // the signed-in user's id
};

}  // namespace lv
