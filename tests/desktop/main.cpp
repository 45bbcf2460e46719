// The desktop tests need a Qt event loop (socket notifiers, sound loading)
// but no Qt window: a core application is enough.

#include <gmock/gmock.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
