// The real vaskhelp program, started as its own process in a temporary
// program folder (a copy of the binary beside helphtm/ with the fixture help
// file, index and numbers), watched through its test probe (VASKHELP_PROBE),
// xdotool and the host control file. Runs under Xvfb with openbox.
#include "hostchannel/hostcontrolkeys.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kDeadline = 20000;
const QString kVersionCaption = QStringLiteral("vaskhelp (qt6:x11:11/12/2007)");

void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The resident memory in kB of a process and all its descendants (the web
// engine's helper processes), from /proc.
qint64 treeResidentKb(qint64 root) {
  std::multimap<qint64, qint64> children;  // by parent
  for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = name.toLongLong(&isPid);
    if (!isPid) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    // "pid (comm) state ppid ...": the name may hold blanks and parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1) children.emplace(fields[1].toLongLong(), pid);
  }
  qint64 total = 0;
  QList<qint64> pending{root};
  while (!pending.isEmpty()) {
    const qint64 pid = pending.takeLast();
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
      for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) total += line.mid(6).trimmed().split(' ').value(0).toLongLong();
    for (auto [it, end] = children.equal_range(pid); it != end; ++it) pending.append(it->second);
  }
  return total;
}

// One control file of the soak: a valid request, garbage lines, huge values,
// binary bytes, or a valid request cut short. None names an index file or
// asks to close, and each keeps the 4 ms poll interval.
QByteArray soakControlFile(QRandomGenerator& random) {
  static const char* const topics[] = {
      "Intro", "Main Screen", "Demo Appdemo1 Operation", "A  B", "Nowhere", "12", "3", "0", "-4"};
  auto valid = [&] {
    QByteArray text = "[options]\r\ntimer_interval=4\r\n";
    if (random.bounded(2)) text += QByteArray("pleasefind=") + topics[random.bounded(9)] + "\r\n";
    if (random.bounded(4) == 0)
      text += "top=" + QByteArray::number(random.bounded(400)) +
              "\r\nleft=" + QByteArray::number(random.bounded(400)) +
              "\r\nheight=" + QByteArray::number(300 + random.bounded(400)) +
              "\r\nwidth=" + QByteArray::number(400 + random.bounded(400)) + "\r\n";
    if (random.bounded(8) == 0)
      text += random.bounded(2) ? "helpnumb=vaskhelp.num\r\n" : "helpnumb=missing.num\r\n";
    return text;
  };
  QByteArray text;
  switch (random.bounded(5)) {
    case 0: return valid();
    case 1:  // lines of printable garbage, some in the section
      text = random.bounded(2) ? "[options]\r\n" : "[elsewhere]\r\n";
      for (int line = random.bounded(20); line > 0; --line) {
        QByteArray key = "g_";
        for (int i = random.bounded(12); i > 0; --i) key += char('a' + random.bounded(26));
        QByteArray value;
        for (int i = random.bounded(80); i > 0; --i) value += char(' ' + random.bounded(95));
        text += key + (random.bounded(4) ? "=" : "") + value + (random.bounded(3) ? "\r\n" : "\n");
      }
      return text + "timer_interval=4\r\n";
    case 2:  // huge values: bounds past any screen, a find text of 100,000-200,000 characters
      text =
          "[options]\r\ntimer_interval=4\r\ntop=99999999999\r\nleft=-2147483648\r\nwidth="
          "4294967296\r\nheight=0x7FFFFFFF\r\n";
      text += "pleasefind=" +
              (random.bounded(2) ? QByteArray(100000 + random.bounded(100000), 'W') : QByteArray(50, '9')) +
              "\r\n";
      return text;
    case 3:  // binary
      text.resize(random.bounded(4096));
      for (char& c : text) c = char(random.bounded(256));
      return text;
    default:  // cut short
      text = valid();
      return text.left(random.bounded(int(text.size()) + 1));
  }
}

QString activeWindow() { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); }

// The viewer's top-level windows with this caption (their WM_CLASS checked).
QStringList windowsOf(const QString& caption) {
  QString pattern;
  for (QChar c : caption) {
    if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) pattern += '\\';
    pattern += c;
  }
  const QStringList ids = run(QStringLiteral("xdotool"), {"search", "--name", "^" + pattern + "$"})
                              .split('\n', Qt::SkipEmptyParts);
  QStringList found;
  for (const QString& id : ids)
    if (run(QStringLiteral("xprop"), {"-id", id, "WM_CLASS"})
            .endsWith(QStringLiteral("\"vaskhelp\", \"Tqzvask_helpf\"")))
      found.append(id);
  return found;
}

QString windowOf(const QString& caption) { return windowsOf(caption).value(0); }

