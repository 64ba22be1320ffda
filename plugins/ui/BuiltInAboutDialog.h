#pragma once
// BuiltInAboutDialog: the about box the built-in importers and exporters share.

#include "plugins/PluginKind.h"

#include <QDialog>

class QLabel;
class QFrame;
class QPushButton;

namespace tavrin {

class BuiltInAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit BuiltInAboutDialog(QWidget* parent = nullptr);

    // Shows the name of the plug-in kind (see PluginKindCaption).
    void SetKind(PluginKind kind);

    QLabel* titleLabel;
    QLabel* pluginNameLabel;
    QFrame* pictureFrame;
    QLabel* pictureImage;
    QLabel* makerLabel;
    QPushButton* okButton;
};

// Creates the dialog for kind, shows it modally and destroys it.
void ShowPluginAboutDialog(PluginKind kind);

}  // namespace tavrin
