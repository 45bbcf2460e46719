#pragma once
// A test on a desktop of its own: the session comes up, the program's
// desktop connects to it, and both go away again in the right order.

#include <gtest/gtest.h>

#include <memory>

#include "X11Desktop.h"
#include "XSession.h"

namespace kolt::test {

class DesktopFixture {
protected:
    // Call from SetUp; fails the test when the session or the connection
    // cannot be had.
    void StartDesktop(const XSessionOptions& options) {
        session_ = std::make_unique<XSession>(options);
        ASSERT_TRUE(session_->Ready()) << session_->Error().toStdString();
        qputenv("DISPLAY", session_->DisplayName().toLatin1());
        desktop_ = X11Desktop::Open();
        ASSERT_NE(desktop_, nullptr);
    }
    void StopDesktop() {
        desktop_.reset();
        session_.reset();
    }

    std::unique_ptr<XSession> session_;
    std::unique_ptr<X11Desktop> desktop_;
};

}  // namespace kolt::test
