// What the window's in-process tests share: the deadline of their waits, a
// file written whole, and a control of the window found by its object name.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QtTest>

namespace WindowTest {

constexpr int kDeadline = 20000;

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The test cannot go on without the control: a missing one ends it.
template <class T>
T* control(const QObject* parent, const char* name) {
  T* found = parent->findChild<T*>(QLatin1String(name));
  if (!found) qFatal("no %s", name);
  return found;
}

}  // namespace WindowTest
