// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the game beside the floor, a bare Qt Widgets program showing the same dialog and
// panel: from process start to the name dialog painted, and from its OK to the mode panel
// painted, with the CPU time and the peak memory (getrusage) at each point. Each program is
// started many times, in turn, offscreen, in the bundled world; the medians are printed.
// Usage: bench_startup [runs] [world folder] [another build's bench_startup_game]; the last
// puts an earlier build of the game into the same rounds, for figures before and after a change.
// The game runs twice in each round: as the learner's first start (no 表示の大きさ stored, so
// the desktop's scale, 1 offscreen) and with 200 % stored, which loads the 2× pictures.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "startup_probe.h"

extern char** environ;

namespace {

struct Point {
    long long ns = 0, cpuUs = 0, rssKiB = 0, objects = 0;
};

struct Run {
    double dialogMs, dialogCpuMs, dialogMiB, panelMs, panelCpuMs, panelMiB;
    long long objects;
};

// Starts the program in the folder and reads its probe lines; false when it did not report.
bool runOnce(const char* program, const QString& folder, const std::vector<std::string>& env,
             Run& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    // Qt's notes about the offscreen platform and the missing sound device would bury the
    // figures; BENCH_VERBOSE=1 shows them.
    if (!std::getenv("BENCH_VERBOSE"))
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    pid_t pid = 0;
    const long long start = bench::monotonicNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    QDir::setCurrent(previous);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }

    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::map<std::string, Point> points;
    char label[16];
    Point p;
    for (const char* line = text.c_str(); *line;) {
        if (std::sscanf(line, "%15s %lld %lld %lld %lld", label, &p.ns, &p.cpuUs, &p.rssKiB,
                        &p.objects) == 5)
            points[label] = p;
        const char* next = std::strchr(line, '\n');
        if (!next) break;
        line = next + 1;
    }
    if (!points.count("dialog") || !points.count("ok") || !points.count("panel")) return false;
    const Point &d = points["dialog"], &ok = points["ok"], &panel = points["panel"];
    out = {(d.ns - start) / 1e6,
           d.cpuUs / 1e3,
           d.rssKiB / 1024.0,
           (panel.ns - ok.ns) / 1e6,
           (panel.cpuUs - ok.cpuUs) / 1e3,
           panel.rssKiB / 1024.0,
           d.objects};
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Program {
    const char* name;
    const char* path;
    std::vector<Run> runs;
    std::vector<std::string> env;  // the program's environment
    double med(double Run::*field) const {
        std::vector<double> v;
        for (const Run& r : runs) v.push_back(r.*field);
        return median(v);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const QString world =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TERRAVIA_WORLD_DIR);

    // The children get a private settings store and runtime folder, so nothing of the user's
    // is read or written, and no display: they run offscreen.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::vector<std::string> env = {
        "QT_QPA_PLATFORM=offscreen",
        "HOME=" + home.path().toStdString(),
        "XDG_CONFIG_HOME=" + home.filePath(QStringLiteral("config")).toStdString(),
        "XDG_RUNTIME_DIR=" + home.filePath(QStringLiteral("run")).toStdString(),
        "LANG=ja_JP.UTF-8",
    };
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);

    // The settings stores: a learner who has closed あそびかた with 次から表示しない, at the
    // desktop's scale and at 200 %.
    const QString scaledConfig = home.filePath(QStringLiteral("config200"));
    const std::pair<QString, const char*> stores[] = {
        {home.filePath(QStringLiteral("config")), "[Startup]\nhideHowToPlay=true\n"},
        {scaledConfig, "[Startup]\ndisplayScale=200\nhideHowToPlay=true\n"}};
    for (const auto& [config, text] : stores) {
        QDir().mkpath(config + QStringLiteral("/Terravia"));
        QFile ini(config + QStringLiteral("/Terravia/Terravia.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write(text) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(ini.fileName()));
            return 1;
        }
    }
    std::vector<std::string> scaledEnv = env;
    for (std::string& e : scaledEnv)
        if (e.rfind("XDG_CONFIG_HOME=", 0) == 0)
            e = "XDG_CONFIG_HOME=" + scaledConfig.toStdString();

    std::vector<Program> programs = {
        {"floor (Qt Widgets)", BENCH_FLOOR, {}, env},
        {"floor + Sql,Charts,SDL2", BENCH_FLOOR_LINKED, {}, env},
        {"game", BENCH_GAME, {}, env},
        {"game at 200 %", BENCH_GAME, {}, scaledEnv},
    };
    if (argc > 3) programs.push_back({"game (other build)", argv[3], {}, env});
    // One unmeasured start each fills the page cache.
    Run warm{};
    for (Program& p : programs) runOnce(p.path, world, p.env, warm);
    for (int i = 0; i < runs; ++i) {
        for (Program& p : programs) {
            Run r{};
            if (!runOnce(p.path, world, p.env, r)) {
                std::fprintf(stderr, "%s did not report its windows (BENCH_VERBOSE=1 shows why)\n",
                             p.name);
                return 1;
            }
            p.runs.push_back(r);
        }
    }

    std::printf("start-up, median of %d runs (offscreen, world %s)\n", runs, qPrintable(world));
    std::printf("%-24s %10s %8s %8s %8s | %10s %8s %8s\n", "", "dialog ms", "cpu ms", "peak MiB",
                "objects", "panel ms", "cpu ms", "peak MiB");
    for (const Program& p : programs) {
        std::printf("%-24s %10.1f %8.1f %8.1f %8lld | %10.1f %8.1f %8.1f\n", p.name,
                    p.med(&Run::dialogMs), p.med(&Run::dialogCpuMs), p.med(&Run::dialogMiB),
                    p.runs.front().objects, p.med(&Run::panelMs), p.med(&Run::panelCpuMs),
                    p.med(&Run::panelMiB));
    }
    const Program& floor = programs[0];
    for (size_t i = 2; i < programs.size(); ++i) {
        const Program& game = programs[i];
        std::printf(
            "%s / floor: name dialog %.2fx time, %.2fx cpu, %.2fx memory; "
            "mode panel after OK %.2fx time, %.2fx memory\n",
            game.name, game.med(&Run::dialogMs) / floor.med(&Run::dialogMs),
            game.med(&Run::dialogCpuMs) / floor.med(&Run::dialogCpuMs),
            game.med(&Run::dialogMiB) / floor.med(&Run::dialogMiB),
            game.med(&Run::panelMs) / floor.med(&Run::panelMs),
            game.med(&Run::panelMiB) / floor.med(&Run::panelMiB));
    }
    // The game's step after OK beside the floor's first window: what a learner waits for
    // after OK against what any Qt program takes to show its first window.
    for (size_t i = 2; i < programs.size(); ++i) {
        std::printf("%s: OK to mode panel %.1f ms = %.2fx the floor's first window (%.1f ms)\n",
                    programs[i].name, programs[i].med(&Run::panelMs),
                    programs[i].med(&Run::panelMs) / floor.med(&Run::dialogMs),
                    floor.med(&Run::dialogMs));
    }
    const Program &single = programs[2], &scaled = programs[3];
    std::printf(
        "game at 200 %% / game: name dialog %.2fx time, %.2fx cpu; mode panel after OK %.2fx "
        "time, %.2fx cpu; process start to mode panel %.2fx time\n",
        scaled.med(&Run::dialogMs) / single.med(&Run::dialogMs),
        scaled.med(&Run::dialogCpuMs) / single.med(&Run::dialogCpuMs),
        scaled.med(&Run::panelMs) / single.med(&Run::panelMs),
        scaled.med(&Run::panelCpuMs) / single.med(&Run::panelCpuMs),
        (scaled.med(&Run::dialogMs) + scaled.med(&Run::panelMs)) /
            (single.med(&Run::dialogMs) + single.med(&Run::panelMs)));
    return 0;
}
