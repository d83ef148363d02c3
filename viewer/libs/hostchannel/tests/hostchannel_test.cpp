// The host control channel on its own: what a control file asks for, the
// file's deletion, and the poll timer's ticks.
#include "hostchannel/hostchannel.h"

#include "hostchannel/hostcontrolkeys.h"
#include "util/filenames.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

using Vaskhelp::HelpFilePaths;
using Vaskhelp::HostChannel;
namespace HostControl = Vaskhelp::HostControl;

// Drives one channel by hand: a test writes the control file, calls poll(), tick() or start()
// itself and checks the signals. The signals reach their spies and lambdas inside the call that
// emits them, so counts can be checked on the next line without an event loop. Only
// theTimerPolls() lets the real timer fire.
class HostChannelTest : public QObject {
  Q_OBJECT

 private:
  // Declared before channel_, so that the folder also outlives the channel when the members are
  // destroyed.
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<HostChannel> channel_;
  QString controlFile() const { return dir_->filePath(QStringLiteral("host.ini")); }
  // The file is closed, and so flushed, when the local QFile goes out of scope, so a poll() right
  // after the call sees all the bytes. A failed QVERIFY here leaves only this helper; the test
  // goes on, already marked as failed.
  void write(const QByteArray& bytes) {
    QFile file(controlFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // The timer is private to the channel, so it is found by its object name among the channel's
  // children. If that name changes, this returns null and the tests that use the result crash.
  QTimer* pollTimer() const { return channel_->findChild<QTimer*>(QStringLiteral("Timer_IPC")); }

 private slots:
  // Qt Test runs this before every test function and every data row, so no settings or files carry
  // over from one to the next.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    channel_ = std::make_unique<HostChannel>();
    channel_->setControlFilePath(controlFile());
  }
  void cleanup() {
    // The channel goes first, while the folder holding its control file still exists.
    channel_.reset();
    dir_.reset();
  }

  // Hosts write these names into their files, so they are spelled out here as literals. Changing a
  // constant's value fails this test even though the viewer would still agree with itself.
  void keysAreTheProtocols() {
    QCOMPARE(QByteArray(HostControl::section), "options");
    const QList<QByteArray> keys{
        HostControl::helpFolderKey,  HostControl::helpFileKey,    HostControl::indexFileKey,
        HostControl::numbersFileKey, HostControl::topKey,         HostControl::leftKey,
        HostControl::heightKey,      HostControl::widthKey,       HostControl::findKey,
        HostControl::closeKey,       HostControl::pollIntervalKey};
    QCOMPARE(keys, (QList<QByteArray>{"helpdir", "helpname", "helpidx", "helpnumb", "top", "left", "height",
                                      "width", "pleasefind", "close", "timer_interval"}));
  }

  void everyKeyIsReadAndTheFileDeleted() {
    // One file with every key but close. The section name is in capitals, the folder has
    // backslashes, left is hexadecimal and width is no number, so each of these rules is checked
    // in the same reading.
    write(
        "[OPTIONS]\r\nhelpdir=docs\\sub\\\r\nhelpname=a.htm\r\nhelpidx=/abs/a.idx\r\nhelpnumb=a.num\r\n"
        "top=10\r\nleft=$14\r\nheight=300\r\nwidth=abc\r\npleasefind=Main Screen\r\ntimer_interval=250\r\n");
    QSignalSpy bounds(channel_.get(), &HostChannel::boundsRequested);
    QSignalSpy applying(channel_.get(), &HostChannel::settingsApplying);
    QSignalSpy files(channel_.get(), &HostChannel::helpFilesChanged);
    QSignalSpy topic(channel_.get(), &HostChannel::topicRequested);
    channel_->poll();
    QVERIFY(!QFile::exists(controlFile()));
    QCOMPARE(bounds.count(), 1);
    // The order is top, left, height, width. $14 is 1 * 16 + 4 = 20, and "abc" is no number, so
    // width falls back to -1, which keeps the current width.
    QCOMPARE(bounds[0], (QVariantList{10, 20, 300, -1}));
    QCOMPARE(applying.count(), 1);
    QCOMPARE(files.count(), 1);
    const QString folder = Vaskhelp::Util::programFolder();
    const auto paths = files[0][0].value<HelpFilePaths>();
    // "/abs/" after the folder is not absolute: the folder is joined as written.
    QCOMPARE(paths.helpFile, folder + "docs/sub/a.htm");
    QCOMPARE(paths.indexFile, folder + "docs/sub//abs/a.idx");
    QCOMPARE(paths.numbersFile, folder + "docs/sub/a.num");
    QCOMPARE(topic.count(), 1);
    QCOMPARE(topic[0][0].toString(), QStringLiteral("Main Screen"));
    // poll() only sets the count; it takes a tick() to use it up.
    QCOMPARE(channel_->forwardTicks(), HostChannel::forwardTicksAfterFind);
    QCOMPARE(channel_->pollInterval(), 250);
    QVERIFY(!channel_->isCloseRequested());
  }

  // A host renames its next request into place while the viewer is still
  // reading the last one (boundsRequested goes out during the read): the
  // next poll carries it out, and nothing is left beside the control file.
  void aRequestPutInPlaceDuringTheReadIsKept() {
    write("[options]\r\npleasefind=First\r\n");
    QSignalSpy topics(channel_.get(), &HostChannel::topicRequested);
    bool written = false;
    // boundsRequested goes out on each reading of a file, so the flag keeps the second poll() from
    // putting a third request in place.
    connect(channel_.get(), &HostChannel::boundsRequested, this, [&] {
      if (written) return;
      written = true;
      QFile next(controlFile() + QStringLiteral(".new"));
      QVERIFY(next.open(QIODevice::WriteOnly));
      next.write("[options]\r\npleasefind=Second\r\n");
      next.close();
      // std::rename replaces an existing target on POSIX systems, where QFile::rename would
      // refuse, so the step works whether or not the first file is still there.
      QVERIFY(std::rename(QFile::encodeName(next.fileName()).constData(),
                          QFile::encodeName(controlFile()).constData()) == 0);
    });
    channel_->poll();
    QVERIFY(written);
    // The first poll() must delete only the file it read. Deleting by name after the read would
    // take the second request with it, and this check would fail.
    QVERIFY(QFile::exists(controlFile()));
    channel_->poll();
    QVERIFY(!QFile::exists(controlFile()));
    QCOMPARE(topics.count(), 2);
    QCOMPARE(topics[0][0].toString(), QStringLiteral("First"));
    QCOMPARE(topics[1][0].toString(), QStringLiteral("Second"));
    // Hidden entries are listed too, so a leftover under a dot name would also be found.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
  }

  // Each row expects exactly one of the two signals: a topic text, or a number when the topic
  // column is empty. A leading positive number wins over the words after it ("4 and a word" asks
  // for 4), while "-3" and "0" are looked up as text.
  void findRequests_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("topic");  // empty: a number is asked for
    QTest::addColumn<int>("number");
    QTest::newRow("topic text") << QByteArray("Demo Appdemo1 Operation") << "Demo Appdemo1 Operation" << 0;
    QTest::newRow("number") << QByteArray("12") << "" << 12;
    QTest::newRow("number and a word") << QByteArray("4 and a word") << "" << 4;
    QTest::newRow("negative number") << QByteArray("-3") << "-3" << 0;
    QTest::newRow("zero") << QByteArray("0") << "0" << 0;
    QTest::newRow("quoted") << QByteArray("\"Intro\"") << "Intro" << 0;
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it; unsplit, \x9fe would be one escape too large for a char.
    QTest::newRow("UTF-8") << QByteArray(
                                  "Gr\xc3\xbc\xc3\x9f"
                                  "e")
                           << "Grüße" << 0;
    // The bytes fc df are not valid UTF-8, so the same word is expected through the Windows-1252
    // reading.
    QTest::newRow("Windows-1252") << QByteArray(
                                         "Gr\xfc\xdf"
                                         "e")
                                  << "Grüße" << 0;
  }
  void findRequests() {
    QFETCH(QByteArray, value);
    QFETCH(QString, topic);
    QFETCH(int, number);
    write("[options]\r\npleasefind=" + value + "\r\n");
    QSignalSpy topics(channel_.get(), &HostChannel::topicRequested);
    QSignalSpy numbers(channel_.get(), &HostChannel::topicNumberRequested);
    channel_->poll();
    QCOMPARE(topics.count(), topic.isEmpty() ? 0 : 1);
    QCOMPARE(numbers.count(), topic.isEmpty() ? 1 : 0);
    if (topic.isEmpty())
      QCOMPARE(numbers[0][0].toInt(), number);
    else
      QCOMPARE(topics[0][0].toString(), topic);
    // Carried out once.
    channel_->poll();
    // Settings are applied on a poll without a file too, so a pending find that was not cleared
    // would go out again here and make the sum 2.
    QCOMPARE(topics.count() + numbers.count(), 1);
  }

