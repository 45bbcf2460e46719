#pragma once
// The operator pages' one style sheet and one small script, served from the
// program itself (no files to install, nothing fetched from elsewhere).

#include <string_view>

namespace kolt::server::pages {

class StaticFiles {
public:
    struct File {
        std::string_view contentType;
        std::string_view body;
    };
    // The file at a path under /static/, or none.
    static const File* Find(std::string_view path);
};

}  // namespace kolt::server::pages
