#pragma once
// A plain container with the optional outer and inner one-pixel bevels of a
// form-library panel (raised: light top-left, dark bottom-right).

#include <QWidget>

namespace kolt {

class Panel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(QWidget* parent = nullptr);

    void SetBevels(Bevel outer, Bevel inner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
};

}  // namespace kolt
