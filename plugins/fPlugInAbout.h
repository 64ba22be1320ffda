#pragma once
// TfrmPlugInAbout: the about box the built-in importers and exporters share.

#include <QDialog>

class QLabel;
class QFrame;
class QPushButton;

class TfrmPlugInAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPlugInAbout(QWidget* parent = nullptr);

    // Shows the name of the plug-in kind (see PlugInKindCaption).
    void SetKind(int kind);

    QLabel* Label2;
    QLabel* lbPlugInName;
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Label1;
    QPushButton* btnOK;
};

// Creates the dialog for kind, shows it modally and destroys it.
void ShowPlugInAboutDialog(int kind);
// Makes ShowPlugInAbout show this dialog (programs with windows call it once).
void InstallPlugInAboutDialog();
