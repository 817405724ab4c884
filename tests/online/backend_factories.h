#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/backend.h"
#include "online/store_config.h"

namespace online::test {

/// A backend made for one test over storage of its own, removed when the object goes.
class TestBackend {
public:
    virtual ~TestBackend() = default;
    virtual IBackend& Backend() = 0;
    /// Opens the backend again over the same storage, now told `config`: the way an operator names an admin
    /// once that player's user id is known.
    virtual void Restart(const StoreConfig& config) = 0;
};

/// Thrown by a factory whose backend cannot run here; the test is skipped with this message.
class BackendUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BackendFactory {
    std::string name;  // letters and digits, for the test names
    /// A fresh, empty backend told `config`; throws `BackendUnavailable` when it cannot run here.
    std::function<std::unique_ptr<TestBackend>(const StoreConfig& config)> make;
};

inline void PrintTo(const BackendFactory& factory, std::ostream* stream) {
    *stream << factory.name;
}

/// Every implementation of `IBackend` that the contract tests hold to it.
std::vector<BackendFactory> AllBackendFactories();

/// The PostgreSQL database that the tests may use: the `LUNAVESSA_TEST_POSTGRES` URL when set, else the one that
/// the tests' throw-away cluster wrote down. Throws `BackendUnavailable`, saying why, when there is none.
std::string TestPostgresUrl();

/// The location of a fresh, empty database for one test (a SQLite file, or a PostgreSQL URL whose tables go into
/// a schema of their own), and whatever removes it again.
struct TestDatabase {
    std::string location;
    std::shared_ptr<void> cleanup;
};
TestDatabase MakeSqliteTestDatabase();
TestDatabase MakePostgresTestDatabase();

}  // namespace online::test
