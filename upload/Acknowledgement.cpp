#include "Acknowledgement.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace kolt::upload {

namespace {
constexpr std::string_view kMagic = "kolt-sent 1";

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
    std::istringstream lines{std::string(text)};
    std::string line;
    if (!std::getline(lines, line) || line != kMagic) return std::nullopt;
    bool sawRows = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key, word;
        words >> key;
        if (key == "sidecar") {
            words >> record.sidecarDigest;
        } else if (key == "acknowledged") {
            sawRows = true;
            while (words >> word) {
                const size_t dash = word.find('-');
                const auto first = Number(std::string_view(word).substr(0, dash));
                const auto last = dash == std::string::npos ? first : Number(std::string_view(word).substr(dash + 1));
                if (!first || !last || *last < *first || *last - *first > 1'000'000) return std::nullopt;
                for (int64_t index = *first; index <= *last; ++index) record.rows.insert(index);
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
