// Benchmark helper of the viewer (run by bench/viewer/run under Xvfb):
//   viewerbench gen DIR                 writes DIR/helphtm with a 2 MB help file
//                                       holding the word "quokka" 2,000 times
//                                       (every tenth split by <b>), its index
//   viewerbench startup VASKHELP DIR    starts the real viewer in DIR and
//                                       reports the time until its page has
//                                       loaded and the peak memory of all its
//                                       processes
//   viewerbench search DIR              in this process: marking every hit
//                                       against bare script round trips and
//                                       the engine's own find-in-page count,
//                                       and the time Stop takes
#include "browser/engineflags.h"
#include "browser/helppage.h"
#include "pagesearch/pagesearch.h"
#include "singleinstance/singleinstance.h"
#include "ui/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Vaskhelp::HelpPage;
using Vaskhelp::HelpWindow;
using Vaskhelp::PageSearch;

constexpr int kHits = 2000;
const QString kWord = QStringLiteral("quokka");

int Generate(const QString& dir) {
  QDir().mkpath(dir + "/helphtm");
  std::string html = "<html><head><title>Bench help</title></head><body>\n";
  std::string idx = ";vaskhelp.idx, created by tocmaker bench from vaskhelp.htm\r\n";
  const char* filler =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore. ";
  const std::size_t target = 2 * 1024 * 1024;
  const std::size_t per_hit = target / kHits;
  for (int i = 0; i < kHits; ++i) {
    if (i % 50 == 0) {
      std::string name = "Topic_" + std::to_string(i / 50);
      html += "<h2><a name=\"" + name + "\">Topic " + std::to_string(i / 50) + "</a></h2>\n";
      idx += "  Topic " + std::to_string(i / 50) + "\r\n";
    }
    std::string p = "<p>";
    while (p.size() + 40 < per_hit / 2) p += filler;
    p += i % 10 == 0 ? "the quo<b>kka</b> jumps " : "the quokka jumps ";
    while (p.size() + 10 < per_hit) p += filler;
    html += p + "</p>\n";
  }
  html += "</body></html>\n";
  std::ofstream(QString(dir + "/helphtm/vaskhelp.htm").toStdString(), std::ios::binary) << html;
  std::ofstream(QString(dir + "/helphtm/vaskhelp.idx").toStdString(), std::ios::binary) << idx;
  std::printf("help file: %.2f MB, %d hits of \"%s\"\n", html.size() / 1048576.0, kHits, qPrintable(kWord));
  return 0;
}

// A process and its descendants as /proc shows them now: each one's parent
// and processor time (user and system, in clock ticks).
struct TreeProcess {
  long pid;
  long parent;
  double ticks;
};

std::vector<TreeProcess> ProcessTree(long root) {
  std::map<long, TreeProcess> all;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool ok = false;
    const long pid = entry.toLong(&ok);
    if (!ok) continue;
    std::ifstream stat("/proc/" + entry.toStdString() + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::vector<std::string> fields;
    for (std::string f; rest >> f;) fields.push_back(f);
    if (fields.size() < 13) continue;
    all[pid] = TreeProcess{pid, std::stol(fields[1]), std::stod(fields[11]) + std::stod(fields[12])};
  }
  std::vector<TreeProcess> tree;
  for (auto& [pid, process] : all)
    for (long p = pid; p > 1; p = all.count(p) ? all[p].parent : 0)
      if (p == root) {
        tree.push_back(process);
        break;
      }
  return tree;
}

// A field of a /proc file of the process in kB ("VmRSS:" of status, "Pss:"
// of smaps_rollup), or 0.
long ProcKb(long pid, const char* file, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(field, 0) == 0) return std::stol(l.substr(field.size()));
  return 0;
}

// The resident memory of a process and all its descendants, sampled again
// and again: the peak of their sum, and each process's own peak under its
// role (the web engine's --type, or "viewer").
class MemoryWatch {
 public:
  explicit MemoryWatch(qint64 root) : root_(root) {}

