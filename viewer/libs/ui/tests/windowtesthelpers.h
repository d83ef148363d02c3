// What the window's in-process tests share: the deadline of their waits, a
// file written whole, the fixture help copied, a script run in the page and
// waited for, and a control of the window found by its object name.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace WindowTest {

constexpr int kDeadline = 20000;

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Copies the fixture help (page, index, numbers) into a folder; false when
// a file could not be copied.
inline bool copyFixtureHelp(const QString& helpDir) {
  for (const char* name : {"vaskhelp.htm", "vaskhelp.idx", "vaskhelp.num"})
    if (!QFile::copy(QStringLiteral(VIEWER_FIXTURE "/helphtm/") + QLatin1String(name), helpDir + "/" + name))
      return false;
  return true;
}

// Runs a script in the view's page, in the viewer's script world or in the
// page's own (MainWorld), and waits for its answer: an invalid one when none
// comes within the deadline.
inline QVariant runScript(QWebEngineView* view, const QString& script,
                          quint32 world = QWebEngineScript::ApplicationWorld) {
  auto answer = std::make_shared<QVariant>();
  auto done = std::make_shared<bool>(false);
  view->page()->runJavaScript(script, world, [answer, done](const QVariant& v) {
    *answer = v;
    *done = true;
  });
  if (!QTest::qWaitFor([&] { return *done; }, kDeadline)) return QVariant();
  return *answer;
}

// The test cannot go on without the control: a missing one ends it.
template <class T>
T* control(const QObject* parent, const char* name) {
  T* found = parent->findChild<T*>(QLatin1String(name));
  if (!found) qFatal("no %s", name);
  return found;
}

}  // namespace WindowTest
