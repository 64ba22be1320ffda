#pragma once
// AboutDialog: the program's name, version, copyright, licence and the
// maker's notice.

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavrin {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* programImage = nullptr;
    QLabel* programLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* copyrightLabel = nullptr;
    QLabel* noticeLabel = nullptr;
    QPushButton* okButton = nullptr;
};

void ShowAbout(QWidget* parent);

}  // namespace tavrin
