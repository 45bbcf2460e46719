#pragma once
// One run of the program inside a test: the main window and the About box
// wired as the start-up wires them, on a desktop that only remembers what
// was asked of it, with a clock whose every reading is distinct and counted.
// The window's closing is noted, not acted on, so the test decides when to
// start a new run.

#include <memory>
#include <string>

#include <QObject>

#include "Dispatcher.h"
#include "KioskDesktop.h"
#include "ProgramVersion.h"

namespace kolt {
class TAboutBox;
class TForm1;
}

namespace kolt::test {

class MemoryDesktop final : public KioskDesktop {
public:
    void HideTaskbar() override { taskbarHidden = true; }
    void ShowTaskbar() override { taskbarHidden = false; }
    void ActivateKeyboardLayout(KeyboardLayout chosen) override { layout = std::string(KeyboardLayoutName(chosen)); }
    void MovePointer(PixelPoint pixel) override { pointerX = pixel.x, pointerY = pixel.y; }
    void PlaySound(std::string_view name) override { lastSound = std::string(name); }

    bool taskbarHidden = false;
    std::string layout, lastSound;
    int pointerX = -1, pointerY = -1;
};

class ProgramUnderTest : public QObject {
    Q_OBJECT
public:
    // today: the clock's date as a day number; 0 takes the system's.
    explicit ProgramUnderTest(double today = 0);
    ~ProgramUnderTest() override;

    // Shows the main window maximised; false when it never got on screen.
    bool Start();

    TForm1& Form() { return *form_; }
    TAboutBox& About() { return *about_; }
    MemoryDesktop& Desktop() { return desktop_; }
    template <typename Widget>
    Widget* Child(const char* name) const;

    bool closed = false;
    long timeReadings = 0;
    double lastTime = 0;
    double today = 0;

private:
    Dispatcher dispatcher_{kolt::ProgramVersion::kApplicationTitle};
    MemoryDesktop desktop_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<TAboutBox> about_;
};

}  // namespace kolt::test

#include "TForm1.h"

template <typename Widget>
Widget* kolt::test::ProgramUnderTest::Child(const char* name) const {
    return form_->findChild<Widget*>(name);
}
