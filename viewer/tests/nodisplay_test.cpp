// The viewer and the demo host started without a display they can open: one
// line on standard error, worded as the X tools word it, and a failure
// status, instead of an abort by the platform plugin.
#include <QProcess>
#include <QtTest>

class NoDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void saysSoAndFails_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM, unset when empty
    QTest::addColumn<QString>("display");   // DISPLAY, unset when empty
    QTest::addColumn<QString>("message");
    for (const auto& [program, name] :
         {std::pair{QStringLiteral(VASKHELP_BINARY), QStringLiteral("vaskhelp")},
          std::pair{QStringLiteral(APPDEMO1_BINARY), QStringLiteral("Appdemo1")}}) {
      QTest::addRow("%s, no display", qPrintable(name))
          << program << name << QString() << QString()
          << name + ": cannot open display (DISPLAY is not set)\n";
      QTest::addRow("%s, xcb on :987", qPrintable(name)) << program << name << "xcb"
                                                         << ":987" << name + ": cannot open display :987\n";
    }
  }
  void saysSoAndFails() {
    QFETCH(QString, program);
    QFETCH(QString, name);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, message);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
      env.remove(QLatin1String(variable));
    if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QDir::tempPath());
    process.start(program, {});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), message);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
  }
};

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "nodisplay_test.moc"
