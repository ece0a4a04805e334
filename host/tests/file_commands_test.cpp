/*
 * Tests the `read_file_chunk`, `file_size` and `read_file_as_base64` commands as the page calls
 * them through the bridge dispatcher. The `Files` fixture registers the commands with a
 * video-folder resolver that always fails and a runner that works inline, so each answer is ready
 * when `dispatch` returns. Cases cover raw byte slices and their bounds, the order and text of
 * rejections, buffer size for the last slice, the handoff of a slice into an HTTP reply without a
 * copy, and the size and base64 answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "bridge/dispatcher.hpp"
#include "bridge/wire.hpp"
#include "commands/files.hpp"
#include "support/test_http_server.hpp"

namespace {

using nlohmann::json;
using rs::bridge::Bytes;
using rs::bridge::Outcome;

// 64 MiB is the largest accepted length; one more, 67108865, appears in the rejection text.
constexpr std::uint64_t kMaxChunk = 64ull * 1024 * 1024;

// The file commands as the page calls them, with their work run inline.
struct Files {
    rs::testing::TempDir dir;
    rs::bridge::Dispatcher dispatcher{{}, [](std::function<void()> t) { t(); }};

    Files() {
        // The folder resolver always fails, so no test here can depend on a video folder.
        rs::commands::register_file_commands(
            dispatcher, [] { return rs::Result<std::filesystem::path>(rs::fail("no video folder here")); },
            [](std::function<void()> t) { t(); });
    }

    // Written in binary mode so the bytes reach disk unchanged; the path is returned as a string
    // for the JSON arguments.
    std::string put(const std::string& name, const std::string& bytes) const {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // With inline work the callback has run by the time `dispatch` returns; if it never ran, the
    // test gets a readable "<no answer>" failure instead.
    Outcome call(std::string_view name, const json& args) const {
        std::optional<Outcome> answer;
        dispatcher.dispatch(name, args.dump(), [&](Outcome o) { answer.emplace(std::move(o)); });
        return answer ? std::move(*answer) : Outcome(rs::fail("<no answer>"));
    }
};

TEST(ReadFileChunk, AnswersRawBytesOfTheSlice) {
    Files files;
    const std::string content = rs::testing::pattern_bytes(1000);
    const std::string path = files.put("clip.mp4", content);
    struct Case {
        std::uint64_t offset;
        std::uint64_t length;
        std::string bytes;
    } cases[] = {
        {0, 1000, content},
        {10, 20, content.substr(10, 20)},
        {990, 100, content.substr(990)},  // fewer at the end of the file
        {1000, 16, ""},                   // none at the end
        {5000, 16, ""},                   // nor past it
        {0, kMaxChunk, content},          // the largest slice is allowed
    };
    for (const auto& c : cases) {
        // Each answer must be raw `Bytes` rather than JSON. Reading at or past the end succeeds
        // with no bytes instead of failing.
        const Outcome answer = files.call("read_file_chunk", {{"path", path}, {"offset", c.offset}, {"length", c.length}});
        ASSERT_TRUE(answer.ok()) << c.offset << "+" << c.length << ": " << answer.error();
        const Bytes* bytes = std::get_if<Bytes>(&answer.value());
        ASSERT_NE(bytes, nullptr) << "raw bytes, not JSON, for " << c.offset << "+" << c.length;
        EXPECT_EQ(bytes->data, c.bytes) << c.offset << "+" << c.length;
    }
}

TEST(ReadFileChunk, RejectionTexts) {
    Files files;
    const std::string path = files.put("clip.mp4", "0123456789");
    const std::string missing = (files.dir.path() / "missing.mp4").string();
    struct Case {
        json args;
        std::string prefix;  // the system's own cause follows
    } cases[] = {
        {{{"path", path}, {"offset", 0}, {"length", 0}}, "chunk length 0 out of range"},
        {{{"path", path}, {"offset", 0}, {"length", kMaxChunk + 1}}, "chunk length 67108865 out of range"},
        {{{"path", missing}, {"offset", 0}, {"length", kMaxChunk + 1}}, "chunk length 67108865 out of range"},
        {{{"path", missing}, {"offset", 0}, {"length", 4}}, "Failed to open '" + missing + "': "},
        {{{"path", path}, {"offset", 9223372036854775808ull}, {"length", 4}},
         "Failed to seek '" + path + "' to 9223372036854775808: "},
        {{{"path", files.dir.path().string()}, {"offset", 0}, {"length", 4}},
         "Failed to read '" + files.dir.path().string() + "': "},
    };
    for (const auto& c : cases) {
        const Outcome answer = files.call("read_file_chunk", c.args);
        ASSERT_FALSE(answer.ok()) << c.args.dump();
        EXPECT_TRUE(answer.error().starts_with(c.prefix)) << answer.error();
    }
}

// The last slice of an upload is as small as what is left of the file, not as
// large as the slice the page asked for.
TEST(ReadFileChunk, ASliceAtTheEndReservesOnlyWhatIsLeft) {
    Files files;
    const std::string content = rs::testing::pattern_bytes(1000);
    const std::string path = files.put("clip.mp4", content);
    const Outcome answer = files.call("read_file_chunk", {{"path", path}, {"offset", 990}, {"length", kMaxChunk}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    const std::string& data = std::get<Bytes>(answer.value()).data;
    EXPECT_EQ(data, content.substr(990));
    // A capacity under 4096 shows the buffer was sized to the 10 bytes left, not to the 64 MiB
    // asked for.
    EXPECT_LT(data.capacity(), 4096u);
}

// The slice is read once, into the buffer that becomes the HTTP answer's body:
// an upload of 64 MiB slices must not hold a slice two or three times over.
TEST(ReadFileChunk, TheSliceMovesIntoTheAnswerWithoutACopy) {
    Files files;
    const std::string content = rs::testing::pattern_bytes(1 << 20);
    const std::string path = files.put("big.mp4", content);
    Outcome answer = files.call("read_file_chunk", {{"path", path}, {"offset", 0}, {"length", 1 << 20}});
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The buffer's address is recorded before conversion, to compare with the reply body
    // afterwards.
    const char* read_into = std::get<Bytes>(answer.value()).data.data();

    const rs::platform::HttpReply reply = rs::bridge::to_http(std::move(answer));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.content_type, "application/octet-stream");
    EXPECT_TRUE(reply.body == content);
    // The same address proves `to_http` moved the read buffer into the body instead of copying it.
    EXPECT_EQ(static_cast<const void*>(reply.body.data()), static_cast<const void*>(read_into));
}

TEST(FileSizeAndBase64, AnswersAndRejections) {
    Files files;
    const std::string empty = files.put("empty.dvw", "");
    const std::string three = files.put("three.dvw", "abc");
    // For 200000 bytes, base64 gives 4 × ((200000 + 2) / 3) = 4 × 66667 = 266668 characters.
    const std::string big = files.put("big.dvw", rs::testing::pattern_bytes(200000));  // past one read step
    const std::string missing = (files.dir.path() / "missing.dvw").string();

    EXPECT_EQ(std::get<json>(files.call("file_size", {{"path", three}}).value()), 3);
    EXPECT_EQ(std::get<json>(files.call("file_size", {{"path", big}}).value()), 200000);
    EXPECT_EQ(std::get<json>(files.call("read_file_as_base64", {{"path", empty}}).value()), "");
    EXPECT_EQ(std::get<json>(files.call("read_file_as_base64", {{"path", three}}).value()), "YWJj");
    EXPECT_EQ(std::get<json>(files.call("read_file_as_base64", {{"path", big}}).value()).get<std::string>().size(),
              4u * ((200000 + 2) / 3));

    const Outcome no_size = files.call("file_size", {{"path", missing}});
    ASSERT_FALSE(no_size.ok());
    // A missing file fails in `file_size` at the stat step and in `read_file_as_base64` at the
    // read step, each error followed by the system's cause.
    EXPECT_TRUE(no_size.error().starts_with("Failed to stat '" + missing + "': ")) << no_size.error();
    const Outcome no_text = files.call("read_file_as_base64", {{"path", missing}});
    ASSERT_FALSE(no_text.ok());
    EXPECT_TRUE(no_text.error().starts_with("Failed to read '" + missing + "': ")) << no_text.error();
}

}  // namespace
