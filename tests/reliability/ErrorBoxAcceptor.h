#pragma once
// Confirms every modal box the program opens, the way an operator would
// press its OK, and keeps what each one said. It watches from a timer, so
// it also runs inside the box's own event loop while a handler waits on it.

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace kolt::test {

class ErrorBoxAcceptor : public QObject {
    Q_OBJECT
public:
    ErrorBoxAcceptor();

    // The texts of the boxes confirmed so far, oldest first.
    QStringList texts;
    // Modal windows that were not the program's error box.
    QStringList strangers;

private:
    void Look();
    QTimer timer_;
};

}  // namespace kolt::test
