#pragma once

#include <stdexcept>

namespace lv {

/// A save file or the save folder could not be read or written; the message names the file.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bytes of a save file are not a record of the type asked for: damaged, truncated or another record.
class SaveFormatError : public SaveError {
public:
    using SaveError::SaveError;
};

}  // namespace lv
