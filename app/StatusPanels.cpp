/*
 * Builds the status bar's three fixed-width labels and keeps them sized. Apply sets the count and
 * "Modified" texts, widening a label when its text needs more room, and then LayOut gives the hint
 * label whatever width the other two leave. The bar's resize events, watched through eventFilter,
 * run LayOut again.
 */
#include "StatusPanels.h"

#include "CommandState.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace tavrin {

namespace {

// The widths of the count and "Modified" panels in English; a longer text
// (another language) widens its panel so that nothing is cut.
constexpr std::array<int, 3> kPanelWidths = {50, 70, 80};

void FitText(QLabel& panel, const QString& text, int usualWidth) {
    panel.setText(text);
    // For example, a text 90 px wide in a frame of 2 px needs 100 px, so the 70 px count panel
    // grows to 100.
    const int needed = panel.fontMetrics().horizontalAdvance(text) + 2 * panel.frameWidth() + 6;
    panel.setFixedWidth(std::max(usualWidth, needed));
}

}  // namespace

StatusPanels::StatusPanels(QStatusBar& bar) : QObject(&bar), bar_(bar) {
    bar_.setSizeGripEnabled(false);
    for (size_t i = 0; i < panels.size(); ++i) {
        // Each label is a child of the bar and is deleted with it; the first is the hint,
        // left-aligned, and the others are centred.
        auto* panel = new QLabel(&bar_);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(kPanelWidths[i]);
        if (i > 0) panel->setAlignment(Qt::AlignCenter);
        bar_.addWidget(panel);
        panels[i] = panel;
    }
    Hint().setText(tr("For Help, press F1"));
    bar_.installEventFilter(this);
}

void StatusPanels::Apply(const CommandState& state) {
    FitText(*panels[1], QString::fromStdString(state.iconCountText), kPanelWidths[1]);
    FitText(*panels[2], QString::fromStdString(state.modifiedText), kPanelWidths[2]);
    // The hint text is kept unless the state carries one.
    if (state.hintPanelText) Hint().setText(QString::fromStdString(*state.hintPanelText));
    LayOut();
}

void StatusPanels::LayOut() {
    const int others = panels[1]->width() + panels[2]->width();
    // When the bar is no wider than the other two panels, the hint keeps its last width.
    if (bar_.width() > others) Hint().setFixedWidth(bar_.width() - others);
}

bool StatusPanels::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::Resize) LayOut();
    // The event is passed on, never swallowed, so the bar still handles its own resize.
    return QObject::eventFilter(watched, event);
}

}  // namespace tavrin