  void settingsKeptWithoutAControlFile() {
    QSignalSpy bounds(channel_.get(), &HostChannel::boundsRequested);
    QSignalSpy applying(channel_.get(), &HostChannel::settingsApplying);
    QSignalSpy files(channel_.get(), &HostChannel::helpFilesChanged);
    channel_->poll();
    QCOMPARE(bounds.count(), 0);
    // Without a file no bounds are asked for, but the settings are still applied once.
    QCOMPARE(applying.count(), 1);
    QCOMPARE(files.count(), 0);
    // The first file has its keys in a foreign section. The second has the right section but
    // values that are each refused: an empty folder, an interval of 3 where 4 is the shortest, and
    // a close value that is no number.
    for (const QByteArray& ini : {QByteArray("[other]\r\nclose=1\r\nhelpdir=x/\r\n"),
                                  QByteArray("[options]\r\nhelpdir=\r\ntimer_interval=3\r\nclose=yes\r\n")}) {
      write(ini);
      channel_->poll();
      QVERIFY(!QFile::exists(controlFile()));
    }
    // The spy has watched all three polls, so none of them reloaded the help files.
    QCOMPARE(files.count(), 0);
    QCOMPARE(channel_->pollInterval(), HostChannel::defaultPollIntervalMs);
    QVERIFY(!channel_->isCloseRequested());
    QCOMPARE(channel_->helpFileNames().folder, QStringLiteral("helphtm/"));
  }

