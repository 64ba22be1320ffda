#include "SaveOptionsDialog.h"

#include "plugins/ImageFileFormats.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace tavrin {

namespace {

constexpr int kMaxQuality = 100;
constexpr int kResetQuality = 75;

// The list entry that names a quality.
int QualityLevel(int quality) {
    if (quality <= 30) return 0;  // Low
    if (quality <= 50) return 1;  // Medium
    if (quality <= 80) return 2;  // High
    return 3;                     // Maximum
}

QComboBox* DropDownList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(items);
    return list;
}

QGroupBox* GroupBox(QWidget* page, const char* name, const char* caption) {
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(name);
    box->setGeometry(8, 8, 271, 113);
    return box;
}

// Shows the dialog of kind holding value; OK takes the dialog's value.
template <typename Set, typename Get>
bool EditOption(OptionsKind kind, int& value, Set set, Get get) {
    SaveOptionsDialog dialog;
    dialog.SetKind(kind);
    set(dialog, value);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = get(dialog);
    return true;
}

}  // namespace

SaveOptionsDialog::SaveOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Graphics Options");
    setFixedSize(303, 216);

    pageTabs = new QTabWidget(this);
    pageTabs->setObjectName("pageTabs");
    pageTabs->setGeometry(8, 8, 287, 161);
    BuildJpegPage();
    BuildPnmPage();
    BuildTifPage();

    resetButton = new QPushButton("&Reset", this);
    resetButton->setObjectName("resetButton");
    resetButton->setGeometry(8, 180, 75, 25);
    okButton = new QPushButton("&OK", this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(140, 180, 75, 25);
    okButton->setDefault(true);
    cancelButton = new QPushButton("&Cancel", this);  // Escape cancels every QDialog
    cancelButton->setObjectName("cancelButton");
    cancelButton->setGeometry(220, 180, 75, 25);

    connect(resetButton, &QPushButton::clicked, this, &SaveOptionsDialog::ResetOptions);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(qualitySlider, &QSlider::valueChanged, this, &SaveOptionsDialog::TakeSliderQuality);
    connect(qualitySpin, &QSpinBox::valueChanged, this, &SaveOptionsDialog::TakeSpinQuality);
    connect(qualityCombo, &QComboBox::activated, this, &SaveOptionsDialog::TakeQualityLevel);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void SaveOptionsDialog::BuildJpegPage() {
    jpegPage = new QWidget;
    jpegPage->setObjectName("jpegPage");
    pageTabs->addTab(jpegPage, "JPEG");
    qualityBox = GroupBox(jpegPage, "qualityBox", "Image quality ");
    smallFileLabel = new QLabel("small file ", qualityBox);
    smallFileLabel->setObjectName("smallFileLabel");
    smallFileLabel->setGeometry(8, 20, 60, 16);
    largeFileLabel = new QLabel("large file", qualityBox);
    largeFileLabel->setObjectName("largeFileLabel");
    largeFileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    largeFileLabel->setGeometry(203, 20, 60, 16);
    qualitySlider = new QSlider(Qt::Horizontal, qualityBox);
    qualitySlider->setObjectName("qualitySlider");
    qualitySlider->setRange(0, kMaxQuality);
    qualitySlider->setTickPosition(QSlider::TicksBelow);
    qualitySlider->setTickInterval(10);
    qualitySlider->setSingleStep(1);
    qualitySlider->setGeometry(8, 40, 255, 30);
    qualitySpin = new QSpinBox(qualityBox);
    qualitySpin->setObjectName("qualitySpin");
    qualitySpin->setRange(0, kMaxQuality);
    qualitySpin->setGeometry(8, 78, 60, 24);
    qualityCombo = DropDownList(qualityBox, "qualityCombo", {"Low", "Medium", "High", "Maximum"});
    qualityCombo->setGeometry(143, 78, 120, 24);
}

void SaveOptionsDialog::BuildPnmPage() {
    pnmPage = new QWidget;
    pnmPage->setObjectName("pnmPage");
    pageTabs->addTab(pnmPage, "PBM/PGM/PPM");
    storeTypeBox = GroupBox(pnmPage, "storeTypeBox", "Store Type ");
    storeTypeCombo = DropDownList(storeTypeBox, "storeTypeCombo", {"Text", "Binary"});
    storeTypeCombo->setGeometry(8, 24, 150, 24);
}

void SaveOptionsDialog::BuildTifPage() {
    tiffPage = new QWidget;
    tiffPage->setObjectName("tiffPage");
    pageTabs->addTab(tiffPage, "TIF");
    compressionBox = GroupBox(tiffPage, "compressionBox", "Tif Compression");
    compressionCombo = DropDownList(compressionBox, "compressionCombo", {"NONE", "JPEG"});
    compressionCombo->setGeometry(8, 24, 150, 24);
}

void SaveOptionsDialog::SetKind(OptionsKind kind) {
    static const char* const captions[] = {"JPEG Export Options", "PBM/PGM/PPM Export Options", "TIF Export Options"};
    kind_ = kind;
    const int shown = static_cast<int>(kind);
    for (int page = 0; page < pageTabs->count(); ++page) pageTabs->setTabVisible(page, page == shown);
    pageTabs->setCurrentIndex(shown);
    setWindowTitle(captions[shown]);
}

void SaveOptionsDialog::SetQuality(unsigned value) {
    const int quality = value > unsigned(kMaxQuality) ? kMaxQuality : static_cast<int>(value);
    // The three controls show one value; their own change signals would echo it back.
    const QSignalBlocker slider(qualitySlider);
    const QSignalBlocker edit(qualitySpin);
    const QSignalBlocker list(qualityCombo);
    qualitySlider->setValue(quality);
    qualitySpin->setValue(quality);
    qualityCombo->setCurrentIndex(QualityLevel(quality));
}

int SaveOptionsDialog::GetQuality() const { return qualitySlider->value(); }

void SaveOptionsDialog::SetStoredType(int value) { storeTypeCombo->setCurrentIndex(value == 1 ? 1 : 0); }
int SaveOptionsDialog::GetStoredType() const { return storeTypeCombo->currentIndex() == 1 ? 1 : 0; }
void SaveOptionsDialog::SetCompression(int value) { compressionCombo->setCurrentIndex(value == 1 ? 1 : 0); }
int SaveOptionsDialog::GetCompression() const { return compressionCombo->currentIndex() == 1 ? 1 : 0; }

void SaveOptionsDialog::TakeSliderQuality() { SetQuality(static_cast<unsigned>(qualitySlider->value())); }
void SaveOptionsDialog::TakeSpinQuality() { SetQuality(static_cast<unsigned>(qualitySpin->value())); }

void SaveOptionsDialog::TakeQualityLevel() {
    static const unsigned levels[] = {30, 50, 80, 100};
    const int index = qualityCombo->currentIndex();
    SetQuality(index >= 0 && index < 4 ? levels[index] : 50);
}

void SaveOptionsDialog::ResetOptions() {
    switch (kind_) {
        case OptionsKind::Jpeg:
            SetQuality(kResetQuality);
            break;
        case OptionsKind::Pnm:
            SetStoredType(0);
            break;
        case OptionsKind::Tif:
            SetCompression(0);
            break;
    }
}

bool EditJpegOptions(int& quality) {
    return EditOption(
        OptionsKind::Jpeg, quality, [](SaveOptionsDialog& f, int v) { f.SetQuality(static_cast<unsigned>(v)); },
        [](const SaveOptionsDialog& f) { return f.GetQuality(); });
}

bool EditPnmOptions(int& storedType) {
    return EditOption(
        OptionsKind::Pnm, storedType, [](SaveOptionsDialog& f, int v) { f.SetStoredType(v); },
        [](const SaveOptionsDialog& f) { return f.GetStoredType(); });
}

bool EditTiffOptions(int& compression) {
    return EditOption(
        OptionsKind::Tif, compression, [](SaveOptionsDialog& f, int v) { f.SetCompression(v); },
        [](const SaveOptionsDialog& f) { return f.GetCompression(); });
}

}  // namespace tavrin
