#pragma once

// rcftool run in this process, its two streams kept: what the command-line
// tests check.

#include <functional>

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "rcf/FileWriter.h"
#include "tool/RcfTool.h"

namespace gw::testsupport {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

// `args` without the program name; the writer is the tool's own unless one is given.
inline ToolRun runTool(QStringList args, FileWriter* writer = nullptr) {
    args.prepend(QStringLiteral("rcftool"));
    ToolRun run;
    QTextStream out(&run.out), err(&run.err);
    FileWriter ownWriter;
    run.code = runRcfTool(args, out, err, writer ? *writer : ownWriter);
    out.flush();
    err.flush();
    return run;
}

// The tool's error stream as it is written: each whole line is kept and
// handed to `onLine` the moment the tool flushes it (the tool flushes every
// progress line), while the command is still running.
class LineTap : public QIODevice {
public:
    explicit LineTap(std::function<void(const QString&)> onLine) : onLine_(std::move(onLine)) {
        open(QIODevice::WriteOnly);
    }
    QString text;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        pending_ += QByteArray(data, int(size));
        for (int end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
            const QString line = QString::fromUtf8(pending_.left(end));
            text += line + QLatin1Char('\n');
            if (onLine_) onLine_(line);
        }
        return size;
    }

private:
    std::function<void(const QString&)> onLine_;
    QByteArray pending_;
};

// runTool, with `onErrLine` called at each line of the error stream as the
// tool writes it.
inline ToolRun runToolWatchingErr(QStringList args, const std::function<void(const QString&)>& onErrLine,
                                  FileWriter* writer = nullptr) {
    args.prepend(QStringLiteral("rcftool"));
    ToolRun run;
    LineTap tap(onErrLine);
    QTextStream out(&run.out), err(&tap);
    FileWriter ownWriter;
    run.code = runRcfTool(args, out, err, writer ? *writer : ownWriter);
    out.flush();
    err.flush();
    run.err = tap.text;
    return run;
}

}  // namespace gw::testsupport
