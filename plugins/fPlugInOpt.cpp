/*
 * Builds one options dialog with JPEG, PBM/PGM/PPM and TIF tabs, of which SetKind leaves only one
 * visible. The JPEG quality appears three times, as slider, spin box and level list, and
 * SetQuality is the one place that sets all three, with their signals blocked. Each Edit function
 * loads a value into a fresh dialog, runs it and writes the value back only on OK;
 * InstallPlugInOptionsDialogs hands all three functions to SetGraphicsOptionsEditors.
 */
#include "fPlugInOpt.h"

#include "plugins/uPlugInGraph.h"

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

namespace {

constexpr int kMaxQuality = 100;
constexpr int kResetQuality = 75;

// The list entry that names a quality.
int QualityLevel(int quality) {
    // The ranges are 0 to 30, 31 to 50, 51 to 80, and 81 up; a quality of 75 gives 2 (High).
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
    // Every page's group box gets the same geometry.
    box->setGeometry(8, 8, 271, 113);
    return box;
}

// Shows the dialog of kind holding value; OK takes the dialog's value.
template <typename Set, typename Get>
bool EditOption(int kind, int& value, Set set, Get get) {
    TfrmPlugInOpt dialog;
    dialog.SetKind(kind);
    set(dialog, value);
    // The value is read back only after OK, so a cancel leaves the caller's value as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    value = get(dialog);
    return true;
}

}  // namespace

