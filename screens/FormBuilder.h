#pragma once
// Turns a window's layout table into widgets: each control with its object
// name, at its absolute place in its parent, with its text, font, colour and
// settings, and the window's tab chain in the table's tab orders.

#include <span>
#include <string_view>

#include <QString>

#include "ControlSpec.h"
#include "WindowSpec.h"

class QFont;
class QWidget;

namespace kolt {

class FormBuilder {
public:
    // Builds into the given top-level widget, which takes the window's
    // caption, size, font, colour and icon.
    static void Build(QWidget& window, const WindowSpec& windowSpec, std::span<const ControlSpec> controls);

    static QFont MakeFont(const FontSpec& font);
    // The short part of a "short|long" hint.
    static QString ShortHint(std::string_view hint);

private:
    static QWidget* Create(const ControlSpec& spec, QWidget* parent);
    static void ChainTabOrder(QWidget& window, std::span<const ControlSpec> controls);
};

}  // namespace kolt
