#pragma once
// StatusPanels: the status bar's three panels: the long hint or the
// selection (it takes what the others leave of the bar's width), the icon
// count and "Modified".

#include <QObject>

#include <array>

class QLabel;
class QStatusBar;

namespace tavrin {

struct CommandState;

class StatusPanels : public QObject {
    Q_OBJECT
public:
    explicit StatusPanels(QStatusBar& bar);

    void Apply(const CommandState& state);
    void LayOut();

    QLabel& Hint() const { return *panels[0]; }
    std::array<QLabel*, 3> panels{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar& bar_;
};

}  // namespace tavrin
