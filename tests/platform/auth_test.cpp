/*
 * Drives AuthService through a container against a fake backend and checks what a sign-in changes,
 * publishes and logs. The fixture builds the bridge, the container and the service. SignIn then
 * runs engine frames until the task completes, and the test reads the outcome from the service,
 * the captured log and the fake's call count.
 */
#include "platform/auth/auth_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "support/fake_backend.h"

namespace lv {
namespace {

class AuthTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    std::shared_ptr<test::FakeBackend> fake = std::make_shared<test::FakeBackend>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<IAuthService> auth;
    eng::LogCapture log;

    AuthTest() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(test::MakeBridge(engine, fake)).As<IOnlineBackend>();
        builder.Register<AuthService>().As<IAuthService>();
        scope = builder.Build();
        auth = scope->Resolve<IAuthService>();
    }
    // The body runs before the members are destroyed, so the services are disposed while the
    // engine and the fake backend still exist.
    ~AuthTest() override { scope->Dispose(); }

    void SignIn() {
        auto task = auth->AnonymousAuthenticationAsync();
        EXPECT_FALSE(task.IsCompleted()) << "the sign-in never completes inside the call";
        // A failed assertion here leaves this helper but not the calling test, and it keeps Result
        // from being read on an unfinished task.
        ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return task.IsCompleted(); }));
        task.Result();  // it always completes normally
    }
};

TEST_F(AuthTest, AFailedSignInLogsOneErrorAndKeepsTheValuesAndASecondCallSignsIn) {
    std::vector<bool> pushed;
    auto subscription = auth->Authenticated().Subscribe([&](bool value) { pushed.push_back(value); });
    EXPECT_EQ(auth->GetUserId(), "Default");
    EXPECT_FALSE(auth->Authenticated().Value());

    fake->SetFailing(true, "the backend is out of reach");
    SignIn();
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Error: the backend is out of reach", eng::LogLevel::Error));
    EXPECT_EQ(auth->GetUserId(), "Default");
    EXPECT_FALSE(auth->Authenticated().Value());

    fake->SetFailing(false);
    SignIn();
    EXPECT_EQ(auth->GetUserId(), "u-aaaaaaaa");
    EXPECT_TRUE(auth->Authenticated().Value());
    EXPECT_TRUE(log.Contains("u-aaaaaaaa", eng::LogLevel::Info)) << "the user id is logged";
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(test::FakeToken()), std::string::npos) << "the token is never logged";
    }

    // Signing in again asks again; a failure then leaves the signed-in user as it was.
    fake->SetFailing(true, "refused");
    SignIn();
    EXPECT_EQ(fake->Calls(), 3);
    EXPECT_EQ(auth->GetUserId(), "u-aaaaaaaa");
    EXPECT_TRUE(auth->Authenticated().Value());
    // One false and one true over the subscription and three sign-ins: no value is repeated, and
    // the last failure does not publish false for a user who stays signed in.
    EXPECT_EQ(pushed, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace lv
