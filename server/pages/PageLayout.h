#pragma once
// The frame every operator page shares: the head (viewport for phones, the
// one style sheet, the refresh script where asked), the menu with the
// operator's name and the logout form, and the end. Texts are Russian.

#include <string>
#include <string_view>

namespace kolt::server::pages {

// Who is looking, as the frame needs it.
struct Viewer {
    std::string operatorName;
    std::string formToken;  // goes into every form that changes something
};

enum class Section { Room, Examinations, Report, None };

class PageLayout {
public:
    struct Options {
        std::string title;
        Section section = Section::None;
        bool refreshing = false;  // the page updates itself (script, or a plain reload without one)
    };

    static std::string Begin(const Options& options, const Viewer* viewer);
    static std::string End();
};

// HTML text and attribute values, escaped.
std::string Html(std::string_view text);
// "2027-01-03T09:30:12.345+03:00" or "2027-01-03 09:30:12" as a Russian reader
// writes it, "03.01.2027 09:30:12"; any other text as it is.
std::string ShownTime(std::string_view iso);
// A query parameter's value, percent-encoded.
std::string UrlValue(std::string_view text);

}  // namespace kolt::server::pages
