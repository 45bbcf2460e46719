#include "ErrorBoxAcceptor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "ProgramVersion.h"

namespace kolt::test {

ErrorBoxAcceptor::ErrorBoxAcceptor() {
    connect(&timer_, &QTimer::timeout, this, &ErrorBoxAcceptor::Look);
    timer_.start(1);
}

void ErrorBoxAcceptor::Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        texts << box->text();
        if (box->objectName() != "ErrorBox" || box->windowTitle() != ProgramVersion::kApplicationTitle)
            strangers << box->objectName() + ": " + box->windowTitle();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        return;
    }
    strangers << QString::fromLatin1(modal->metaObject()->className()) + " " + modal->objectName();
    modal->close();
}

}  // namespace kolt::test
