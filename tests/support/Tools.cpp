/*
 * Runs outside programs through QProcess and gathers their exit code and output, and reads or
 * writes a whole file at once, with failures showing up as a -1 code, an error text or empty
 * bytes.
 */
#include "Tools.h"

#include <QFile>
#include <QProcess>

namespace tavrin {

namespace tools {

Result Run(const std::string& program, const std::vector<std::string>& arguments) {
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromStdString(program), args);
    // Closing input at once lets a program that reads standard input see its end instead of
    // waiting.
    p.closeWriteChannel();
    Result r;
    // After sixty seconds the result keeps exit code -1 and no output.
    if (!p.waitForFinished(60000)) {
        r.err = "did not finish: " + p.errorString().toStdString();
        return r;
    }
    const QByteArray out = p.readAllStandardOutput();
    r.out.assign(out.begin(), out.end());
    r.err = p.readAllStandardError().toStdString();
    // A crashed program reports -1, not its exit code.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    QFile f(QString::fromStdString(path));
    // If the file cannot be opened, nothing is written and nothing is reported.
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    // An unreadable file gives the same empty bytes as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    return Bytes(data.begin(), data.end());
}

}  // namespace tools

}  // namespace tavrin
