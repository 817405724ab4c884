/*
 * Passes the file operations of the save service on to a test folder on disk and keeps a list of
 * the names written. What one service writes can be read by another one made over the same folder,
 * which is how tests play a restart.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/saves/save_service.h"
#include "core/saves/save_test_folder.h"
#include "engine/core/errors.h"

namespace lv::test {

/// The save folder of the test, noting the name of every file written, in order.
class RecordingSaveService final : public ISaveService {
public:
    explicit RecordingSaveService(std::filesystem::path data) : _folder(std::move(data)) {}

    [[nodiscard]] bool HasSaved(const std::string& filename) override { return _folder.Has(filename); }
    // The exchange of the whole save is inert here: nothing is handed out and nothing taken in.
    [[nodiscard]] std::map<std::string, std::string> GetAllSaveData() override { return {}; }
    void SetSaveData(const std::map<std::string, std::string>& /*data*/) override {}
    std::filesystem::path SetAside(const std::string& filename) override { return _folder.SetAside(filename); }

    /// The names written since the last call.
    std::vector<std::string> TakeWrites() { return std::exchange(writes, {}); }
    std::vector<std::string> writes;

protected:
    void WriteFile(const std::string& filename, std::span<const uint8_t> bytes) override {
        // Noted before the folder is touched, so a write that throws is listed too.
        writes.push_back(filename);
        _folder.Write(filename, bytes, true);
    }
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& filename) override {
        return _folder.Read(filename);
    }

private:
    SaveFolder _folder;
};

}  // namespace lv::test
