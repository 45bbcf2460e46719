#pragma once
// The login form (fields name and password) and what it says after a
// refused try.

#include <string>

namespace kolt::server::pages {

class LoginPage {
public:
    // message: empty, or why the last try was refused. formToken pairs the
    // form with the browser that asked for it.
    static std::string Render(const std::string& message, const std::string& name, const std::string& formToken,
                              const std::string& next);
};

}  // namespace kolt::server::pages
