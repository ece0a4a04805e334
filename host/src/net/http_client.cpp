#include "net/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace rs::net {
namespace {

// Initialised on first use rather than at start-up, and exactly once even when
// the first two transfers start on different threads.
CURLcode global_init() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

struct Transfer {
    CURL* curl = nullptr;
    const ResponseHandlers* handlers = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    const BodySource* source = nullptr;
    std::uint64_t sent = 0;  // body bytes the source has given since the last rewind

    // curl hands every header block to the header callback, including those of
    // interim (1xx) and redirect responses it goes on to follow; only the last
    // block describes the body the caller gets.
    bool block_has_location = false;
    std::vector<std::pair<std::string, std::string>> block_headers;
    bool final_head = false;
    bool head_delivered = false;
    bool cancelled = false;
    std::optional<std::string> handler_error;

    bool deliver_head() {
        if (head_delivered) return true;
        head_delivered = true;
        ResponseHead head;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &head.status);
        curl_off_t length = -1;
        if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0) {
            head.content_length = static_cast<std::uint64_t>(length);
        }
        head.headers = std::move(block_headers);
        if (!handlers->on_head) return true;
        auto accepted = handlers->on_head(head);
        if (!accepted) handler_error = accepted.error();
        return accepted.ok();
    }
};

size_t on_header(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (starts_with_nocase(line, "HTTP/")) {
        t.block_has_location = false;
        t.block_headers.clear();
        t.final_head = false;
    } else if (trim(line).empty()) {
        long code = 0;
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &code);
        const bool redirect = code >= 300 && code < 400 && t.block_has_location;
        t.final_head = code >= 200 && !redirect;
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        const std::string_view name = trim(line.substr(0, colon));
        const std::string_view value = trim(line.substr(colon + 1));
        if (starts_with_nocase(name, "location") && name.size() == 8) t.block_has_location = !value.empty();
        t.block_headers.emplace_back(name, value);
    }
    return size * count;
}

// curl asks for the next piece of the request body whenever its send buffer has
// room, so the body never sits anywhere else as a whole.
size_t on_read(char* into, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.cancel != nullptr && t.cancel->load()) {
        t.cancelled = true;
        return CURL_READFUNC_ABORT;
    }
    const std::uint64_t left = t.source->length - t.sent;
    if (left == 0) return 0;
    const size_t room = static_cast<size_t>(std::min<std::uint64_t>(size * count, left));
    auto got = t.source->read(into, room);
    if (!got) {
        t.handler_error = got.error();
        return CURL_READFUNC_ABORT;
    }
    // A body that ends early would leave the server waiting for the rest it was
    // promised; the request ends here instead.
    if (*got == 0 || *got > room) {
        t.handler_error = "the request body ended after " + std::to_string(t.sent) + " of " +
                          std::to_string(t.source->length) + " bytes";
        return CURL_READFUNC_ABORT;
    }
    t.sent += *got;
    return *got;
}

// Only ever asked to go back to the start, when a redirect has the body sent again.
int on_seek(void* user, curl_off_t offset, int origin) {
    auto& t = *static_cast<Transfer*>(user);
    if (offset != 0 || origin != SEEK_SET || !t.source->rewind) return CURL_SEEKFUNC_CANTSEEK;
    if (auto back = t.source->rewind(); !back) {
        t.handler_error = back.error();
        return CURL_SEEKFUNC_FAIL;
    }
    t.sent = 0;
    return CURL_SEEKFUNC_OK;
}

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (!t.final_head) return length;  // the body of a redirect curl is following
    if (!t.deliver_head()) return 0;
    if (t.handlers->on_chunk) {
        auto written = t.handlers->on_chunk(std::string_view(data, length));
        if (!written) {
            t.handler_error = written.error();
            return 0;
        }
    }
    return length;
}

// curl calls this often while data flows and about once a second while the
// connection is idle, which is what lets a cancel end a stalled transfer.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (t.cancel != nullptr && t.cancel->load()) {
        t.cancelled = true;
        return 1;
    }
    return 0;
}

bool has_header(const std::vector<std::string>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](const std::string& h) {
        return starts_with_nocase(h, name) && h.size() > name.size() && h[name.size()] == ':';
    });
}

TransferFailure failure(TransferFailure::Kind kind, std::string message) { return {kind, std::move(message)}; }

// The send buffer of a streamed request body (curl's default is 64 KiB): larger
// pieces mean fewer reads and socket writes per part on a fast link, and three
// parts in flight still hold only a few MiB.
constexpr long kUploadBufferBytes = 1024L * 1024L;

}  // namespace

std::optional<std::string> ResponseHead::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && starts_with_nocase(key, name)) return value;
    }
    return std::nullopt;
}

std::optional<TransferFailure> perform(const HttpRequest& request, const ResponseHandlers& handlers) {
    using Kind = TransferFailure::Kind;
    if (const CURLcode init = global_init(); init != CURLE_OK) {
        return failure(Kind::NotSent, curl_easy_strerror(init));
    }
    Easy easy(curl_easy_init());
    if (!easy) return failure(Kind::NotSent, "could not create an HTTP client");
    CURL* curl = easy.get();

    Transfer transfer;
    transfer.curl = curl;
    transfer.handlers = &handlers;
    transfer.cancel = request.cancel.get();
    if (request.streamed_body) transfer.source = &*request.streamed_body;

    // curl adds "Expect: 100-continue" to larger bodies and a form content type
    // to every POST; an empty header of that name keeps each of them out.
    std::vector<std::string> lines = request.headers;
    lines.emplace_back("Expect:");
    if (!has_header(lines, "Content-Type")) lines.emplace_back("Content-Type:");
    HeaderList header_list;
    for (const auto& line : lines) {
        curl_slist* grown = curl_slist_append(header_list.get(), line.c_str());
        if (grown == nullptr) return failure(Kind::NotSent, "out of memory");
        if (!header_list) header_list.reset(grown);
    }

    char error_text[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Worker threads must not have curl touch signal handlers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    // Fewer, larger chunks: less per-chunk work on a fast link.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 256L * 1024L);
#ifdef _WIN32
    curl_easy_setopt(curl, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA));
#endif
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, header_list.get());

    if (request.streamed_body) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);  // a PUT
        if (request.method != "PUT") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.streamed_body->length));
        curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, on_read);
        curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, on_seek);
        curl_easy_setopt(curl, CURLOPT_SEEKDATA, &transfer);
    } else if (request.method == "GET" && !request.body) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (!request.streamed_body && (request.body || request.method == "POST")) {
        const std::string& body = request.body ? *request.body : std::string();
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }

    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    if (transfer.handler_error) return failure(Kind::Stopped, std::move(*transfer.handler_error));
    if (transfer.cancelled) return failure(Kind::Cancelled, "cancelled");
    if (code == CURLE_OK) {
        // An empty body never reaches the write callback.
        if (!transfer.deliver_head()) return failure(Kind::Stopped, std::move(*transfer.handler_error));
        return std::nullopt;
    }
    std::string cause = error_text[0] != '\0' ? std::string(error_text) : std::string(curl_easy_strerror(code));
    if (!transfer.final_head) return failure(Kind::NotSent, std::move(cause));
    // The status is known even when the body broke before its first byte; the
    // caller judges the status first.
    if (!transfer.deliver_head()) return failure(Kind::Stopped, std::move(*transfer.handler_error));
    return failure(Kind::Body, std::move(cause));
}

}  // namespace rs::net
