#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace kolt {

KeyPreview::KeyPreview(QWidget* window, std::function<bool(QWidget*, QKeyEvent&)> handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

Key KeyPreview::FlowKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Escape: return Key::Escape;
        default: return Key::Other;
    }
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        announced_ = true;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    // Whichever window it is for (an error box's own keys included), a key
    // press uses up the announcement before it.
    const bool announced = std::exchange(announced_, false);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_) return false;
    const bool travelling =
        !announced && event == lastEvent_ && lastReceiver_ && widget == lastReceiver_->parentWidget();
    lastEvent_ = event;
    lastReceiver_ = widget;
    if (travelling) return false;
    return handler_(widget, *static_cast<QKeyEvent*>(event));
}

}  // namespace kolt
