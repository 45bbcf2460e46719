#include "DateEdit.h"

#include "CalendarPopup.h"
#include "DateTime.h"
#include "EmbeddedResource.h"
#include "InvalidDateError.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kolt {

namespace {

constexpr int kGlyphCell = 16;
const QRgb kGlyphTransparent = qRgb(128, 128, 0);
const QDate kDayZero(1899, 12, 30);

// The two-cell calendar glyph: first cell for the enabled button, second for
// the disabled one, olive ground see-through. No picture, no icon.
QIcon CalendarGlyph() {
    // Asking the resources for the path also makes sure they are registered.
    QString path = EmbeddedResource::Path("GLYPH_CALENDAR");
    if (path.isEmpty()) return {};
    QImage sheet(path);
    if (sheet.isNull()) return {};
    sheet = sheet.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < sheet.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x)
            if ((line[x] & 0x00ffffff) == (kGlyphTransparent & 0x00ffffff)) line[x] = qRgba(0, 0, 0, 0);
    }
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(sheet.copy(0, 0, kGlyphCell, kGlyphCell)), QIcon::Normal);
    if (sheet.width() >= 2 * kGlyphCell)
        icon.addPixmap(QPixmap::fromImage(sheet.copy(kGlyphCell, 0, kGlyphCell, kGlyphCell)), QIcon::Disabled);
    return icon;
}

// Focus changes that mean the user (or the program) went somewhere else, as
// opposed to a pop-up or another window taking the keyboard for a while.
bool LeavesTheField(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::MenuBarFocusReason:
        case Qt::NoFocusReason:
            return false;
        default:
            return true;
    }
}

}  // namespace

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent),
      format_(DateFormat::FromPattern(locale().dateFormat(QLocale::ShortFormat).toStdString())),
      edit_(new QLineEdit(this)),
      button_(new QToolButton(edit_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    edit_->setObjectName("DateEditText");
    edit_->setInputMask(QString::fromStdString(format_.InputMask()));
    edit_->setTextMargins(0, 0, kButtonWidth, 0);
    edit_->installEventFilter(this);
    setFocusProxy(edit_);

    button_->setObjectName("DateEditButton");
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    button_->setAutoRaise(false);
    button_->setIconSize(QSize(kGlyphCell, kGlyphCell));
    button_->setIcon(CalendarGlyph());
    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    PlaceButton();
}

double DateEdit::Date() const { return DateText::Parse(text().toStdString(), format_).DayNumber(); }

void DateEdit::setDate(double day) { edit_->setText(QString::fromStdString(DateText::Format(day, format_))); }

QString DateEdit::text() const { return edit_->displayText(); }

void DateEdit::setText(const QString& text) { edit_->setText(text); }

void DateEdit::setDateFormat(const DateFormat& format) {
    ParsedDate current = DateText::Parse(text().toStdString(), format_);
    format_ = format;
    edit_->setInputMask(QString::fromStdString(format_.InputMask()));
    edit_->setText(current.kind == ParsedDate::Kind::Valid ? QString::fromStdString(DateText::Format(current.day, format_))
                                                          : QString());
}

std::optional<QString> DateEdit::InvalidDateMessage() const {
    QString shown = text();
    if (DateText::Parse(shown.toStdString(), format_).kind != ParsedDate::Kind::Invalid) return std::nullopt;
    return QStringLiteral("'%1' is not a valid date").arg(shown);
}

void DateEdit::CheckOnExit() {
    auto message = InvalidDateMessage();
    if (!message) return;
    if (edit_->isVisible() && !edit_->hasFocus()) edit_->setFocus(Qt::OtherFocusReason);
    throw InvalidDateError(message->toStdString());
}

bool DateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::Resize) PlaceButton();
        if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event))) return true;
        // The check waits until the focus change is over: taking the focus
        // back from inside it would fight the change still under way.
        if (event->type() == QEvent::FocusOut && !reporting_ && !checkPending_ &&
            LeavesTheField(static_cast<QFocusEvent*>(event)->reason())) {
            checkPending_ = true;
            QTimer::singleShot(0, this, &DateEdit::CheckAfterFocusLeft);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool DateEdit::HandleKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Down && (key.modifiers() & Qt::AltModifier)) {
        showCalendar();
        return true;
    }
    // Ctrl+V and Shift+Insert.
    if (key.matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        return true;
    }
    return false;
}

void DateEdit::Paste(const QString& pasted) {
    // A whole date in the field's shape (or the usual one) replaces the text;
    // anything else gives its digits, typed into the places from the caret.
    const std::string text = pasted.trimmed().toStdString();
    for (const DateFormat& shape : {format_, DateFormat{}}) {
        const ParsedDate date = DateText::Parse(text, shape);
        if (date.kind == ParsedDate::Kind::Valid) {
            setDate(date.day);
            return;
        }
    }
    QString digits;
    for (QChar character : pasted)
        if (character >= u'0' && character <= u'9') digits += character;
    if (!digits.isEmpty()) edit_->insert(digits);
}

void DateEdit::CheckAfterFocusLeft() {
    checkPending_ = false;
    // Back already, or gone from the screen: nothing to take back.
    if (reporting_ || edit_->hasFocus() || !edit_->isVisible() || !edit_->isEnabled()) return;
    auto message = InvalidDateMessage();
    if (!message) return;
    edit_->setFocus(Qt::OtherFocusReason);
    // The receiver may show a modal box; focus moving to it must not report again.
    reporting_ = true;
    emit invalidDate(*message);
    reporting_ = false;
}

void DateEdit::PlaceButton() {
    int frame = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
    int height = qMax(0, edit_->height() - 2 * frame);
    button_->setGeometry(edit_->width() - frame - kButtonWidth, frame, kButtonWidth, height);
}

void DateEdit::showCalendar() {
    if (!popup_) {
        popup_ = new CalendarPopup(this);
        connect(popup_, &CalendarPopup::picked, this, &DateEdit::WritePickedDate);
    }
    ParsedDate current = DateText::Parse(text().toStdString(), format_);
    QDate shown = current.kind == ParsedDate::Kind::Valid ? kDayZero.addDays(static_cast<qint64>(current.day))
                                                          : QDate::currentDate();
    popup_->setLocale(locale());
    popup_->popUp(shown, QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void DateEdit::WritePickedDate(const QDate& date) {
    auto day = DateTime::EncodeDate(date.year(), date.month(), date.day());
    if (!day) return;
    setDate(*day);
    if (edit_->isVisible()) edit_->setFocus(Qt::PopupFocusReason);
}

}  // namespace kolt
