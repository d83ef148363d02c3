// Benchmark of the page search's marking with many hits in one block (run by
// bench/viewer/run under Xvfb):
//   markbench DIR    writes its pages to DIR, then, in this process, with the
//                    viewer's HelpPage and PageSearch in a bare web view,
//                    marks every hit of each page on a freshly loaded page:
//                    one paragraph with 500 to 4,000 hits (and one with
//                    every tenth hit split by <b>), the GPL (version 3) in
//                    a <pre> searched for "e", and 2,000 hits spread one per
//                    1 KB paragraph. For each: the hits, the marks, the wall
//                    and processor time (this process and the web engine's),
//                    the time per hit, the longest time the window waited
//                    for its turn and the longest gap between two frames of
//                    the page.
#include "browser/engineflags.h"
#include "browser/helppage.h"
#include "pagesearch/pagesearch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Vaskhelp::HelpPage;
using Vaskhelp::PageSearch;

// The processor time (user and system) of this process and all its
// descendants (the web engine's), in milliseconds.
double TreeCpuMs() {
  std::map<long, std::pair<long, double>> all;  // pid: parent, ticks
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
    all[pid] = {std::stol(fields[1]), std::stod(fields[11]) + std::stod(fields[12])};
  }
  const long root = static_cast<long>(QCoreApplication::applicationPid());
  double ticks = 0;
  for (auto& [pid, process] : all)
    for (long p = pid; p > 1; p = all.count(p) ? all[p].first : 0)
      if (p == root) {
        ticks += process.second;
        break;
      }
  return ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Page {
  QString name;
  QString word;
  std::string body;
};

std::string Paragraph(int hits, bool splitSome) {
  std::string p = "<p>";
  for (int i = 0; i < hits; ++i)
    p += splitSome && i % 10 == 0 ? "the quo<b>kka</b> jumps. " : "the quokka jumps. ";
  return p + "</p>\n";
}

std::vector<Page> Pages() {
  std::vector<Page> pages;
  for (int hits : {500, 1000, 2000, 4000})
    pages.push_back({QStringLiteral("one paragraph, %1 hits").arg(hits), QStringLiteral("quokka"),
                     "<h1>Bench</h1>\n" + Paragraph(hits, false)});
  pages.push_back({QStringLiteral("one paragraph, 2000 hits, every tenth split by <b>"),
                   QStringLiteral("quokka"), "<h1>Bench</h1>\n" + Paragraph(2000, true)});
  std::ifstream gpl("/usr/share/common-licenses/GPL-3", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(gpl)), std::istreambuf_iterator<char>());
  std::string escaped;
  for (char c : text)
    escaped += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '>' ? "&gt;" : std::string(1, c);
  if (!text.empty())
    pages.push_back(
        {QStringLiteral("GPL-3 in a <pre>, \"e\""), QStringLiteral("e"), "<pre>" + escaped + "</pre>\n"});
  std::string spread;
  const std::string filler =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor. ";
  for (int i = 0; i < 2000; ++i) {
    std::string p = "<p>";
    while (p.size() < 500) p += filler;
    p += "the quokka jumps ";
    while (p.size() < 1000) p += filler;
    spread += p + "</p>\n";
  }
  pages.push_back({QStringLiteral("2000 hits, one per 1 KB paragraph"), QStringLiteral("quokka"), spread});
  return pages;
}

int Run(const QString& dir) {
  QDir().mkpath(dir);
  QWebEngineView view;
  view.resize(800, 600);
  view.show();
  HelpPage page(&view);
  PageSearch search(&page);
  int failures = 0;
  std::printf("%-50s %6s %6s %10s %10s %9s %8s %8s\n", "page", "hits", "marks", "wall ms", "cpu ms", "ms/hit",
              "window", "frames");
  const std::vector<Page> pages = Pages();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Page& p = pages[i];
    const QString path = dir + QStringLiteral("/mark%1.htm").arg(i);
    std::ofstream(path.toStdString(), std::ios::binary)
        << "<html><head><meta charset=\"utf-8\"><title>Bench</title></head><body>\n"
        << p.body << "</body></html>\n";
    page.setHelpFile(path);
    QSignalSpy loaded(&page, &HelpPage::loadFinished);
    page.showAnchor(QString());
    if (!loaded.wait(30000)) {
      std::printf("%s: the page did not load\n", qPrintable(p.name));
      ++failures;
      continue;
    }
    // The page's frames and the window's turns are watched during the search.
    page.runScript(
        QStringLiteral("window.__gap = 0; (function () { let last = performance.now();"
                       " const frame = () => { const now = performance.now();"
                       " __gap = Math.max(__gap, now - last); last = now;"
                       " requestAnimationFrame(frame); }; requestAnimationFrame(frame); })(); 1"));
    QElapsedTimer sinceTurn;
    qint64 longestTurn = 0;
    QTimer turns;
    turns.setInterval(5);
    QObject::connect(&turns, &QTimer::timeout,
                     [&] { longestTurn = std::max(longestTurn, sinceTurn.restart()); });
    search.clearStopRequest();
    const double cpu0 = TreeCpuMs();
    QElapsedTimer wall;
    wall.start();
    sinceTurn.start();
    turns.start();
    int hits = -1;
    try {
      hits = search.highlightAll(p.word);
    } catch (const std::exception& e) {
      std::printf("%s: %s\n", qPrintable(p.name), e.what());
    }
    const double ms = wall.nsecsElapsed() / 1e6;
    turns.stop();
    longestTurn = std::max(longestTurn, sinceTurn.elapsed());
    const double cpu = TreeCpuMs() - cpu0;
    const int marks = page.runScript(PageSearch::markCountScript()).toInt();
    const double gap = page.runScript(QStringLiteral("__gap")).toDouble();
    if (hits <= 0 || marks != hits) ++failures;
    std::printf("%-50s %6d %6d %10.0f %10.0f %9.3f %5lld ms %5.0f ms\n", qPrintable(p.name), hits, marks, ms,
                cpu, hits > 0 ? ms / hits : 0.0, static_cast<long long>(longestTurn), gap);
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: markbench DIR\n");
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  Vaskhelp::EngineFlags::addToEnvironment();
  QApplication app(argc, argv);
  return Run(QString::fromLocal8Bit(argv[1]));
}
