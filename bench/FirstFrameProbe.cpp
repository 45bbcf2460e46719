// Preloaded (LD_PRELOAD) into a Qt Widgets program whose start-up is being
// timed; inert unless KOLT_FIRST_FRAME_FD names a descriptor. It watches the
// window-system events that make a top-level window paint (expose, update
// request), runs each of them itself so that it knows when the paint and the
// flush to the display are over, and on the first one that painted a widget
// writes the monotonic clock to the descriptor and ends the process, so the
// parent's wait4() sees the peak memory of the start-up alone.
//
// Line written: "frame <CLOCK_MONOTONIC ns> <object name or -> <w>x<h> <maximised 0|1>"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstFrameFilter : public QObject {
public:
    explicit FirstFrameFilter(int fd) : fd_(fd) {}

    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Paint:
                if (auto* widget = qobject_cast<QWidget*>(receiver)) painted_ = widget->window();
                return false;
            case QEvent::Expose:
            case QEvent::UpdateRequest:
                break;
            default:
                return false;
        }
        if (dispatching_) return false;
        dispatching_ = true;
        painted_ = nullptr;
        receiver->event(event);
        dispatching_ = false;
        if (painted_) Report(painted_);
        return true;
    }

private:
    void Report(QWidget* window) {
        // A round trip to the display server: the frame has been received, not just queued.
        QGuiApplication::sync();
        long long when = MonotonicNanoseconds();
        QByteArray name = window->objectName().toUtf8();
        char line[256];
        int length = std::snprintf(line, sizeof line, "frame %lld %s %dx%d %d\n", when,
                                   name.isEmpty() ? "-" : name.constData(), window->width(), window->height(),
                                   (window->windowState() & Qt::WindowMaximized) ? 1 : 0);
        if (length > 0 && write(fd_, line, static_cast<size_t>(length)) < 0) _exit(3);
        _exit(0);
    }

    int fd_;
    bool dispatching_ = false;
    QWidget* painted_ = nullptr;
};

void InstallFirstFrameProbe() {
    const char* fd = std::getenv("KOLT_FIRST_FRAME_FD");
    if (!fd || !*fd) return;
    auto* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameFilter(std::atoi(fd)));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameProbe)
