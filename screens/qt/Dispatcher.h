#pragma once
// Runs every event handler of the windows. An exception that ends a handler
// is shown in the application's standard error box, captioned with the
// application title, and the program goes on with the next event.

#include <functional>

#include <QString>

class QWidget;

namespace kolt {

class Dispatcher {
public:
    explicit Dispatcher(QString applicationTitle) : title_(std::move(applicationTitle)) {}

    // Runs the handler; true when it ran to its end.
    bool Run(const std::function<void()>& handler) const;
    // Shows a message in the error box and returns when it is confirmed.
    void Report(const QString& message) const;
    // Asks the operator; true when OK is chosen (Enter), false for Cancel (Escape).
    bool Confirm(const QString& question) const;

private:
    QString title_;
};

}  // namespace kolt
