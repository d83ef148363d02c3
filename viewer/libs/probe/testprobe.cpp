/*
 * Turns a state into one compact JSON object and swaps it in at the probe's path. An unset
 * variable yields an empty path, and with that write answers false before it builds anything.
 */
#include "probe/testprobe.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace Vaskhelp {

TestProbe TestProbe::fromEnvironment() { return TestProbe(qEnvironmentVariable(environmentVariable)); }

bool TestProbe::write(const State& state) const {
  if (!isEnabled()) return false;
  QJsonObject object;
  object.insert(QStringLiteral("caption"), state.caption);
  object.insert(QStringLiteral("url"), state.url);
  object.insert(QStringLiteral("label"), state.label);
  if (!state.position.isEmpty()) object.insert(QStringLiteral("position"), state.position);
  if (!state.filter.isEmpty()) object.insert(QStringLiteral("filter"), state.filter);
  object.insert(QStringLiteral("topics"), state.topics);
  if (state.hiddenTopics > 0) object.insert(QStringLiteral("hiddenTopics"), state.hiddenTopics);
  object.insert(QStringLiteral("marks"), state.marks);
  object.insert(QStringLiteral("interval"), state.interval);
  object.insert(QStringLiteral("pid"), static_cast<qint64>(QCoreApplication::applicationPid()));
  QSaveFile file(path_);
  // Where no temporary file can be made beside the target, open then fails instead of writing over
  // the target in place, where a reader could catch half a state.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
  // An earlier failed write makes commit fail too, so this one result covers both.
  return file.commit();
}

}  // namespace Vaskhelp
