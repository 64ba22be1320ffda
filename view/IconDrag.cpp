#include "IconDrag.h"
#include "model/IcoFile.h"

#include "platform/ErrorAdapter.h"
#include "platform/SafeFile.h"

#include "IconGridModel.h"
#include "platform/IconNameEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace tavrin {

namespace {

// Room left in a 255-byte file name for a counter and ".ico".
constexpr size_t kMaxBaseBytes = 255 - 14;

// Trimmed of blanks and control characters (every byte up to the space)
// at both ends; path separators and NUL cannot be in a file name.
std::string FileBaseOf(const std::string& name) {
    size_t first = 0;
    size_t last = name.size();
    while (first < last && static_cast<unsigned char>(name[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(name[last - 1]) <= ' ') --last;
    std::string base = name.substr(first, last - first);
    for (char& c : base)
        if (c == '/' || c == '\0') c = '_';
    return base;
}

bool Taken(const QString& path, const QStringList& names) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink() || names.contains(path, Qt::CaseInsensitive);
}

}  // namespace

QStringList DragFileNames(const IconGridModel& view, const QString& folder) {
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    QStringList names;
    for (int i = 0; i < view.Count() && names.size() < kMaxDragFiles; ++i) {
        if (!view.Selected(i)) continue;
        const std::string name = FileBaseOf(view.Names(i));
        const QString base = name.empty() ? QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))
                                          : NameToText(TextToName(NameToText(name), kMaxBaseBytes));
        QString candidate = dir + base + QStringLiteral(".ico");
        for (int k = 1; Taken(candidate, names); ++k)
            candidate = dir + base + QString::number(k) + QStringLiteral(".ico");
        names.append(candidate);
    }
    return names;
}

namespace {

// Under Wayland the compositor runs the drag and tells us nothing of the
// pointer's buttons meanwhile; targets there ask for the data only once
// the drop has happened, so a request means the button is up.
bool LeftButtonHeld() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

}  // namespace

IconDragMimeData::IconDragMimeData(IconGridModel* source) : source_(source), leftButtonHeld_(LeftButtonHeld) {}

IconDragMimeData::~IconDragMimeData() {
    for (const QString& path : written_) QFile::remove(path);
}

QStringList IconDragMimeData::formats() const { return {QString::fromLatin1(kUriList)}; }

bool IconDragMimeData::hasFormat(const QString& mimeType) const { return mimeType == QLatin1String(kUriList); }

// The button released during the drag means the drop has happened.
bool IconDragMimeData::DropPerformed() const { return dropPerformed_ || !leftButtonHeld_(); }

// Qt asks for data through a const function; building the list of files
// and writing them on the first request is what this object is for.
QVariant IconDragMimeData::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != QLatin1String(kUriList)) return {};
    auto* self = const_cast<IconDragMimeData*>(this);
    if (!prepared_) self->PrepareDropData();
    if (DropPerformed() && !filesWritten_) self->WriteFiles();
    return dropData_;
}

void IconDragMimeData::PrepareDropData() {
    prepared_ = true;
    if (source_) fileNames_ = DragFileNames(*source_, QDir::tempPath());
    for (const QString& path : fileNames_) dropData_ += QUrl::fromLocalFile(path).toEncoded() + "\r\n";
}

void IconDragMimeData::DragFinished(bool accepted) {
    if (!accepted) return;
    dropPerformed_ = true;
    // A target that took the names before the drop gets its files now.
    if (prepared_ && !filesWritten_) WriteFiles();
}

void IconDragMimeData::WriteFiles() {
    filesWritten_ = true;
    if (!source_) return;
    int next = 0;
    for (int i = 0; i < source_->Count() && next < fileNames_.size(); ++i) {
        if (!source_->Selected(i)) continue;
        const QString& path = fileNames_[next++];
        // A file that cannot be written is simply not there for the target.
        std::string unshown;
        if (CaptureFailure(unshown, [&] {
                WriteScratchFile(QFile::encodeName(path).toStdString(), IcoStream(source_->Icons(i)));
            }))
            written_.append(path);
    }
}

}  // namespace tavrin
