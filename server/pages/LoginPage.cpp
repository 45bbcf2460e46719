#include "LoginPage.h"

#include "PageLayout.h"

namespace kolt::server::pages {

std::string LoginPage::Render(const std::string& message, const std::string& name, const std::string& formToken,
                              const std::string& next) {
    std::string out = PageLayout::Begin({"Вход для оператора", Section::None, false}, nullptr);
    out += "<form class=\"login\" method=\"post\" action=\"/login\">";
    if (!message.empty()) out += "<p class=\"error\" role=\"alert\">" + Html(message) + "</p>";
    out += "<label>Имя<br><input type=\"text\" name=\"name\" autocomplete=\"username\" required autofocus value=\"" +
           Html(name) + "\"></label>";
    out += "<label>Пароль<br><input type=\"password\" name=\"password\" autocomplete=\"current-password\" "
           "required></label>";
    out += "<input type=\"hidden\" name=\"form_token\" value=\"" + Html(formToken) + "\">";
    out += "<input type=\"hidden\" name=\"next\" value=\"" + Html(next) + "\">";
    out += "<button type=\"submit\">Войти</button></form>\n";
    return out + PageLayout::End();
}

}  // namespace kolt::server::pages
