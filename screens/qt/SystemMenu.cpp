#include "SystemMenu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kolt {

namespace {
constexpr const char* kCommandProperty = "koltCommand";
}

SystemMenu::SystemMenu(QWidget* window, std::function<void(unsigned)> onCommand)
    : QObject(window), window_(window), menu_(new QMenu(window)), onCommand_(std::move(onCommand)) {
    menu_->setObjectName("SystemMenu");
    AddItem(kRestore, "Восстановить");
    AddItem(kMinimize, "Свернуть");
    AddItem(kMaximize, "Развернуть");
    menu_->addSeparator();
    AddItem(kClose, "Закрыть\tAlt+F4");
    connect(menu_, &QMenu::aboutToShow, this, &SystemMenu::UpdateStates);
}

SystemMenu::~SystemMenu() = default;

void SystemMenu::AppendItem(unsigned command, const QString& caption) {
    menu_->addSeparator();
    AddItem(command, caption);
}

void SystemMenu::RemoveItem(unsigned command) {
    QAction* item = ItemFor(command);
    if (!item) return;
    const QList<QAction*> actions = menu_->actions();
    const qsizetype at = actions.indexOf(item);
    if (at > 0 && actions[at - 1]->isSeparator()) menu_->removeAction(actions[at - 1]);
    menu_->removeAction(item);
    item->deleteLater();
}

void SystemMenu::Popup(const QPoint& globalPosition) { menu_->popup(globalPosition); }

QAction* SystemMenu::ItemFor(unsigned command) const {
    for (QAction* action : menu_->actions())
        if (!action->isSeparator() && action->property(kCommandProperty).toUInt() == command) return action;
    return nullptr;
}

void SystemMenu::AddItem(unsigned command, const QString& caption) {
    QAction* action = menu_->addAction(caption);
    action->setProperty(kCommandProperty, command);
    // Queued: the command may close the window, which should not happen
    // while the menu is still delivering its own click.
    connect(action, &QAction::triggered, this, [this, command] { onCommand_(command); }, Qt::QueuedConnection);
}

void SystemMenu::UpdateStates() {
    const bool maximised = window_->isMaximized();
    const bool minimised = window_->isMinimized();
    ItemFor(kRestore)->setEnabled(maximised || minimised);
    ItemFor(kMinimize)->setEnabled(!minimised);
    ItemFor(kMaximize)->setEnabled(!maximised);
}

}  // namespace kolt
