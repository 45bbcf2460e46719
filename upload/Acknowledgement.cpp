#include "Acknowledgement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace kolt::upload {

namespace {
constexpr std::string_view kMagic = "kolt-sent 1";

// The blank-separated words of a line (no streams: kolt.exe stays small).
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while ((start = line.find_first_not_of(" \t\r", start)) != std::string_view::npos) {
        const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

std::optional<int64_t> Number(std::string_view text) {
    int64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}
}  // namespace

std::string Acknowledgement::Text() const {
    std::string text = std::string(kMagic) + "\nsidecar " + sidecarDigest + "\nacknowledged";
    // Runs of consecutive indexes as FIRST-LAST.
    for (auto it = rows.begin(); it != rows.end();) {
        const int64_t first = *it;
        int64_t last = first;
        while (++it != rows.end() && *it == last + 1) ++last;
        text += ' ' + std::to_string(first);
        if (last != first) text += '-' + std::to_string(last);
    }
    return text + "\n";
}

std::optional<Acknowledgement> Acknowledgement::Parse(std::string_view text) {
    Acknowledgement record;
    bool first = true, sawRows = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) break;  // a last line cut short says nothing
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (first) {
            if (line != kMagic) return std::nullopt;
            first = false;
            continue;
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        if (words[0] == "sidecar" && words.size() == 2) {
            record.sidecarDigest = std::string(words[1]);
        } else if (words[0] == "acknowledged") {
            sawRows = true;
            for (size_t i = 1; i < words.size(); ++i) {
                const std::string_view word = words[i];
                const size_t dash = word.find('-');
                const auto from = Number(word.substr(0, dash));
                const auto to = dash == std::string_view::npos ? from : Number(word.substr(dash + 1));
                if (!from || !to || *to < *from || *to - *from > 1'000'000) return std::nullopt;
                for (int64_t index = *from; index <= *to; ++index) record.rows.insert(index);
            }
        }
    }
    // A record cut short is no record: what it would have said is sent again.
    if (!sawRows) return std::nullopt;
    return record;
}

std::string Acknowledgement::Digest(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace kolt::upload