// The size of a top-level window without the window manager's frame.
QSize clientSizeOf(const QString& window) {
  const QStringList lines = run(QStringLiteral("xwininfo"), {"-id", window}).split('\n');
  auto field = [&](const QString& name) {
    for (const QString& line : lines)
      if (line.trimmed().startsWith(name)) return line.section(':', 1).trimmed().toInt();
    return -1;
  };
  return QSize(field(QStringLiteral("Width:")), field(QStringLiteral("Height:")));
}

// The outer size of a top-level window: its own size (xwininfo) and the
// window manager's frame around it (_NET_FRAME_EXTENTS: left, right, top,
// bottom); invalid while the frame is not known.
QSize outerSizeOf(const QString& window) {
  const QStringList extents = run(QStringLiteral("xprop"), {"-id", window, "_NET_FRAME_EXTENTS"})
                                  .section('=', 1)
                                  .split(',', Qt::SkipEmptyParts);
  if (extents.size() != 4) return QSize();
  return clientSizeOf(window) + QSize(extents[0].trimmed().toInt() + extents[1].trimmed().toInt(),
                                      extents[2].trimmed().toInt() + extents[3].trimmed().toInt());
}

using EnvironmentEdit = std::function<void(QProcessEnvironment&)>;

// One viewer in its own program folder.
class Viewer {
 public:
  Viewer() {
    QVERIFY(dir_.isValid());
    program_ = dir_.filePath(QStringLiteral("vaskhelp"));
    QVERIFY(QFile::copy(QStringLiteral(VASKHELP_BINARY), program_));
    QDir().mkpath(dir_.filePath(QStringLiteral("helphtm")));
    for (const char* name : {"vaskhelp.htm", "vaskhelp.idx", "vaskhelp.num"})
      QVERIFY(QFile::copy(QStringLiteral(VIEWER_FIXTURE "/helphtm/") + QLatin1String(name),
                          dir_.filePath(QStringLiteral("helphtm/")) + name));
    probe_ = dir_.filePath(QStringLiteral("probe.json"));
  }
  ~Viewer() {
    if (proc_.state() != QProcess::NotRunning) {
      proc_.kill();
      proc_.waitForFinished(5000);
    }
  }
  QString path(const QString& name) const { return dir_.filePath(name); }
  QProcess& process() { return proc_; }

  QString program() const { return program_; }
  // The viewer's configuration folder ($XDG_CONFIG_HOME).
  QString configFolder() const { return dir_.filePath(QStringLiteral("config")); }

  // Starts the viewer's program file, or another path that leads to it.
  void start(const QStringList& args, const QString& cwd = QString(), const QString& program = QString(),
             const EnvironmentEdit& editEnvironment = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VASKHELP_PROBE"), probe_);
    // What the viewer remembers between runs stays in its folder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder());
    if (editEnvironment) editEnvironment(env);
    proc_.setProcessEnvironment(env);
    proc_.setWorkingDirectory(cwd.isEmpty() ? dir_.path() : cwd);
    proc_.setReadChannel(QProcess::StandardError);
    proc_.start(program.isEmpty() ? program_ : program, args);
    QVERIFY(proc_.waitForStarted());
  }
  QJsonObject state() const {
    QFile f(probe_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
  }
  QString fragment() const { return QUrl(state().value("url").toString()).fragment(QUrl::FullyDecoded); }
  // Waits for the page to show and the list to be loaded.
  bool ready() {
    return QTest::qWaitFor(
        [&] { return state().value("topics").toInt() == 6 && !state().value("url").toString().isEmpty(); },
        kDeadline);
  }
  bool ended(int timeout = kDeadline) {
    return proc_.state() == QProcess::NotRunning || proc_.waitForFinished(timeout);
  }

 private:
  QTemporaryDir dir_;
  QString program_;
  QString probe_;
  QProcess proc_;
};

}  // namespace

class ProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void commandLineForms_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("control");  // relative to the program folder, or "@" for another folder
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("elsewhere");  // started from another current folder
    QTest::newRow("no arguments") << QStringList{} << "vaskhelp.ini" << kVersionCaption << false;
    QTest::newRow("title and file") << QStringList{"Appdemo1_Help", "appdemo1.ini"} << "appdemo1.ini"
                                    << "Appdemo1 Help" << true;
    QTest::newRow("one-character title") << QStringList{"X", "x.ini"} << "x.ini" << kVersionCaption << false;
    QTest::newRow("sub folder") << QStringList{"Sub_Test", "sub/a.ini"} << "sub/a.ini"
                                << "Sub Test" << true;
    QTest::newRow("backslashes") << QStringList{"Sub_Test", "sub\\a.ini"} << "sub/a.ini"
                                 << "Sub Test" << true;
    QTest::newRow("absolute") << QStringList{"Abs_Test", "@"} << "@"
                              << "Abs Test" << true;
    QTest::newRow("leading backslash") << QStringList{"Abs_Test", "@\\"} << "@"
                                       << "Abs Test" << true;
  }
  void commandLineForms() {
    QFETCH(QStringList, args);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(bool, elsewhere);
    Viewer v;
    QTemporaryDir other;
    const QString absolute = other.filePath(QStringLiteral("abs.ini"));
    const QString file = control == QLatin1String("@") ? absolute : v.path(control);
    if (args.size() > 1 && args[1] == QLatin1String("@")) args[1] = absolute;
    if (args.size() > 1 && args[1] == QLatin1String("@\\")) args[1] = QString(absolute).replace('/', '\\');
    // A find request waiting at start-up is shown and stays on screen.
    writeBytes(file, "[options]\r\npleasefind=Main Screen\r\ntimer_interval=250\r\n");
    v.start(args, elsewhere ? other.path() : QString());
    QVERIFY(v.ready());
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("caption").toString(), caption, kDeadline);
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
    QCOMPARE(v.state().value("interval").toInt(), 250);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(v.state().value("label").toString(), QString());
    QCOMPARE(v.state().value("pid").toInteger(), v.process().processId());
    // The window's X11 identity.
    QVERIFY(!windowOf(caption).isEmpty());
  }

  // The help folder is joined to the file names as it is written: "." is the
  // program folder itself, a name without a trailing separator names that
  // folder when there is one, and prefixes the file names when there is
  // none.
  void helpFolderForms_data() {
    QTest::addColumn<QString>("helpdir");
    QTest::addColumn<QString>("prefix");  // where the three files are, relative to the program folder
    QTest::newRow("dot") << "."
                         << "";
    QTest::newRow("no trailing separator") << "docs"
                                           << "docs";
    QTest::newRow("a folder without its separator") << "help-html"
                                                    << "help-html/";
  }
  void helpFolderForms() {
    QFETCH(QString, helpdir);
    QFETCH(QString, prefix);
    Viewer v;
    QVERIFY(QDir().mkpath(v.path(prefix + ".")));
    for (const char* ext : {"htm", "idx", "num"})
      QVERIFY(
          QFile::copy(v.path(QStringLiteral("helphtm/vaskhelp.") + ext), v.path(prefix + "vaskhelp." + ext)));
    QVERIFY(QDir(v.path(QStringLiteral("helphtm"))).removeRecursively());
    const QString file = v.path(QStringLiteral("dir.ini"));
    writeBytes(file, "[options]\r\nhelpdir=" + helpdir.toUtf8() + "\r\n");
    v.start({"Dir_Test", "dir.ini"});
    QVERIFY(v.ready());
    QCOMPARE(v.state().value("url").toString(),
             QUrl::fromLocalFile(v.path(prefix + "vaskhelp.htm")).toString());
    QVERIFY(!QFile::exists(file));
    // The numbers file was read from there too.
    writeBytes(file, "[options]\r\npleasefind=12\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
  }

  // The kit as it is installed: its own help, index and numbers file (the
  // numbers file has LF line ends). The host asks for topic 7, and the
  // viewer shows the topic that says it is number 7.
  void kitsOwnHelpAndNumbers() {
    Viewer v;
    for (const char* name : {"vaskhelp.htm", "vaskhelp.idx", "vaskhelp.num"}) {
      const QString installed = v.path(QStringLiteral("helphtm/")) + name;
      QVERIFY(QFile::remove(installed));
      QVERIFY(QFile::copy(QStringLiteral(KIT_HELP_DIR "/") + name, installed));
    }
    QFile numbers(QStringLiteral(KIT_HELP_DIR "/vaskhelp.num"));
    QVERIFY(numbers.open(QIODevice::ReadOnly));
    QVERIFY(!numbers.readAll().contains('\r'));
    QFile help(QStringLiteral(KIT_HELP_DIR "/vaskhelp.htm"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QByteArray html = help.readAll();
    const QByteArray anchor = "<a name=\"Context-Sensitive_HTML_Help\">";
    const qsizetype topic = html.indexOf(anchor);
    QVERIFY(topic >= 0);
    const qsizetype said = html.indexOf("This topic is number 7.", topic);
    QVERIFY(said > topic && said < html.indexOf("<h1", topic + anchor.size()));

    v.start({"Kit_Help", "kit.ini"});
    QVERIFY(QTest::qWaitFor(
        [&] {
          return v.state().value("topics").toInt() > 40 && !v.state().value("url").toString().isEmpty();
        },
        kDeadline));
    writeBytes(v.path(QStringLiteral("kit.ini")), "[options]\r\npleasefind=7\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Context-Sensitive_HTML_Help"), kDeadline);
  }

  // Started through a symbolic link in another folder, the viewer finds its
  // help folder and control file beside the program file itself.
  void startedThroughASymbolicLink() {
    Viewer v;
    QTemporaryDir other;
    const QString link = other.filePath(QStringLiteral("vaskhelp"));
    QVERIFY(QFile::link(v.program(), link));
    v.start({"Link_Test", "link.ini"}, other.path(), link);
    QVERIFY(v.ready());
    QCOMPARE(v.state().value("url").toString(),
             QUrl::fromLocalFile(v.path(QStringLiteral("helphtm/vaskhelp.htm"))).toString());
    writeBytes(v.path(QStringLiteral("link.ini")), "[options]\r\npleasefind=12\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
    QVERIFY(!QFile::exists(v.path(QStringLiteral("link.ini"))));
  }

  void hostRequestsAndCloseOneTickLater() {
    Viewer v;
    v.start({"Host_Test", "host.ini"});
    QVERIFY(v.ready());
    const QString file = v.path(QStringLiteral("host.ini"));
    writeBytes(file, "[options]\r\npleasefind=Demo Appdemo1 Operation\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Demo_Appdemo1_Operation"), kDeadline);
    QVERIFY(!QFile::exists(file));
    writeBytes(file, "[options]\r\npleasefind=12\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
    // A close request takes effect on the tick after the one that read it.
    writeBytes(file, "[options]\r\nclose=1\r\n");
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(file); }, kDeadline));
    QElapsedTimer taken;
    taken.start();
    QVERIFY(v.ended());
    QVERIFY2(taken.elapsed() > 500, qPrintable(QString::number(taken.elapsed())));
    QVERIFY2(taken.elapsed() < 2500, qPrintable(QString::number(taken.elapsed())));
    QCOMPARE(v.process().exitStatus(), QProcess::NormalExit);
  }

  // A FIFO or a device named as the numbers file is skipped: the viewer goes
  // on answering its host (no writer of the FIFO is waited for, /dev/zero is
  // not read), then ends on the close request.
  void fifoAndDeviceAsNumbersFile() {
    Viewer v;
    const QString fifo = v.path(QStringLiteral("numbers.fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    v.start({"Fifo_Test", "fifo.ini"});
    QVERIFY(v.ready());
    const QString file = v.path(QStringLiteral("fifo.ini"));
    const QString toRoot =
        QStringLiteral("../").repeated(QDir(v.path(QStringLiteral("helphtm"))).absolutePath().count('/'));
    for (const QString& numbers : {QStringLiteral("../numbers.fifo"), toRoot + "dev/zero"}) {
      writeBytes(file, "[options]\r\nhelpnumb=" + numbers.toUtf8() + "\r\npleasefind=Intro\r\n");
      QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Intro"), kDeadline);
      writeBytes(file, "[options]\r\npleasefind=Main Screen\r\n");
      QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
      QCOMPARE(v.state().value("topics").toInt(), 6);
    }
    writeBytes(file, "[options]\r\nclose=1\r\n");
    QVERIFY(v.ended());
    QCOMPARE(v.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(v.process().exitCode(), 0);
  }

  // Control files at random instants while the viewer polls every 4 ms. The
  // viewer survives them all, ends on the close request, and its memory (its
  // process and the web engine's) grows by no more than 50 MB. Runs only
  // when VASKHELP_SOAK_FILES gives the number of files (the viewer_soak test
  // writes 1,000; bench/README.md has a run of 10,000); VASKHELP_SOAK_SEED
  // repeats a run.
  void soakOfControlFiles() {
    const int files = qEnvironmentVariableIntValue("VASKHELP_SOAK_FILES");
    if (files <= 0) QSKIP("VASKHELP_SOAK_FILES is not set");
    const quint32 seed = qEnvironmentVariableIsSet("VASKHELP_SOAK_SEED")
                             ? qEnvironmentVariable("VASKHELP_SOAK_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    qInfo("soak: %d files, seed %u", files, seed);
    QRandomGenerator random(seed);
    Viewer v;
    const QString file = v.path(QStringLiteral("soak.ini"));
    writeBytes(file, "[options]\r\ntimer_interval=4\r\n");
    v.start({"Soak_Test", "soak.ini"});
    QVERIFY(v.ready());
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("interval").toInt(), 4, kDeadline);
    QTest::qWait(2000);
    const qint64 before = treeResidentKb(v.process().processId());
    for (int i = 0; i < files; ++i) {
      writeBytes(file, soakControlFile(random));
      QThread::usleep(random.bounded(10000));
      if (i % 1000 == 999)
        qInfo("soak: %d files, resident memory %lld kB", i + 1, treeResidentKb(v.process().processId()));
      QCOMPARE(v.process().state(), QProcess::Running);
    }
    QVERIFY2(QTest::qWaitFor([&] { return !QFile::exists(file); }, kDeadline),
             qPrintable(QJsonDocument(v.state()).toJson(QJsonDocument::Compact).left(2000)));
    QTest::qWait(2000);
    QCOMPARE(v.process().state(), QProcess::Running);
    const qint64 after = treeResidentKb(v.process().processId());
    qInfo("soak: resident memory %lld kB before, %lld kB after", before, after);
    writeBytes(file, "[options]\r\nclose=1\r\n");
    QVERIFY(v.ended());
    QCOMPARE(v.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(v.process().exitCode(), 0);
    QVERIFY2(after - before <= 50 * 1024, qPrintable(QStringLiteral("%1 kB more").arg(after - before)));
  }

  // Clicks and arrow keys in the topic list, as a user does.
  void listSelectionShowsTopics() {
    Viewer v;
    v.start({"List_Test", "list.ini"});
    QVERIFY(v.ready());
    const QString window = windowOf(QStringLiteral("List Test"));
    run("xdotool", {"windowactivate", "--sync", window});
    // Items are 14 pixels high, from the top of the list at 0,4, below the
    // topic filter (25 pixels and a gap of 2).
    auto clickItem = [&](int row) {
      run("xdotool",
          {"mousemove", "--window", window, "60", QString::number(4 + 2 + 27 + 14 * row + 7), "click", "1"});
    };
    clickItem(0);
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Intro"), kDeadline);
    run("xdotool", {"key", "Down"});
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
    run("xdotool", {"key", "Down"});
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Demo_Appdemo1_Operation"), kDeadline);
    run("xdotool", {"key", "Up"});
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
    clickItem(3);  // two blanks, two underscores
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("A__B"), kDeadline);
    clickItem(4);  // the empty item shows the top
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("url").toString(),
                              QUrl::fromLocalFile(v.path("helphtm/vaskhelp.htm")).toString(), kDeadline);
  }

  // The reader's keys in the real window: Ctrl+L and the filter, Enter
  // there; Ctrl+F, a search, and F3 / Shift+F3 with the current hit's
  // position beside the count.
  void readerKeys() {
    Viewer v;
    v.start({"Reader_Test", "reader.ini"});
    QVERIFY(v.ready());
    const QString window = windowOf(QStringLiteral("Reader Test"));
    run("xdotool", {"windowactivate", "--sync", window});
    run("xdotool", {"key", "ctrl+l"});
    run("xdotool", {"type", "--delay", "20", "MAIN"});
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("filter").toString(), QStringLiteral("MAIN"), kDeadline);
    QCOMPARE(v.state().value("hiddenTopics").toInt(), 3);
    QCOMPARE(v.state().value("topics").toInt(), 6);
    run("xdotool", {"key", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
    run("xdotool", {"key", "ctrl+l", "Escape"});
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("hiddenTopics").toInt(), 0, kDeadline);
    QVERIFY(!v.state().contains(QStringLiteral("filter")));

    run("xdotool", {"key", "ctrl+f"});
    run("xdotool", {"type", "--delay", "20", "needle"});
    run("xdotool", {"key", "Return"});
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("label").toString(), QStringLiteral("5 found"), kDeadline);
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("position").toString(), QStringLiteral("5 of 5"), kDeadline);
    // From the search box, the count staying; then from the topic list (the
    // Ctrl of Ctrl+L, a key in the box, clears the count there).
    for (const auto& [keys, position] : {std::pair{"F3", "1 of 5"}, std::pair{"F3", "2 of 5"}}) {
      run("xdotool", {"key", QLatin1String(keys)});
      QTRY_COMPARE_WITH_TIMEOUT(v.state().value("position").toString(), QLatin1String(position), kDeadline);
      QCOMPARE(v.state().value("label").toString(), QStringLiteral("5 found"));
    }
    run("xdotool", {"key", "ctrl+l", "Tab"});
    for (const char* position : {"1 of 5", "5 of 5", "4 of 5"}) {
      run("xdotool", {"key", "shift+F3"});
      QTRY_COMPARE_WITH_TIMEOUT(v.state().value("position").toString(), QLatin1String(position), kDeadline);
    }
    QCOMPARE(v.state().value("marks").toInt(), 5);
  }

  // The window opens at a size to read help in; the size it had when it
  // closed comes back in the next run of that title, from the user's
  // configuration folder; bounds the host asks for win.
  void windowRememberedPerTitle() {
    Viewer v;
    const QString file = v.path(QStringLiteral("mem.ini"));
    auto startAndWait = [&] {
      v.start({"Memory_Test", "mem.ini"});
      QVERIFY(v.ready());
      QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(file); }, kDeadline));
    };
    auto closeViewer = [&] {
      writeBytes(file, "[options]\r\nclose=1\r\n");
      QVERIFY(v.ended());
      QCOMPARE(v.process().exitCode(), 0);
    };
    writeBytes(file, "[options]\r\ntimer_interval=100\r\n");
    startAndWait();
    QTRY_COMPARE_WITH_TIMEOUT(clientSizeOf(windowOf(QStringLiteral("Memory Test"))), QSize(960, 720),
                              kDeadline);
    writeBytes(file, "[options]\r\nwidth=700\r\nheight=500\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(outerSizeOf(windowOf(QStringLiteral("Memory Test"))), QSize(700, 500),
                              kDeadline);
    closeViewer();
    QVERIFY(QFile::exists(v.configFolder() + QStringLiteral("/vaskhelp/windows.ini")));

    writeBytes(file, "[options]\r\ntimer_interval=100\r\n");
    startAndWait();
    QTRY_COMPARE_WITH_TIMEOUT(outerSizeOf(windowOf(QStringLiteral("Memory Test"))), QSize(700, 500),
                              kDeadline);
    closeViewer();

    writeBytes(file, "[options]\r\ntimer_interval=100\r\nwidth=800\r\nheight=600\r\n");
    startAndWait();
    QTRY_COMPARE_WITH_TIMEOUT(outerSizeOf(windowOf(QStringLiteral("Memory Test"))), QSize(800, 600),
                              kDeadline);
    closeViewer();
  }

  void goBack() {
    Viewer v;
    v.start({"Back_Test", "back.ini"});
    QVERIFY(v.ready());
    for (const char* topic : {"Intro", "Main Screen"}) {
      writeBytes(v.path(QStringLiteral("back.ini")), QByteArray("[options]\r\npleasefind=") + topic + "\r\n");
      QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QString::fromLatin1(topic).replace(' ', '_'), kDeadline);
    }
    // The go-back button stands at 484,435 (37 x 25) in the window as drawn
    // (647 x 466), and keeps its distance to the right and bottom edges.
    const QString window = windowOf(QStringLiteral("Back Test"));
    const QSize size = clientSizeOf(window);
    run("xdotool", {"mousemove", "--window", window, QString::number(502 + size.width() - 647),
                    QString::number(447 + size.height() - 466), "click", "1"});
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Intro"), kDeadline);
  }

  void secondInstanceRaisesTheFirst() {
    Viewer first;
    // A long poll interval: the first viewer does not take the file soon.
    writeBytes(first.path(QStringLiteral("same.ini")), "[options]\r\ntimer_interval=60000\r\n");
    first.start({"Same_Title", "same.ini"});
    QVERIFY(first.ready());
    const QString firstWindow = windowOf(QStringLiteral("Same Title"));
    QVERIFY(!firstWindow.isEmpty());

    Viewer other;
    other.start({"Other_Title", "other.ini"});
    QVERIFY(other.ready());
    const QString otherWindow = windowOf(QStringLiteral("Other Title"));
    run("xdotool", {"windowactivate", otherWindow});
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), otherWindow, kDeadline);

    // Same title in other letter case, same program folder and control file.
    const QString file = first.path(QStringLiteral("same.ini"));
    writeBytes(file, "[options]\r\npleasefind=Intro\r\n");
    QProcess second;
    second.start(first.path(QStringLiteral("vaskhelp")), {"same_TITLE", "same.ini"});
    QVERIFY(second.waitForFinished(kDeadline));
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), firstWindow, kDeadline);
    QVERIFY(QFile::exists(file));
    QCOMPARE(first.process().state(), QProcess::Running);
    QCOMPARE(first.fragment(), QString());
  }

  // Two viewers of one title started at nearly the same time: one of them
  // hands over to the other, and one window is left.
  void racingStartsLeaveOneWindow_data() {
    QTest::addColumn<int>("delayMs");
    QTest::newRow("together") << 0;
    QTest::newRow("150 ms apart") << 150;
  }
  void racingStartsLeaveOneWindow() {
    QFETCH(int, delayMs);
    Viewer first;
    QProcess second;
    second.setWorkingDirectory(first.path(QString()));
    first.start({"Race_Title", "race.ini"});
    QThread::msleep(static_cast<unsigned long>(delayMs));
    second.start(first.program(), {"race_title", "race.ini"});
    QVERIFY(second.waitForStarted());
    auto running = [&] {
      return int(first.process().state() != QProcess::NotRunning) +
             int(second.state() != QProcess::NotRunning);
    };
    QTRY_COMPARE_WITH_TIMEOUT(running(), 1, kDeadline);
    QTRY_COMPARE_WITH_TIMEOUT(windowsOf(QStringLiteral("Race Title")).size(), 1, kDeadline);
    // The one that ended did so normally, having handed over.
    QProcess& ended = first.process().state() == QProcess::NotRunning ? first.process() : second;
    QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.exitCode(), 0);
    QCOMPARE(windowsOf(QStringLiteral("Race Title")).size(), 1);
    second.kill();
    second.waitForFinished(5000);
  }

  // In a Wayland session the viewer still opens an X11 window (through
  // XWayland), where the hand-over can find it.
  void waylandSessionUsesX11() {
    Viewer v;
    v.start({"Wayland_Test", "w.ini"}, QString(), QString(), [](QProcessEnvironment& env) {
      env.remove(QStringLiteral("QT_QPA_PLATFORM"));
      env.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
      env.remove(QStringLiteral("XDG_SESSION_DESKTOP"));
      env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
      env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("no-such-wayland-display"));
    });
    QVERIFY(v.ready());
    QVERIFY(!windowOf(QStringLiteral("Wayland Test")).isEmpty());
  }

  // Bounds in the control file are the outer window's, frame included, at
  // start-up as later; they are kept within the screen and above the
  // smallest size.
  void boundsSetTheOuterWindow_data() {
    QTest::addColumn<QByteArray>("bounds");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QSize>("outer");
    QTest::newRow("at start-up") << QByteArray("width=700\r\nheight=500") << true << QSize(700, 500);
    QTest::newRow("at start-up, too narrow")
        << QByteArray("width=100\r\nheight=400") << true << QSize(500, 400);
    QTest::newRow("at start-up, too short")
        << QByteArray("width=600\r\nheight=20") << true << QSize(600, 350);
    QTest::newRow("at start-up, beyond the screen")
        << QByteArray("width=40000\r\nheight=40000") << true << QSize(1280, 1024);
    QTest::newRow("later") << QByteArray("width=700\r\nheight=500") << false << QSize(700, 500);
    QTest::newRow("later, beyond the screen")
        << QByteArray("width=40000\r\nheight=40000") << false << QSize(1280, 1024);
  }
  void boundsSetTheOuterWindow() {
    QFETCH(QByteArray, bounds);
    QFETCH(bool, atStart);
    QFETCH(QSize, outer);
    Viewer v;
    const QString file = v.path(QStringLiteral("bounds.ini"));
    if (atStart) writeBytes(file, "[options]\r\ntop=0\r\nleft=0\r\n" + bounds + "\r\n");
    v.start({"Bounds_Test", "bounds.ini"});
    QVERIFY(v.ready());
    if (!atStart) writeBytes(file, "[options]\r\ntop=0\r\nleft=0\r\n" + bounds + "\r\n");
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(file); }, kDeadline));
    const QString window = windowOf(QStringLiteral("Bounds Test"));
    QVERIFY(!window.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(outerSizeOf(window), outer, kDeadline);
  }

  // Only the first section of a name counts: a close request in a later
  // [Options] section is not read.
  void repeatedSectionIsSkipped() {
    Viewer v;
    const QString file = v.path(QStringLiteral("dup.ini"));
    writeBytes(file, "[options]\r\ntimer_interval=100\r\n");
    v.start({"Dup_Test", "dup.ini"});
    QVERIFY(v.ready());
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("interval").toInt(), 100, kDeadline);
    writeBytes(file, "[options]\r\npleasefind=Intro\r\n[Options]\r\nclose=1\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Intro"), kDeadline);
    QVERIFY(!QFile::exists(file));
    // A close request would have ended it on the next tick.
    QVERIFY(!v.ended(2000));
  }

  // --help and --version answer on standard output before any window, so
  // they need no display.
  // --help begins with the usage line and names every key of the control
  // file; --version is one line.
  void helpAndVersion_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("answer");
    QTest::newRow("help") << "--help"
                          << "usage: vaskhelp [title [control-file]]\n";
    QTest::newRow("version") << "--version"
                             << "vaskhelp " KIT_VERSION "\n";
  }
  void helpAndVersion() {
    QFETCH(QString, option);
    QFETCH(QString, answer);
    const bool help = option == QLatin1String("--help");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VASKHELP_BINARY), {option});
    QVERIFY(p.waitForFinished(kDeadline));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (help) {
      QVERIFY2(out.startsWith(answer), qPrintable(out));
      using namespace Vaskhelp::HostControl;
      for (const char* key : {helpFolderKey, helpFileKey, indexFileKey, numbersFileKey, topKey, leftKey,
                              heightKey, widthKey, findKey, closeKey, pollIntervalKey})
        QVERIFY2(out.contains(QLatin1String(key)), key);
    } else {
      QCOMPARE(out, answer);
    }
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
  }

  // The web engine's start-up lines reach standard error only when the
  // user's logging rules ask for them.
  void webEngineStartUpLinesOnlyWhenAsked_data() {
    QTest::addColumn<QString>("rules");  // "-" for none set
    QTest::addColumn<bool>("shown");
    QTest::newRow("no rules") << "-" << false;
    QTest::newRow("asked for") << "qt.webenginecontext.info=true" << true;
  }
  void webEngineStartUpLinesOnlyWhenAsked() {
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    Viewer v;
    v.start({"Log_Test", "log.ini"}, QString(), QString(), [&](QProcessEnvironment& env) {
      if (rules == QLatin1String("-"))
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
      else
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    });
    QVERIFY(v.ready());
    // The web engine reports when its first page is made, before the page shows.
    const QString errors = QString::fromLocal8Bit(v.process().readAllStandardError());
    QCOMPARE(errors.contains(QStringLiteral("qt.webenginecontext")), shown);
  }

  // A find request raises the viewer and brings it to the foreground on the
  // ticks after it.
  void findRequestBringsTheViewerForward() {
    Viewer v;
    writeBytes(v.path(QStringLiteral("fwd.ini")), "[options]\r\ntimer_interval=200\r\n");
    v.start({"Forward_Test", "fwd.ini"});
    QVERIFY(v.ready());
    const QString window = windowOf(QStringLiteral("Forward Test"));
    Viewer other;
    other.start({"Other_Title", "other.ini"});
    QVERIFY(other.ready());
    const QString otherWindow = windowOf(QStringLiteral("Other Title"));
    run("xdotool", {"windowactivate", otherWindow});
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), otherWindow, kDeadline);
    writeBytes(v.path(QStringLiteral("fwd.ini")), "[options]\r\npleasefind=Intro\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Intro"), kDeadline);
    QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), window, kDeadline);
  }

  void errorBoxOnMissingIndex_data() {
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QString>("index");  // the index named by the host: none, a FIFO, or /dev/zero
    QTest::newRow("at start-up") << true << QString();
    QTest::newRow("helpdir naming a missing folder") << false << QString();
    QTest::newRow("helpidx naming a FIFO") << false << "index.fifo";
    QTest::newRow("helpidx naming /dev/zero") << false << "/dev/zero";
  }
  void errorBoxOnMissingIndex() {
    QFETCH(bool, atStart);
    QFETCH(QString, index);
    Viewer v;
    QString missing;
    if (atStart) {
      QVERIFY(QFile::remove(v.path(QStringLiteral("helphtm/vaskhelp.idx"))));
      missing = v.path(QStringLiteral("helphtm/vaskhelp.idx"));
      v.start({"Error_Test", "err.ini"});
    } else if (index.isEmpty()) {
      v.start({"Error_Test", "err.ini"});
      QVERIFY(v.ready());
      writeBytes(v.path(QStringLiteral("err.ini")), "[options]\r\nhelpdir=no such folder\\\r\n");
      missing = v.path(QStringLiteral("no such folder/vaskhelp.idx"));
    } else {
      // The index is neither waited for nor read without end: the error path.
      missing = QFileInfo(index).isAbsolute() ? index : v.path(QStringLiteral("helphtm/") + index);
      if (!QFileInfo(index).isAbsolute()) QCOMPARE(::mkfifo(QFile::encodeName(missing).constData(), 0600), 0);
      v.start({"Error_Test", "err.ini"});
      QVERIFY(v.ready());
      const QFileInfo info(missing);
      writeBytes(v.path(QStringLiteral("err.ini")), "[options]\r\nhelpdir=" + info.path().toUtf8() +
                                                        "/\r\nhelpidx=" + info.fileName().toUtf8() + "\r\n");
    }
    QString box;
    QVERIFY(QTest::qWaitFor(
        [&] {
          box = run("xdotool", {"search", "--name", "^vaskhelp$"}).section('\n', 0, 0);
          return !box.isEmpty();
        },
        kDeadline));
    QString errors;
    QVERIFY(QTest::qWaitFor(
        [&] {
          v.process().waitForReadyRead(50);
          errors += QString::fromLocal8Bit(v.process().readAllStandardError());
          return errors.contains(QStringLiteral("; sorry\n"));
        },
        kDeadline));
    QCOMPARE(errors.split('\n').filter("vaskhelp:").value(0),
             QStringLiteral("vaskhelp: Couldn't load %1; sorry").arg(missing));
    QCOMPARE(v.process().state(), QProcess::Running);
    // OK closes the box, and the viewer ends.
    run("xdotool", {"windowactivate", "--sync", box});
    run("xdotool", {"key", "--clearmodifiers", "Return"});
    QVERIFY(v.ended());
    QCOMPARE(v.process().exitStatus(), QProcess::NormalExit);
  }
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
