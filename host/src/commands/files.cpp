/*
 * Registers the page's file commands, with each command's disk work hopping onto the blocking
 * pool. The dispatcher starts each command on the runtime. The blocking wrapper then re-spawns the
 * work and carries copies of the arguments and the responder. Two commands resolve the app's
 * folder through folder on every call.
 */
#include "commands/files.hpp"

#include "storage/file_access.hpp"
#include "storage/local_videos.hpp"

namespace rs::commands {

using bridge::ArgType;
using bridge::Args;
using bridge::Respond;
using bridge::Value;
using nlohmann::json;

void register_file_commands(bridge::Dispatcher& dispatcher, storage::FolderResolver folder,
                            runtime::Spawn spawn_blocking) {
    // Async commands start on the runtime and move their disk work to the pool.
    auto blocking = [spawn_blocking](auto work) {
        return [spawn_blocking, work](const Args& args, Respond respond) {
            // The args are copied because the dispatcher's task owns the originals and ends once
            // this run function returns. The lambda is mutable so work can call the moved-in
            // respond through a non-const reference.
            spawn_blocking([work, args, respond = std::move(respond)]() mutable { work(args, respond); });
        };
    };

    dispatcher.add({"file_size", {{"path", ArgType::String}}, bridge::Runs::Async,
                    blocking([](const Args& args, Respond& respond) {
                        // The size is answered as a JSON number.
                        auto size = storage::file_size(args.str("path"));
                        if (!size) return respond(fail(size.error()));
                        respond(Value{json(*size)});
                    })});

    dispatcher.add({"read_file_chunk",
                    {{"path", ArgType::String}, {"offset", ArgType::U64}, {"length", ArgType::U32}},
                    bridge::Runs::Async, blocking([](const Args& args, Respond& respond) {
                        // offset and length arrive range-checked as 64-bit and 32-bit unsigned
                        // values. The chunk is answered as Bytes, so it reaches the page as an
                        // ArrayBuffer and not as JSON.
                        auto bytes = storage::read_chunk(args.str("path"), args.u64("offset"), args.u32("length"));
                        if (!bytes) return respond(fail(bytes.error()));
                        respond(Value{bridge::Bytes{std::move(bytes).value()}});
                    })});

    dispatcher.add({"read_file_as_base64", {{"path", ArgType::String}}, bridge::Runs::Async,
                    blocking([](const Args& args, Respond& respond) {
                        // The whole file is answered as one JSON string.
                        auto text = storage::read_as_base64(args.str("path"));
                        if (!text) return respond(fail(text.error()));
                        respond(Value{json(std::move(text).value())});
                    })});

    dispatcher.add({"local_video_exists", {{"filename", ArgType::String}}, bridge::Runs::Async,
                    blocking([folder](const Args& args, Respond& respond) {
                        // If the folder cannot be resolved, the answer is false rather than a
                        // rejection.
                        auto dir = folder();
                        const bool exists = dir && storage::local_video_exists(*dir, args.str("filename"));
                        respond(Value{json(exists)});
                    })});

    dispatcher.add({"delete_local_video", {{"filename", ArgType::String}}, bridge::Runs::Async,
                    blocking([folder](const Args& args, Respond& respond) {
                        auto dir = folder();
                        // Unlike local_video_exists, a folder failure here is a rejection. The
                        // resolver's text is prefixed with "Failed to resolve app data dir: ".
                        if (!dir) return respond(fail("Failed to resolve app data dir: " + dir.error()));
                        auto done = storage::delete_local_video(*dir, args.str("filename"));
                        if (!done) return respond(fail(done.error()));
                        respond(Value{json(nullptr)});
                    })});
}

}  // namespace rs::commands