  void startLoadsTheHelpFilesAndStartsPolling() {
    QSignalSpy files(channel_.get(), &HostChannel::helpFilesChanged);
    channel_->start();
    // The names are still the defaults, yet the files are reported: start() loads them regardless,
    // while poll() does so only after a change.
    QCOMPARE(files.count(), 1);
    const QString folder = Vaskhelp::Util::programFolder() + "helphtm/";
    const auto paths = files[0][0].value<HelpFilePaths>();
    QCOMPARE(paths.helpFile, folder + "vaskhelp.htm");
    QCOMPARE(paths.indexFile, folder + "vaskhelp.idx");
    QCOMPARE(paths.numbersFile, folder + "vaskhelp.num");
    QVERIFY(pollTimer()->isActive());
    QCOMPARE(pollTimer()->interval(), 1000);
  }

  // The help folder "." is the program folder itself.
  void dotFolder() {
    write("[options]\r\nhelpdir=.\r\n");
    QSignalSpy files(channel_.get(), &HostChannel::helpFilesChanged);
    channel_->poll();
    QCOMPARE(files.count(), 1);
    QCOMPARE(files[0][0].value<HelpFilePaths>().helpFile, Vaskhelp::Util::programFolder() + "vaskhelp.htm");
    // The dot is kept as an empty folder name, which stands for the program folder when the paths
    // are built.
    QCOMPARE(channel_->helpFileNames().folder, QString());
  }

  // A window that cannot load the index stops the channel: the find request
  // of the same reading is not carried out, and polling does not start.
  void stoppedWhileLoadingTheHelpFiles() {
    write("[options]\r\npleasefind=Intro\r\n");
    // stop() runs inside start(), while helpFilesChanged is being emitted, and so before the find
    // request's turn.
    connect(channel_.get(), &HostChannel::helpFilesChanged, channel_.get(), &HostChannel::stop);
    QSignalSpy topics(channel_.get(), &HostChannel::topicRequested);
    channel_->start();
    QCOMPARE(topics.count(), 0);
    QVERIFY(!pollTimer()->isActive());
    QCOMPARE(channel_->forwardTicks(), 0);
  }

  void ticks() {
    QSignalSpy forward(channel_.get(), &HostChannel::bringForwardRequested);
    QSignalSpy close(channel_.get(), &HostChannel::closeRequested);
    QSignalSpy ticked(channel_.get(), &HostChannel::ticked);
    QSignalSpy topics(channel_.get(), &HostChannel::topicRequested);
    // A find request comes in on a tick; the window comes forward on the
    // next two.
    write("[options]\r\npleasefind=Intro\r\n");
    channel_->tick();
    QCOMPARE(topics.count(), 1);
    // The tick that reads the request does not bring the window forward itself; the count it sets
    // starts with the next tick.
    QCOMPARE(forward.count(), 0);
    // Two ticks bring the window forward and the third adds nothing, which shows that the count
    // stops at zero.
    for (int expected : {1, 2, 2}) {
      channel_->tick();
      QCOMPARE(forward.count(), expected);
    }
    QCOMPARE(ticked.count(), 4);
    // A close request closes on the tick after the one that read it.
    channel_->start();
    write("[options]\r\nclose=1\r\npleasefind=Main Screen\r\n");
    // The timer is running since start(), but no event loop turns in this test, so only the
    // explicit calls tick.
    channel_->tick();
    QVERIFY(channel_->isCloseRequested());
    QCOMPARE(topics.count(), 2);
    QCOMPARE(close.count(), 0);
    QVERIFY(pollTimer()->isActive());
    write("[options]\r\npleasefind=never read\r\n");
    channel_->tick();
    QCOMPARE(close.count(), 1);
    QVERIFY(!pollTimer()->isActive());
    // The closing tick must not read the control file, so this last request stays on disk and the
    // topic count stays at 2.
    QVERIFY(QFile::exists(controlFile()));
    QCOMPARE(topics.count(), 2);
    // Four ticks from the first part and the one that read the close request; the closing tick
    // does not emit ticked().
    QCOMPARE(ticked.count(), 5);
  }

  void theTimerPolls() {
    write("[options]\r\ntimer_interval=20\r\n");
    channel_->start();
    QCOMPARE(channel_->pollInterval(), 20);
    QSignalSpy topics(channel_.get(), &HostChannel::topicRequested);
    write("[options]\r\npleasefind=Intro\r\n");
    // QTRY_COMPARE runs the event loop while it waits, which lets the 20 ms timer fire and read
    // the file.
    QTRY_COMPARE(topics.count(), 1);
    QVERIFY(!QFile::exists(controlFile()));
  }
};

// A QCoreApplication is enough: the channel needs an event loop for its timer but no window.
QTEST_GUILESS_MAIN(HostChannelTest)
#include "hostchannel_test.moc"