TfrmPlugInOpt::TfrmPlugInOpt(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Graphics Options");
    setFixedSize(303, 216);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(8, 8, 287, 161);
    // The pages are built before the connections below, which need sliderQuality, editQuality and
    // combQuality to exist.
    BuildJpegPage();
    BuildPnmPage();
    BuildTifPage();

    btnReset = new QPushButton("&Reset", this);
    btnReset->setObjectName("btnReset");
    btnReset->setGeometry(8, 180, 75, 25);
    btnOK = new QPushButton("&OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setGeometry(140, 180, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("&Cancel", this);  // Escape cancels every QDialog
    btnCancel->setObjectName("btnCancel");
    btnCancel->setGeometry(220, 180, 75, 25);

    connect(btnReset, &QPushButton::clicked, this, &TfrmPlugInOpt::btnResetClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sliderQuality, &QSlider::valueChanged, this, &TfrmPlugInOpt::sliderQualityChange);
    connect(editQuality, &QSpinBox::valueChanged, this, &TfrmPlugInOpt::editQualityChange);
    // activated fires only on a user choice, and also when the same level is picked again.
    connect(combQuality, &QComboBox::activated, this, &TfrmPlugInOpt::combQualityChange);

    // The slider range is set here; the spin box got the same 0 to kMaxQuality range in
    // BuildJpegPage.
    FormCreate();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void TfrmPlugInOpt::BuildJpegPage() {
    tabJpg = new QWidget;
    tabJpg->setObjectName("tabJpg");
    PageControl1->addTab(tabJpg, "JPEG");
    GroupBox1 = GroupBox(tabJpg, "GroupBox1", "Image quality ");
    Label1 = new QLabel("small file ", GroupBox1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 20, 60, 16);
    Label2 = new QLabel("large file", GroupBox1);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setGeometry(203, 20, 60, 16);
    sliderQuality = new QSlider(Qt::Horizontal, GroupBox1);
    sliderQuality->setObjectName("sliderQuality");
    sliderQuality->setTickPosition(QSlider::TicksBelow);
    sliderQuality->setTickInterval(10);
    sliderQuality->setSingleStep(1);
    sliderQuality->setGeometry(8, 40, 255, 30);
    editQuality = new QSpinBox(GroupBox1);
    editQuality->setObjectName("editQuality");
    editQuality->setRange(0, kMaxQuality);
    editQuality->setGeometry(8, 78, 60, 24);
    combQuality = DropDownList(GroupBox1, "combQuality", {"Low", "Medium", "High", "Maximum"});
    combQuality->setGeometry(143, 78, 120, 24);
}

void TfrmPlugInOpt::BuildPnmPage() {
    tabPnm = new QWidget;
    tabPnm->setObjectName("tabPnm");
    PageControl1->addTab(tabPnm, "PBM/PGM/PPM");
    GroupBox2 = GroupBox(tabPnm, "GroupBox2", "Store Type ");
    combCompress = DropDownList(GroupBox2, "combCompress", {"Text", "Binary"});
    combCompress->setGeometry(8, 24, 150, 24);
}

void TfrmPlugInOpt::BuildTifPage() {
    tabTif = new QWidget;
    tabTif->setObjectName("tabTif");
    PageControl1->addTab(tabTif, "TIF");
    GroupBox3 = GroupBox(tabTif, "GroupBox3", "Tif Compression");
    combTifComp = DropDownList(GroupBox3, "combTifComp", {"NONE", "JPEG"});
    combTifComp->setGeometry(8, 24, 150, 24);
}

void TfrmPlugInOpt::FormCreate() { sliderQuality->setRange(0, kMaxQuality); }

void TfrmPlugInOpt::SetKind(int kind) {
    static const char* const captions[] = {"JPEG Export Options", "PBM/PGM/PPM Export Options",
                                           "TIF Export Options"};
    kind_ = kind;
    // kind serves directly as the tab position and the caption index; a kind outside kindJpeg to
    // kindTif hides every tab and keeps the title.
    for (int page = 0; page < PageControl1->count(); ++page) PageControl1->setTabVisible(page, page == kind);
    if (kind >= kindJpeg && kind <= kindTif) {
        PageControl1->setCurrentIndex(kind);
        setWindowTitle(captions[kind]);
    }
}

void TfrmPlugInOpt::SetQuality(unsigned value) {
    // value is unsigned, so only the top needs clamping: 250 becomes 100.
    const int quality = value > unsigned(kMaxQuality) ? kMaxQuality : static_cast<int>(value);
    // The three controls show one value; their own change signals would echo it back.
    const QSignalBlocker slider(sliderQuality);
    const QSignalBlocker edit(editQuality);
    const QSignalBlocker list(combQuality);
    sliderQuality->setValue(quality);
    editQuality->setValue(quality);
    combQuality->setCurrentIndex(QualityLevel(quality));
}

// The slider is read, since SetQuality keeps all three controls equal.
int TfrmPlugInOpt::GetQuality() const { return sliderQuality->value(); }

// Any value but 1 selects the first item: 2 or -1 shows Text.
void TfrmPlugInOpt::SetStoredType(int value) { combCompress->setCurrentIndex(value == 1 ? 1 : 0); }
int TfrmPlugInOpt::GetStoredType() const { return combCompress->currentIndex() == 1 ? 1 : 0; }
// Likewise, any value but 1 shows NONE.
void TfrmPlugInOpt::SetCompression(int value) { combTifComp->setCurrentIndex(value == 1 ? 1 : 0); }
int TfrmPlugInOpt::GetCompression() const { return combTifComp->currentIndex() == 1 ? 1 : 0; }

// A change in either control reaches the other two through SetQuality.
void TfrmPlugInOpt::sliderQualityChange() { SetQuality(static_cast<unsigned>(sliderQuality->value())); }
void TfrmPlugInOpt::editQualityChange() { SetQuality(static_cast<unsigned>(editQuality->value())); }

void TfrmPlugInOpt::combQualityChange() {
    // Each level's value falls within its own QualityLevel range, so picking High sets 80, and
    // picking High again at quality 75 also moves it to 80.
    static const unsigned levels[] = {30, 50, 80, 100};
    const int index = combQuality->currentIndex();
    // An index of -1 (no item) falls back to 50.
    SetQuality(index >= 0 && index < 4 ? levels[index] : 50);
}

void TfrmPlugInOpt::btnResetClick() {
    // Only the option of the shown kind is reset; JPEG goes back to 75, which the list shows as
    // High.
    switch (kind_) {
        case kindJpeg: SetQuality(kResetQuality); break;
        case kindPnm: SetStoredType(0); break;
        case kindTif: SetCompression(0); break;
        default: break;
    }
}

bool EditJpegOptions(int& quality) {
    // A negative quality converts to a large unsigned value, which SetQuality clamps to 100.
    return EditOption(
        TfrmPlugInOpt::kindJpeg, quality, [](TfrmPlugInOpt& f, int v) { f.SetQuality(static_cast<unsigned>(v)); },
        [](const TfrmPlugInOpt& f) { return f.GetQuality(); });
}

bool EditPnmOptions(int& storedType) {
    return EditOption(
        TfrmPlugInOpt::kindPnm, storedType, [](TfrmPlugInOpt& f, int v) { f.SetStoredType(v); },
        [](const TfrmPlugInOpt& f) { return f.GetStoredType(); });
}

bool EditTiffOptions(int& compression) {
    return EditOption(
        TfrmPlugInOpt::kindTif, compression, [](TfrmPlugInOpt& f, int v) { f.SetCompression(v); },
        [](const TfrmPlugInOpt& f) { return f.GetCompression(); });
}

void InstallPlugInOptionsDialogs() {
    // All three editors are filled in and handed over in a single call.
    TGraphicsOptionsEditors editors;
    editors.EditJpegOptions = &EditJpegOptions;
    editors.EditPnmOptions = &EditPnmOptions;
    editors.EditTiffOptions = &EditTiffOptions;
    SetGraphicsOptionsEditors(editors);
}
