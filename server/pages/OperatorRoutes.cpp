#include "OperatorRoutes.h"

#include <httplib.h>

#include <charconv>
#include <functional>
#include <optional>
#include <semaphore>

#include "ExaminationPage.h"
#include "ExaminationsPage.h"
#include "FilterForm.h"
#include "LoginPage.h"
#include "LoginThrottle.h"
#include "OperatorStore.h"
#include "PasswordHash.h"
#include "RandomToken.h"
#include "ReportCache.h"
#include "ReportPage.h"
#include "RoomPage.h"
#include "SessionStore.h"
#include "StaticFiles.h"

namespace kolt::server::pages {

namespace {

using auth::SessionStore;

constexpr const char* kSessionCookie = "kolt_session";
constexpr const char* kLoginCookie = "kolt_login";
constexpr const char* kHtml = "text/html; charset=utf-8";

// No inline script or style on the operator's pages: a text that escaped
// escaping still could not run.
constexpr const char* kPagePolicy =
    "default-src 'none'; style-src 'self'; script-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; frame-src 'self'; frame-ancestors 'none'; base-uri 'none'";
// The report carries its own inline style and pictures and no script; framed by the report page only.
constexpr const char* kReportPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; img-src data:; frame-ancestors 'self'; base-uri 'none'; "
    "form-action 'none'; sandbox";

std::string CookieValue(const httplib::Request& req, std::string_view name) {
    size_t count = req.get_header_value_count("Cookie");
    for (size_t i = 0; i < count; ++i) {
        std::string header = req.get_header_value("Cookie", i);
        std::string_view rest(header);
        while (!rest.empty()) {
            size_t cut = rest.find(';');
            std::string_view pair = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
            if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
                return std::string(pair.substr(name.size() + 1));
        }
    }
    return {};
}

void Protect(httplib::Response& res, const char* policy) {
    res.set_header("Content-Security-Policy", policy);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "same-origin");
    res.set_header("Cache-Control", "no-store");
}

void SendPage(httplib::Response& res, int status, const std::string& html) {
    Protect(res, kPagePolicy);
    res.status = status;
    res.set_content(html, kHtml);
}

void SendMessage(httplib::Response& res, int status, const std::string& title, const std::string& text) {
    SendPage(res, status,
             PageLayout::Begin({title, Section::None, false}, nullptr) + "<p>" + Html(text) +
                 "</p>\n<p><a href=\"/room\">К странице класса</a></p>\n" + PageLayout::End());
}

void Redirect(httplib::Response& res, const std::string& to) {
    Protect(res, kPagePolicy);
    res.status = 303;
    res.set_header("Location", to);
}

// A browser says where a form came from; a request from another site is refused.
bool SameOrigin(const httplib::Request& req, bool tls) {
    if (req.has_header("Origin")) {
        std::string expected = std::string(tls ? "https://" : "http://") + req.get_header_value("Host");
        return req.get_header_value("Origin") == expected;
    }
    std::string site = req.get_header_value("Sec-Fetch-Site");
    return site.empty() || site == "same-origin" || site == "none";
}

// Only a path of this server: "//elsewhere" and "/\elsewhere" would leave it.
std::string SafeNext(const std::string& next) {
    if (next.size() < 2 || next[0] != '/' || next[1] == '/' || next[1] == '\\') return "/room";
    for (char c : next)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return "/room";
    return next;
}

std::string Target(const httplib::Request& req) {
    std::string query;
    for (const auto& [key, value] : req.params) {
        query += query.empty() ? "?" : "&";
        query += UrlValue(key) + "=" + UrlValue(value);
    }
    return req.path + query;
}

std::string ParamOf(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

std::string SessionCookie(const std::string& value, std::chrono::seconds life, bool tls) {
    return std::string(kSessionCookie) + "=" + value + "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
           std::to_string(life.count()) + (tls ? "; Secure" : "");
}

// One of the few password checks that may run at once, held for its scope.
class PasswordCheckSlot {
public:
    explicit PasswordCheckSlot(std::counting_semaphore<4>& slots) : slots_(slots) { slots_.acquire(); }
    ~PasswordCheckSlot() { slots_.release(); }
    PasswordCheckSlot(const PasswordCheckSlot&) = delete;
    PasswordCheckSlot& operator=(const PasswordCheckSlot&) = delete;

private:
    std::counting_semaphore<4>& slots_;
};

}  // namespace

struct OperatorRoutes::State {
    OperatorStore& store;
    Options options;
    SessionStore sessions;
    auth::LoginThrottle throttle;
    ReportCache reports{std::chrono::seconds(30)};
    // Each password check takes 64 MiB for a tenth of a second: a flood of
    // logins waits its turn here instead of taking the server's memory.
    std::counting_semaphore<4> passwordChecks{4};

