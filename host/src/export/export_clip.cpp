/*
 * Exports a clip by sending the request to the server and saving the 2xx body in the Downloads
 * folder. The head handler reserves a free name and opens a .part file for it. The chunk handler
 * writes the body into that file. On success the file is finished and the name kept; otherwise the
 * ReservedName's destructor removes the placeholder, and only a cancel also discards the .part
 * file.
 */
#include "export/export_clip.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "export/free_name.hpp"
#include "net/http_client.hpp"
#include "net/status_text.hpp"
#include "storage/part_file.hpp"
#include "util/file_names.hpp"

namespace rs::clip_export {

Result<std::filesystem::path> export_clip(const ClipExport& request, const storage::FolderResolver& downloads,
                                          const StopFlag& stop) {
    // Uppercased first, so "post" is accepted as "POST", and a refusal quotes the uppercased form.
    std::string method = request.method;
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (method != "GET" && method != "POST") return fail("Unsupported export method '" + method + "'");

    net::HttpRequest http;
    http.method = method;
    http.url = request.url;
    http.cancel = stop;
    http.headers.push_back("Authorization: Bearer " + request.token);
    if (!request.body.is_null()) {
        // Invalid UTF-8 in the body's strings is replaced rather than making dump throw.
        http.body = request.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        http.headers.emplace_back("Content-Type: application/json");
    }

    // Both live past perform, so their destructors do the cleanup when the export ends without
    // keep.
    std::optional<ReservedName> reserved;
    std::optional<storage::PartFile> part;

    net::ResponseHandlers handlers;
    handlers.on_head = [&](const net::ResponseHead& head) -> Result<void> {
        if (head.status < 200 || head.status > 299) {
            return fail("Export failed with status " + net::status_text(head.status));
        }
        // Only the final path component of the filename is used.
        auto base = util::final_component(request.filename);
        if (!base) return fail("Invalid filename");
        auto dir = downloads();
        if (!dir) return fail("Failed to resolve Downloads folder: " + dir.error());
        if (auto made = storage::create_folder(*dir); !made) return made;
        // The name is reserved only after a 2xx head arrives, so a refused export creates nothing
        // in Downloads.
        auto name = reserve_free_name(*dir, *base);
        if (!name) return fail(name.error());
        reserved.emplace(std::move(name).value());
        auto file = storage::PartFile::create(reserved->path());
        if (!file) return fail(file.error());
        part.emplace(std::move(file).value());
        return {};
    };
    handlers.on_chunk = [&](std::string_view chunk) { return part->write(chunk); };

    if (const auto failure = net::perform(http, handlers)) {
        using Kind = net::TransferFailure::Kind;
        // Nobody waits for a clip the program gave up on: a half-written file in
        // Downloads would only look like a broken export.
        if (failure->kind == Kind::Cancelled) {
            // The placeholder goes too, when reserved is destroyed on return.
            if (part) part->discard();
            return fail("cancelled");
        }
        switch (failure->kind) {
            case Kind::NotSent: return fail("Failed to reach the server: " + failure->message);
            case Kind::Body: return fail("Download error: " + failure->message);
            case Kind::Stopped:
            case Kind::Cancelled: return fail(failure->message);
        }
    }
    // A failure here returns without keep, so the placeholder is still removed.
    if (auto finished = part->finish(); !finished) return fail(finished.error());
    reserved->keep();
    return reserved->path();
}

}  // namespace rs::clip_export
