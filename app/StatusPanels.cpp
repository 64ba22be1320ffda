#include "StatusPanels.h"

#include "CommandState.h"

#include <QLabel>
#include <QStatusBar>

namespace tavrin {

namespace {

// The count and "Modified" panels keep about this many characters of room,
// so that they stay put while their texts come and go; longer texts widen them.
constexpr std::array<int, 3> kPanelCharacters = {0, 10, 11};

}  // namespace

StatusPanels::StatusPanels(QStatusBar& bar) : QObject(&bar) {
    bar.setSizeGripEnabled(false);
    for (size_t i = 0; i < panels.size(); ++i) {
        auto* panel = new QLabel(&bar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(panel->fontMetrics().averageCharWidth() * kPanelCharacters[i]);
        if (i > 0) panel->setAlignment(Qt::AlignCenter);
        panels[i] = panel;
    }
    // The hint takes the rest of the bar; a long hint is cut, not widening it.
    Hint().setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar.addWidget(panels[0], 1);
    bar.addWidget(panels[1]);
    bar.addWidget(panels[2]);
    Hint().setText(tr("For Help, press F1"));
}

void StatusPanels::Apply(const CommandState& state) {
    panels[1]->setText(QString::fromStdString(state.iconCountText));
    panels[2]->setText(QString::fromStdString(state.modifiedText));
    if (state.hintPanelText) Hint().setText(QString::fromStdString(*state.hintPanelText));
}

}  // namespace tavrin