    State(OperatorStore& s, Options o)
        : store(s), options(o), sessions({o.sessionIdle, o.sessionLongest}), throttle(auth::LoginThrottle::Policy{}) {}

    using PageHandler = std::function<void(const httplib::Request&, httplib::Response&, const Viewer&)>;

    // A page for signed-in operators only; a fragment (fetched by the page's
    // script) answers 401 instead of sending to the login form.
    httplib::Server::Handler Page(PageHandler handler, bool fragment = false) {
        return [this, handler, fragment](const httplib::Request& req, httplib::Response& res) {
            if (req.has_header("Authorization")) {
                SendMessage(res, 403, "Доступ запрещён",
                            "Токен рабочего места не открывает страницы оператора. Войдите по имени и паролю.");
                return;
            }
            std::optional<SessionStore::Session> session =
                sessions.Find(CookieValue(req, kSessionCookie), SessionStore::Clock::now());
            if (!session) {
                if (fragment) {
                    SendMessage(res, 401, "Вход не выполнен", "Сеанс окончен.");
                } else {
                    Redirect(res, "/login?next=" + UrlValue(Target(req)));
                }
                return;
            }
            try {
                handler(req, res, Viewer{session->operatorName, session->formToken});
            } catch (const std::exception&) {
                SendMessage(res, 503, "Хранилище недоступно",
                            "Хранилище обследований сейчас не отвечает. Обновите страницу чуть позже.");
            }
        };
    }

    void Audit(const httplib::Request& req, const std::string& who, const char* event, const std::string& detail) {
        try {
            store.Audit({who, req.remote_addr, event, detail});
        } catch (const std::exception&) {
            // The refusal or the page still goes out; the store's own log says it was down.
        }
    }

    void LoginForm(const httplib::Request& req, httplib::Response& res, int status, const std::string& message,
                   const std::string& name) {
        std::string formToken = auth::RandomToken::Make();
        res.set_header("Set-Cookie", std::string(kLoginCookie) + "=" + formToken +
                                         "; Path=/login; HttpOnly; SameSite=Strict" +
                                         (options.tls ? "; Secure" : ""));
        SendPage(res, status, LoginPage::Render(message, name, formToken, SafeNext(ParamOf(req, "next"))));
    }

    void ShowLogin(const httplib::Request& req, httplib::Response& res) {
        if (sessions.Find(CookieValue(req, kSessionCookie), SessionStore::Clock::now())) {
            Redirect(res, SafeNext(ParamOf(req, "next")));
            return;
        }
        LoginForm(req, res, 200, "", "");
    }

