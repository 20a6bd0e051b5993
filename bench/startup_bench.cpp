// The editor's cost to start: from the process start (the fork that runs it)
// to a main window that takes input, laid out, shown and exposed with its
// event loop running, as src/app/main.cpp starts it; against starting a bare
// Qt window (a QWidget of the same size) in the same run, and a bare window
// that shows one line of text (a QLineEdit on it): a window with any text
// loads the system's font configuration and a first font, which the bare
// one never does. Each start is a new
// process, the two kinds alternating; the child reports the moment its event
// loop first runs with the window exposed, on the same monotonic clock.

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "BenchSupport.h"
#include "app/ApplicationIdentity.h"
#include "app/StartStyle.h"
#include "app/WindowPlacement.h"

using namespace gw;
using namespace gw::bench;

namespace {

// Starts are short and the machine's other work is not: enough of them that
// the medians hold.
constexpr int kRounds = 15;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// In the child: once the event loop runs with `window` exposed, print the
// time and end at once (tearing down is not part of starting).
void reportWhenReady(QWidget* window) {
    QTimer::singleShot(0, window, [window] {
        if (!(window->windowHandle() && window->windowHandle()->isExposed())) {
            reportWhenReady(window);
            return;
        }
        std::printf("%lld\n", nowNs());
        std::fflush(stdout);
        std::_Exit(0);
    });
}

enum class Kind { Editor, Bare, BareWithText };
const char* const kKindArguments[] = {"--editor", "--bare", "--text"};

int child(int argc, char** argv, Kind kind) {
    QApplication::setApplicationName(QStringLiteral("Glyphwright"));
    QApplication app(argc, argv);
    if (kind != Kind::Editor) {
        QWidget bare;
        bare.resize(955, 690);
        if (kind == Kind::BareWithText) (new QLineEdit(QStringLiteral("Path Name"), &bare))->setGeometry(8, 8, 249, 19);
        bare.show();
        reportWhenReady(&bare);
        return app.exec();
    }
    announceToDesktop();
    installStartStyle();
    FontModel model;
    MainWindow window(model);
    restorePlacement(&window);
    reportWhenReady(&window);
    return app.exec();
}

// Milliseconds from the fork to the child's report; negative on failure.
double startOnce(const char* self, Kind kind) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const long long start = nowNs();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        execl(self, self, kKindArguments[int(kind)], static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buf[64];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1;
    return (std::stoll(text) - start) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    for (Kind kind : {Kind::Editor, Kind::Bare, Kind::BareWithText})
        if (argc == 2 && std::string(argv[1]) == kKindArguments[int(kind)]) return child(argc, argv, kind);

    // The children's settings and runtime files go to a folder of their own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    }
    const std::string self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe")).toStdString();
    Samples editor, bare, withText;
    // One untimed start of each first: the first loads the libraries from disk.
    for (int round = -1; round < kRounds; ++round) {
        const double e = startOnce(self.c_str(), Kind::Editor);
        const double b = startOnce(self.c_str(), Kind::Bare);
        const double t = startOnce(self.c_str(), Kind::BareWithText);
        if (e < 0 || b < 0 || t < 0) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        if (round < 0) continue;
        editor.ms.push_back(e);
        bare.ms.push_back(b);
        withText.ms.push_back(t);
    }
    std::printf("start-up to a window that takes input: the editor %.1f ms (%.1f to %.1f), a bare Qt window %.1f "
                "ms (%.1f to %.1f), a bare window with one line of text %.1f ms (%.1f to %.1f), %d starts each\n",
                editor.median(), editor.min(), editor.max(), bare.median(), bare.min(), bare.max(), withText.median(),
                withText.min(), withText.max(), kRounds);
    report({"start-up to a window that takes input", editor.median(), "ms", "a bare Qt window", bare.median()});
    report({"start-up to a window that takes input", editor.median(), "ms", "a bare window with one line of text",
            withText.median()});
    return 0;
}
