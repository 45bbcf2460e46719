#pragma once
// A throw-away X desktop for one test: its own Xvfb, optionally openbox and
// a tint2 panel, and a keymap; every process it starts it also ends. It
// keeps a connection of its own to look at the desktop from outside.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace kolt::test {

struct XSessionOptions {
    int width = 1024;
    int height = 768;
    bool windowManager = true;
    bool panel = true;
    QString layouts = QStringLiteral("us,ru");
};

class XSession {
public:
    explicit XSession(const XSessionOptions& options = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Whether everything came up; the reason when not.
    bool Ready() const { return error_.isEmpty(); }
    QString Error() const { return error_; }

    Display* Probe() const { return probe_; }
    QString DisplayName() const { return displayName_; }

    // Starts one more panel (tint2 under the window manager); its window
    // once it is on screen, 0 if it never is.
    unsigned long StartPanel();
    // The panel windows (type dock), wherever the window manager keeps them.
    std::vector<unsigned long> Panels() const;
    bool IsOnScreen(unsigned long window) const;
    // A property's raw 32-bit items, empty when absent.
    std::vector<unsigned long> PropertyItems(unsigned long window, const char* name) const;
    bool HasProperty(unsigned long window, const char* name) const;
    // Runs a desktop tool (xdotool, setxkbmap...) on this display to its end.
    bool Run(const QString& program, const QStringList& arguments) const;

private:
    QProcess* Start(const QString& program, const QStringList& arguments);
    bool StartServer(const XSessionOptions& options);
    // Without a window manager tint2 takes many seconds to show itself; a
    // bare window announced as a dock, as tint2 announces its own, stands in.
    unsigned long CreatePanelWindow();

    bool windowManager_;
    QTemporaryDir home_;
    QString displayName_;
    QString error_;
    Display* probe_ = nullptr;
    std::vector<std::unique_ptr<QProcess>> processes_;  // in start order
};

// Polls condition, without running the Qt event loop, until it holds or
// timeoutMs passes; for watching the desktop while the program under test
// is kept from reacting.
bool PollUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs the Qt event loop until condition holds or timeoutMs passes.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

}  // namespace kolt::test
