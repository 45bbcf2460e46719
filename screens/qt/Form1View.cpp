#include "Form1View.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "DateEdit.h"
#include "EmbeddedResource.h"
#include "FocusMover.h"
#include "ImageControl.h"
#include "RadioGroup.h"
#include "StatusBar.h"
#include "SystemMenu.h"
#include "Utf8.h"

namespace kolt {

namespace {

Qt::Alignment ToQt(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center: return Qt::AlignHCenter;
        case TextAlignment::Right: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

// The layouts are drawn at 96 pixels to the inch.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

}  // namespace

Form1View::Form1View(QWidget& window, SystemMenu& systemMenu) : window_(window), systemMenu_(systemMenu) {
    for (size_t i = 0; i < controls_.size(); ++i)
        controls_[i] = window_.findChild<QWidget*>(ToQString(ElementName(static_cast<FlowElement>(i))));
}

QWidget* Form1View::Control(FlowElement element) const {
    if (element == FlowElement::AboutBox) return aboutBox_;
    return controls_[static_cast<size_t>(element)];
}

template <typename Widget>
Widget* Form1View::ControlAs(FlowElement element) const {
    return qobject_cast<Widget*>(Control(element));
}

void Form1View::Show(FlowElement element) {
    QWidget* control = Control(element);
    if (!control) return;
    control->show();
    if (control->isWindow()) {
        control->raise();
        control->activateWindow();
    }
}

void Form1View::Hide(FlowElement element) {
    if (QWidget* control = Control(element)) control->hide();
}

void Form1View::BringToFront(FlowElement element) {
    if (QWidget* control = Control(element)) control->raise();
}

void Form1View::SendToBack(FlowElement element) {
    if (QWidget* control = Control(element)) control->lower();
}

void Form1View::SetText(FlowElement element, std::string_view text) {
    const QString value = ToQString(text);
    QWidget* control = Control(element);
    if (auto* bar = qobject_cast<StatusBar*>(control))
        bar->SetPanelText(0, value);
    else if (auto* memo = qobject_cast<QTextEdit*>(control))
        memo->setPlainText(value);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
}

std::string Form1View::ReadText(FlowElement element) {
    if (auto* date = ControlAs<DateEdit>(element)) return ToUtf8(date->text());
    auto* edit = ControlAs<QLineEdit>(element);
    return edit ? ToUtf8(edit->text()) : std::string();
}

void Form1View::ClearText(FlowElement element) {
    if (auto* edit = ControlAs<QLineEdit>(element)) edit->clear();
}

double Form1View::ReadDate(FlowElement element) {
    auto* edit = ControlAs<DateEdit>(element);
    return edit ? edit->Date() : 0;
}

std::string Form1View::ReadChoice(FlowElement element) {
    auto* group = ControlAs<RadioGroup>(element);
    if (!group || group->ItemIndex() < 0 || group->ItemIndex() >= group->Items().size()) return {};
    return ToUtf8(group->Items().at(group->ItemIndex()));
}

void Form1View::SetEnabled(FlowElement element, bool enabled) {
    QWidget* control = Control(element);
    if (!control) return;
    // A control disabled while it holds the focus leaves the focus with its
    // window, as the form library does; Qt would hand it to the next control
    // (the instruction memo) and repaint that one on every Continue.
    if (!enabled && control->hasFocus()) control->window()->setFocus(Qt::OtherFocusReason);
    control->setEnabled(enabled);
}

bool Form1View::IsEnabled(FlowElement element) {
    // The control's own setting, as its Enabled property would say.
    QWidget* control = Control(element);
    return control && !control->testAttribute(Qt::WA_ForceDisabled);
}

void Form1View::SetPicture(FlowElement element, std::string_view bitmapName) {
    // Loaded afresh from the program's resources on every change.
    if (auto* image = ControlAs<ImageControl>(element)) image->SetPicture(QImage(EmbeddedResource::Path(bitmapName)));
}

void Form1View::GiveFocus(FlowElement element) {
    QWidget* control = Control(element);
    if (!control) throw FocusError();
    FocusMover::Move(control);
}

void Form1View::RewriteLines(FlowElement element, const FontStyle& font, TextAlignment alignment,
                             const std::vector<std::string>& lines) {
    auto* memo = ControlAs<QTextEdit>(element);
    if (!memo) return;
    memo->clear();
    QFont newFont = memo->font();
    newFont.setPixelSize(PointsToPixels(font.pointSize));
    newFont.setBold(font.bold);
    memo->setFont(newFont);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Text, QColor(font.colour.red, font.colour.green, font.colour.blue));
    memo->setPalette(palette);
    QStringList text;
    for (const std::string& line : lines) text << ToQString(line);
    memo->setPlainText(text.join('\n'));
    // The memo's alignment holds for all its lines, across its whole width
    // (an unwrapped document is only as wide as its longest line).
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(ToQt(alignment));
    cursor.mergeBlockFormat(format);
}

void Form1View::CloseWindow() { window_.close(); }

void Form1View::AppendSystemMenuItem(unsigned commandId, std::string_view caption) {
    systemMenu_.AppendItem(commandId, ToQString(caption));
}

}  // namespace kolt
