#include "PageLayout.h"

#include "HtmlReport.h"

namespace kolt::server::pages {

namespace {

struct MenuItem {
    Section section;
    const char* href;
    const char* label;
};

constexpr MenuItem kMenu[] = {
    {Section::Room, "/room", "Класс"},
    {Section::Examinations, "/examinations", "Обследования"},
    {Section::Report, "/report", "Отчёт"},
};

}  // namespace

std::string Html(std::string_view text) { return kolt::report::HtmlReport::Escape(std::string(text)); }

std::string ShownTime(std::string_view iso) {
    auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (i >= iso.size() || iso[i] < '0' || iso[i] > '9') return false;
        return true;
    };
    bool shaped = iso.size() >= 19 && digits(0, 4) && iso[4] == '-' && digits(5, 2) && iso[7] == '-' &&
                  digits(8, 2) && (iso[10] == 'T' || iso[10] == ' ') && digits(11, 2) && iso[13] == ':' &&
                  digits(14, 2) && iso[16] == ':' && digits(17, 2);
    if (!shaped) return std::string(iso);
    return std::string(iso.substr(8, 2)) + "." + std::string(iso.substr(5, 2)) + "." + std::string(iso.substr(0, 4)) +
           " " + std::string(iso.substr(11, 8));
}

std::string UrlValue(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PageLayout::Begin(const Options& options, const Viewer* viewer) {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>" +
        Html(options.title) +
        " — KOLT</title>\n"
        "<link rel=\"stylesheet\" href=\"/static/operator.css\">\n";
    if (options.refreshing) {
        // With a script the table is fetched in place; without one, the page reloads.
        out += "<script src=\"/static/refresh.js\" defer></script>\n"
               "<noscript><meta http-equiv=\"refresh\" content=\"5\"></noscript>\n";
    }
    out += "</head>\n<body>\n";
    if (viewer) {
        out += "<header><nav>";
        for (const MenuItem& item : kMenu) {
            out += "<a href=\"";
            out += item.href;
            out += item.section == options.section ? "\" aria-current=\"page\">" : "\">";
            out += item.label;
            out += "</a>";
        }
        out += "</nav><form method=\"post\" action=\"/logout\" class=\"logout\"><span class=\"who\">" +
               Html(viewer->operatorName) + "</span><input type=\"hidden\" name=\"form_token\" value=\"" +
               Html(viewer->formToken) + "\"><button type=\"submit\">Выйти</button></form></header>\n";
    }
    out += "<main>\n<h1>" + Html(options.title) + "</h1>\n";
    return out;
}

std::string PageLayout::End() { return "</main>\n</body>\n</html>\n"; }

}  // namespace kolt::server::pages