  void sample() {
    const std::vector<TreeProcess> tree = ProcessTree(static_cast<long>(root_));
    std::map<long, long> parent;
    for (const TreeProcess& p : tree) parent[p.pid] = p.parent;
    long total = 0;
    for (const TreeProcess& p : tree) {
      const long kb = ProcKb(p.pid, "status", "VmRSS:");
      total += kb;
      long& peak = peaks_[p.pid];
      peak = std::max(peak, kb);
      // A child seen before it runs the engine's program still has the
      // viewer's command line: its role is read again until it has its own.
      if (!roles_.count(p.pid) || (roles_[p.pid] == "viewer" && p.pid != root_)) {
        // A renderer forked by the zygote keeps the zygote's command line.
        std::string role = RoleOf(p.pid);
        if (role == "zygote" && RoleOf(parent[p.pid]) == "zygote") role = "renderer";
        roles_[p.pid] = role;
      }
    }
    peak_ = std::max(peak_, total);
  }

  // Resident memory now, summed, and the same with each shared page divided
  // among the processes that share it (Pss): what the processes hold
  // together, each library page counted once.
  std::string residentAndProportional() const {
    long rss = 0, pss = 0;
    for (const TreeProcess& p : ProcessTree(static_cast<long>(root_))) {
      rss += ProcKb(p.pid, "smaps_rollup", "Rss:");
      pss += ProcKb(p.pid, "smaps_rollup", "Pss:");
    }
    return std::to_string((rss + 512) / 1024) + " MB resident, " + std::to_string((pss + 512) / 1024) +
           " MB proportional";
  }

  long peakKb() const { return peak_; }

  // "role peak MB, ..." in order of size.
  std::string breakdown() const {
    std::vector<std::pair<long, std::string>> rows;
    for (auto& [pid, kb] : peaks_) rows.emplace_back(kb, roles_.at(pid));
    std::sort(rows.rbegin(), rows.rend());
    std::string out;
    for (auto& [kb, role] : rows)
      out += (out.empty() ? "" : ", ") + role + " " + std::to_string((kb + 512) / 1024) + " MB";
    return out;
  }

 private:
  static std::string RoleOf(long pid) {
    std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
    for (std::string arg; std::getline(cmdline, arg, '\0');)
      if (arg.rfind("--type=", 0) == 0) return arg.substr(7);
    return "viewer";
  }

  qint64 root_;
  long peak_ = 0;
  std::map<long, long> peaks_;
  std::map<long, std::string> roles_;
};

