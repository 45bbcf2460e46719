#include "XSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace kolt::test {

namespace {

constexpr int kStartTimeoutMs = 10000;

// A bottom panel with a task list and a clock: enough for the window manager
// to treat it as the taskbar, without depending on the user's own tint2rc.
constexpr const char* kPanelConfig =
    "panel_items = TC\n"
    "panel_size = 100% 30\n"
    "panel_position = bottom center horizontal\n"
    "panel_layer = top\n"
    "panel_dock = 0\n"
    "wm_menu = 0\n"
    "strut_policy = follow_size\n"
    "autohide = 0\n"
    "time1_format = %H:%M\n";

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool PollUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Wakes the event loop regularly, so conditions on other processes'
    // doings are seen without an event of our own to wait for.
    QTimer tick;
    tick.start(5);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

XSession::XSession(const XSessionOptions& options) : windowManager_(options.windowManager) {
    if (!home_.isValid()) {
        error_ = QStringLiteral("no temporary directory");
        return;
    }
    if (!StartServer(options)) return;
    if (options.windowManager) {
        Start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!PollUntil([&] { return !PropertyItems(DefaultRootWindow(probe_), "_NET_SUPPORTING_WM_CHECK").empty(); },
                       kStartTimeoutMs)) {
            error_ = QStringLiteral("openbox did not start");
            return;
        }
    }
    if (!options.layouts.isEmpty() &&
        !Run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), options.layouts})) {
        error_ = QStringLiteral("setxkbmap failed");
        return;
    }
    if (options.panel && StartPanel() == 0) error_ = QStringLiteral("tint2 did not come up");
}

XSession::~XSession() {
    if (probe_ != nullptr) XCloseDisplay(probe_);
    // Clients first, the server last, so none of them dies of a lost display.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess& process = **it;
        if (process.state() == QProcess::NotRunning) continue;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
}

bool XSession::StartServer(const XSessionOptions& options) {
    auto server = std::make_unique<QProcess>();
    server->setProgram(QStringLiteral("Xvfb"));
    server->setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                          QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(options.width).arg(options.height)});
    server->setStandardErrorFile(QProcess::nullDevice());
    server->start();
    QProcess* process = server.get();
    processes_.push_back(std::move(server));
    QByteArray number;
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!number.contains('\n') && !deadline.hasExpired() && process->state() != QProcess::NotRunning) {
        process->waitForReadyRead(100);
        number += process->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        error_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    displayName_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    probe_ = XOpenDisplay(displayName_.toLatin1().constData());
    if (probe_ == nullptr) {
        error_ = QStringLiteral("cannot open ") + displayName_;
        return false;
    }
    // Windows come and go under the probe's feet; a BadWindow is no failure.
    XSetErrorHandler(IgnoreErrors);
    return true;
}

QProcess* XSession::Start(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName_);
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process->setProcessEnvironment(environment);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

bool XSession::Run(const QString& program, const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), displayName_);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kStartTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

unsigned long XSession::StartPanel() {
    if (!windowManager_) return CreatePanelWindow();
    QString config = home_.filePath(QStringLiteral("tint2rc"));
    QFile file(config);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) file.write(kPanelConfig);
    file.close();
    auto before = Panels();
    Start(QStringLiteral("tint2"), {QStringLiteral("-c"), config});
    unsigned long panel = 0;
    PollUntil(
        [&] {
            for (unsigned long window : Panels())
                if (std::find(before.begin(), before.end(), window) == before.end() && IsOnScreen(window)) {
                    panel = window;
                    return true;
                }
            return false;
        },
        kStartTimeoutMs);
    return panel;
}

unsigned long XSession::CreatePanelWindow() {
    Display* display = probe_;
    Window root = DefaultRootWindow(display);
    int height = 30;
    Window panel = XCreateSimpleWindow(display, root, 0, DisplayHeight(display, DefaultScreen(display)) - height,
                                       DisplayWidth(display, DefaultScreen(display)), height, 0, 0, 0x808080);
    auto atom = [&](const char* name) { return XInternAtom(display, name, False); };
    Atom type = atom("_NET_WM_WINDOW_TYPE_DOCK");
    XChangeProperty(display, panel, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&type), 1);
    Atom states[] = {atom("_NET_WM_STATE_SKIP_PAGER"), atom("_NET_WM_STATE_SKIP_TASKBAR"),
                     atom("_NET_WM_STATE_STICKY"), atom("_NET_WM_STATE_ABOVE")};
    XChangeProperty(display, panel, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 4);
    long allDesktops = 0xFFFFFFFF;
    XChangeProperty(display, panel, atom("_NET_WM_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&allDesktops), 1);
    XMapWindow(display, panel);
    XSync(display, False);
    return PollUntil([&] { return IsOnScreen(panel); }) ? panel : 0;
}

std::vector<unsigned long> XSession::Panels() const {
    std::vector<unsigned long> panels;
    Atom dock = XInternAtom(probe_, "_NET_WM_WINDOW_TYPE_DOCK", False);
    // Panels sit on the root, or one or two levels down inside a frame.
    std::function<void(Window, int)> walk = [&](Window parent, int depth) {
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(probe_, parent, &root, &up, &children, &count) == 0) return;
        for (unsigned i = 0; i < count; ++i) {
            auto types = PropertyItems(children[i], "_NET_WM_WINDOW_TYPE");
            if (std::find(types.begin(), types.end(), dock) != types.end()) panels.push_back(children[i]);
            if (depth < 3) walk(children[i], depth + 1);
        }
        if (children != nullptr) XFree(children);
    };
    walk(DefaultRootWindow(probe_), 1);
    return panels;
}

bool XSession::IsOnScreen(unsigned long window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(probe_, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::vector<unsigned long> XSession::PropertyItems(unsigned long window, const char* name) const {
    std::vector<unsigned long> items;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(probe_, window, XInternAtom(probe_, name, False), 0, 1024, False, AnyPropertyType,
                           &type, &format, &count, &remaining, &data) == Success &&
        format == 32) {
        auto* longs = reinterpret_cast<unsigned long*>(data);
        items.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

bool XSession::HasProperty(unsigned long window, const char* name) const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    bool present = XGetWindowProperty(probe_, window, XInternAtom(probe_, name, False), 0, 0, False,
                                      AnyPropertyType, &type, &format, &count, &remaining, &data) == Success &&
                   type != None;
    if (data != nullptr) XFree(data);
    return present;
}

}  // namespace kolt::test
