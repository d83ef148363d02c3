// The web engine's command-line flags that the viewer adds to the user's
// (QTWEBENGINE_CHROMIUM_FLAGS): a help viewer shows one local page at a time
// and needs little of a browser's machinery, so the engine is asked to keep
// its processes few and small. The renderer's sandbox stays as it is.
#pragma once

#include <QByteArray>
#include <QList>

namespace Vaskhelp {

class EngineFlags {
 public:
  static constexpr char environmentVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

  // The viewer's flags, each "--name" or "--name=value".
  static QList<QByteArray> viewerFlags();

  // The user's flags followed by those viewer flags whose name the user's
  // do not already hold; the user's stay as they are.
  static QByteArray added(const QByteArray& userFlags);

  // Sets the environment variable to added(its value). Called once by main,
  // before the web engine starts.
  static void addToEnvironment();
};

}  // namespace Vaskhelp
