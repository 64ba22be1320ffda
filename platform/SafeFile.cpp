#include "SafeFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString NativePath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    const std::span<const uint8_t> whole[] = {bytes};
    return WriteFileAtomically(path, whole, error);
}

bool WriteFileAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces,
                         std::string& error) {
    QSaveFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = "Cannot create file \"" + path + "\". " + file.errorString().toStdString();
        return false;
    }
    for (const auto& piece : pieces) {
        const auto size = static_cast<qint64>(piece.size());
        if (file.write(reinterpret_cast<const char*>(piece.data()), size) != size) {
            error = "Write file failed.";
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        error = "Write file failed.";
        return false;
    }
    return true;
}

bool WriteScratchFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    QFile file(NativePath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = "Cannot create file \"" + path + "\". " + file.errorString().toStdString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size || !file.flush()) {
        error = "Write file failed.";
        file.remove();
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, Bytes& out, std::string& error, uint64_t maxSize) {
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "Cannot open file \"" + path + "\". " + file.errorString().toStdString();
        return false;
    }
    const qint64 size = file.size();
    if (size < 0 || static_cast<uint64_t>(size) > maxSize) {
        error = "The file \"" + path + "\" is too large.";
        return false;
    }
    out.resize(static_cast<size_t>(size));
    if (size > 0 && file.read(reinterpret_cast<char*>(out.data()), size) != size) {
        error = "Read file failed: \"" + path + "\". " + file.errorString().toStdString();
        out.clear();
        return false;
    }
    return true;
}
