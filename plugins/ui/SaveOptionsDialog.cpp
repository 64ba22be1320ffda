/*
 * Builds one tabbed dialog holding the JPEG, PBM/PGM/PPM and TIFF option pages and shows only the
 * page of the kind set by SetKind. The JPEG quality lives in three linked controls (slider, spin
 * box and level list) whose change signals all end in SetQuality, which sets the three together.
 * The Edit functions share EditOption: set the kind, load the caller's value, run modally and copy
 * the value back only on OK. Reset restores the default of the shown kind alone.
 */
#include "SaveOptionsDialog.h"

#include "plugins/ImageFileFormats.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

constexpr int kMaxQuality = 100;
// The quality Reset gives the JPEG page; kMaxQuality caps both the slider and the spin box.
constexpr int kResetQuality = 75;

// The list entry that names a quality.
int QualityLevel(int quality) {
    // Example bands: 25 gives Low, 40 Medium, 75 High and 95 Maximum. The values TakeQualityLevel
    // sets (30, 50, 80, 100) each sit at the top of their own band, so a chosen level shows itself
    // again.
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

// A page holding one group box at its top.
QGroupBox* GroupBox(QWidget* page, const char* name, const QString& caption) {
    auto* box = new QGroupBox(caption, page);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    // The stretch after the box keeps it at the top of the page however tall the tab widget grows.
    layout->addStretch(1);
    return box;
}

// A list alone in its box: at the left, as wide as its entries need.
void PutAlone(QGroupBox* box, QComboBox* list) {
    // The trimmed box title names the list for accessibility, dropping the trailing space of
    // captions such as "Store Type ".
    list->setAccessibleName(box->title().trimmed());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list, 0, Qt::AlignLeft);
}

// Shows the dialog of kind holding value; OK takes the dialog's value.
template <typename Set, typename Get>
bool EditOption(OptionsKind kind, int& value, Set set, Get get) {
    SaveOptionsDialog dialog;
    dialog.SetKind(kind);
    set(dialog, value);
    // Any result but Accepted, such as Cancel or Escape, leaves value untouched and returns false.
    if (dialog.exec() != QDialog::Accepted) return false;
    value = get(dialog);
    return true;
}

}  // namespace

SaveOptionsDialog::SaveOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Graphics Options"));

    pageTabs = new QTabWidget(this);
    pageTabs->setObjectName("pageTabs");
    // The pages are added in OptionsKind order, which SetKind relies on when it uses the kind as a
    // tab index.
    BuildJpegPage();
    BuildPnmPage();
    BuildTifPage();

    resetButton = new QPushButton(tr("&Reset"), this);
    resetButton->setObjectName("resetButton");
    // Only OK is the default button; autoDefault is off on the others so that Enter accepts the
    // dialog.
    resetButton->setAutoDefault(false);
    okButton = new QPushButton(tr("&OK"), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton(tr("&Cancel"), this);  // Escape cancels every QDialog
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);

    // Reset at the left, OK and Cancel at the right.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(resetButton);
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageTabs);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(resetButton, &QPushButton::clicked, this, &SaveOptionsDialog::ResetOptions);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // These connections come after the Build calls because the slider, spin box and list do not
    // exist before those calls.
    connect(qualitySlider, &QSlider::valueChanged, this, &SaveOptionsDialog::TakeSliderQuality);
    connect(qualitySpin, &QSpinBox::valueChanged, this, &SaveOptionsDialog::TakeSpinQuality);
    connect(qualityCombo, &QComboBox::activated, this, &SaveOptionsDialog::TakeQualityLevel);
}

void SaveOptionsDialog::BuildJpegPage() {
    jpegPage = new QWidget;
    jpegPage->setObjectName("jpegPage");
    pageTabs->addTab(jpegPage, tr("JPEG"));
    qualityBox = GroupBox(jpegPage, "qualityBox", tr("Image quality "));
    smallFileLabel = new QLabel(tr("small file "), qualityBox);
    smallFileLabel->setObjectName("smallFileLabel");
    largeFileLabel = new QLabel(tr("large file"), qualityBox);
    largeFileLabel->setObjectName("largeFileLabel");
    largeFileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    qualitySlider = new QSlider(Qt::Horizontal, qualityBox);
    qualitySlider->setObjectName("qualitySlider");
    qualitySlider->setRange(0, kMaxQuality);
    qualitySlider->setTickPosition(QSlider::TicksBelow);
    qualitySlider->setTickInterval(10);
    qualitySlider->setSingleStep(1);
    qualitySpin = new QSpinBox(qualityBox);
    qualitySpin->setObjectName("qualitySpin");
    qualitySpin->setRange(0, kMaxQuality);
    qualityCombo = DropDownList(qualityBox, "qualityCombo", {tr("Low"), tr("Medium"), tr("High"), tr("Maximum")});
    for (QWidget* control : {static_cast<QWidget*>(qualitySlider), static_cast<QWidget*>(qualitySpin),
                             static_cast<QWidget*>(qualityCombo)})
        control->setAccessibleName(qualityBox->title().trimmed());

    // The slider between its two ends' captions; the number and the level below it.
    auto* layout = new QGridLayout(qualityBox);
    layout->addWidget(smallFileLabel, 0, 0);
    layout->addWidget(largeFileLabel, 0, 2);
    layout->addWidget(qualitySlider, 1, 0, 1, 3);
    layout->addWidget(qualitySpin, 2, 0);
    layout->addWidget(qualityCombo, 2, 2);
    // Column 1 stretches, pushing the large-file caption and the level list to the right edge.
    layout->setColumnStretch(1, 1);
}

