#pragma once
// Lets a window see every key pressed in it before the focused control
// does, as the form library's key preview does. The window's handler
// decides whether the key then goes on to the control.

#include <functional>

#include <QObject>
#include <QPointer>

#include "Key.h"

class QKeyEvent;
class QWidget;

namespace kolt {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // The handler returns true to keep the key from the focused control.
    KeyPreview(QWidget* window, std::function<bool(QWidget* receiver, QKeyEvent&)> handler);
    ~KeyPreview() override;

    // The flow's name for a Qt key: Return and the keypad's Enter are Enter.
    static Key FlowKey(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<bool(QWidget*, QKeyEvent&)> handler_;
    // A key the focused control ignores travels on to its parents as the
    // same event; the window has seen it already by then. Qt announces every
    // key press it delivers with a shortcut-override event to its first
    // receiver, and a travelling key is never announced again: a new press
    // is told from a travelling one by that, not by the event's address,
    // which the next press may well reuse.
    bool announced_ = false;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

}  // namespace kolt
