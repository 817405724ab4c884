/*
 * Drives HttpBackend against a running BackendServer with a FakeBackend behind it, so a call goes
 * from client over HTTP to the server and the fake, and its result or error comes back the same
 * way. The fixture gives a test its own fake, server and client; tests steer the fake through
 * failWith and read lastQuery and writes from it. Requests that the client would not build itself
 * are sent by a raw httplib client. Outside the fixture, one test captures stderr to read the
 * access log and another just constructs clients to see which addresses are accepted.
 */
#include "online/http_backend.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "online/backend_server.h"
#include "online/fake_backend.h"
#include "online/wire.h"
#include "support/temp_folder.h"

namespace online {
namespace {

using Kind = BackendError::Kind;
using test::FakeBackend;

const std::string kToken(64, 'a');

// Port 0 lets the operating system choose a free port, so no fixed port has to be free; the chosen
// one is read back through Url().
ServerOptions QuietOnAnyPort() {
    ServerOptions options;
    options.port = 0;
    options.accessLog = false;
    return options;
}

// Passes when the call throws a BackendError of the given kind whose text contains reasonPart. An
// exception of another type is not caught here and fails the test in GoogleTest.
template <typename Call>
void ExpectFailure(Call&& call, Kind kind, const std::string& reasonPart) {
    try {
        call();
        ADD_FAILURE() << "succeeded, expected \"" << reasonPart << "\"";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.GetKind(), kind) << e.what();
        EXPECT_NE(std::string(e.what()).find(reasonPart), std::string::npos) << e.what();
    }
}

class HttpBackendTest : public ::testing::Test {
protected:
    // _client was built from _server.Url() during member initialization, before this runs, so the
    // address must be known before Start().
    void SetUp() override { _server.Start(); }

    // The order of these members matters: the server is built on the fake and the client on the
    // server's URL. Destruction runs the other way, client first and fake last.
    FakeBackend _fake;
    BackendServer _server{_fake, QuietOnAnyPort()};
    HttpBackend _client{_server.Url()};
};

TEST_F(HttpBackendTest, EveryCallCrossesTheWireIntact) {
    EXPECT_NO_THROW(_client.CheckHealth());
    const std::string user = _client.SignIn(kToken);
    // A second sign-in with the same token must yield the same user, not a new one.
    EXPECT_EQ(_client.SignIn(kToken), user);

    // The name has characters that need escaping in JSON and in a URL, and one outside ASCII. The
    // bytes 0, 255 and 0xff would be damaged if they were treated as text.
    const LevelDraft draft{.name = "Cat & \"mouse\" / ü", .data = {0, 255, 10}, .image = {0xff, 0xd8}};
    const std::string id = _client.PublishLevel(kToken, draft);
    _client.ChangeCounter(kToken, id, Counter::Likes, 1);

    // The cursor is made up; its id has characters with a meaning in URLs and its time is
    // negative. What reached the fake is read from lastQuery below.
    const ListQuery query{.listing = Listing::Name,
                          .limit = 3,
                          .text = draft.name,
                          .after = ListCursor{.id = "a/b?c", .likes = 4, .uploadTime = -1, .text = ""}};
    const std::vector<LevelRecord> levels = _client.ListLevels(query);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].id, id);
    EXPECT_EQ(levels[0].author, user);
    EXPECT_EQ(levels[0].name, draft.name);
    EXPECT_EQ(levels[0].data, draft.data);
    EXPECT_EQ(levels[0].image, draft.image);
    EXPECT_EQ(levels[0].likes, 1);
    // Both levels are tested before the dereferences below, and && keeps the inner test from
    // running on an empty lastQuery.
    ASSERT_TRUE(_fake.lastQuery && _fake.lastQuery->after);
    EXPECT_EQ(_fake.lastQuery->listing, Listing::Name);
    EXPECT_EQ(_fake.lastQuery->text, draft.name);
    EXPECT_EQ(_fake.lastQuery->after->id, "a/b?c");
    EXPECT_EQ(_fake.lastQuery->after->likes, 4);

    // The explicit length 3 is needed: without it the string would end at the leading zero byte
    // and be empty. The byte 0x80 on its own is not valid UTF-8, so the value cannot travel as
    // plain JSON text.
    const std::map<std::string, std::string> entries{{"Progress", std::string("\0\x80{", 3)}, {"Money", "12"}};
    _client.WriteCloud(kToken, entries, false);
    // With true as the last argument, entries that exist are kept: Money stays "12" despite the
    // "99" sent here, while Hats is new and is added.
    _client.WriteCloud(kToken, {{"Money", "99"}, {"Hats", "[]"}}, true);
    auto expected = entries;
    expected["Hats"] = "[]";
    EXPECT_EQ(_client.ReadCloud(kToken), expected);

    EXPECT_EQ(_client.RemoteValues(),
              (std::map<std::string, std::string>{{"level_load_price", "150"}, {"new_app_version", "\"1.4.0\""}}));
    _client.DeleteLevel(kToken, id);
    EXPECT_TRUE(_client.ListLevels(ListQuery{}).empty());
}

