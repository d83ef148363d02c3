// The real vaskhelp program, started as its own process in a temporary
// program folder (a copy of the binary beside helphtm/ with the fixture help
// file, index and numbers), watched through its test probe (VASKHELP_PROBE),
// xdotool and the host control file. Runs under Xvfb with openbox.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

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

QString activeWindow() { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); }

// The viewer's top-level window with this caption (its WM_CLASS checked).
QString windowOf(const QString& caption) {
  QString pattern;
  for (QChar c : caption) {
    if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) pattern += '\\';
    pattern += c;
  }
  const QStringList ids = run(QStringLiteral("xdotool"), {"search", "--name", "^" + pattern + "$"}).split('\n', Qt::SkipEmptyParts);
  for (const QString& id : ids)
    if (run(QStringLiteral("xprop"), {"-id", id, "WM_CLASS"}).endsWith(QStringLiteral("\"vaskhelp\", \"Tqzvask_helpf\"")))
      return id;
  return QString();
}

// One viewer in its own program folder.
class Viewer {
 public:
  Viewer() {
    QVERIFY(dir_.isValid());
    program_ = dir_.filePath(QStringLiteral("vaskhelp"));
    QVERIFY(QFile::copy(QStringLiteral(VASKHELP_BINARY), program_));
    QDir().mkpath(dir_.filePath(QStringLiteral("helphtm")));
    for (const char* name : {"vaskhelp.htm", "vaskhelp.idx", "vaskhelp.num"})
      QVERIFY(QFile::copy(QStringLiteral(VIEWER_FIXTURE "/helphtm/") + QLatin1String(name), dir_.filePath(QStringLiteral("helphtm/")) + name));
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

  // Starts the viewer's program file, or another path that leads to it.
  void start(const QStringList& args, const QString& cwd = QString(), const QString& program = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VASKHELP_PROBE"), probe_);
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
    return QTest::qWaitFor([&] { return state().value("topics").toInt() == 6 && !state().value("url").toString().isEmpty(); }, kDeadline);
  }
  bool ended(int timeout = kDeadline) { return proc_.state() == QProcess::NotRunning || proc_.waitForFinished(timeout); }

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
    QTest::newRow("title and file") << QStringList{"Appdemo1_Help", "appdemo1.ini"} << "appdemo1.ini" << "Appdemo1 Help" << true;
    QTest::newRow("one-character title") << QStringList{"X", "x.ini"} << "x.ini" << kVersionCaption << false;
    QTest::newRow("sub folder") << QStringList{"Sub_Test", "sub/a.ini"} << "sub/a.ini" << "Sub Test" << true;
    QTest::newRow("backslashes") << QStringList{"Sub_Test", "sub\\a.ini"} << "sub/a.ini" << "Sub Test" << true;
    QTest::newRow("absolute") << QStringList{"Abs_Test", "@"} << "@" << "Abs Test" << true;
    QTest::newRow("leading backslash") << QStringList{"Abs_Test", "@\\"} << "@" << "Abs Test" << true;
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
  // program folder itself, a name without a trailing separator prefixes them.
  void helpFolderForms_data() {
    QTest::addColumn<QString>("helpdir");
    QTest::addColumn<QString>("prefix");  // where the three files are, relative to the program folder
    QTest::newRow("dot") << "." << "";
    QTest::newRow("no trailing separator") << "docs" << "docs";
  }
  void helpFolderForms() {
    QFETCH(QString, helpdir);
    QFETCH(QString, prefix);
    Viewer v;
    for (const char* ext : {"htm", "idx", "num"})
      QVERIFY(QFile::copy(v.path(QStringLiteral("helphtm/vaskhelp.") + ext), v.path(prefix + "vaskhelp." + ext)));
    QVERIFY(QDir(v.path(QStringLiteral("helphtm"))).removeRecursively());
    const QString file = v.path(QStringLiteral("dir.ini"));
    writeBytes(file, "[options]\r\nhelpdir=" + helpdir.toUtf8() + "\r\n");
    v.start({"Dir_Test", "dir.ini"});
    QVERIFY(v.ready());
    QCOMPARE(v.state().value("url").toString(), QUrl::fromLocalFile(v.path(prefix + "vaskhelp.htm")).toString());
    QVERIFY(!QFile::exists(file));
    // The numbers file was read from there too.
    writeBytes(file, "[options]\r\npleasefind=12\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QStringLiteral("Main_Screen"), kDeadline);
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
    QCOMPARE(v.state().value("url").toString(), QUrl::fromLocalFile(v.path(QStringLiteral("helphtm/vaskhelp.htm"))).toString());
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

  // Clicks and arrow keys in the topic list, as a user does.
  void listSelectionShowsTopics() {
    Viewer v;
    v.start({"List_Test", "list.ini"});
    QVERIFY(v.ready());
    const QString window = windowOf(QStringLiteral("List Test"));
    run("xdotool", {"windowactivate", "--sync", window});
    // Items are 14 pixels high, from the top of the list at 0,4.
    auto clickItem = [&](int row) {
      run("xdotool", {"mousemove", "--window", window, "60", QString::number(4 + 2 + 14 * row + 7), "click", "1"});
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
    QTRY_COMPARE_WITH_TIMEOUT(v.state().value("url").toString(), QUrl::fromLocalFile(v.path("helphtm/vaskhelp.htm")).toString(), kDeadline);
  }

  void goBack() {
    Viewer v;
    v.start({"Back_Test", "back.ini"});
    QVERIFY(v.ready());
    for (const char* topic : {"Intro", "Main Screen"}) {
      writeBytes(v.path(QStringLiteral("back.ini")), QByteArray("[options]\r\npleasefind=") + topic + "\r\n");
      QTRY_COMPARE_WITH_TIMEOUT(v.fragment(), QString::fromLatin1(topic).replace(' ', '_'), kDeadline);
    }
    // The go-back button stands at 484,435 (37 x 25) in the window.
    const QString window = windowOf(QStringLiteral("Back Test"));
    run("xdotool", {"mousemove", "--window", window, "502", "447", "click", "1"});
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
    QTest::newRow("at start-up") << true;
    QTest::newRow("helpdir naming a missing folder") << false;
  }
  void errorBoxOnMissingIndex() {
    QFETCH(bool, atStart);
    Viewer v;
    QString missing;
    if (atStart) {
      QVERIFY(QFile::remove(v.path(QStringLiteral("helphtm/vaskhelp.idx"))));
      missing = v.path(QStringLiteral("helphtm/vaskhelp.idx"));
      v.start({"Error_Test", "err.ini"});
    } else {
      v.start({"Error_Test", "err.ini"});
      QVERIFY(v.ready());
      writeBytes(v.path(QStringLiteral("err.ini")), "[options]\r\nhelpdir=no such folder\\\r\n");
      missing = v.path(QStringLiteral("no such folder/vaskhelp.idx"));
    }
    QString box;
    QVERIFY(QTest::qWaitFor([&] {
      box = run("xdotool", {"search", "--name", "^vaskhelp$"}).section('\n', 0, 0);
      return !box.isEmpty();
    }, kDeadline));
    QString errors;
    QVERIFY(QTest::qWaitFor([&] {
      v.process().waitForReadyRead(50);
      errors += QString::fromLocal8Bit(v.process().readAllStandardError());
      return errors.contains(QStringLiteral("; sorry\n"));
    }, kDeadline));
    QCOMPARE(errors.split('\n').filter("vaskhelp:").value(0), QStringLiteral("vaskhelp: Couldn't load %1; sorry").arg(missing));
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
