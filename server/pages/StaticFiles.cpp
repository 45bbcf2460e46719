#include "StaticFiles.h"

#include <array>

namespace kolt::server::pages {

namespace {

constexpr std::string_view kCss = R"css(
:root { color-scheme: light; --line: #c8ccd2; --muted: #5b6270; --warn: #a02020; --accent: #1f4f8f; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.45 system-ui, "DejaVu Sans", sans-serif; color: #1b1e23; background: #fafafa; }
header { display: flex; flex-wrap: wrap; align-items: center; justify-content: space-between; gap: .5rem;
         padding: .5rem 1rem; background: #e9edf3; border-bottom: 1px solid var(--line); }
nav a { margin-right: 1rem; color: var(--accent); text-decoration: none; font-weight: 600; }
nav a[aria-current] { text-decoration: underline; }
.logout { display: flex; gap: .5rem; align-items: center; margin: 0; }
.who { color: var(--muted); }
main { padding: 1rem; max-width: 80rem; margin: 0 auto; }
h1 { font-size: 1.4rem; margin: .2rem 0 1rem; }
table { border-collapse: collapse; width: 100%; background: #fff; }
th, td { border: 1px solid var(--line); padding: .35rem .5rem; text-align: left; vertical-align: top; }
th { background: #f0f2f5; }
tr.silent td { background: #fbeaea; }
.silent-mark { color: var(--warn); font-weight: 600; }
.muted { color: var(--muted); }


form.filters { display: flex; flex-wrap: wrap; gap: .5rem 1rem; align-items: end; margin-bottom: 1rem; }
form.filters label { display: flex; flex-direction: column; font-size: .9rem; color: var(--muted); }
input, select, button { font: inherit; padding: .3rem .5rem; }
dl.facts { display: grid; grid-template-columns: minmax(0, max-content) minmax(0, 1fr); gap: .2rem 1rem; }
dl.facts dd { margin: 0; overflow-wrap: anywhere; }
dl.facts dt { color: var(--muted); }
.error { color: var(--warn); font-weight: 600; }
.login { max-width: 22rem; margin: 3rem auto; display: flex; flex-direction: column; gap: .6rem; }
.downloads a { margin-right: 1rem; }
.scroll { overflow-x: auto; }
iframe.report { width: 100%; height: 80vh; border: 1px solid var(--line); background: #fff; }
@media (max-width: 40rem) {
  table.cards thead { display: none; }
  table.cards, table.cards tbody, table.cards tr, table.cards td { display: block; width: 100%; }
  table.cards tr { margin-bottom: .6rem; border: 1px solid var(--line); }
  table.cards td { border: 0; border-bottom: 1px solid #eceef1; }
  table.cards td::before { content: attr(data-label) ": "; color: var(--muted); }
}
)css";

// Replaces each [data-refresh] element's content with a fresh copy every few
// seconds; a signed-out session reloads the page, which then asks to log in.
constexpr std::string_view kRefresh = R"js("use strict";
(function () {
  function refresh(element) {
    fetch(element.dataset.refresh, { credentials: "same-origin", redirect: "manual" })
      .then(function (response) {
        if (response.type === "opaqueredirect" || response.status === 401 || response.status === 403) {
          location.reload();
          return null;
        }
        return response.ok ? response.text() : null;
      })
      .then(function (html) { if (html !== null) element.innerHTML = html; })
      .catch(function () {});
  }
  document.addEventListener("DOMContentLoaded", function () {
    document.querySelectorAll("[data-refresh]").forEach(function (element) {
      setInterval(function () { refresh(element); }, 2000);
    });
  });
})();
)js";

constexpr std::array<std::pair<std::string_view, StaticFiles::File>, 2> kFiles{{
    {"/static/operator.css", {"text/css; charset=utf-8", kCss}},
    {"/static/refresh.js", {"text/javascript; charset=utf-8", kRefresh}},
}};

}  // namespace

const StaticFiles::File* StaticFiles::Find(std::string_view path) {
    for (const auto& [name, file] : kFiles)
        if (name == path) return &file;
    return nullptr;
}

}  // namespace kolt::server::pages
