/*
 * Builds the sign-in completion page once, converting its line ends to CRLF, and hands each caller
 * its own copy.
 */
#include "oauth/completion_page.hpp"

namespace rs::oauth {

// Written with LF here for readability; served with CRLF line ends.
std::string completion_page() {
    // A function-local static, so the conversion runs once, on the first call, even when calls
    // come from several threads; each call then returns a copy.
    static const std::string page = [] {
        const std::string_view source = R"HTML(
<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Rallyscope</title>
<style>
html, body { height: 100%; margin: 0; }
body {
  display: flex; align-items: center; justify-content: center;
  background: #050505; color: #ffffff;
  font-family: "SF Mono", monaco, inconsolata, monospace;
}
.card { max-width: 320px; text-align: center; padding: 32px; }
.card svg { display: block; width: 44px; height: 44px; margin: 0 auto 18px; }
h1 { font-size: 15px; font-weight: 700; margin: 0 0 8px; }
p { font-size: 13px; color: #828997; line-height: 1.5; margin: 0; }
</style>
</head>
<body>
<div class="card">
<svg viewBox="0 0 24 24" fill="none" stroke="#3875f0" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"><circle cx="12" cy="12" r="10"/><path d="M8 12l3 3 5-6"/></svg>
<h1>Continuing to Rallyscope</h1>
<p>Google sign-in complete. Finishing up in the app &mdash; you can close this window.</p>
</div>
<script>setTimeout(function () { window.close(); }, 1500);</script>
</body>
</html>
)HTML";
        std::string out;
        // Each LF gains a CR before it, so a line "a" followed by "b" becomes "a\r\nb".
        for (char c : source.substr(1)) {  // skip the newline after the opening delimiter
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    }();
    return page;
}

}  // namespace rs::oauth
