#pragma once
// The birth-date field: a digits-only masked edit in the regional short-date
// shape with a calendar button beside the text. It checks its text when the
// user moves the focus away (reporting through invalidDate and taking the
// focus back), and CheckOnExit lets code that moves the focus itself make the
// same check first, as an exception that ends the action in progress.

#include "DateText.h"

#include <QString>
#include <QWidget>

#include <optional>

class QKeyEvent;
class QLineEdit;
class QToolButton;

namespace kolt {

class CalendarPopup;

class DateEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 24;

    // The format comes from the widget's locale (QLocale's short date format).
    explicit DateEdit(QWidget* parent = nullptr);

    // The entered date as a day number; the null date 0 for blank or invalid text.
    double Date() const;
    // Writes the day in the field's format; the null date 0 blanks the field.
    void setDate(double day);
    // The text as the field shows it, blanks in the untyped places included.
    QString text() const;
    // Fitted into the mask: characters that do not belong in a digit place are dropped.
    void setText(const QString& text);

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    // Null until the calendar is first opened.
    CalendarPopup* calendarPopup() const { return popup_; }

    const DateFormat& dateFormat() const { return format_; }
    // A valid date is rewritten in the new shape; any other text is cleared.
    void setDateFormat(const DateFormat& format);

    // When the text is neither blank nor a valid date: puts the focus back in
    // the field and throws InvalidDateError quoting the text.
    void CheckOnExit();

    // Opens the calendar on the entered date, or on today when there is none.
    void showCalendar();

signals:
    // The user left the field with an invalid date; the focus is back in it.
    void invalidDate(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QString> InvalidDateMessage() const;
    void CheckAfterFocusLeft();
    // Alt+Down opens the calendar; the paste keys paste. True when taken.
    bool HandleKey(const QKeyEvent& key);
    void Paste(const QString& pasted);
    void PlaceButton();
    void WritePickedDate(const QDate& date);

    DateFormat format_;
    QLineEdit* edit_;
    QToolButton* button_;
    CalendarPopup* popup_ = nullptr;
    bool checkPending_ = false;
    bool reporting_ = false;
};

}  // namespace kolt
