#pragma once
// Dragging selected icons out of the grid: the drag's data is a list of
// temporary .ico files, one per selected icon, offered as text/uri-list.
//
// The names are fixed the first time a target asks for the data. The files
// are written only once the drop has happened: when a target asks for the
// data after the button was released, or when the drag ends accepted after
// an earlier request. They are deleted when the drag's data is released.

#include <QMimeData>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavrin {

class IconGridModel;

// At most this many icons are offered in one drag.
constexpr int kMaxDragFiles = 1000;

// Full paths in folder for the selected items of view, in display order:
// the icon's name trimmed of blanks and control characters (or, without
// one, its display position from 1 with at least three digits), then
// ".ico"; a name already taken on disk or in the list gets 1, 2, ... added
// before the extension. Letters that cannot be in a file name ("/", NUL)
// become "_", and the name is cut so the file name fits 255 bytes.
QStringList DragFileNames(const IconGridModel& view, const QString& folder);

class IconDragMimeData : public QMimeData {
    Q_OBJECT
public:
    static constexpr const char* kUriList = "text/uri-list";

    explicit IconDragMimeData(IconGridModel* source);
    ~IconDragMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The drag has ended: accepted by a target or not.
    void DragFinished(bool accepted);

    // Whether the user still holds the left button; by default the
    // application's button state. Tests put their own in.
    void SetButtonProbe(std::function<bool()> leftButtonHeld) { leftButtonHeld_ = std::move(leftButtonHeld); }

    const QStringList& FileNames() const { return fileNames_; }
    bool FilesWritten() const { return filesWritten_; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    bool DropPerformed() const;
    void PrepareDropData();
    void WriteFiles();

    IconGridModel* source_;
    std::function<bool()> leftButtonHeld_;
    bool dropPerformed_ = false;
    bool filesWritten_ = false;
    bool prepared_ = false;
    QStringList fileNames_;
    QStringList written_;  // only what we wrote is ours to delete
    QByteArray dropData_;
};

}  // namespace tavrin
