#pragma once
// Confirms every modal message box that comes up while it lives, noting its
// caption, text and icon, so that a test never waits on a box by hand.

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace kolt::test {

class ErrorBoxCatcher : public QObject {
    Q_OBJECT
public:
    ErrorBoxCatcher();

    QStringList captions;
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    // What had the focus when each box came up.
    QStringList focusBefore;

private:
    void Poll();
    QTimer timer_;
};

}  // namespace kolt::test
