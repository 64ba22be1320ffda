#include "StatusPanels.h"

#include "CommandState.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace tavrin {

StatusPanels::StatusPanels(QStatusBar& bar) : QObject(&bar), bar_(bar) {
    bar_.setSizeGripEnabled(false);
    const int widths[3] = {50, 70, 80};
    for (size_t i = 0; i < panels.size(); ++i) {
        auto* panel = new QLabel(&bar_);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(widths[i]);
        if (i > 0) panel->setAlignment(Qt::AlignCenter);
        bar_.addWidget(panel);
        panels[i] = panel;
    }
    Hint().setText("For Help, press F1");
    bar_.installEventFilter(this);
}

void StatusPanels::Apply(const CommandState& state) {
    panels[1]->setText(QString::fromStdString(state.iconCountText));
    panels[2]->setText(QString::fromStdString(state.modifiedText));
    if (state.hintPanelText) Hint().setText(QString::fromStdString(*state.hintPanelText));
}

void StatusPanels::LayOut() {
    if (bar_.width() > 150) Hint().setFixedWidth(bar_.width() - 150);
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::Resize) LayOut();
    return QObject::eventFilter(watched, event);
}

}  // namespace tavrin