TEST_F(HttpBackendTest, TheBackendsRefusalsKeepTheirKindAndReason) {
    const std::string user = _client.SignIn(kToken);
    for (Kind kind :
         {Kind::BadRequest, Kind::Unauthorized, Kind::Forbidden, Kind::NotFound, Kind::Internal, Kind::Unavailable}) {
        // The number gives each kind its own reason, so a reason left over from an earlier round
        // would not match.
        _fake.failWith = BackendError(kind, "because of reason " + std::to_string(static_cast<int>(kind)));
        // A failure inside the server is told to its operator only.
        const std::string reason = kind == Kind::Internal ? "internal error" : _fake.failWith->what();
        ExpectFailure([&] { _client.SignIn(kToken); }, kind, reason);
        ExpectFailure([&] { _client.PublishLevel(kToken, {}); }, kind, reason);
        ExpectFailure([&] { _client.DeleteLevel(kToken, "L1"); }, kind, reason);
        ExpectFailure([&] { _client.ChangeCounter(kToken, "L1", Counter::Dislikes, -1); }, kind, reason);
        ExpectFailure([&] { _client.ListLevels({}); }, kind, reason);
        ExpectFailure([&] { _client.ReadCloud(kToken); }, kind, reason);
        ExpectFailure([&] { _client.WriteCloud(kToken, {}, false); }, kind, reason);
        ExpectFailure([&] { _client.RemoteValues(); }, kind, reason);
        // Any unwell answer to a health check means that the backend is not there for the game.
        ExpectFailure([&] { _client.CheckHealth(); }, Kind::Unavailable, reason);
    }
}

TEST_F(HttpBackendTest, TheClientRefusesATokenThatCouldBreakTheHeader) {
    // The CR LF would end the Authorization line and turn the rest into a header of its own.
    ExpectFailure([&] { _client.ReadCloud(kToken + "\r\nX-Admin: yes"); }, Kind::Unauthorized, "malformed");
}

TEST_F(HttpBackendTest, BadRequestsGetAReasonAndChangeNothing) {
    _client.SignIn(kToken);
    const std::string id = _client.PublishLevel(kToken, {.name = "kept", .data = {}, .image = {}});
    // Counted after the publish above, so that a difference at the end can come from the bad
    // requests alone.
    const int writesBefore = _fake.writes;

    httplib::Client raw(_server.Url());
    const httplib::Headers signedIn{{"Authorization", "Bearer " + kToken}};
    // As long as the real token but not signed in, so the 401 is about an unknown token, not a
    // misshapen one.
    const httplib::Headers stranger{{"Authorization", "Bearer " + std::string(64, 'b')}};
    struct Case {
        std::string method, path;
        httplib::Headers headers;
        std::string body;
        int status;
        std::string reason;
    };
    // One byte over the limit. It is not JSON either, yet 413 is expected rather than 400, so size
    // has to be judged before the body is parsed.
    const std::string huge(Limits::kMaxRequestBody + 1, 'x');
    // The delta 4294967297 is 2^32 + 1; cut down to 32 bits it would become 1 and pass, so the
    // range must be checked on the wide value.
    const std::vector<Case> cases = {
        {"POST", "/v1/levels", signedIn, "{\"name\":", 400, "malformed JSON"},
        {"POST", "/v1/levels", signedIn, R"({"name":1,"data":"","image":""})", 400, "\"name\" must be a string"},
        {"POST", "/v1/levels", signedIn, R"({"name":"a","data":"%%%%","image":""})", 400, "Base64"},
        {"POST", "/v1/levels", signedIn, huge, 413, "too large"},
        {"POST", "/v1/levels", stranger, R"({"name":"a","data":"","image":""})", 401, "not signed in"},
        {"POST", "/v1/levels", {}, R"({"name":"a","data":"","image":""})", 401, "not signed in"},
        {"POST", "/v1/levels/" + id + "/likes", signedIn, R"({"delta":"1"})", 400, "\"delta\" must be an integer"},
        {"POST", "/v1/levels/" + id + "/likes", signedIn, R"({"delta":4294967297})", 400, "1 or -1"},
        {"POST", "/v1/levels/" + id + "/likes", signedIn, R"({})", 400, "missing field \"delta\""},
        {"PUT", "/v1/cloud", signedIn, R"({"entries":{"k":"AA=="}})", 400, "missing field \"onlyAbsent\""},
        {"PUT", "/v1/cloud", signedIn, R"({"entries":[],"onlyAbsent":false})", 400, "must be an object"},
        {"GET", "/v1/levels?listing=newest&limit=many", {}, "", 400, "must be an integer"},
        {"GET", "/v1/nowhere", {}, "", 404, "no such resource"},
        {"PUT", "/v1/levels", signedIn, "{}", 405, "not allowed"},
        {"GET", "/v1/sign-in", {}, "", 405, "not allowed"},
    };
    for (const Case& c : cases) {
        httplib::Request request;
        request.method = c.method;
        request.path = c.path;
        request.headers = c.headers;
        request.body = c.body;
        httplib::Result result = raw.send(request);
        // An httplib result without a response converts to false, and reading its status would
        // then be invalid.
        ASSERT_TRUE(result) << c.method << " " << c.path;
        EXPECT_EQ(result->status, c.status) << c.method << " " << c.path << ": " << result->body;
        // With false as the last argument, bad JSON gives a discarded value instead of an
        // exception; that is no object, so the assertion below reports the body.
        const wire::Json body = wire::Json::parse(result->body, nullptr, false);
        ASSERT_TRUE(body.is_object() && body["error"].is_string()) << result->body;
        EXPECT_NE(body["error"].get<std::string>().find(c.reason), std::string::npos)
            << c.method << " " << c.path << ": " << result->body;
    }
    EXPECT_EQ(_fake.writes, writesBefore);
    const auto levels = _client.ListLevels({});
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].likes, 0);
    EXPECT_TRUE(_client.ReadCloud(kToken).empty());
}