void SaveOptionsDialog::BuildPnmPage() {
    pnmPage = new QWidget;
    pnmPage->setObjectName("pnmPage");
    pageTabs->addTab(pnmPage, tr("PBM/PGM/PPM"));
    storeTypeBox = GroupBox(pnmPage, "storeTypeBox", tr("Store Type "));
    storeTypeCombo = DropDownList(storeTypeBox, "storeTypeCombo", {tr("Text"), tr("Binary")});
    PutAlone(storeTypeBox, storeTypeCombo);
}

void SaveOptionsDialog::BuildTifPage() {
    tiffPage = new QWidget;
    tiffPage->setObjectName("tiffPage");
    pageTabs->addTab(tiffPage, tr("TIF"));
    compressionBox = GroupBox(tiffPage, "compressionBox", tr("Tif Compression"));
    compressionCombo = DropDownList(compressionBox, "compressionCombo", {tr("NONE"), tr("JPEG")});
    PutAlone(compressionBox, compressionCombo);
}

void SaveOptionsDialog::SetKind(OptionsKind kind) {
    // The captions are indexed by the kind's value, so they must follow the OptionsKind order.
    static const char* const captions[] = {QT_TR_NOOP("JPEG Export Options"), QT_TR_NOOP("PBM/PGM/PPM Export Options"),
                                           QT_TR_NOOP("TIF Export Options")};
    kind_ = kind;
    const int shown = static_cast<int>(kind);
    // Every other tab is hidden, so the user sees one page even though all three are built.
    for (int page = 0; page < pageTabs->count(); ++page) pageTabs->setTabVisible(page, page == shown);
    pageTabs->setCurrentIndex(shown);
    setWindowTitle(tr(captions[shown]));
}

void SaveOptionsDialog::SetQuality(unsigned value) {
    // Values above 100 are clamped. A negative int passed through the unsigned parameter becomes a
    // huge number and is clamped too: -1 becomes 100.
    const int quality = value > unsigned(kMaxQuality) ? kMaxQuality : static_cast<int>(value);
    // The three controls show one value; their own change signals would echo it back.
    const QSignalBlocker slider(qualitySlider);
    const QSignalBlocker edit(qualitySpin);
    const QSignalBlocker list(qualityCombo);
    qualitySlider->setValue(quality);
    qualitySpin->setValue(quality);
    qualityCombo->setCurrentIndex(QualityLevel(quality));
}

// Only the slider is read, since SetQuality keeps all three controls equal.
int SaveOptionsDialog::GetQuality() const { return qualitySlider->value(); }

// Only 1 selects the second entry, and any other value selects the first. The getters likewise
// return only 0 or 1.
void SaveOptionsDialog::SetStoredType(int value) { storeTypeCombo->setCurrentIndex(value == 1 ? 1 : 0); }
int SaveOptionsDialog::GetStoredType() const { return storeTypeCombo->currentIndex() == 1 ? 1 : 0; }
void SaveOptionsDialog::SetCompression(int value) { compressionCombo->setCurrentIndex(value == 1 ? 1 : 0); }
int SaveOptionsDialog::GetCompression() const { return compressionCombo->currentIndex() == 1 ? 1 : 0; }

// Each of these slots feeds its control's value through SetQuality, which brings the other two
// controls into line. Typing 45 in the spin box moves the slider to 45 and the list to Medium.
void SaveOptionsDialog::TakeSliderQuality() { SetQuality(static_cast<unsigned>(qualitySlider->value())); }
void SaveOptionsDialog::TakeSpinQuality() { SetQuality(static_cast<unsigned>(qualitySpin->value())); }

void SaveOptionsDialog::TakeQualityLevel() {
    // A chosen level sets the quality at the top of its band, so High gives 80. An index outside 0
    // to 3 falls back to 50.
    static const unsigned levels[] = {30, 50, 80, 100};
    const int index = qualityCombo->currentIndex();
    SetQuality(index >= 0 && index < 4 ? levels[index] : 50);
}

void SaveOptionsDialog::ResetOptions() {
    // Only the shown kind is reset; the hidden pages keep their values.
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

// The lambdas adapt each kind's setter and getter to the int value that EditOption passes.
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
