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
#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using Vaskhelp::HelpWindow;
using Vaskhelp::PageSearch;

constexpr int kHits = 2000;
const QString kWord = QStringLiteral("quokka");

int Generate(const QString& dir) {
  QDir().mkpath(dir + "/helphtm");
  std::string html = "<html><head><title>Bench help</title></head><body>\n";
  std::string idx = ";vaskhelp.idx, created by tocmaker bench from vaskhelp.htm\r\n";
  const char* filler = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore. ";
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

// Resident memory of a process and all its descendants, in kB.
long TreeRssKb(qint64 root) {
  std::map<long, long> parent;
  std::map<long, long> rss;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool ok = false;
    long pid = entry.toLong(&ok);
    if (!ok) continue;
    std::ifstream stat("/proc/" + entry.toStdString() + "/stat");
    std::string line;
    std::getline(stat, line);
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string state;
    long ppid = 0;
    rest >> state >> ppid;
    parent[pid] = ppid;
    std::ifstream status("/proc/" + entry.toStdString() + "/status");
    for (std::string l; std::getline(status, l);)
      if (l.rfind("VmRSS:", 0) == 0) rss[pid] = std::stol(l.substr(6));
  }
  long total = 0;
  for (auto& [pid, kb] : rss) {
    for (long p = pid; p > 1; p = parent.count(p) ? parent[p] : 0)
      if (p == root) {
        total += kb;
        break;
      }
  }
  return total;
}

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
  long peak = 0;
  qint64 loaded = -1;
  // The probe shows the help file's URL once the engine has committed the
  // page (its load finishing is timed in-process by "search").
  QDateTime last;
  while (t.elapsed() < 30000) {
    peak = std::max(peak, TreeRssKb(proc.processId()));
    QFileInfo fi(probe);
    if (fi.exists() && fi.lastModified() != last) {
      last = fi.lastModified();
      QFile f(probe);
      f.open(QIODevice::ReadOnly);
      QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
      if (o.value("url").toString().endsWith("vaskhelp.htm") && loaded < 0) loaded = t.elapsed();
    }
    if (loaded >= 0 && t.elapsed() > loaded + 3000) break;
    QThread::msleep(20);
  }
  proc.kill();
  proc.waitForFinished();
  std::printf("vaskhelp process: start to help page shown: %lld ms; peak memory of all viewer processes: %.0f MB\n", static_cast<long long>(loaded),
              peak / 1024.0);
  return loaded >= 0 ? 0 : 1;
}

QWebEngineView* Browser(HelpWindow& form) { return form.findChild<QWebEngineView*>(QStringLiteral("WebBrowser1")); }

bool WaitLoad(HelpWindow& form) {
  QEventLoop loop;
  QObject::connect(Browser(form), &QWebEngineView::loadFinished, &loop, [&] { loop.quit(); });
  QTimer::singleShot(30000, &loop, [&] { loop.exit(1); });
  return loop.exec() == 0;
}

void Reload(HelpWindow& form) {
  form.navigateTopic(QString());
  WaitLoad(form);
}

int Search(const QString& dir) {
  QFile ini(dir + "/search.ini");
  ini.open(QIODevice::WriteOnly);
  ini.write("[options]\r\nhelpdir=" + (dir + "/helphtm/").toLocal8Bit() + "\r\n");
  ini.close();
  QElapsedTimer sinceStart;
  sinceStart.start();
  HelpWindow form({QStringLiteral("vaskhelp"), QStringLiteral("Bench_Search"), dir + "/search.ini"});
  form.start();
  form.show();
  WaitLoad(form);
  std::printf("in-process: start to help page loaded: %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
  form.findChild<QTimer*>(QStringLiteral("Timer_IPC"))->stop();
  PageSearch* search = form.findChild<PageSearch*>(QStringLiteral("pageSearch"));

  // Bare round trips: a script call, its answer awaited, then input processed.
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kHits; ++i) {
    QEventLoop loop;
    Browser(form)->page()->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [&](const QVariant&) { loop.quit(); });
    loop.exec();
    QCoreApplication::processEvents();
  }
  const double bare = t.elapsed();

  t.restart();
  int engineCount = -1;
  {
    QEventLoop loop;
    Browser(form)->page()->findText(kWord, {}, [&](const QWebEngineFindTextResult& r) {
      engineCount = r.numberOfMatches();
      loop.quit();
    });
    loop.exec();
  }
  const double find = t.elapsed();
  Browser(form)->page()->findText(QString());

  Reload(form);
  t.restart();
  search->clearStopRequest();
  const int marked = search->highlightAll(kWord);
  const double mark = t.elapsed();

  // A word that occurs nowhere: the text map is built, nothing is marked.
  Reload(form);
  t.restart();
  const int none = search->highlightAll(QStringLiteral("wombat"));
  const double mapOnly = t.elapsed();

  // Stop one second into a search: the time until the search has ended.
  Reload(form);
  search->clearStopRequest();
  QElapsedTimer stopAt;
  QTimer::singleShot(1000, [&] {
    stopAt.start();
    search->requestStop();
  });
  const int stoppedAfter = search->highlightAll(kWord);
  const double stopLatency = stopAt.nsecsElapsed() / 1e6;

  std::printf("%d bare runJavaScript round trips: %.0f ms (%.3f ms each)\n", kHits, bare, bare / kHits);
  std::printf("findText count: %d matches in %.0f ms\n", engineCount, find);
  std::printf("marking every hit: %d hits in %.0f ms (%.3f ms each), %.1fx the bare round trips (goal: at most 10x)\n", marked,
              mark, mark / std::max(marked, 1), mark / bare);
  std::printf("search for an absent word (text map of the page built once): %.0f ms, %d hits\n", mapOnly, none);
  std::printf("Stop: search ended %.1f ms after Stop, after %d hits (goal: at most 50 ms)\n", stopLatency, stoppedAfter);
  return marked == kHits ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "gen") return Generate(QString::fromLocal8Bit(argv[2]));
  if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", "vaskhelp");
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QLatin1String(Vaskhelp::SingleInstance::windowClass));
  if (argc >= 4 && std::string(argv[1]) == "startup") return Startup(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  if (argc >= 3 && std::string(argv[1]) == "search") return Search(QString::fromLocal8Bit(argv[2]));
  std::fprintf(stderr, "usage: viewerbench gen DIR | startup VASKHELP DIR | search DIR\n");
  return 2;
}
