#pragma once
// The main window's system menu where the windowing system gives a program
// none to extend: a pop-up with the window's standard commands, to which
// the program appends its own. Every item chosen is handed on as a
// system command number.

#include <functional>

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace kolt {

class SystemMenu : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned kRestore = 0xF120;
    static constexpr unsigned kMinimize = 0xF020;
    static constexpr unsigned kMaximize = 0xF030;
    static constexpr unsigned kClose = 0xF060;

    SystemMenu(QWidget* window, std::function<void(unsigned)> onCommand);
    ~SystemMenu() override;

    // A separator, then the item, at the end of the menu.
    void AppendItem(unsigned command, const QString& caption);
    // The item and the separator before it out of the menu.
    void RemoveItem(unsigned command);
    void Popup(const QPoint& globalPosition);

    QMenu* Menu() const { return menu_; }
    // The item that sends the command; null when there is none.
    QAction* ItemFor(unsigned command) const;

private:
    void AddItem(unsigned command, const QString& caption);
    void UpdateStates();

    QWidget* window_;
    QMenu* menu_;
    std::function<void(unsigned)> onCommand_;
};

}  // namespace kolt
