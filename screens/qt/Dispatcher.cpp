#include "Dispatcher.h"

#include <exception>

#include <QApplication>
#include <QMessageBox>

#include "Utf8.h"

namespace kolt {

bool Dispatcher::Run(const std::function<void()>& handler) const {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Report(ToQString(error.what()));
        return false;
    }
}

void Dispatcher::Report(const QString& message) const {
    QMessageBox box(QMessageBox::Critical, title_, message, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("ErrorBox");
    box.exec();
}

bool Dispatcher::Confirm(const QString& question) const {
    QMessageBox box(QMessageBox::Question, title_, question, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setObjectName("ConfirmBox");
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

}  // namespace kolt
