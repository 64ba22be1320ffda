#pragma once
// SaveOptionsDialog: the options dialog of the JPEG, PBM/PGM/PPM and TIFF
// exporters. Each kind shows only its own page.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace tavrin {

// The exporter whose options the dialog shows; each has its own page, in this order.
enum class OptionsKind { Jpeg, Pnm, Tif };

class SaveOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveOptionsDialog(QWidget* parent = nullptr);

    void SetKind(OptionsKind kind);
    OptionsKind Kind() const { return kind_; }

    // Above 100 (negative values, taken unsigned, too) becomes 100.
    void SetQuality(unsigned value);
    int GetQuality() const;
    void SetStoredType(int value);  // 1 "Binary", otherwise "Text"
    int GetStoredType() const;
    void SetCompression(int value);  // 1 "JPEG", otherwise "NONE"
    int GetCompression() const;

    QTabWidget* pageTabs;
    QWidget* jpegPage;
    QGroupBox* qualityBox;
    QLabel* smallFileLabel;
    QLabel* largeFileLabel;
    QSlider* qualitySlider;
    QSpinBox* qualitySpin;
    QComboBox* qualityCombo;
    QWidget* pnmPage;
    QGroupBox* storeTypeBox;
    QComboBox* storeTypeCombo;
    QWidget* tiffPage;
    QGroupBox* compressionBox;
    QComboBox* compressionCombo;
    QPushButton* resetButton;
    QPushButton* okButton;
    QPushButton* cancelButton;

public slots:
    void TakeSliderQuality();
    void TakeSpinQuality();
    void TakeQualityLevel();
    void ResetOptions();

private:
    void BuildJpegPage();
    void BuildPnmPage();
    void BuildTifPage();

    OptionsKind kind_ = OptionsKind::Jpeg;
};

// Each shows the dialog of its kind with value; with OK the value becomes
// the dialog's and the result is true, otherwise value stays.
bool EditJpegOptions(int& quality);
bool EditPnmOptions(int& storedType);
bool EditTiffOptions(int& compression);

}  // namespace tavrin