    void TryLogin(const httplib::Request& req, httplib::Response& res) {
        std::string name = ParamOf(req, "name"), password = ParamOf(req, "password");
        // Names are at most 64 characters: a longer one is unknown either way, and kept short in memory.
        if (name.size() > 256) name.resize(256);
        if (!SameOrigin(req, options.tls) || CookieValue(req, kLoginCookie).empty() ||
            !auth::RandomToken::Equal(CookieValue(req, kLoginCookie), ParamOf(req, "form_token"))) {
            Audit(req, name, "login refused", "form not from this server");
            LoginForm(req, res, 403, "Форма входа устарела или пришла не с этого сервера. Попробуйте ещё раз.", name);
            return;
        }
        auto now = SessionStore::Clock::now();
        if (auto wait = throttle.WaitFor(name, req.remote_addr, now); wait.count() > 0) {
            Audit(req, name, "login refused", "too many wrong passwords");
            res.set_header("Retry-After", std::to_string(wait.count()));
            LoginForm(req, res, 429,
                      "Слишком много неудачных попыток. Повторите через " + std::to_string(wait.count()) + " с.",
                      name);
            return;
        }
        std::optional<std::string> hash;
        try {
            hash = store.PasswordHashOf(name);
        } catch (const std::exception&) {
            LoginForm(req, res, 503, "Хранилище сейчас не отвечает. Попробуйте чуть позже.", name);
            return;
        }
        bool right = false;
        {
            PasswordCheckSlot slot(passwordChecks);
            if (hash) {
                right = auth::PasswordHash::Verify(*hash, password);
            } else {
                auth::PasswordHash::SpendVerifyTime(password);
            }
        }
        if (!right) {
            throttle.Failed(name, req.remote_addr, now);
            Audit(req, name, "login refused", hash ? "wrong password" : "unknown name");
            LoginForm(req, res, 401, "Неверное имя или пароль.", name);
            return;
        }
        throttle.Succeeded(name, req.remote_addr);
        SessionStore::Opened opened = sessions.Open(name, now);
        Audit(req, name, "login", "");
        res.set_header("Set-Cookie", SessionCookie(opened.token, options.sessionLongest, options.tls));
        Redirect(res, SafeNext(ParamOf(req, "next")));
    }

    void Logout(const httplib::Request& req, httplib::Response& res) {
        std::string token = CookieValue(req, kSessionCookie);
        std::optional<SessionStore::Session> session = sessions.Find(token, SessionStore::Clock::now());
        if (!session) {
            Redirect(res, "/login");
            return;
        }
        if (!SameOrigin(req, options.tls) || !auth::RandomToken::Equal(session->formToken, ParamOf(req, "form_token"))) {
            Audit(req, session->operatorName, "forged request refused", req.path);
            SendMessage(res, 403, "Запрос отклонён", "Запрос пришёл не со страницы этого сервера.");
            return;
        }
        sessions.Close(token);
        Audit(req, session->operatorName, "logout", "");
        res.set_header("Set-Cookie", SessionCookie("", std::chrono::seconds(0), options.tls));
        Redirect(res, "/login");
    }

    std::optional<ExaminationFilter> Filter(const httplib::Request& req, httplib::Response& res) {
        auto filter = FilterForm::Parse([&](const char* name) { return ParamOf(req, name); });
        if (!filter) SendMessage(res, 400, "Неверный выбор", "День, состояние или номер в адресе не распознаны.");
        return filter;
    }

    std::shared_ptr<const ReportFiles> Report(const ExaminationFilter& filter) {
        std::string key = FilterForm::Query(filter);
        return reports.Get(key, [&] { return ReportMaker::Make(store, filter, FilterForm::Describe(filter)); });
    }

    // Over TLS every answer also tells the browser to come back by TLS only.
    httplib::Server::Handler Secured(httplib::Server::Handler handler) const {
        if (!options.tls) return handler;
        return [handler](const httplib::Request& req, httplib::Response& res) {
            handler(req, res);
            res.set_header("Strict-Transport-Security", "max-age=31536000");
        };
    }
    void Get(httplib::Server& server, const std::string& pattern, httplib::Server::Handler handler) const {
        server.Get(pattern, Secured(std::move(handler)));
    }
    void Post(httplib::Server& server, const std::string& pattern, httplib::Server::Handler handler) const {
        server.Post(pattern, Secured(std::move(handler)));
    }

