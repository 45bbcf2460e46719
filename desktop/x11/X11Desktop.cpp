#include "X11Desktop.h"

// Qt before Xlib: Xlib defines macros (Bool, Status, None) that Qt spells as names.
#include <QGuiApplication>

#include "SoundPlayer.h"
#include "X11Display.h"
#include "X11Taskbar.h"
#include "XkbLayouts.h"

namespace kolt {

std::unique_ptr<X11Desktop> X11Desktop::Open() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto display = X11Display::Open();
    if (!display) return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(display)));
}

X11Desktop::X11Desktop(std::unique_ptr<X11Display> display)
    : display_(std::move(display)),
      taskbar_(std::make_unique<X11Taskbar>(*display_)),
      keyboard_(std::make_unique<XkbLayouts>(display_->Get())),
      sounds_(std::make_unique<SoundPlayer>()) {
    display_->SetEventHandler([this](XEvent& event) { taskbar_->HandleEvent(event); });
}

X11Desktop::~X11Desktop() = default;

// Each operation ends by servicing events: its replies may have brought
// root-window events along, which the socket notifier would never see.

void X11Desktop::HideTaskbar() {
    taskbar_->Hide();
    display_->ServiceEvents();
}

void X11Desktop::ShowTaskbar() {
    taskbar_->Show();
    display_->ServiceEvents();
}

void X11Desktop::ActivateKeyboardLayout(KeyboardLayout layout) {
    keyboard_->Activate(layout);
    display_->ServiceEvents();
}

// X takes the pixel itself; the server keeps the pointer on the screen.
void X11Desktop::MovePointer(PixelPoint pixel) {
    Display* display = display_->Get();
    XWarpPointer(display, None, display_->Root(), 0, 0, 0, 0, pixel.x, pixel.y);
    XSync(display, False);
    display_->ServiceEvents();
}

void X11Desktop::PlaySound(std::string_view resourceName) { sounds_->Play(resourceName); }

}  // namespace kolt
