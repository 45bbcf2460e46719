#include "ErrorBoxCatcher.h"

#include <QAbstractButton>
#include <QApplication>

namespace kolt::test {

ErrorBoxCatcher::ErrorBoxCatcher() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ErrorBoxCatcher::Poll);
    timer_.start();
}

void ErrorBoxCatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    captions << box->windowTitle();
    texts << box->text();
    icons << box->icon();
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

}  // namespace kolt::test
