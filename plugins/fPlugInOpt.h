#pragma once
// TfrmPlugInOpt: the options dialog of the JPEG, PBM/PGM/PPM and TIFF
// exporters. Each kind shows only its own page.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

class TfrmPlugInOpt : public QDialog {
    Q_OBJECT
public:
    enum TKind { kindJpeg = 0, kindPnm = 1, kindTif = 2 };

    explicit TfrmPlugInOpt(QWidget* parent = nullptr);

    void SetKind(int kind);
    int Kind() const { return kind_; }

    // Above 100 (negative values, taken unsigned, too) becomes 100.
    void SetQuality(unsigned value);
    int GetQuality() const;
    void SetStoredType(int value);  // 1 "Binary", otherwise "Text"
    int GetStoredType() const;
    void SetCompression(int value);  // 1 "JPEG", otherwise "NONE"
    int GetCompression() const;

    QTabWidget* PageControl1;
    QWidget* tabJpg;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QSlider* sliderQuality;
    QSpinBox* editQuality;
    QComboBox* combQuality;
    QWidget* tabPnm;
    QGroupBox* GroupBox2;
    QComboBox* combCompress;
    QWidget* tabTif;
    QGroupBox* GroupBox3;
    QComboBox* combTifComp;
    QPushButton* btnReset;
    QPushButton* btnOK;
    QPushButton* btnCancel;

public slots:
    void sliderQualityChange();
    void editQualityChange();
    void combQualityChange();
    void btnResetClick();

private:
    void FormCreate();
    void BuildJpegPage();
    void BuildPnmPage();
    void BuildTifPage();

    int kind_ = kindJpeg;
};

// Each shows the dialog of its kind with value; with OK the value becomes
// the dialog's and the result is true, otherwise value stays.
bool EditJpegOptions(int& quality);
bool EditPnmOptions(int& storedType);
bool EditTiffOptions(int& compression);

// Makes the JPEG, TIFF and PBM exporters show these dialogs (programs with
// windows call it once).
void InstallPlugInOptionsDialogs();