QJsonObject ReadProbe(const QString& probe) {
  QFile f(probe);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

QString Xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  p.waitForFinished(10000);
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Starts the real viewer, waits for its help page, then searches for the
// word through its window (Ctrl+F, the word, Enter), as a user would.
int Startup(const QString& vaskhelp, const QString& dir) {
  const QString probe = dir + "/probe.json";
  QFile::remove(probe);
  QFile::remove(dir + "/vaskhelp");
  QFile::copy(vaskhelp, dir + "/vaskhelp");
  QProcess proc;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VASKHELP_PROBE"), probe);
  proc.setProcessEnvironment(env);
  proc.setProgram(dir + "/vaskhelp");
  proc.setArguments({QStringLiteral("Bench_Help"), QStringLiteral("bench.ini")});
  QElapsedTimer t;
  t.start();
  proc.start();
  proc.waitForStarted();
  MemoryWatch memory(proc.processId());
  qint64 loaded = -1;
  // The probe shows the help file's URL once the engine has committed the
  // page; the page then gets 3 s to settle.
  while (t.elapsed() < 30000) {
    memory.sample();
    if (loaded < 0 && ReadProbe(probe).value("url").toString().endsWith("vaskhelp.htm")) loaded = t.elapsed();
    if (loaded >= 0 && t.elapsed() > loaded + 3000) break;
    QThread::msleep(20);
  }
  const long startupPeak = memory.peakKb();
  std::printf(
      "vaskhelp process: start to help page shown: %lld ms; peak memory of all viewer processes: %.0f MB\n",
      static_cast<long long>(loaded), startupPeak / 1024.0);
  std::printf("  each process's peak: %s\n", memory.breakdown().c_str());
  std::printf("  after start-up: %s\n", memory.residentAndProportional().c_str());

  const QString expected = QStringLiteral("%1 found").arg(kHits);
  qint64 searched = -1;
  const QString window = Xdotool({"search", "--name", "^Bench Help$"}).section('\n', 0, 0);
  if (loaded >= 0 && !window.isEmpty()) {
    Xdotool({"windowactivate", "--sync", window});
    Xdotool({"key", "ctrl+f"});
    Xdotool({"type", kWord});
    QElapsedTimer s;
    s.start();
    Xdotool({"key", "Return"});
    while (s.elapsed() < 60000) {
      memory.sample();
      if (searched < 0 && ReadProbe(probe).value("label").toString() == expected) searched = s.elapsed();
      if (searched >= 0 && s.elapsed() > searched + 2000) break;
      QThread::msleep(20);
    }
  }
  const std::string afterSearch = memory.residentAndProportional();
  proc.kill();
  proc.waitForFinished();
  std::printf("vaskhelp process: search to \"%s\" on its label: %lld ms\n", qPrintable(expected),
              static_cast<long long>(searched));
  std::printf(
      "peak memory of all viewer processes, start-up and the search: %.0f MB (goal: at most 400 MB)\n",
      memory.peakKb() / 1024.0);
  std::printf("  each process's peak: %s\n", memory.breakdown().c_str());
  std::printf("  2 s after the search: %s\n", afterSearch.c_str());
  return loaded >= 0 && searched >= 0 ? 0 : 1;
}

// The processor time (user and system) of this process and all its
// descendants (the web engine's), in milliseconds: the work done, which a
// loaded machine slows less than the wall clock.
double TreeCpuMs() {
  double total = 0;
  for (const TreeProcess& p : ProcessTree(static_cast<long>(QCoreApplication::applicationPid())))
    total += p.ticks;
  return total * 1000.0 / sysconf(_SC_CLK_TCK);
}

QWebEngineView* Browser(HelpWindow& form) {
  return form.findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
}

bool WaitLoad(HelpWindow& form) {
  QEventLoop loop;
  QObject::connect(Browser(form), &QWebEngineView::loadFinished, &loop, [&] { loop.quit(); });
  QTimer::singleShot(30000, &loop, [&] { loop.exit(1); });
  return loop.exec() == 0;
}

QVariant RunScript(HelpWindow& form, const QString& script) {
  QVariant answer;
  QEventLoop loop;
  Browser(form)->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
    answer = v;
    loop.quit();
  });
  loop.exec();
  return answer;
}

void Reload(HelpWindow& form) {
  // The help file afresh from its top, as a search or Unmark shows it.
  form.findChild<HelpPage*>()->showAnchor(QString());
  WaitLoad(form);
}