TEST(HttpBackendLogTest, TheAccessLogNamesTheRequestButNeverTheTokenOrTheQuery) {
    lv::test::TempFolder folder("access-log");
    const std::string logFile = (folder.Path() / "stderr.txt").string();
    // Keeps a second descriptor for the real stderr, needed to put it back after the capture.
    const int savedStderr = dup(STDERR_FILENO);
    FILE* log = std::fopen(logFile.c_str(), "w");
    ASSERT_NE(log, nullptr);
    // Text still buffered belongs to the real stderr and has to leave before the descriptor is
    // switched.
    std::fflush(stderr);
    dup2(fileno(log), STDERR_FILENO);
    {
        // The block destroys client and server while stderr still points at the log file, before
        // it is restored and the file is read.
        FakeBackend fake;
        // accessLog keeps its default here; the lines looked for below appear only if that default
        // is on.
        ServerOptions options;
        options.port = 0;
        BackendServer server(fake, options);
        server.Start();
        HttpBackend client(server.Url());
        client.SignIn(kToken);
        ListQuery search;
        search.listing = Listing::Name;
        search.text = "secret-search";
        client.ListLevels(search);
        ExpectFailure([&] { client.ReadCloud(std::string(64, 'c')); }, Kind::Unauthorized, "not signed in");
    }
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    std::fclose(log);

    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string written = text.str();
    EXPECT_NE(written.find("POST /v1/sign-in 200 "), std::string::npos) << written;
    // The status directly after the path shows that the query string was left out of the line.
    EXPECT_NE(written.find("GET /v1/levels 200 "), std::string::npos) << written;
    EXPECT_NE(written.find("GET /v1/cloud 401 "), std::string::npos) << written;
    // Looking for the first 16 characters also catches a log that shortens the token to that
    // length.
    EXPECT_EQ(written.find(kToken.substr(0, 16)), std::string::npos) << written;
    EXPECT_EQ(written.find("cccccccc"), std::string::npos) << written;
    EXPECT_EQ(written.find("secret-search"), std::string::npos) << written;
}

TEST(HttpBackendAddressTest, OnlyHttpAndHttpsOriginsAreAccepted) {
    // Among these are a port one above the highest, 65536, an empty host before ":80" and brackets
    // that are unclosed, empty or followed by text.
    for (const char* url : {"ftp://host", "http://", "host:8750", "http://host:1/path", "http://user@host",
                            "https://host?x", "http://host:", "http://host:http", "http://host:65536", "http://:80",
                            "http://[::1", "http://[]:80", "http://[::1]x"}) {
        EXPECT_THROW(HttpBackend{url}, std::invalid_argument) << url;
    }
    // A lone trailing slash is accepted. The names under .invalid cannot resolve, so construction
    // must not depend on a lookup.
    for (const char* url : {"https://example.invalid:8443/", "http://example.invalid", "http://[::1]:8750"}) {
        EXPECT_NO_THROW(HttpBackend{url}) << url;
    }
}

}  // namespace
}  // namespace online
