#pragma once
// TfrmAbout: the program's name, version, copyright, licence and the
// maker's notice.

#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    QLabel* imgProgram = nullptr;
    QLabel* lbProgram = nullptr;
    QLabel* lbVersion = nullptr;
    QLabel* lbCopyright = nullptr;
    QLabel* lbNotice = nullptr;
    QPushButton* btnOK = nullptr;
};

void ShowAbout(QWidget* parent);