int Search(const QString& dir) {
  QFile ini(dir + "/search.ini");
  ini.open(QIODevice::WriteOnly);
  ini.write("[options]\r\nhelpdir=" + (dir + "/helphtm/").toLocal8Bit() + "\r\n");
  ini.close();
  QElapsedTimer sinceStart;
  sinceStart.start();
  HelpWindow form(QStringLiteral("Bench Search"), dir + "/search.ini");
  form.start();
  form.show();
  WaitLoad(form);
  std::printf("in-process: start to help page loaded: %lld ms\n",
              static_cast<long long>(sinceStart.elapsed()));
  form.findChild<QTimer*>(QStringLiteral("Timer_IPC"))->stop();
  PageSearch* search = form.findChild<PageSearch*>(QStringLiteral("pageSearch"));

  // Bare round trips: a script call, its answer awaited, then input processed.
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kHits; ++i) {
    QEventLoop loop;
    Browser(form)->page()->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                                         [&](const QVariant&) { loop.quit(); });
    loop.exec();
    QCoreApplication::processEvents();
  }
  const double bare = t.elapsed();

  // The engine's own count and the viewer's marking of every hit, side by
  // side three times; the medians are compared.
  std::vector<double> findCpu, markCpu;
  auto engineFind = [&](int& count) {
    Reload(form);
    const double cpu0 = TreeCpuMs();
    QElapsedTimer e;
    e.start();
    QEventLoop loop;
    Browser(form)->page()->findText(kWord, {}, [&](const QWebEngineFindTextResult& r) {
      count = r.numberOfMatches();
      loop.quit();
    });
    loop.exec();
    const double ms = e.nsecsElapsed() / 1e6;
    findCpu.push_back(TreeCpuMs() - cpu0);
    Browser(form)->page()->findText(QString());
    return ms;
  };
  auto markAll = [&](int& count) {
    Reload(form);
    search->clearStopRequest();
    const double cpu0 = TreeCpuMs();
    QElapsedTimer e;
    e.start();
    count = search->highlightAll(kWord);
    const double ms = e.nsecsElapsed() / 1e6;
    markCpu.push_back(TreeCpuMs() - cpu0);
    return ms;
  };
  int engineCount = -1;
  int marked = -1;
  std::vector<double> finds, marks;
  for (int round = 0; round < 3; ++round) {
    finds.push_back(engineFind(engineCount));
    marks.push_back(markAll(marked));
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double find = median(finds);
  const double mark = median(marks);

  // A word that occurs nowhere: the whole page is walked, nothing is marked.
  Reload(form);
  t.restart();
  const int none = search->highlightAll(QStringLiteral("wombat"));
  const double walkOnly = t.elapsed();

  // Stop pressed halfway through a search: the time from the press (the
  // moment the timer was due, so a script call still running counts) until
  // the search has ended. Meanwhile the page measures the longest time
  // between two of its frames (a page script running holds frames back).
  Reload(form);
  search->clearStopRequest();
  RunScript(form, QStringLiteral("window.__gap = 0; (function () {"
                                 "  let last = performance.now();"
                                 "  const frame = () => { const now = performance.now(); __gap = "
                                 "Math.max(__gap, now - last); last = now;"
                                 "                        requestAnimationFrame(frame); };"
                                 "  requestAnimationFrame(frame); })(); 1"));
  const int stopDue = std::max(1, static_cast<int>(mark / 2));
  QElapsedTimer sinceSearch;
  QTimer::singleShot(stopDue, Qt::PreciseTimer, [&] { search->requestStop(); });
  sinceSearch.start();
  const int stoppedAfter = search->highlightAll(kWord);
  const double stopLatency = sinceSearch.nsecsElapsed() / 1e6 - stopDue;
  const double longestFrameGap = RunScript(form, QStringLiteral("__gap")).toDouble();

  std::printf("%d bare runJavaScript round trips: %.0f ms (%.3f ms each)\n", kHits, bare, bare / kHits);
  std::printf("findText count: %d matches in %.0f ms (median of %.0f, %.0f, %.0f)\n", engineCount, find,
              finds[0], finds[1], finds[2]);
  std::printf(
      "marking every hit: %d hits in %.0f ms (median of %.0f, %.0f, %.0f), %.1fx the bare round trips\n",
      marked, mark, marks[0], marks[1], marks[2], mark / bare);
  std::printf("marking / findText count: %.2fx (goal: at most 3x)\n", mark / find);
  std::printf("processor time of all processes: findText %.0f ms, marking %.0f ms (medians), %.2fx\n",
              median(findCpu), median(markCpu), median(markCpu) / std::max(median(findCpu), 1.0));
  std::printf("search for an absent word (the page walked, nothing marked): %.0f ms, %d hits\n", walkOnly,
              none);
  std::printf(
      "Stop: pressed %d ms into a search, which ended %.1f ms later, after %d hits (goal: at most 50 ms)\n",
      stopDue, stopLatency, stoppedAfter);
  std::printf("longest time between two frames of the page during that search: %.1f ms (a frame: 16.7 ms)\n",
              longestFrameGap);
  return marked == kHits ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "gen") return Generate(QString::fromLocal8Bit(argv[2]));
  if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", "vaskhelp");
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  // The web engine as the viewer starts it.
  Vaskhelp::EngineFlags::addToEnvironment();
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QLatin1String(Vaskhelp::SingleInstance::windowClass));
  if (argc >= 4 && std::string(argv[1]) == "startup")
    return Startup(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc >= 3 && std::string(argv[1]) == "search") return Search(QString::fromLocal8Bit(argv[2]));
  std::fprintf(stderr, "usage: viewerbench gen DIR | startup VASKHELP DIR | search DIR\n");
  return 2;
}
