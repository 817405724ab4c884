/*
 * Holds `DeviceToken` to its rules for files and hashes: the first load creates a file private to
 * its owner, later or simultaneous loads return the same token, and a malformed file is refused
 * with its bytes intact. The file tests each work in a temporary folder of their own, and two of
 * them count its entries to catch leftovers.
 */
#include "online/device_token.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <thread>

#include "support/temp_folder.h"

namespace online {
namespace {

// A file that cannot be opened reads as an empty string, without an error.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller goes on.
    std::ofstream(file, std::ios::binary) << text;
}

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat status{};
    EXPECT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
    return status.st_mode & 0777;
}

TEST(DeviceToken, IsMadeOncePrivatelyAndReadAfterwards) {
    lv::test::TempFolder folder("device-token");
    const auto file = folder.Path() / "sign-in.key";
    const std::string token = DeviceToken::LoadOrCreate(file);
    EXPECT_TRUE(DeviceToken::IsWellFormed(token));
    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_EQ(DeviceToken::LoadOrCreate(file), token);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no file is left over";

    // A copied file carries the token, and a copy left readable by others is narrowed to its owner.
    const auto copy = folder.Path() / "copy.key";
    WriteFile(copy, ReadFile(file));
    // Set explicitly, so the starting mode does not depend on the process's umask.
    std::filesystem::permissions(copy, std::filesystem::perms(0644));
    EXPECT_EQ(DeviceToken::LoadOrCreate(copy), token);
    EXPECT_EQ(ModeOf(copy), 0600);
}

TEST(DeviceToken, AMalformedFileIsAnErrorAndIsKept) {
    lv::test::TempFolder folder("device-token");
    const std::string good = DeviceToken::Generate();
    std::string upper = good;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // In order: empty, a bare newline, one character short, one too many, trailing text, a wrong
    // first character, and upper case. A token of digits alone has no upper-case form and would
    // still be valid, so a leading `G` replaces that case.
    for (const std::string& content : {std::string(), std::string("\n"), good.substr(1), good + "0", good + " x",
                                       "x" + good.substr(1), upper == good ? "G" + good.substr(1) : upper}) {
        SCOPED_TRACE(content);
        const auto file = folder.Path() / "sign-in.key";
        WriteFile(file, content);
        EXPECT_THROW(DeviceToken::LoadOrCreate(file), std::runtime_error);
        // A loader that put a new token in place of the bad one would also lose the old content.
        EXPECT_EQ(ReadFile(file), content);
    }
    EXPECT_THROW(DeviceToken::LoadOrCreate(folder.Path() / "missing-folder" / "sign-in.key"), std::runtime_error);
    EXPECT_THROW(DeviceToken::LoadOrCreate(folder.Path()), std::runtime_error) << "a folder is no token file";
}

TEST(DeviceToken, StartsAtOnceShareOneToken) {
    lv::test::TempFolder folder("device-token");
    const auto file = folder.Path() / "sign-in.key";
    // Sized before the threads start, so each thread writes to an element of its own and no
    // reference moves.
    std::vector<std::string> tokens(16);
    std::vector<std::thread> threads;
    for (auto& token : tokens) {
        threads.emplace_back([&] { token = DeviceToken::LoadOrCreate(file); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The set folds equal tokens together; a single thread that kept its own token would make the
    // size 2.
    EXPECT_EQ(std::set<std::string>(tokens.begin(), tokens.end()).size(), 1u);
    // The file must hold the very token that was returned, followed by one newline.
    EXPECT_EQ(tokens[0] + "\n", ReadFile(file));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(DeviceToken, TokensAreRandomAndHashedWithSha256) {
    EXPECT_NE(DeviceToken::Generate(), DeviceToken::Generate());
    // The well-known SHA-256 test value for "abc" pins both the algorithm and the lower-case hex
    // output.
    EXPECT_EQ(DeviceToken::Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string token = DeviceToken::Generate();
    EXPECT_EQ(DeviceToken::Hash(token).size(), 64u);
    EXPECT_NE(DeviceToken::Hash(token), token);
}

}  // namespace
}  // namespace online
