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

    QLabel& Hint() const { return *panels[0]; }
    std::array<QLabel*, 3> panels{};
};

}  // namespace tavrin
