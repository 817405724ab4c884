#pragma once

#include <stdexcept>
#include <string>

namespace eng {

/// Misuse of the engine or of game code; the message is short and fixed.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A handle was used after its object or component was destroyed.
class DestroyedError : public Error {
public:
    using Error::Error;
};

/// Authored content is malformed; the message names the file and the place in it.
class ContentError : public Error {
public:
    using Error::Error;
};

/// A request turned down because another one is under way. Callers may let it go: left unobserved it is logged
/// as a warning, not as a failure.
class RequestRefused : public Error {
public:
    using Error::Error;
};

/// A task or wait was cancelled. It travels like an error but is never logged as a failure.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled"; }
};

}  // namespace eng