    void Install(httplib::Server& server) {
        Get(server, "/", [](const httplib::Request&, httplib::Response& res) { Redirect(res, "/room"); });
        Get(server, "/login", [this](const httplib::Request& req, httplib::Response& res) { ShowLogin(req, res); });
        Post(server, "/login", [this](const httplib::Request& req, httplib::Response& res) { TryLogin(req, res); });
        Post(server, "/logout", [this](const httplib::Request& req, httplib::Response& res) { Logout(req, res); });
        Get(server, "/static/[a-z.]+", [](const httplib::Request& req, httplib::Response& res) {
            const StaticFiles::File* file = StaticFiles::Find(req.path);
            if (!file) {
                SendMessage(res, 404, "Нет такой страницы", "Такой страницы на сервере нет.");
                return;
            }
            res.set_header("X-Content-Type-Options", "nosniff");
            res.set_content(std::string(file->body), std::string(file->contentType).c_str());
        });
        Get(server, "/room", Page([this](const httplib::Request&, httplib::Response& res, const Viewer& viewer) {
                       SendPage(res, 200, RoomPage::Render(store.ReadRoom(options.silentAfter.count()), viewer));
                   }));
        Get(server, "/room/table",
                   Page(
                       [this](const httplib::Request&, httplib::Response& res, const Viewer&) {
                           SendPage(res, 200, RoomPage::Table(store.ReadRoom(options.silentAfter.count())));
                       },
                       true));
        Get(server, "/examinations",
                   Page([this](const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
                       auto filter = Filter(req, res);
                       if (!filter) return;
                       std::optional<PageCursor> after;
                       if (req.has_param("after") && !(after = FilterForm::ParseCursor(ParamOf(req, "after")))) {
                           SendMessage(res, 400, "Неверный адрес", "Продолжение списка в адресе не распознано.");
                           return;
                       }
                       SendPage(res, 200,
                                ExaminationsPage::Render(store.ListExaminations(*filter, after, options.pageSize),
                                                         viewer));
                   }));
        Get(server, R"(/examinations/([A-Za-z0-9]{1,100}))",
                   Page([this](const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
                       std::string id = req.matches[1].str();
                       std::optional<ExaminationDetail> detail = store.ReadExamination(id);
                       if (!detail) {
                           SendMessage(res, 404, "Нет такого обследования", "Обследования с этим номером нет.");
                           return;
                       }
                       Audit(req, viewer.operatorName, "examination viewed", id);
                       SendPage(res, 200, ExaminationPage::Render(*detail, viewer));
                   }));
        Get(server, "/report", Page([this](const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
                       auto filter = Filter(req, res);
                       if (!filter) return;
                       std::vector<std::string> names = store.WorkstationNames();
                       std::shared_ptr<const ReportFiles> report;
                       if (req.has_param("chosen") || !FilterForm::Query(*filter).empty()) report = Report(*filter);
                       SendPage(res, 200, ReportPage::Render(*filter, names, report.get(), viewer));
                   }));
        Get(server, "/report/files/([a-z]+\\.(?:html|tsv))",
                   Page([this](const httplib::Request& req, httplib::Response& res, const Viewer& viewer) {
                       std::string name = req.matches[1].str();
                       auto filter = Filter(req, res);
                       if (!filter) return;
                       if (!ReportMaker::IsReportFile(name)) {
                           SendMessage(res, 404, "Нет такого файла", "В отчёте нет такого файла.");
                           return;
                       }
                       std::shared_ptr<const ReportFiles> report = Report(*filter);
                       if (!report->made) {
                           SendMessage(res, 500, "Отчёт не составлен", report->console);
                           return;
                       }
                       bool view = req.has_param("view");
                       Audit(req, viewer.operatorName, view ? "report viewed" : "download",
                             name + " " + FilterForm::Describe(*filter));
                       bool html = name == "report.html";
                       Protect(res, html ? kReportPolicy : kPagePolicy);
                       if (!view)
                           res.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
                       res.set_content(report->files.at(name),
                                       html ? kHtml : "text/tab-separated-values; charset=utf-8");
                   }));
    }
};

OperatorRoutes::OperatorRoutes(OperatorStore& store, Options options)
    : state_(std::make_unique<State>(store, options)) {
    ReportMaker::SweepLeftovers();
}

OperatorRoutes::~OperatorRoutes() = default;

void OperatorRoutes::Install(httplib::Server& server) { state_->Install(server); }

}  // namespace kolt::server::pages
