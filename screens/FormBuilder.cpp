#include "FormBuilder.h"

#include <algorithm>
#include <map>
#include <vector>

#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

#include "BitButton.h"
#include "ChildAligner.h"
#include "DateEdit.h"
#include "EmbeddedResource.h"
#include "FontSubstitutes.h"
#include "ImageControl.h"
#include "Panel.h"
#include "RadioGroup.h"
#include "ShadowLabel.h"
#include "StatusBar.h"
#include "Utf8.h"

namespace kolt {

namespace {

QColor ToColour(Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

Qt::Alignment ToAlignment(Align align) {
    switch (align) {
        case Align::Center: return Qt::AlignHCenter;
        case Align::Right: return Qt::AlignRight;
        default: return Qt::AlignLeft;
    }
}

QString JoinLines(std::span<const std::string_view> lines) {
    QStringList joined;
    for (std::string_view line : lines) joined << ToQString(line);
    return joined.join('\n');
}

QString TextOf(const ControlSpec& spec) { return spec.lines.empty() ? ToQString(spec.text) : JoinLines(spec.lines); }

QImage LoadPicture(std::string_view name) {
    const QString path = EmbeddedResource::Path(name);
    return path.isEmpty() ? QImage() : QImage(path);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

QTextEdit* CreateMemo(const ControlSpec& spec, QWidget* parent) {
    auto* memo = new QTextEdit(parent);
    memo->setAcceptRichText(false);
    memo->setReadOnly(spec.Has(ReadOnly));
    if (spec.Has(ReadOnly))
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setTabChangesFocus(!spec.Has(AcceptsTab));
    if (spec.Has(NoWrap)) {
        memo->setLineWrapMode(QTextEdit::NoWrap);
    } else {
        memo->setLineWrapMode(QTextEdit::WidgetWidth);
        memo->setWordWrapMode(QTextOption::WordWrap);
    }
    memo->setVerticalScrollBarPolicy(spec.Has(VerticalScrollBar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->document()->setDocumentMargin(2);
    memo->setPlainText(TextOf(spec));
    return memo;
}

QWidget* CreateImage(const ControlSpec& spec, QWidget* parent) {
    auto* image = new ImageControl(parent);
    image->SetStretch(spec.Has(Stretch));
    image->SetTransparent(spec.Has(Transparent));
    if (!spec.picture.empty()) image->SetPicture(LoadPicture(spec.picture));
    return image;
}

QWidget* CreateBitButton(const ControlSpec& spec, QWidget* parent) {
    auto* button = new BitButton(parent);
    button->setText(ToQString(spec.text));
    if (!spec.picture.empty()) button->SetGlyph(LoadPicture(spec.picture));
    button->SetSpacing(spec.glyphSpacing);
    button->SetGlyphRight(spec.Has(GlyphRight));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

QFont FormBuilder::MakeFont(const FontSpec& spec) {
    QFont font(ToQString(spec.family));
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    return font;
}

QString FormBuilder::ShortHint(std::string_view hint) { return ToQString(hint.substr(0, hint.find('|'))); }

QWidget* FormBuilder::Create(const ControlSpec& spec, QWidget* parent) {
    using K = ControlKind;
    switch (spec.kind) {
        case K::Panel: {
            auto* panel = new Panel(parent);
            auto bevel = [&](Setting raised, Setting lowered) {
                return spec.Has(raised) ? Panel::Bevel::Raised
                                        : spec.Has(lowered) ? Panel::Bevel::Lowered : Panel::Bevel::None;
            };
            panel->SetBevels(bevel(None, BevelOuterLowered), bevel(BevelInnerRaised, None));
            return panel;
        }
        case K::GroupBox: return new QGroupBox(ToQString(spec.text), parent);
        case K::RadioGroup: {
            auto* group = new RadioGroup(parent);
            group->setObjectName(ToQString(spec.name));
            QStringList items;
            for (std::string_view item : spec.lines) items << ToQString(item);
            group->SetItems(items);
            group->SetItemIndex(0);
            return group;
        }
        case K::Label: {
            auto* label = new QLabel(TextOf(spec), parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(ToAlignment(spec.align) | Qt::AlignTop);
            label->setWordWrap(spec.Has(WordWrap));
            return label;
        }
        case K::ShadowLabel: {
            auto* label = new ShadowLabel(parent);
            label->setText(TextOf(spec));
            label->setAlignment(ToAlignment(spec.align) | Qt::AlignTop);
            label->setWordWrap(spec.Has(WordWrap));
            return label;
        }
        case K::Memo: return CreateMemo(spec, parent);
        case K::Edit: return new QLineEdit(ToQString(spec.text), parent);
        case K::DateEdit: {
            auto* edit = new DateEdit(parent);
            edit->setText(ToQString(spec.text));
            return edit;
        }
        case K::Image: return CreateImage(spec, parent);
        case K::BitButton: return CreateBitButton(spec, parent);
        case K::Button: {
            auto* button = new QPushButton(ToQString(spec.text), parent);
            button->setAutoDefault(spec.Has(DefaultButton));
            button->setDefault(spec.Has(DefaultButton));
            return button;
        }
        case K::Bevel: {
            auto* line = new QFrame(parent);
            line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            return line;
        }
        case K::StatusBar: {
            auto* bar = new StatusBar(parent);
            bar->SetPanelText(0, ToQString(spec.text));
            bar->SetPanelAlignment(ToAlignment(spec.align));
            return bar;
        }
    }
    return nullptr;
}

void FormBuilder::Build(QWidget& window, const WindowSpec& windowSpec, std::span<const ControlSpec> controls) {
    FontSubstitutes::Install();
    window.setObjectName(ToQString(windowSpec.name));
    window.setWindowTitle(ToQString(windowSpec.caption));
    window.setFont(MakeFont(windowSpec.font));
    if (!windowSpec.icon.empty()) window.setWindowIcon(QIcon(EmbeddedResource::Path(windowSpec.icon)));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.move(windowSpec.left, windowSpec.top);
    window.resize(windowSpec.clientWidth, windowSpec.clientHeight);

    for (const ControlSpec& spec : controls) {
        QWidget* parent = spec.parent.empty() ? &window : window.findChild<QWidget*>(ToQString(spec.parent));
        if (!parent) parent = &window;
        QWidget* widget = Create(spec, parent);
        widget->setObjectName(ToQString(spec.name));
        widget->setGeometry(spec.left, spec.top, spec.width, spec.height);
        if (!spec.font.family.empty()) {
            widget->setFont(MakeFont(spec.font));
            SetTextColour(widget, ToColour(spec.font.colour));
        }
        if (spec.Has(WhiteBackground)) {
            QPalette white = widget->palette();
            white.setColor(QPalette::Base, ToColour(kWhite));
            widget->setPalette(white);
        }
        if (spec.Has(HandCursor)) widget->setCursor(Qt::PointingHandCursor);
        if (spec.kind == ControlKind::Image && !spec.Has(Stretch)) {
            // Sized to its picture.
            const QPixmap& picture = static_cast<ImageControl*>(widget)->Picture();
            if (!picture.isNull()) widget->resize(picture.size());
        }
        if (spec.kind == ControlKind::Label && !spec.Has(FixedSize)) {
            // A label sizes itself to its text, growing from its left edge.
            const QSize wanted = widget->sizeHint();
            widget->resize(std::max(spec.width, wanted.width()), std::max(spec.height, wanted.height()));
        }
        if (!spec.hint.empty()) widget->setToolTip(ShortHint(spec.hint));
        if (spec.kind == ControlKind::Panel || spec.kind == ControlKind::GroupBox)
            widget->setFocusPolicy(spec.Has(TakesFocus) ? Qt::ClickFocus : Qt::NoFocus);
        if (spec.Has(Disabled)) widget->setEnabled(false);
        if (spec.Has(Hidden)) widget->hide();
        ChildAligner::Attach(widget, spec.dock);
    }
    ChainTabOrder(window, controls);
}

void FormBuilder::ChainTabOrder(QWidget& window, std::span<const ControlSpec> controls) {
    // The tab chain runs through the tree of controls: siblings by their tab
    // order, a container's own controls where the container stands.
    std::map<QString, std::vector<const ControlSpec*>> children;
    for (const ControlSpec& spec : controls) children[ToQString(spec.parent)].push_back(&spec);
    for (auto& [parent, list] : children)
        std::stable_sort(list.begin(), list.end(), [](const ControlSpec* a, const ControlSpec* b) {
            // Controls without a tab order of their own go last.
            auto key = [](const ControlSpec* spec) { return spec->tabOrder < 0 ? 1 << 20 : spec->tabOrder; };
            return key(a) < key(b);
        });

    std::vector<QWidget*> chain;
    auto addFocusable = [&chain](QWidget* widget) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            chain.push_back(widget);
            return;
        }
        for (QWidget* inner : widget->findChildren<QWidget*>())
            if (inner->focusPolicy() & Qt::TabFocus && !inner->isWindow()) chain.push_back(inner);
    };
    auto visit = [&](auto&& self, const QString& parent) -> void {
        for (const ControlSpec* spec : children[parent]) {
            QWidget* widget = window.findChild<QWidget*>(ToQString(spec->name));
            if (!widget) continue;
            if (children.count(ToQString(spec->name)))
                self(self, ToQString(spec->name));
            else
                addFocusable(widget);
        }
    };
    visit(visit, QString());
    for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace kolt
